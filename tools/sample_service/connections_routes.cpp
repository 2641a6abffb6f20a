// The content connected to a book subject, a listing or an author
// (/api/content-connections.php), and the search that links posts to
// authors and books. Every hub gets the same shape of sample content: a few
// listings of each source (one author-catalogue listing with its website
// path), fourteen posts over three pages, two reviews and two public
// resources; "audio" is left unfilled on the first reply (`unavailable`)
// and filled when its page 1 is asked again. The endpoint needs no sign-in.

#include <QJsonArray>
#include <QJsonObject>

#include "sample_routes.h"

namespace kiru::sample {

namespace {

// Posts are cut six to a page in postsSection, so 14 gives pages of 6, 6 and 2. The post id also
// serves as the day of March in created_at, so a count above 31 would yield dates that do not
// exist.
constexpr int kConnectionsPostCount = 14;

// Ids are counted per kind: author 1, marketplace 1 and pdf 1 are three different rows. A row is
// identified by kind and id together.
struct SampleLink {
    const char *kind; // "author", or a book's source type
    int id;
    const char *label;
    // Empty in the author rows, where the name is in label.
    const char *authorName;
    const char *format;
};

// Row order is visible outside: search results and listing sections keep it, and listingSection
// derives prices from it. A new book row turns up in both the search and the section of its kind.
const SampleLink kSampleLinks[] = {
    {"author", 1, "Haddis Alemayehu", "", ""},
    {"author", 2, "Bealu Girma", "", ""},
    {"author", 4, "Yismake Worku", "", ""},
    {"marketplace", 1, "Fikir Eske Mekabir", "Haddis Alemayehu", "Paperback"},
    {"marketplace", 3, "Oromay", "Bealu Girma", "Hardcover"},
    {"author_catalog", 5, "Dertogada", "Yismake Worku", "Paperback"},
    {"pdf", 1, "The Highland Market", "Abebe Kebede", "PDF"},
    {"pdf", 3, "Letters from Gondar", "Dawit Mekonnen", "PDF"},
    {"audio", 401, "Oromay (audio)", "Bealu Girma", "Audio"},
};

// Tests the kinds that have a path of their own and lets the rest fall through to /books/, which
// in this table means marketplace. A new kind needs its own branch here, or its links will point
// at a book page.
QString locationOf(const SampleLink &link)
{
    const QString kind = QString::fromLatin1(link.kind);
    if (kind == QLatin1String("author"))
        return QStringLiteral("/authors/%1").arg(link.id);
    if (kind == QLatin1String("pdf"))
        return QStringLiteral("/pdfs/%1").arg(link.id);
    if (kind == QLatin1String("audio"))
        return QStringLiteral("/audio/%1").arg(link.id);
    if (kind == QLatin1String("author_catalog"))
        return QStringLiteral("/shop-from-authors/%1").arg(link.id);
    return QStringLiteral("/books/%1").arg(link.id);
}

QJsonObject linkJson(const SampleLink &link)
{
    // The reply folds the four source types into the one kind "book"; the exact type goes out
    // separately as source_type.
    const QString kind = QString::fromLatin1(link.kind);
    QJsonObject json{{"kind", kind == QLatin1String("author") ? "author" : "book"},
                     {"label", QString::fromUtf8(link.label)},
                     {"author_name", QString::fromUtf8(link.authorName)},
                     {"format", QString::fromLatin1(link.format)},
                     {"location", locationOf(link)}};
    // An author is identified by author_id alone, a book by the pair source_type and source_id,
    // because its id is unique only within its type.
    if (kind == QLatin1String("author")) {
        json.insert("author_id", link.id);
    } else {
        json.insert("source_type", kind);
        json.insert("source_id", link.id);
    }
    return json;
}

// Matches the kind exactly and the text loosely, in the label or the author's name. For example,
// kind "marketplace" with search "bealu" finds Oromay through its author.
httpkit::HttpReply searchReply(const httpkit::HttpRequest &request)
{
    const QString kind = request.queryValue("kind");
    const QString search = request.queryValue("search").trimmed();
    QJsonArray items;
    for (const SampleLink &link : kSampleLinks) {
        // Every string contains the empty string, so without the isEmpty test a blank search would
        // return all the rows of the kind.
        if (kind == QLatin1String(link.kind) && !search.isEmpty() &&
            (QString::fromUtf8(link.label).contains(search, Qt::CaseInsensitive) ||
             QString::fromUtf8(link.authorName).contains(search, Qt::CaseInsensitive)))
            items.append(linkJson(link));
    }
    return httpkit::HttpReply::json({{"success", true}, {"items", items}});
}

QJsonObject listingItem(const SampleLink &link, const QJsonValue &price)
{
    QJsonObject item{{"title", QString::fromUtf8(link.label)},
                     {"author_name", QString::fromUtf8(link.authorName)},
                     {"price", price},
                     {"source_type", QString::fromLatin1(link.kind)},
                     {"format", QString::fromLatin1(link.format)}};
    // An author-catalogue row carries listing_url, and the other kinds carry listing_location; an
    // item has one of the two, never both.
    if (QLatin1String(link.kind) == QLatin1String("author_catalog"))
        item.insert("listing_url", QStringLiteral("/listing/%1").arg(link.id));
    else
        item.insert("listing_location", locationOf(link));
    return item;
}

QJsonObject listingSection(const char *kind)
{
    QJsonArray items;
    // The price is raised by 70 before each matching row is added, so a section starts at 250 and
    // goes on with 320. It starts afresh on each call, so the same listing has the same price in
    // every reply.
    int price = 180;
    for (const SampleLink &link : kSampleLinks) {
        // Both sides are wrapped so that the text is compared; a bare == would compare the two
        // pointers.
        if (QLatin1String(link.kind) == QLatin1String(kind))
            items.append(listingItem(link, price += 70));
    }
    return {{"items", items}, {"has_more", false}};
}

// Expects page to be 1 or more, which hubReply sees to. A page past the end gives an empty list
// with has_more false.
QJsonObject postsSection(int page)
{
    QJsonArray items;
    // Page 1 covers ids 1 to 6 and page 2 covers 7 to 12. Page 3 would run from 13 to 18, but qMin
    // stops it at 14.
    const int first = (page - 1) * 6 + 1;
    for (int id = first; id <= qMin(kConnectionsPostCount, first + 5); ++id) {
        items.append(QJsonObject{
            {"post_id", id},
            {"title", QStringLiteral("Reading notes #%1").arg(id)},
            {"content", QStringLiteral("What stayed with me after the last chapter:\nthe quiet endings, the long "
                                       "walks through the city and the letters nobody answered. Post %1.")
                            .arg(id)},
            {"full_name", id % 2 ? "Selam Tesfaye" : "Abebe Books"},
            {"created_at", QStringLiteral("2026-03-%1 10:30:00").arg(id, 2, 10, QLatin1Char('0'))}});
    }
    // The test compares the posts shown so far with the total: 12 < 14 after page 2 means more, 18
    // < 14 after page 3 means none.
    return {{"items", items}, {"has_more", page * 6 < kConnectionsPostCount}};
}

// One rating is a number and the other a string, so whoever reads the reply has to accept both
// forms.
QJsonObject reviewsSection()
{
    return {{"items", QJsonArray{QJsonObject{{"review_id", 1},
                                             {"review_title", "A love that outlives everything"},
                                             {"review_body", "Sweeping, patient and heartbreaking."},
                                             {"full_name", "Hanna Girma"},
                                             {"rating", 5}},
                                 QJsonObject{{"review_id", 3},
                                             {"review_title", "Dangerous and brilliant"},
                                             {"review_body", "Tense, angry and still fresh forty years on."},
                                             {"full_name", "Selam Tesfaye"},
                                             {"rating", "4"}}}},
            {"has_more", false}};
}

QJsonObject resourcesSection()
{
    QJsonArray items;
    for (int id : {1, 2}) {
        items.append(QJsonObject{{"resource_id", id},
                                 {"title", id == 1 ? "Reading Oromay together" : "Writing short stories in Amharic"},
                                 {"youtube_video_id", QStringLiteral("kiruRes%1").arg(id, 4, 10, QLatin1Char('0'))},
                                 {"description", "A recorded session with readers and the author's family."},
                                 {"resource_type", id == 1 ? "reading" : "talk"},
                                 {"recorded_at", "2026-02-12"},
                                 {"organization_name", "Addis Readers Club"},
                                 {"city", "Addis Ababa"}});
    }
    return {{"items", items}, {"has_more", false}};
}

// An author hub has marketplace and catalogue listings merged under "books" and has no reviews; a
// book hub keeps the two apart and adds reviews. The remaining sections are common to both.
QJsonObject hubSections(bool authorHub, int postsPage, bool withAudio)
{
    QJsonObject sections;
    if (authorHub) {
        QJsonObject books = listingSection("marketplace");
        // value() hands out a copy, so the extended array has to be put back into books below.
        // has_more stays as the marketplace section set it.
        QJsonArray items = books.value("items").toArray();
        for (const QJsonValue &item : listingSection("author_catalog").value("items").toArray())
            items.append(item);
        books.insert("items", items);
        sections.insert("books", books);
    } else {
        sections.insert("marketplace", listingSection("marketplace"));
        sections.insert("author_catalog", listingSection("author_catalog"));
        sections.insert("reviews", reviewsSection());
    }
    sections.insert("pdf", listingSection("pdf"));
    if (withAudio)
        sections.insert("audio", listingSection("audio"));
    sections.insert("posts", postsSection(postsPage));
    sections.insert("resources", resourcesSection());
    return sections;
}

// Tests author_id first, as hubReply does, so the identity and the sections describe the same sort
// of hub. The names are fixed whatever id is asked for; the id shows up in author_id or in the
// label, as in "Oromay (book 7)".
QJsonObject identityOf(const httpkit::HttpRequest &request)
{
    if (request.hasQuery("author_id"))
        return {{"label", "Bealu Girma"}, {"kind", "author"}, {"author_id", request.queryValue("author_id").toInt()}};
    const QString id =
        request.hasQuery("subject_id") ? request.queryValue("subject_id") : request.queryValue("source_id");
    return {{"label", QStringLiteral("Oromay (book %1)").arg(id)},
            {"kind", "book"},
            {"author_id", 2},
            {"author_name", "Bealu Girma"}};
}

httpkit::HttpReply hubReply(const httpkit::HttpRequest &request)
{
    const bool authorHub = request.hasQuery("author_id");
    if (!authorHub && !request.hasQuery("subject_id") && !request.hasQuery("source_type"))
        return httpkit::HttpReply::json({{"success", false}, {"message", "Unknown hub"}}, 400);
    const QString section = request.queryValue("section");
    // A missing or non-numeric page converts to 0 and is raised to 1, as are negative pages.
    const int page = qMax(1, request.queryValue("page").toInt());
    QJsonObject reply{{"success", true}, {"identity", identityOf(request)}};
    // Without a section this is the first reply: audio is left out and named in unavailable, and
    // page is ignored.
    if (section.isEmpty()) {
        reply.insert("sections", hubSections(authorHub, 1, false));
        reply.insert("unavailable", QJsonArray{"audio"});
    } else {
        // Naming a section still returns the whole set, now with audio. The page number is applied
        // to posts alone; for another section, posts stay at page 1.
        reply.insert("sections", hubSections(authorHub, section == QLatin1String("posts") ? page : 1, true));
        reply.insert("unavailable", QJsonArray());
    }
    return httpkit::HttpReply::json(reply);
}

} // namespace

// One path serves both uses: action=search goes to the search, and any other action, or none, is
// treated as a hub request.
void registerConnectionsRoutes(SampleContext &context)
{
    context.server.on(QStringLiteral("/api/content-connections.php"), [](const httpkit::HttpRequest &request) {
        if (request.queryValue("action") == QLatin1String("search"))
            return searchReply(request);
        return hubReply(request);
    });
}

} // namespace kiru::sample
