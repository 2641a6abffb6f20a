/*
 * Turns event operations into requests through ApiClient and maps the JSON replies to entities,
 * ids or texts. Where a good reply is required it goes through communityReply with a fallback
 * message; the category request and the second list request test isSuccessful themselves, so a
 * refusal there leads to a substitute instead of an error. Create and update send a multipart form
 * when a cover was picked and a JSON body otherwise.
 */
#include "features/events/data/datasources/events_remote_data_source.h"

#include <QJsonObject>

#include "core/network/api_client.h"
#include "core/network/app_exception.h"
#include "core/network/reply_envelope.h"
#include "core/utils/json_parse.h"
#include "core/utils/logging.h"
#include "features/community/data/datasources/community_reply.h"
#include "features/events/data/models/event_model.h"

namespace kiru {

namespace {

const QString kEventsPath = QStringLiteral("/api/events.php");
const QString kEventAttendPath = QStringLiteral("/api/event-attend.php");

// Takes the list under either of the two keys and keeps the reply's order; no sorting or removal
// of repeats happens here.
QList<EventEntity> eventsOf(const QJsonObject &map)
{
    QList<EventEntity> events;
    for (const QJsonObject &item :
         communityItemList(communityValueOf(map, QLatin1String("events"), QLatin1String("items"))))
        events.append(parseEvent(item));
    return events;
}

// An empty path counts as no cover, so the request then goes out as JSON.
bool hasEventCover(const EventFormParams &params)
{
    return params.imagePath && !params.imagePath->isEmpty();
}

// Dereferences imagePath without a check, so call it only after hasEventCover has returned true.
MultipartFiles eventCoverFile(const EventFormParams &params)
{
    MultipartFiles files;
    files.fileField = QStringLiteral("image");
    files.filePath = *params.imagePath;
    return files;
}

// The fields as the JSON object of texts the web service reads.
JsonBody eventFieldsJson(const KeyValues &fields)
{
    return JsonBody(fields);
}

} // namespace

EventsRemoteDataSourceImpl::EventsRemoteDataSourceImpl(std::shared_ptr<ApiClient> client) : m_client(std::move(client))
{
}

QCoro::Task<EventsListResult> EventsRemoteDataSourceImpl::getEvents()
{
    const ApiResponse response = co_await m_client->get(kEventsPath);
    EventsListResult result;
    // This first request stands outside the try block: if it fails, the whole operation fails,
    // since there would be nothing to fall back on.
    result.upcoming = eventsOf(communityReply(response, requestFailedText()));
    try {
        const KeyValues pastQuery{{QStringLiteral("include_past"), QStringLiteral("1")},
                                  {QStringLiteral("sort"), QStringLiteral("event_date")},
                                  {QStringLiteral("order"), QStringLiteral("DESC")}};
        const ApiResponse everything = co_await m_client->get(kEventsPath, pastQuery);
        const QJsonObject map = ApiClient::asMap(everything);
        // A refused reply leaves the list empty without a log entry, while an exception is logged;
        // both end in the fallback below.
        if (isSuccessful(map))
            result.all = eventsOf(map);
    } catch (...) {
        // The tab of all events then shows the upcoming ones.
        logSwallowed(lcNet, "could not load past events");
    }
    // Also applies when the second request succeeds but lists no events, so an empty `all` means
    // that `upcoming` is empty too.
    if (result.all.isEmpty())
        result.all = result.upcoming;
    co_return result;
}

QCoro::Task<EventEntity> EventsRemoteDataSourceImpl::getEvent(int id)
{
    const KeyValues query{{QStringLiteral("id"), id}};
    const ApiResponse response = co_await m_client->get(kEventsPath, query);
    const QJsonObject map = communityReply(response, requestFailedText());
    const std::optional<QJsonObject> event =
        communityObject(communityValueOf(map, QLatin1String("event"), QLatin1String("item")));
    // A reply can be accepted and still hold no event object; that becomes an error carrying the
    // reply's status code, so callers do not get a blank entity.
    if (!event)
        throw AppException(QStringLiteral("Event not found"), response.statusCode);
    co_return parseEvent(*event);
}

QCoro::Task<QStringList> EventsRemoteDataSourceImpl::getEventCategories()
{
    const KeyValues query{{QStringLiteral("action"), QStringLiteral("categories")}};
    const ApiResponse response = co_await m_client->get(kEventsPath, query);
    const QJsonObject map = ApiClient::asMap(response);
    // Only a refused reply is replaced by the built-in list; an exception from the request itself
    // still reaches the caller.
    if (!isSuccessful(map))
        co_return defaultEventCategories();
    co_return eventCategoriesOf(map);
}

// The parameters are taken by value so that the coroutine owns them; a reference could dangle once
// the coroutine is suspended at an await.
QCoro::Task<int> EventsRemoteDataSourceImpl::createEvent(EventFormParams params)
{
    const KeyValues fields = params.toFields();
    ApiResponse response;
    if (hasEventCover(params)) {
        const MultipartFiles files = eventCoverFile(params);
        response = co_await m_client->postMultipart(kEventsPath, fields, files);
    } else {
        const JsonBody body = eventFieldsJson(fields);
        response = co_await m_client->post(kEventsPath, body);
    }
    const QJsonObject map = communityReply(response, QStringLiteral("Failed to create event"));
    co_return asIntOr(map.value(QLatin1String("event_id")));
}

QCoro::Task<int> EventsRemoteDataSourceImpl::updateEvent(EventFormParams params)
{
    // Create and update post to the same path, and the added action field is what marks this
    // request as an update.
    KeyValues fields = params.toFields();
    fields.append({QStringLiteral("action"), QStringLiteral("update")});
    ApiResponse response;
    if (hasEventCover(params)) {
        // A form field is text.
        fields.append({QStringLiteral("event_id"), QString::number(params.eventId.value_or(0))});
        const MultipartFiles files = eventCoverFile(params);
        response = co_await m_client->postMultipart(kEventsPath, fields, files);
    } else {
        // In the JSON body the id stays a number, or an empty variant when none is set, where the
        // form above writes 0 as text.
        fields.append({QStringLiteral("event_id"), params.eventId ? QVariant(*params.eventId) : QVariant()});
        const JsonBody body = eventFieldsJson(fields);
        response = co_await m_client->post(kEventsPath, body);
    }
    const QJsonObject map = communityReply(response, QStringLiteral("Failed to update event"));
    // If the reply gives no usable event_id, the id that was sent is returned, or 0 when there was
    // none.
    co_return asIntOr(map.value(QLatin1String("event_id")), params.eventId.value_or(0));
}

QCoro::Task<QString> EventsRemoteDataSourceImpl::attendEvent(EventAttendParams params)
{
    const JsonBody body(
        KeyValues{{QStringLiteral("event_id"), params.eventId}, {QStringLiteral("action"), params.action}});
    const ApiResponse response = co_await m_client->post(kEventAttendPath, body);
    const QJsonObject map = communityReply(response, requestFailedText());
    // Used as the fallback text for the reply; any action other than "register" is reported as a
    // cancellation.
    const QString done =
        params.action == QLatin1String("register") ? QStringLiteral("Registered") : QStringLiteral("Cancelled");
    co_return communityReplyText(map, done);
}

} // namespace kiru
