/*
 * Checks the events repository, the JSON and form conversions and two state holders against canned
 * web replies. Tests that need the service build their own EventsBackend, set the reply for a path
 * first, then run a repository task and compare its value, its failure text or the recorded
 * request. The state holder tests add events to a holder and wait for its state to settle before
 * they compare. Small helpers at the top make the JSON and the form values that several tests
 * share.
 */
#include <QJsonArray>
#include <QtTest>

#include "features/events/data/models/event_model.h"
#include "features/events/domain/usecases/get_events_use_case.h"
#include "features/events/events_backend.h"
#include "features/events/presentation/states/events_bloc.h"
#include "support/fake_pickers.h"
#include "support/result_outcome.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// Only the id, title and start are set; a test that needs another field inserts it, as the
// attendance test does with `user_registered`.
QJsonObject eventJson(int id, const QString &title)
{
    return {{"event_id", id}, {"title", title}, {"event_date", "2026-12-05 18:00:00"}};
}

// Keeps the given order, so a test can tell a list left in reply order from a sorted one.
QJsonArray eventsJson(std::initializer_list<int> ids)
{
    QJsonArray events;
    for (const int id : ids)
        events.append(eventJson(id, QStringLiteral("Event %1").arg(id)));
    return events;
}

// Reduces events to their ids in list order, so one comparison checks both which events came and
// how they are ordered.
QList<int> idsOf(const QList<EventEntity> &events)
{
    QList<int> ids;
    for (const EventEntity &event : events)
        ids.append(event.eventId);
    return ids;
}

// Leaves the event id, `isFree` and the end date untouched. The body test relies on that default
// of `isFree` when it expects "0" to be sent, and sets the id itself before an update.
EventFormParams paidForm()
{
    EventFormParams params;
    params.title = QStringLiteral("Poetry night");
    params.description = QStringLiteral("An evening of poems and music");
    params.eventDate = QStringLiteral("2026-12-05 18:00:00");
    params.category = QStringLiteral("Meetup");
    params.city = QStringLiteral("Addis Ababa");
    params.ticketPrice = 150.5;
    return params;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot with a partner ending in `_data` once for
// each row. No backend is kept in the class, so handlers and recorded requests do not pass from
// one row to the next.
class TestEventsData : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The first request gives the upcoming events; the second, for every
    // event, may fail or be empty without failing the list.
    void listFallsBackToUpcoming_data()
    {
        // The column holds a whole reply and not just a body, because the rows also vary the
        // status and the content type.
        QTest::addColumn<HttpReply>("everything");
        QTest::addColumn<QList<int>>("all");
        // The unsorted ids show that the full list keeps the order of the reply: 3, 1, 2 comes
        // back as 3, 1, 2.
        QTest::newRow("second answers") << HttpReply::json({{"success", true}, {"events", eventsJson({3, 1, 2})}})
                                        << QList<int>{3, 1, 2};
        QTest::newRow("second fails") << HttpReply::json({{"success", false}}, 500) << QList<int>{1, 2};
        // The text "No" must not surface: the task still gives a value, whose full list is the
        // upcoming one.
        QTest::newRow("second refused") << HttpReply::json({{"success", false}, {"message", "No"}}) << QList<int>{1, 2};
        // An empty second list counts as no answer, so the full list becomes 1, 2 and not nothing.
        QTest::newRow("second empty") << HttpReply::json({{"success", true}, {"events", QJsonArray()}})
                                      << QList<int>{1, 2};
        // A body that is not JSON is treated like a failed request, even with status 200.
        QTest::newRow("second garbage") << HttpReply::text("<html>", 200, "text/html") << QList<int>{1, 2};
    }
    void listFallsBackToUpcoming()
    {
        QFETCH(HttpReply, everything);
        QFETCH(QList<int>, all);
        EventsBackend backend;
        backend.service.on(kEventsApi, [everything](const HttpRequest &request) {
            // Both requests go to the same path; only this query parameter tells the second from
            // the first.
            if (request.hasQuery("include_past"))
                return everything;
            // `items` is read only without `events`.
            return HttpReply::json({{"success", true}, {"items", eventsJson({1, 2})}});
        });
        const std::optional<EventsListResult> result = valueOf(runTask(backend.repository->getEvents()));
        // Ends the test on a failed task, since the lines below dereference the optional.
        QVERIFY(result);
        QCOMPARE(idsOf(result->upcoming), (QList<int>{1, 2}));
        QCOMPARE(idsOf(result->all), all);
        // The last request is the one for every event. It must ask for past events with the latest
        // date first.
        const HttpRequest second = backend.service.requestsTo(kEventsApi).last();
        QCOMPARE(second.queryValue("include_past"), QStringLiteral("1"));
        QCOMPARE(second.queryValue("sort"), QStringLiteral("event_date"));
        QCOMPARE(second.queryValue("order"), QStringLiteral("DESC"));
        // If the first request asked for past events too, the handler would give it `everything`,
        // and the upcoming list would not be tested on its own.
        QVERIFY(!backend.service.requestsTo(kEventsApi).first().hasQuery("include_past"));
    }

    void listAndDetailFailures_data()
    {
        // Chooses the call under test: true loads one event, false loads the list.
        QTest::addColumn<bool>("detail");
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("message");
        // A refusal without any text gets a general one.
        QTest::newRow("list refused without text") << false << QJsonObject{{"success", false}} << "Request failed";
        // Success must be the boolean true. The number 1 counts as a refusal, so the message of
        // the reply becomes the failure text.
        QTest::newRow("list success as 1") << false << QJsonObject{{"success", 1}, {"message", "Nope"}} << "Nope";
        // A text where the event object belongs is taken as no event, although the reply says
        // success.
        QTest::newRow("detail without event")
            << true << QJsonObject{{"success", true}, {"event", "x"}} << "Event not found";
        // Without a `message`, the failure text comes from `error`.
        QTest::newRow("detail refused") << true << QJsonObject{{"success", false}, {"error", "Hidden"}} << "Hidden";
    }
    void listAndDetailFailures()
    {
        QFETCH(bool, detail);
        QFETCH(QJsonObject, reply);
        QFETCH(QString, message);
        EventsBackend backend;
        // The first list request is refused here as well, so there is no upcoming list to fall
        // back on and the load fails, unlike in listFallsBackToUpcoming.
        backend.service.reply(kEventsApi, reply);
        if (detail) {
            QCOMPARE(failureOf(runTask(backend.repository->getEvent(4))), message);
            QCOMPARE(backend.service.last(kEventsApi).queryValue("id"), QStringLiteral("4"));
        } else {
            QCOMPARE(failureOf(runTask(backend.repository->getEvents())), message);
        }
    }

    void eventFieldsAreReadLeniently_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<std::optional<QString>>("location");
        QTest::addColumn<std::optional<double>>("price");
        QTest::addColumn<bool>("registered");
        QTest::addColumn<bool>("online");
        // An empty text is a present value: it stops the search for a venue and then gives no
        // location. The price text "150" is read as 150.
        QTest::newRow("empty location hides the venue")
            << QJsonObject{{"location", ""}, {"venue", "Hall"}, {"ticket_price", "150"}} << std::optional<QString>()
            << std::optional<double>(150) << false << false;
        // Null counts as absent, so the venue is tried next and "Hall" is used.
        QTest::newRow("null location reads the venue")
            << QJsonObject{{"location", QJsonValue::Null}, {"venue", "Hall"}, {"ticket_price", "150.50"}}
            << std::optional<QString>(QStringLiteral("Hall")) << std::optional<double>(150.5) << false << false;
        // The comma makes "1,500" unreadable as a number, so the price stays empty and does not
        // become 1 or 1500.
        QTest::newRow("venue address before venue, kept untrimmed")
            << QJsonObject{{"venue_address", " Bole "}, {"venue", "Hall"}, {"ticket_price", "1,500"}}
            << std::optional<QString>(QStringLiteral(" Bole ")) << std::optional<double>() << false << false;
        // A false first flag does not settle the matter: the second one is still read, and the
        // number 1 sets it.
        QTest::newRow("is_registered after a false user_registered")
            << QJsonObject{{"user_registered", false}, {"is_registered", 1}, {"is_online", true}}
            << std::optional<QString>() << std::optional<double>() << true << true;
        // Flags can be set by true or by the number 1, but the text "1" leaves them false.
        QTest::newRow("flags as texts are not set")
            << QJsonObject{{"user_registered", "1"}, {"is_online", "1"}} << std::optional<QString>()
            << std::optional<double>() << false << false;
    }
    void eventFieldsAreReadLeniently()
    {
        QFETCH(QJsonObject, json);
        const EventEntity event = parseEvent(json);
        // QTEST fetches the expected column by its name, so only the input needs a QFETCH.
        QTEST(event.location, "location");
        QTEST(event.ticketPrice, "price");
        QTEST(event.isRegistered, "registered");
        QTEST(event.isOnline, "online");
    }

    void detailReadsEveryField()
    {
        EventsBackend backend;
        // The event comes under `item` here and under `event` in the attendance test, so both keys
        // must be read. Numbers sent as texts, such as "9" and "12", are converted.
        backend.service.reply(kEventsApi, {{"success", true},
                                           {"item", QJsonObject{{"event_id", "9"},
                                                                {"user_id", 7},
                                                                {"title", "Fair"},
                                                                {"event_end_date", "2026-12-06 20:00:00"},
                                                                {"category_name", "Book Fair"},
                                                                {"registered_count", "12"},
                                                                {"cover_image", "uploads/fair.jpg"},
                                                                {"approval_status", "pending"}}}});
        const std::optional<EventEntity> result = valueOf(runTask(backend.repository->getEvent(9)));
        QVERIFY(result);
        const EventEntity &event = *result;
        QCOMPARE(event.eventId, 9);
        QCOMPARE(event.userId, 7);
        QCOMPARE(event.eventEndDate, std::optional<QString>(QStringLiteral("2026-12-06 20:00:00")));
        QCOMPARE(event.category, std::optional<QString>(QStringLiteral("Book Fair")));
        QCOMPARE(event.registeredCount, std::optional<int>(12));
        // The relative upload path must become a full address. Only its scheme and file name are
        // compared, so the check does not depend on the configured host.
        QVERIFY(event.imageUrl && event.imageUrl->startsWith(QStringLiteral("http")) &&
                event.imageUrl->contains(QStringLiteral("fair.jpg")));
        QCOMPARE(event.approvalStatus, std::optional<QString>(QStringLiteral("pending")));
    }

    void categories_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QStringList>("categories");
        // Must match the repository's own fallback list, in the same order.
        const QStringList defaults{"General", "Workshop", "Meetup", "Book Fair"};
        // Names are trimmed: " Talk " becomes "Talk".
        QTest::newRow("one name") << QJsonObject{{"success", true},
                                                 {"categories", QJsonArray{QJsonObject{{"name", " Talk "}}}}}
                                  << QStringList{"Talk"};
        // The first object gives "A", because `category_name` wins over `name`; the second gives
        // "A" again and is not dropped.
        QTest::newRow("category_name first, repeats kept")
            << QJsonObject{{"success", true},
                           {"categories",
                            QJsonArray{QJsonObject{{"category_name", "A"}, {"name", "B"}}, QJsonObject{{"name", "A"}}}}}
            << QStringList{"A", "A"};
        // Names made of spaces are skipped. That leaves no category at all, so the defaults are
        // used.
        QTest::newRow("blank names") << QJsonObject{{"success", true},
                                                    {"categories", QJsonArray{QJsonObject{{"name", "  "}}}}}
                                     << defaults;
        // A refusal by the service still yields the defaults. Only the transport error in the next
        // test makes the task fail.
        QTest::newRow("refused") << QJsonObject{{"success", false}} << defaults;
    }
    void categories()
    {
        QFETCH(QJsonObject, reply);
        EventsBackend backend;
        backend.service.reply(kEventsApi, reply);
        const std::optional<QStringList> result = valueOf(runTask(backend.repository->getEventCategories()));
        QVERIFY(result);
        QTEST(*result, "categories");
        QCOMPARE(backend.service.last(kEventsApi).queryValue("action"), QStringLiteral("categories"));
    }

    void categoriesFailOnATransportError()
    {
        EventsBackend backend;
        backend.service.on(kEventsApi, [](const HttpRequest &) { return HttpReply::dropped(); });
        // The helper's marker for a task that succeeded is the one text ruled out, so the wording
        // of a transport error is left open.
        QVERIFY(failureOf(runTask(backend.repository->getEventCategories())) != QStringLiteral("<no failure>"));
    }

    void formFieldsInOrder()
    {
        EventFormParams paid = paidForm();
        // An empty end date must be left out: `event_end_date` is missing from the keys expected
        // below.
        paid.eventEndDate = QString();
        KeyValues fields = paid.toFields();
        QStringList keys;
        for (const auto &[key, value] : fields)
            keys << key;
        // The order matters to the checks that follow, which read the price through `last()`.
        QCOMPARE(keys, (QStringList{"title", "description", "event_date", "category", "city", "is_online", "is_free",
                                    "ticket_price"}));
        QCOMPARE(fields.last().second.toString(), QStringLiteral("150.5"));

        EventFormParams free = paidForm();
        free.isFree = true;
        free.ticketPrice = 0;
        // A free event still sends its price, as "0".
        QCOMPARE(free.toFields().last().second.toString(), QStringLiteral("0"));
        EventFormParams unreadable = paidForm();
        unreadable.ticketPrice.reset();
        // Without a price the `ticket_price` field is dropped, not sent empty, which makes
        // `is_free` the last field.
        QCOMPARE(unreadable.toFields().last().first, QStringLiteral("is_free"));
    }

    // Creating and updating go as JSON, or as multipart with the cover; the
    // update's event id is a number in JSON and a text in a form.
    void createAndUpdateBodies()
    {
        EventsBackend backend;
        Fixtures fixtures;
        backend.service.on(kEventsApi, [](const HttpRequest &request) {
            // An update may arrive as JSON or as a form, so both places are searched for the
            // action.
            const bool update = request.json().value("action") == "update" || request.field("action") == "update";
            // The update's reply carries a null id. The 7 expected below can therefore only come
            // from the params, while the 31 of a creation comes from the reply.
            return HttpReply::json({{"success", true}, {"event_id", update ? QJsonValue() : QJsonValue(31)}});
        });
        EventFormParams params = paidForm();
        QCOMPARE(valueOf(runTask(backend.repository->createEvent(params))), std::optional<int>(31));
        // Prices and flags travel as texts in JSON too: 150.5 is sent as "150.5" and a false flag
        // as "0".
        QCOMPARE(backend.service.last(kEventsApi).json().value("ticket_price"), QJsonValue("150.5"));
        QCOMPARE(backend.service.last(kEventsApi).json().value("is_free"), QJsonValue("0"));

        params.eventId = 7;
        QCOMPARE(valueOf(runTask(backend.repository->updateEvent(params))), std::optional<int>(7));
        const QJsonObject json = backend.service.last(kEventsApi).json();
        QCOMPARE(json.value("action"), QJsonValue("update"));
        QCOMPARE(json.value("event_id"), QJsonValue(7));

        // Repeats the same update with a cover, which switches the body from JSON to multipart.
        params.imagePath = fixtures.image("cover.png");
        QCOMPARE(valueOf(runTask(backend.repository->updateEvent(params))), std::optional<int>(7));
        const HttpRequest multipart = backend.service.last(kEventsApi);
        QVERIFY(multipart.json().isEmpty());
        QCOMPARE(multipart.field("event_id"), QStringLiteral("7"));
        QCOMPARE(multipart.field("action"), QStringLiteral("update"));
        bool hasImage = false;
        // One matching part is enough; it needs the name, a file name and some content.
        for (const auto &part : multipart.parts())
            hasImage |= part.name == QLatin1String("image") && !part.filename.isEmpty() && !part.content.isEmpty();
        QVERIFY(hasImage);
    }

    void createAndUpdateFailures_data()
    {
        QTest::addColumn<bool>("update");
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("create without text") << false << QJsonObject{{"success", false}} << "Failed to create event";
        QTest::newRow("update without text") << true << QJsonObject{{"success", false}} << "Failed to update event";
        QTest::newRow("update with text")
            << true << QJsonObject{{"success", false}, {"message", "Too late"}} << "Too late";
    }
    void createAndUpdateFailures()
    {
        QFETCH(bool, update);
        QFETCH(QJsonObject, reply);
        EventsBackend backend;
        // The texts must be read from the body although the status is an error.
        backend.service.reply(kEventsApi, reply, 422);
        EventFormParams params = paidForm();
        // Set for the create row too: the default failure text follows the method called, not the
        // presence of an id.
        params.eventId = 7;
        const QString failure = failureOf(
            runTask(update ? backend.repository->updateEvent(params) : backend.repository->createEvent(params)));
        QTEST(failure, "message");
    }

    // A registration or cancellation reports its text and reloads the event;
    // a refused one keeps the event as it was.
    void attendReportsAndReloads_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("message");
        // Expected loads of the event: the first one plus a reload after success, or just the
        // first after a refusal.
        QTest::addColumn<int>("loads");
        QTest::newRow("register") << "register" << QJsonObject{{"success", true}} << "Registered" << 2;
        QTest::newRow("cancel") << "cancel" << QJsonObject{{"success", true}} << "Cancelled" << 2;
        QTest::newRow("with text") << "register" << QJsonObject{{"success", true}, {"message", "See you!"}}
                                   << "See you!" << 2;
        QTest::newRow("refused") << "register" << QJsonObject{{"success", false}} << "Request failed" << 1;
    }
    void attendReportsAndReloads()
    {
        QFETCH(QString, action);
        QFETCH(QJsonObject, reply);
        QFETCH(QString, message);
        QFETCH(int, loads);
        EventsBackend backend;
        int served = 0;
        backend.service.on(kEventsApi, [&served](const HttpRequest &) {
            QJsonObject event = eventJson(5, QStringLiteral("Fair"));
            // The first load says not registered and later ones say registered, so the flag turns
            // true only if the event was fetched again. The handler ignores the action, so this
            // holds for the cancel row too.
            event.insert("user_registered", ++served > 1);
            return HttpReply::json({{"success", true}, {"event", event}});
        });
        backend.service.reply(kAttendApi, reply);
        auto bloc = backend.detailBloc();
        QStringList messages;
        QObject watcher; // ends the connection with the test
        // Collects the text of every state that carries one, so the comparison below also proves
        // that it is reported only once.
        QObject::connect(bloc.get(), &StateHolder::stateChanged, &watcher, [&] {
            if (bloc->state().actionMessage)
                messages << *bloc->state().actionMessage;
        });
        bloc->add(EventDetailLoadRequested{5});
        QTRY_COMPARE(bloc->state().status, EventDetailStatus::success);
        bloc->add(EventAttendRequested{5, action});
        // Not waited for: the flag must be set as soon as the event has been added.
        QVERIFY(bloc->state().isActionLoading);
        QTRY_VERIFY(!bloc->state().isActionLoading);
        // The action may end before the reload does, so first the number of loads and then the
        // status are waited for.
        QTRY_COMPARE(backend.service.requestCount(kEventsApi), loads);
        QTRY_COMPARE(bloc->state().status, EventDetailStatus::success);
        QCOMPARE(messages, QStringList{message});
        // With 2 loads the event comes from the second reply and is registered; with 1 it is still
        // the first, unregistered one.
        QCOMPARE(bloc->state().event->isRegistered, loads == 2);
        const QJsonObject sent = backend.service.last(kAttendApi).json();
        QCOMPARE(sent.value("event_id"), QJsonValue(5));
        QCOMPARE(sent.value("action"), QJsonValue(action));
        bloc->close();
    }

    void listBlocKeepsListsOnAFailedReload()
    {
        EventsBackend backend;
        backend.service.reply(kEventsApi, {{"success", true}, {"events", eventsJson({1})}});
        auto bloc = std::make_shared<EventsBloc>(std::make_shared<GetEventsUseCase>(backend.repository));
        bloc->add(EventsLoadRequested{});
        QTRY_COMPARE(bloc->state().status, EventsStatus::success);
        // Takes the place of the good reply, so the refresh meets an error after a list has been
        // shown.
        backend.service.reply(kEventsApi, {{"success", false}, {"message", "Down"}}, 500);
        bloc->add(EventsRefreshRequested{});
        // The refresh must show loading at once, before any reply.
        QCOMPARE(bloc->state().status, EventsStatus::loading);
        QTRY_COMPARE(bloc->state().status, EventsStatus::failure);
        // The event from the first load must survive the failure.
        QCOMPARE(idsOf(bloc->state().upcoming), QList<int>{1});
        QVERIFY(bloc->state().errorMessage && !bloc->state().errorMessage->startsWith("Exception"));
        bloc->close();
    }
};

// A class with Q_OBJECT inside a .cpp file needs its moc output included after it, as done below.
KIRU_TEST_GUILESS_MAIN(TestEventsData)
#include "tst_events_data.moc"
