/*
 * Serves community events from memory: listing and reading them, creating and editing them,
 * attendance, and their pictures. The seed table is turned into JSON events when the routes are
 * registered, with dates relative to that moment. All three routes share one EventsSample, so a
 * saved event or a changed attendance shows in the next list. Replies are built from copies that
 * add whether the asking account is registered. Reading works without sign-in, while saving and
 * attending need it.
 */
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <algorithm>
#include <memory>

#include "books_sample_data.h"
#include "sample_routes.h"

namespace kiru::sample {

namespace {

// Used both to build image_url and to register the picture route, so the links and the route stay
// in step.
const QString kEventPictures = QStringLiteral("/sample/events/");

// A row of the seed table, with times as offsets in minutes so that the sample does not age. city,
// venue and price may be nullptr, in which case seedEvents leaves the key out of the event.
struct SampleEventSeed {
    const char *title;
    const char *category;
    qint64 startMinutes; // from now
    qint64 endMinutes;   // from now; 0 for no end
    bool online;
    const char *city;
    const char *venue;
    bool free;
    const char *price; // as the service sends it; nullptr for none
    int registered;
    bool drawnCover;
    bool bySample; // created by the sample account
    bool sampleAttends;
    const char *description;
};

// Both constants count minutes, to match the offsets. Two days and three hours is 2 * 1440 + 3 *
// 60 = 3060.
constexpr qint64 kSampleHour = 60;
constexpr qint64 kSampleDay = 24 * 60;

// Past, live, upcoming, online and paid events, dated from the moment the
// service starts.
const SampleEventSeed kSampleEvents[] = {
    {"Poetry Night at Fendika", "Meetup", -kSampleHour, 2 * kSampleHour, false, "Addis Ababa",
     "Fendika Cultural Center", false, "150", 42, true, false, false,
     "An evening of Amharic and English poetry with live masinko. Open mic after the break."},
    {"Meet the author: Maaza Mengiste", "Author Talk", 2 * kSampleDay + 3 * kSampleHour,
     2 * kSampleDay + 5 * kSampleHour, true, "Addis Ababa", nullptr, true, nullptr, 118, true, false, false,
     "The author of The Shadow King talks about memory, photographs and the women history forgot. Questions welcome."},
    {"Children's reading hour", "Reading Club", 5 * kSampleDay, 5 * kSampleDay + 2 * kSampleHour, false, "Bahir Dar",
     "Bahir Dar Public Library", true, nullptr, 0, false, false, false,
     "Stories read aloud in Amharic for children aged five to ten, with drawing afterwards."},
    {"Rare books auction preview", "Book Fair", 9 * kSampleDay, 9 * kSampleDay + 4 * kSampleHour, false, "Addis Ababa",
     "Hilton Addis, Ballroom B", false, nullptr, 17, false, false, false,
     "See the first editions and manuscripts of next month's auction before the bidding opens."},
    {"Reading Club: Oromay", "Reading Club", 14 * kSampleDay, 14 * kSampleDay + 2 * kSampleHour, false, "Hawassa",
     "Lewi Resort, Garden Hall", true, nullptr, 6, false, true, false,
     "We finish Bealu Girma's Oromay together. Read chapters twelve to the end before we meet."},
    {"Publishing masterclass", "Workshop", 20 * kSampleDay, 20 * kSampleDay + 6 * kSampleHour, false, "Addis Ababa",
     "Kiru Books Studio, Bole", false, "1500", 25, true, false, false,
     "From manuscript to bookshop: editing, ISBNs, printing and distribution in Ethiopia, with two local publishers."},
    {"Addis Book Fair 2026", "Book Fair", -10 * kSampleDay, -8 * kSampleDay, false, "Addis Ababa", "Millennium Hall",
     false, "50", 640, true, false, true,
     "Three days of publishers, signings and bargains. Thank you to everyone who came."},
    {"Short story workshop", "Workshop", -30 * kSampleDay, 0, true, nullptr, nullptr, true, nullptr, 31, false, false,
     false, "An online workshop on writing the short story, with exercises shared in the chat."},
};

// Turns an offset into local time as text; -60 gives one hour ago. The seconds are written as a
// fixed 00. The year-first, zero-padded form matters, because eventsListReply sorts these strings
// as text.
QString sampleEventDate(qint64 minutesFromNow)
{
    const QDateTime at = QDateTime::currentDateTime().addSecs(minutesFromNow * 60);
    return at.toString(QStringLiteral("yyyy-MM-dd HH:mm:00"));
}

// All the state behind the event routes. Attendance and pictures are kept beside the events rather
// than in them, so they do not leak into the JSON sent out.
struct EventsSample {
    QList<QJsonObject> events;
    QHash<int, QSet<int>> attendees;     // event -> accounts
    QHash<QString, QByteArray> pictures; // file -> bytes (drawn or uploaded)
    QHash<QString, QString> drawnTitles; // file -> title still to draw
    // The eight seeds take 501 to 508, so the first event created through the route gets 509.
    int nextId = 501;

    // Gives a pointer into the list for editing in place, or nullptr for an unknown id. Appending
    // to events may invalidate it.
    QJsonObject *find(int id)
    {
        for (QJsonObject &event : events) {
            if (event.value(QStringLiteral("event_id")).toInt() == id)
                return &event;
        }
        return nullptr;
    }
};

void seedEvents(EventsSample &sample, int sampleAccountId)
{
    // Seven of the eight seeds take their creator from here, 101 to 107. The row marked bySample,
    // event 505, belongs to the sample account instead and can be edited by it.
    int otherCreator = 101;
    for (const SampleEventSeed &seed : kSampleEvents) {
        const int id = sample.nextId++;
        QJsonObject event{{QStringLiteral("event_id"), id},
                          {QStringLiteral("user_id"), seed.bySample ? sampleAccountId : otherCreator++},
                          {QStringLiteral("title"), QString::fromUtf8(seed.title)},
                          {QStringLiteral("category"), QString::fromUtf8(seed.category)},
                          {QStringLiteral("event_date"), sampleEventDate(seed.startMinutes)},
                          {QStringLiteral("is_online"), seed.online ? 1 : 0},
                          {QStringLiteral("is_free"), seed.free ? 1 : 0},
                          {QStringLiteral("description"), QString::fromUtf8(seed.description)},
                          {QStringLiteral("approval_status"), QStringLiteral("approved")}};
        // Without an end the key is left out altogether, and sampleEventEnd then falls back to the
        // start.
        if (seed.endMinutes != 0)
            event.insert(QStringLiteral("event_end_date"), sampleEventDate(seed.endMinutes));
        if (seed.city)
            event.insert(QStringLiteral("city"), QString::fromUtf8(seed.city));
        if (seed.venue)
            event.insert(QStringLiteral("venue"), QString::fromUtf8(seed.venue));
        if (seed.price)
            event.insert(QStringLiteral("ticket_price"), QString::fromUtf8(seed.price));
        if (seed.drawnCover) {
            // The name comes from the event id, as in 501.jpg. Here just the title is noted under
            // that name; the picture route is given the titles together with the stored pictures.
            const QString file = QString::number(id) + QStringLiteral(".jpg");
            sample.drawnTitles.insert(file, event.value(QStringLiteral("title")).toString());
            event.insert(QStringLiteral("image_url"), kEventPictures + file);
        }
        // The count is a number of its own, not the size of the attendee set: event 507 shows 640
        // while its set holds the sample account alone. attendReply has to keep the two in step by
        // changing both.
        event.insert(QStringLiteral("registered_count"), seed.registered);
        if (seed.sampleAttends)
            sample.attendees[id].insert(sampleAccountId);
        sample.events.append(event);
    }
}

// An event without an end counts as over once it has started. The parse expects the exact form
// that sampleEventDate writes, seconds included.
QDateTime sampleEventEnd(const QJsonObject &event)
{
    const QString end = event.value(QStringLiteral("event_end_date")).toString();
    const QString start = event.value(QStringLiteral("event_date")).toString();
    return QDateTime::fromString(end.isEmpty() ? start : end, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Works on a copy, so the per-reader flag is not stored with the event. A null account means
// nobody is signed in and gives false; value(id) yields an empty set for an event without
// attendees and does not add one.
QJsonObject eventFor(const EventsSample &sample, const QJsonObject &event, const SampleStore::Account *account)
{
    QJsonObject shown = event;
    const int id = event.value(QStringLiteral("event_id")).toInt();
    shown.insert(QStringLiteral("user_registered"), account && sample.attendees.value(id).contains(account->id));
    return shown;
}

// With the seeds just loaded, the plain list runs from 501, which is still going on, to 506, and
// drops 507 and 508. With includePast it runs the other way, from 506 down to 508, latest start
// first.
httpkit::HttpReply eventsListReply(const EventsSample &sample, const SampleStore::Account *account, bool includePast)
{
    const QDateTime now = QDateTime::currentDateTime();
    QList<QJsonObject> chosen;
    for (const QJsonObject &event : sample.events) {
        if (includePast || sampleEventEnd(event) >= now)
            chosen.append(event);
    }
    const auto startOf = [](const QJsonObject &event) { return event.value(QStringLiteral("event_date")).toString(); };
    // Comparing the date strings works because their form sorts by time. The sort is stable, so
    // events with the same start keep their order in the list.
    std::stable_sort(chosen.begin(), chosen.end(), [&](const QJsonObject &a, const QJsonObject &b) {
        return includePast ? startOf(a) > startOf(b) : startOf(a) < startOf(b);
    });
    QJsonArray events;
    for (const QJsonObject &event : std::as_const(chosen))
        events.append(eventFor(sample, event, account));
    return ok({{QStringLiteral("events"), events}});
}

// A field of a JSON or multipart body.
QString eventBodyField(const httpkit::HttpRequest &request, const QString &name)
{
    // Lets saveEventReply read both kinds of body in one way. Form fields are already text.
    if (request.header("content-type").startsWith("multipart/"))
        return request.field(name);
    const QJsonValue value = request.json().value(name);
    // Numbers are turned into text so that callers can use toInt on either form; 505 becomes
    // "505". Other values that are not strings, such as true or null, come out empty, so flags
    // have to be sent as numbers or text.
    return value.isDouble() ? QString::number(value.toDouble()) : value.toString();
}

// Creates or updates an event, treating the body as the full new content in both cases. All
// refusals come before the first change to a stored event.
httpkit::HttpReply saveEventReply(EventsSample &sample, const SampleStore::Account &account,
                                  const httpkit::HttpRequest &request)
{
    const bool update = eventBodyField(request, QStringLiteral("action")) == QLatin1String("update");
    const QString title = eventBodyField(request, QStringLiteral("title")).trimmed();
    const QString date = eventBodyField(request, QStringLiteral("event_date")).trimmed();
    // Checked before an id is drawn, so a refused creation leaves no gap in the numbering. A title
    // of four characters after trimming is refused, one of five passes.
    if (title.size() < 5 || date.isEmpty())
        return fail(update ? QStringLiteral("Failed to update event") : QStringLiteral("Failed to create event"), 422);
    // Points either at the stored event or at the local `created`, so that the code below fills
    // both in the same way. Nothing may be appended to sample.events while it points into the
    // list.
    QJsonObject *event = nullptr;
    QJsonObject created;
    if (update) {
        event = sample.find(eventBodyField(request, QStringLiteral("event_id")).toInt());
        if (!event)
            return fail(QStringLiteral("Event not found"), 404);
        // Ownership is tested after existence, so an unknown id gives 404 and somebody else's
        // event gives 403.
        if (event->value(QStringLiteral("user_id")).toInt() != account.id)
            return fail(QStringLiteral("You can only edit your own events"), 403);
    } else {
        created = {{QStringLiteral("event_id"), sample.nextId++},
                   {QStringLiteral("user_id"), account.id},
                   {QStringLiteral("registered_count"), 0}};
        event = &created;
    }
    for (const char *key :
         {"title", "description", "event_date", "event_end_date", "category", "location", "city", "ticket_price"}) {
        const QString name = QString::fromLatin1(key);
        const QString value = eventBodyField(request, name);
        // An empty or absent field removes the old value, so an edit that leaves out ticket_price
        // clears the price. A client must send back the fields it wants to keep.
        if (value.isEmpty())
            event->remove(name);
        else
            event->insert(name, value);
    }
    // Seeded events have a venue, while a save writes location. Without this, an edited event
    // would keep its old venue beside the new location.
    event->remove(QStringLiteral("venue"));
    event->insert(QStringLiteral("is_online"), eventBodyField(request, QStringLiteral("is_online")).toInt());
    event->insert(QStringLiteral("is_free"), eventBodyField(request, QStringLiteral("is_free")).toInt());
    // Set on every save, so editing an approved event, such as seed 505, puts it back to pending.
    event->insert(QStringLiteral("approval_status"), QStringLiteral("pending"));
    const int id = event->value(QStringLiteral("event_id")).toInt();
    for (const httpkit::MultipartPart &part : request.parts()) {
        if (part.name == QLatin1String("image") && !part.content.isEmpty()) {
            // The time in the name gives a new cover a new address, so a picture cached under the
            // old one is not shown in its place. Earlier uploads stay in pictures.
            const QString file = QString::number(id) + QStringLiteral("-") +
                                 QString::number(QDateTime::currentMSecsSinceEpoch()) + QStringLiteral(".jpg");
            sample.pictures.insert(file, part.content);
            event->insert(QStringLiteral("image_url"), kEventPictures + file);
        }
    }
    // A new event is added last because the list stores a copy: anything set on `created` after
    // this would be lost.
    if (!update)
        sample.events.append(created);
    return ok(
        {{QStringLiteral("event_id"), id},
         {QStringLiteral("message"), update ? QStringLiteral("Event updated") : QStringLiteral("Event created")}});
}

// Registers or cancels the account for an event. Repeating a request changes nothing: event 505
// goes from 6 to 7 on the first registration, stays at 7 on the second, and returns to 6 on
// cancelling.
httpkit::HttpReply attendReply(EventsSample &sample, const SampleStore::Account &account,
                               const httpkit::HttpRequest &request)
{
    const QJsonObject body = request.json();
    const int id = body.value(QStringLiteral("event_id")).toInt();
    QJsonObject *event = sample.find(id);
    if (!event)
        return fail(QStringLiteral("Event not found"), 404);
    // Comes before any change, so attendance at a past event is frozen. The sample account cannot
    // cancel its place at 507, for instance.
    if (sampleEventEnd(*event) < QDateTime::currentDateTime())
        return fail(QStringLiteral("This event has ended"));
    QSet<int> &attendees = sample.attendees[id];
    const int count = event->value(QStringLiteral("registered_count")).toInt();
    // Any action other than "register" is taken as a cancellation, a missing one included.
    const bool registering = body.value(QStringLiteral("action")).toString() == QLatin1String("register");
    // The count moves only when the set really changes. The contains test guards this side, and
    // the result of remove guards the other.
    if (registering && !attendees.contains(account.id)) {
        attendees.insert(account.id);
        event->insert(QStringLiteral("registered_count"), count + 1);
    } else if (!registering && attendees.remove(account.id)) {
        // The floor of 0 keeps the count from going negative should it and the set ever disagree.
        event->insert(QStringLiteral("registered_count"), std::max(0, count - 1));
    }
    // No message: the app says "Registered" or "Cancelled".
    return ok();
}

} // namespace

// Community events: the upcoming list, every event with `include_past`, one
// event, the categories, creating and editing (JSON, or multipart with a
// cover that is served back) and attendance. Everything lives until the
// service stops.
void registerEventsRoutes(SampleContext &context)
{
    SampleStore &accounts = context.store;
    // Held by shared pointer because all three handlers capture it; the state lives as long as one
    // of them does.
    auto sample = std::make_shared<EventsSample>();
    const SampleStore::Account *reader = accounts.accountByEmail(QString::fromLatin1(SampleStore::kSampleEmail));
    // Falls back to account id 1 when the sample account is not found, so the seeds still have an
    // owner.
    seedEvents(*sample, reader ? reader->id : 1);
    const QSize pictureSize = context.options.coverSize;

    context.server.on(QStringLiteral("/api/events.php"), [sample, &accounts](const httpkit::HttpRequest &request) {
        // May be null for a GET, which then simply shows every event as not registered. A POST is
        // turned away below.
        SampleStore::Account *account = accounts.signedIn(request);
        if (request.method == "POST") {
            if (!account)
                return fail(QStringLiteral("Please sign in"), 401);
            return saveEventReply(*sample, *account, request);
        }
        // Categories are tested first, then a single id, and whatever is left is a list request. A
        // request with both gets the categories.
        if (request.queryValue(QStringLiteral("action")) == QLatin1String("categories")) {
            QJsonArray categories;
            for (const char *name : {"General", "Workshop", "Meetup", "Book Fair", "Author Talk", "Reading Club"})
                categories.append(QJsonObject{{QStringLiteral("category_name"), QString::fromLatin1(name)}});
            return ok({{QStringLiteral("categories"), categories}});
        }
        if (request.hasQuery(QStringLiteral("id"))) {
            // Text that is not a number becomes 0, which no event has, so it ends in the 404 as
            // well.
            const QJsonObject *event = sample->find(request.queryValue(QStringLiteral("id")).toInt());
            if (!event)
                return fail(QStringLiteral("Event not found"), 404);
            return ok({{QStringLiteral("event"), eventFor(*sample, *event, account)}});
        }
        // Past events need the exact value "1"; "true" or an empty value gives the upcoming list.
        return eventsListReply(*sample, account,
                               request.queryValue(QStringLiteral("include_past")) == QLatin1String("1"));
    });
    context.server.on(QStringLiteral("/api/event-attend.php"),
                      [sample, &accounts](const httpkit::HttpRequest &request) {
                          SampleStore::Account *account = accounts.signedIn(request);
                          if (!account)
                              return fail(QStringLiteral("Please sign in"), 401);
                          return attendReply(*sample, *account, request);
                      });
    // Cuts the prefix off the path to get the file name used as the key: /sample/events/501.jpg
    // becomes 501.jpg. Uploaded and drawn covers are both looked up this way, and the configured
    // cover width is used as the side of the square.
    context.server.onPrefix(kEventPictures, [sample, pictureSize](const httpkit::HttpRequest &request) {
        return squareSamplePicture(sample->pictures, sample->drawnTitles, request.path.mid(kEventPictures.size()),
                                   QStringLiteral("Kiru Events"), pictureSize.width());
    });
}

} // namespace kiru::sample
