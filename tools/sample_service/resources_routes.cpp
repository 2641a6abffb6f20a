// The public catalogue of community resources: 30 videos over three pages
// (plus two rows with ids the video site cannot have, which the app drops),
// two organisations and three venues, thumbnails drawn here. The endpoint
// needs no sign-in. --resources-off switches the catalogue off.

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <memory>

#include "books_sample_data.h"
#include "sample_routes.h"

namespace kiru::sample {

namespace {

// The logo_url strings in organizationJson and venueJson spell this prefix out themselves, so a
// change here must be made there too, or those logos no longer reach the thumbnail handler.
const QString kThumbnailPrefix = QStringLiteral("/sample-media/resource-thumb/");
constexpr int kSampleResources = 30;
// With no filter the 30 resources fall into pages of 12, 12 and 6, so a caller meets both full
// pages and a short last one.
constexpr int kSampleResourcePage = 12;

// Filled by sourceOf. A zero makes resourceJson leave the matching id and name keys out
// altogether.
struct SampleResourceSource {
    int organizationId; // 0: none
    int venueId;        // 0: none
};

// Picked by id modulo the number of entries: id 1 takes the second entry and id 9 the first.
// Adding or removing one therefore changes the titles, and the search hits, of most ids.
const char *const kResourceTopics[] = {
    "Reading Fikir Eske Mekabir together", "Oromay and the press of the 1980s", "Writing short stories in Amharic",
    "How a first edition is printed",      "Poetry night: Tewodros on stage",   "Book clubs for young readers",
    "Translating Ethiopian novels",        "Dertogada and the modern thriller", "Libraries of Addis Ababa",
};
const char *const kResourceTypes[] = {"talk", "panel", "reading", "workshop"};
const char *const kResourceLanguages[] = {"Amharic", "English", "Afaan Oromoo"};

// Every id other than 1 gives the second organisation, so the id has to be checked before the
// call. The second one leaves out the address, logo and map link and so stands for a sparse
// profile.
QJsonObject organizationJson(int id)
{
    if (id == 1) {
        return {{"organization_id", 1},
                {"name", "Addis Readers Club"},
                {"type", "reading_club"},
                {"description", "A club of readers who meet every week to talk about Ethiopian literature, "
                                "from the classics to the newest novels. Members record the talks so readers "
                                "in other cities can follow. Everyone is welcome, in Amharic and English."},
                {"channel_url", "https://www.youtube.com/@addisreaders"},
                {"city", "Addis Ababa"},
                {"address", "Bole Road, near Edna Mall"},
                {"logo_url", "/sample-media/resource-thumb/901.jpg"},
                {"google_maps_link", "https://maps.google.com/?q=Addis+Ababa"}};
    }
    return {{"organization_id", 2},
            {"name", "Writers of Hawassa"},
            {"type", "writers_guild"},
            {"description", "Local writers sharing their craft."},
            {"channel_url", "http://writers-hawassa.example"},
            {"city", "Hawassa"}};
}

// Ids other than 1 and 2 fall through to venue 3, the one with a parent venue. Venue 2 has an
// empty city, which resourceJson passes on to the resources held there.
QJsonObject venueJson(int id)
{
    switch (id) {
    case 1:
        return {{"venue_id", 1},
                {"name", "National Theatre"},
                {"type", "theatre"},
                {"city", "Addis Ababa"},
                {"address", "Churchill Avenue"},
                {"logo_url", "/sample-media/resource-thumb/902.jpg"},
                {"google_maps_link", "https://maps.google.com/?q=National+Theatre+Addis"}};
    case 2:
        return {{"venue_id", 2}, {"name", "Kiru Books Hall"}, {"type", "book_shop"}, {"city", ""}};
    default:
        return {{"venue_id", 3},         {"name", "Small Stage"}, {"type", "studio_stage"},
                {"city", "Addis Ababa"}, {"parent_venue_id", 1},  {"parent_name", "National Theatre"}};
    }
}

// Spreads the ids over all mixes of present and absent sources. Id 1 gets organisation 2 and venue
// 2, id 3 no organisation and venue 1, id 4 organisation 1 and no venue, and id 12 neither.
SampleResourceSource sourceOf(int id)
{
    return {id % 3 == 0 ? 0 : (id % 2) + 1, id % 4 == 0 ? 0 : (id % 3) + 1};
}

// The zero padding to four digits keeps the length fixed: id 7 gives "kiruRes0007" and id 31 gives
// "kiruRs0031".
QString videoIdOf(int id)
{
    // Eleven letters and digits; rows above the catalogue get ten.
    return id <= kSampleResources ? QStringLiteral("kiruRes%1").arg(id, 4, 10, QLatin1Char('0'))
                                  : QStringLiteral("kiruRs%1").arg(id, 4, 10, QLatin1Char('0'));
}

// Everything is computed from the id and nothing is stored, so the list, the detail reply, the
// filters and the thumbnail captions agree on a resource without sharing state.
QJsonObject resourceJson(int id)
{
    const SampleResourceSource source = sourceOf(id);
    const QString topic = QString::fromUtf8(kResourceTopics[id % std::size(kResourceTopics)]);
    QString description = QStringLiteral("A recorded session on %1.").arg(topic.toLower());
    // Odd ids get a long description and even ids a single sentence, so both lengths turn up on a
    // page.
    if (id % 2 == 1) {
        description += QStringLiteral(
            " Speakers share how the book came to be, read passages aloud and answer questions from the "
            "audience. The second half looks at how the story was received, what it meant to readers at the "
            "time and what it still says today. Bring your own copy and your questions; the talk is followed "
            "by a short book signing and a walk through the shelves of rare editions kept by the hosts.");
    }
    // For id 10 this gives the "Oromay" topic, type "reading", language "English", the date
    // 2026-11-12 and subject 110. Its thumbnail is empty, as for 20 and 30. The month is 1 + id %
    // 12, which stays within 1 to 12.
    QJsonObject json{{"resource_id", id},
                     {"title", QStringLiteral("%1 (%2)").arg(topic).arg(id)},
                     {"youtube_video_id", videoIdOf(id)},
                     {"description", description},
                     {"resource_type", QString::fromLatin1(kResourceTypes[id % std::size(kResourceTypes)])},
                     {"language", QString::fromLatin1(kResourceLanguages[id % std::size(kResourceLanguages)])},
                     {"recorded_at", QStringLiteral("2026-%1-12").arg(1 + id % 12, 2, 10, QLatin1Char('0'))},
                     {"thumbnail_url", id % 10 == 0 ? QString() : kThumbnailPrefix + QStringLiteral("%1.jpg").arg(id)},
                     {"city", source.venueId ? venueJson(source.venueId).value("city") : QJsonValue("")},
                     {"authors", QJsonArray{QJsonObject{{"author_id", 1 + id % 4}, {"name", "Haddis Alemayehu"}},
                                            QJsonObject{{"author_id", 0}, {"name", "Nobody"}}}},
                     {"books", QJsonArray{QJsonObject{{"subject_id", 100 + id}, {"title", topic}}}}};
    // Inserting under an existing key replaces the value, so ids 1, 5, 9 and so on lose the pair
    // set above, with its author of id 0, and list two authors with real ids instead.
    if (id % 4 == 1) {
        json.insert("authors", QJsonArray{QJsonObject{{"author_id", 2}, {"name", "Bealu Girma"}},
                                          QJsonObject{{"author_id", 4}, {"name", "Yismake Worku"}}});
    }
    if (source.organizationId) {
        json.insert("organization_id", source.organizationId);
        json.insert("organization_name", organizationJson(source.organizationId).value("name"));
    }
    if (source.venueId) {
        json.insert("venue_id", source.venueId);
        json.insert("venue_name", venueJson(source.venueId).value("name"));
    }
    return json;
}

// The filters add up: a resource must pass each one the request carries.
bool resourceMatches(int id, const httpkit::HttpRequest &request)
{
    const QJsonObject json = resourceJson(id);
    const SampleResourceSource source = sourceOf(id);
    // Presence is tested apart from the value, so organization_id=0, or text that toInt reads as
    // 0, selects the resources without an organisation, such as id 3, and does not switch the
    // filter off.
    if (request.hasQuery("organization_id") && request.queryValue("organization_id").toInt() != source.organizationId)
        return false;
    if (request.hasQuery("venue_id") && request.queryValue("venue_id").toInt() != source.venueId)
        return false;
    // One matching author is enough. author_id=4 finds id 3 through 1 + 3 % 4 and id 1 through its
    // replaced pair.
    if (request.hasQuery("author_id")) {
        bool found = false;
        for (const QJsonValue &author : json.value("authors").toArray())
            found = found || author.toObject().value("author_id").toInt() == request.queryValue("author_id").toInt();
        if (!found)
            return false;
    }
    // Both names address the same book number, which is 100 above the resource id, so 107 under
    // either name leaves only resource 7. If both are sent, the larger one counts.
    if ((request.hasQuery("book_id") || request.hasQuery("subject_id")) &&
        qMax(request.queryValue("book_id").toInt(), request.queryValue("subject_id").toInt()) != 100 + id)
        return false;
    const QString search = request.queryValue("search");
    return search.isEmpty() || json.value("title").toString().contains(search, Qt::CaseInsensitive) ||
           json.value("description").toString().contains(search, Qt::CaseInsensitive);
}

httpkit::HttpReply listReply(const httpkit::HttpRequest &request)
{
    QList<int> ids;
    // Filtering comes before paging, so the page bounds and has_more below count matches and not
    // raw ids.
    for (int id = 1; id <= kSampleResources; ++id) {
        if (resourceMatches(id, request))
            ids.append(id);
    }
    const int page = qMax(1, request.queryValue("page").toInt());
    QJsonArray items;
    // Page 3 of the full list runs from index 24 up to 30 and gives six items. A page past the end
    // skips the loop and stays empty.
    for (int i = (page - 1) * kSampleResourcePage; i < qMin(int(ids.size()), page * kSampleResourcePage); ++i)
        items.append(resourceJson(ids[i]));
    const bool hasMore = page * kSampleResourcePage < ids.size();
    // The extra rows close the last page of a list without a search parameter, so the third full
    // page carries eight items, and a filter that matches nothing still returns these two.
    if (!hasMore && !request.hasQuery("search")) {
        // Rows the app must drop: a ten-character video id and id 0.
        items.append(resourceJson(kSampleResources + 1));
        QJsonObject zero = resourceJson(1);
        zero.insert("resource_id", 0);
        items.append(zero);
    }
    return httpkit::HttpReply::json(
        {{"success", true}, {"enabled", true}, {"items", items}, {"page", page}, {"has_more", hasMore}});
}

httpkit::HttpReply resourcesReply(const httpkit::HttpRequest &request, bool enabled)
{
    const QString action = request.queryValue("action");
    const int id = request.queryValue("id").toInt();
    // The upper bound is one above the catalogue, so the row with the ten-character video id can
    // be opened as a detail too.
    const bool found = (action == "detail" && id >= 1 && id <= kSampleResources + 1) ||
                       (action == "organization" && (id == 1 || id == 2)) || (action == "venue" && id >= 1 && id <= 3);
    // This comes before the actions are told apart, so a switched-off catalogue answers success
    // with enabled false even to an unknown action or id. Only the list also gets an empty items
    // array.
    if (!enabled) {
        if (action == "list")
            return httpkit::HttpReply::json({{"success", true}, {"enabled", false}, {"items", QJsonArray()}});
        return httpkit::HttpReply::json({{"success", true}, {"enabled", false}});
    }
    if (action == "list")
        return listReply(request);
    if (action == "organizations")
        return httpkit::HttpReply::json({{"success", true},
                                         {"enabled", true},
                                         {"organizations", QJsonArray{organizationJson(1), organizationJson(2)}}});
    if (action == "venues")
        return httpkit::HttpReply::json(
            {{"success", true}, {"enabled", true}, {"venues", QJsonArray{venueJson(1), venueJson(2), venueJson(3)}}});
    if (action == "detail" || action == "organization" || action == "venue") {
        // A known action with an id out of range ends in 404, while an unknown action falls
        // through to the 400 below.
        if (!found)
            return httpkit::HttpReply::json({{"success", false}, {"message", "Not found"}}, 404);
        if (action == "detail")
            return httpkit::HttpReply::json({{"success", true}, {"enabled", true}, {"resource", resourceJson(id)}});
        return httpkit::HttpReply::json({{"success", true},
                                         {"enabled", true},
                                         {"profile", action == "venue" ? venueJson(id) : organizationJson(id)}});
    }
    return httpkit::HttpReply::json({{"success", false}, {"message", "Unknown action"}}, 400);
}

} // namespace

void registerResourcesRoutes(SampleContext &context)
{
    const bool enabled = !context.options.resourcesOff;
    context.server.on(QStringLiteral("/api/public-resources.php"),
                      [enabled](const httpkit::HttpRequest &request) { return resourcesReply(request, enabled); });

    // The handler runs long after this function has returned, so the captions and the cache of
    // drawn images are held by shared pointers that it copies.
    auto captions = std::make_shared<QHash<QString, std::pair<QString, QString>>>();
    // Runs one past the catalogue so that the extra row 31 has a caption for its thumbnail as
    // well.
    for (int id = 1; id <= kSampleResources + 1; ++id) {
        captions->insert(QString::number(id),
                         {resourceJson(id).value("title").toString(), QStringLiteral("Community resource")});
    }
    // 901 and 902 are the numbers used in the logo_url of organisation 1 and venue 1. They lie far
    // above the resource ids, so the two kinds cannot clash under the one prefix.
    captions->insert(QStringLiteral("901"), {QStringLiteral("Addis Readers Club"), QString()});
    captions->insert(QStringLiteral("902"), {QStringLiteral("National Theatre"), QString()});
    auto drawn = std::make_shared<QHash<QString, QByteArray>>();
    context.server.onPrefix(kThumbnailPrefix, [captions, drawn](const httpkit::HttpRequest &request) {
        return captionedCoverReply(request, kThumbnailPrefix, *captions, *drawn, QSize(480, 270));
    });
}

} // namespace kiru::sample
