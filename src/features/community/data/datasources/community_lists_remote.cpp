// The community lists and book donation operations of the community
// data source.

#include <QJsonObject>

#include "core/network/api_client.h"
#include "core/network/app_exception.h"
#include "core/network/reply_envelope.h"
#include "core/utils/json_parse.h"
#include "features/community/data/datasources/community_remote_data_source.h"
#include "features/community/data/datasources/community_reply.h"
#include "features/community/data/models/community_list_model.h"

namespace kiru {

namespace {

// The same path is defined again in community_lists_remote_data_source.cpp, so a change of path
// has to be made in both.
const QString kCommunityListsPath = QStringLiteral("/api/community-lists.php");
const QString kDonateBooksPath = QStringLiteral("/api/donate-books-api.php");

// The text for a failed list reply that has neither a message nor an error of its own.
QString listsRequestFailed()
{
    return QStringLiteral("Request failed");
}

} // namespace

// Asks for one list by its type and builds the feed from the reply. The parameter is taken by
// value, so the coroutine keeps its own copy while it waits.
QCoro::Task<CommunityListFeedEntity> CommunityRemoteDataSourceImpl::getCommunityList(QString listType)
{
    const KeyValues query{{QStringLiteral("type"), listType}};
    const ApiResponse response = co_await m_client->get(kCommunityListsPath, query);
    // Checked before anything is read: a reply without success throws here, so a half-filled feed
    // is never returned.
    const QJsonObject map = communityReply(response, listsRequestFailed());
    CommunityListFeedEntity feed;
    // A missing items value, or one that is not a list, gives no rows rather than an error.
    for (const QJsonObject &item : communityItemList(map.value(QLatin1String("items"))))
        feed.items.append(parseCommunityListItem(item));
    feed.message = asTextOrNull(map.value(QLatin1String("message")));
    // Without a totals object both totals stay empty, which a caller can tell apart from a total
    // of 0.
    if (const std::optional<QJsonObject> totals = communityObject(map.value(QLatin1String("totals")))) {
        feed.totalSellers = asInt(totals->value(QLatin1String("sellers")));
        feed.totalBooks = asInt(totals->value(QLatin1String("books")));
    }
    co_return feed;
}

// Sends the donation as one JSON body and gives no value back: finishing without a throw is the
// only sign of success.
QCoro::Task<> CommunityRemoteDataSourceImpl::submitDonateBooks(DonateBookParams params)
{
    // Every member goes, empty texts included, in the order the service lists them.
    const JsonBody body(KeyValues{{QStringLiteral("donor_name"), params.donorName},
                                  {QStringLiteral("donor_email"), params.donorEmail},
                                  {QStringLiteral("donor_phone"), params.donorPhone},
                                  {QStringLiteral("donor_city"), params.donorCity},
                                  {QStringLiteral("donor_address"), params.donorAddress},
                                  {QStringLiteral("number_of_books"), params.numberOfBooks},
                                  {QStringLiteral("book_details"), params.bookDetails},
                                  {QStringLiteral("book_condition"), params.bookCondition},
                                  {QStringLiteral("preferred_pickup_date"), params.preferredPickupDate},
                                  {QStringLiteral("notes"), params.notes}});
    const ApiResponse response = co_await m_client->post(kDonateBooksPath, body);
    // The returned map is dropped; the call is made for its check, which throws with the reply's
    // own text or else this one.
    communityReply(response, QStringLiteral("Failed to submit donation"));
}

} // namespace kiru
