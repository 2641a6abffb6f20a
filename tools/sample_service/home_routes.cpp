/*
 * Builds the home page as one JSON reply, mixing the built-in listings with fixed posts, events
 * and reviews. The listings are created once at registration and shared read-only with the
 * handler, which puts the sections together anew on each request, so event times follow the clock.
 * Slides and featured books take separate ranges of the listings, while categories and authors are
 * counted over all of them. A second route serves the petal picture that the optional ceremony
 * section points to.
 */
#include <QBuffer>
#include <QDateTime>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QPainter>
#include <QPainterPath>

#include "books_sample_data.h"
#include "sample_routes.h"

namespace kiru::sample {

namespace {

using HomeListing = BooksSampleData::Listing;

QString homeDateText(const QDateTime &when)
{
    // The web service writes its dates as "2026-12-01 18:30:00", local time.
    return when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// A book that is announced but not for sale as a listing: book_id and price are 0, and the id that
// counts is new_released_id, sent as text. coverOf names the book whose cover picture it borrows.
QJsonObject homeNewRelease(int releaseId, const QString &title, const QString &author, int coverOf)
{
    return {{QStringLiteral("book_id"), 0},
            {QStringLiteral("new_released_id"), QString::number(releaseId)},
            {QStringLiteral("title"), title},
            {QStringLiteral("author_name"), author},
            {QStringLiteral("price"), 0},
            {QStringLiteral("is_new_released"), 1},
            {QStringLiteral("primary_image"), QStringLiteral("uploads/books/%1/cover.jpg").arg(coverOf)}};
}

// Four slides of three books, taken from the first twelve listings: slide 2 shows indexes 6, 7 and
// 8.
QJsonArray homeSlides(const QList<HomeListing> &listings)
{
    QJsonArray slides;
    for (int slide = 0; slide < 4; ++slide) {
        QJsonArray books;
        // value() gives a default listing when the index is past the end, so a short list still
        // yields three entries per slide.
        for (int i = 0; i < 3; ++i)
            books.append(listings.value(slide * 3 + i).json);
        // On the second slide the new release takes the last place, so the listing at index 5 is
        // not shown there.
        if (slide == 1)
            books.replace(
                2, homeNewRelease(3, QStringLiteral("Beneath the Lion's Gaze"), QStringLiteral("Maaza Mengiste"), 14));
        slides.append(books);
    }
    return slides;
}

// Continues where the slides stop, with indexes 12 to 23, so no listing appears in both. The new
// release is added last, giving thirteen entries at most and one when there are twelve listings or
// fewer.
QJsonArray homeFeatured(const QList<HomeListing> &listings)
{
    QJsonArray featured;
    for (int i = 12; i < 24 && i < listings.size(); ++i)
        featured.append(listings[i].json);
    featured.append(homeNewRelease(5, QStringLiteral("The Shadow King"), QStringLiteral("Maaza Mengiste"), 26));
    return featured;
}

QJsonArray homeCategories(const QList<HomeListing> &listings)
{
    // QMap sorts by name, so the categories come out in alphabetical order, and with the same
    // listings each gets the same colour every time.
    QMap<QString, int> counts;
    for (const HomeListing &listing : listings)
        ++counts[listing.json.value(QLatin1String("category")).toString()];
    static const char *const kHomeColours[] = {"#003B64", "#E67E22", "#198754", "#8E44AD", "#C0392B", "#1976D2"};
    QJsonArray categories;
    int i = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it, ++i) {
        // The colours repeat after six, so a seventh category has the first colour again. The
        // lower-case form of the name is sent beside the display name.
        categories.append(QJsonObject{{QStringLiteral("name"), it.key()},
                                      {QStringLiteral("category"), it.key().toLower()},
                                      {QStringLiteral("count"), it.value()},
                                      {QStringLiteral("color"), QLatin1String(kHomeColours[i % 6])}});
    }
    return categories;
}

// Counts books by author name and sends the first ten names in alphabetical order, not the ten
// with the most books.
QJsonArray homeAuthors(const QList<HomeListing> &listings)
{
    QJsonArray authors;
    QMap<QString, int> books;
    for (const HomeListing &listing : listings)
        ++books[listing.json.value(QLatin1String("author_name")).toString()];
    int i = 0;
    for (auto it = books.cbegin(); it != books.cend() && authors.size() < 10; ++it, ++i) {
        // Every third author gets id 0, the others 300 plus their position: 300, 301, 0, 303, 304,
        // 0.
        QJsonObject author{{QStringLiteral("author_id"), i % 3 == 2 ? 0 : 300 + i},
                           {QStringLiteral("name"), it.key()},
                           {QStringLiteral("book_count"), it.value()}};
        // Positions 0, 4 and 8 carry a badge; for the rest the key is left out. Position 8 has
        // both a badge and id 0.
        if (i % 4 == 0)
            author.insert(QStringLiteral("author_badge"), QStringLiteral("author"));
        authors.append(author);
    }
    return authors;
}

// The records differ in shape: the second post has content instead of an excerpt, and no
// image_path. Code reading them has to cope with missing keys.
QJsonArray homePosts()
{
    return {QJsonObject{{QStringLiteral("post_id"), 41},
                        {QStringLiteral("title"), QStringLiteral("Ten Amharic classics every reader should own")},
                        {QStringLiteral("excerpt"), QStringLiteral("From Fikir Eske Mekabir to Oromay, a short list.")},
                        {QStringLiteral("image_path"), QStringLiteral("uploads/books/1/cover.jpg")}},
            QJsonObject{{QStringLiteral("post_id"), 42},
                        {QStringLiteral("title"), QStringLiteral("How I sold my first hundred books")},
                        {QStringLiteral("content"), QStringLiteral("A seller from Bahir Dar shares what worked.")}},
            QJsonObject{{QStringLiteral("post_id"), 43},
                        {QStringLiteral("title"), QStringLiteral("Reading circle: Cutting for Stone")},
                        {QStringLiteral("excerpt"), QStringLiteral("Join the discussion this weekend.")},
                        {QStringLiteral("image_path"), QStringLiteral("uploads/books/8/cover.jpg")}}};
}

// One event under way and one to come, relative to now.
QJsonArray homeEvents()
{
    // Read once so that all four times are measured from the same moment. The first event began an
    // hour ago and ends in three hours; the second starts in 2 days, 5 hours and 12 minutes and
    // lasts 2 hours 48 minutes.
    const QDateTime now = QDateTime::currentDateTime();
    return {QJsonObject{{QStringLiteral("event_id"), 7},
                        {QStringLiteral("title"), QStringLiteral("Addis Book Fair")},
                        {QStringLiteral("event_date"), homeDateText(now.addSecs(-3600))},
                        {QStringLiteral("event_end_date"), homeDateText(now.addSecs(3 * 3600))},
                        {QStringLiteral("location"), QStringLiteral("Millennium Hall, Addis Ababa")}},
            QJsonObject{{QStringLiteral("event_id"), 8},
                        {QStringLiteral("title"), QStringLiteral("Poetry night with new voices")},
                        {QStringLiteral("event_date"), homeDateText(now.addSecs(2 * 86400 + 5 * 3600 + 12 * 60))},
                        {QStringLiteral("event_end_date"), homeDateText(now.addSecs(2 * 86400 + 8 * 3600))},
                        {QStringLiteral("city"), QStringLiteral("Hawassa")},
                        {QStringLiteral("image"), QStringLiteral("uploads/books/12/cover.jpg")}}};
}

// Three shapes of review: the text is under title or book_title, the rating is a number or a
// string such as "4.5", and the name is under reviewer_name, author_name or absent.
QJsonArray homeReviews()
{
    return {QJsonObject{{QStringLiteral("review_id"), 5},
                        {QStringLiteral("title"), QStringLiteral("Found a first edition of Oromay in great shape.")},
                        {QStringLiteral("rating"), 5},
                        {QStringLiteral("reviewer_name"), QStringLiteral("Selam T.")}},
            QJsonObject{{QStringLiteral("review_id"), 6},
                        {QStringLiteral("book_title"), QStringLiteral("Things Fall Apart")},
                        {QStringLiteral("rating"), QStringLiteral("4.5")},
                        {QStringLiteral("author_name"), QStringLiteral("Dawit M.")}},
            QJsonObject{{QStringLiteral("review_id"), 9},
                        {QStringLiteral("title"), QStringLiteral("The seller answered within the hour.")},
                        {QStringLiteral("rating"), 4}}};
}

// A small pink petal for the ceremony's rain.
QByteArray homePetalPicture()
{
    // Kept between calls, so the petal is drawn once. Without a QGuiApplication it stays empty,
    // which the route turns into a 404.
    static QByteArray drawn;
    if (!drawn.isEmpty() || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return drawn;
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it has to be cleared before painting; this also
    // leaves the area around the petal transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath petal;
    petal.moveTo(32, 4);
    // Two curves, from the tip at the top to the base and back. Their control points mirror each
    // other around x = 32, 58 against 6 and 52 against 12, which makes the petal symmetrical.
    petal.cubicTo(58, 18, 52, 50, 32, 60);
    petal.cubicTo(12, 50, 6, 18, 32, 4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xF4, 0x8F, 0xB1));
    painter.drawPath(petal);
    // A see-through white oval, with alpha 90 of 255, as a highlight on the upper left.
    painter.setBrush(QColor(0xFF, 0xFF, 0xFF, 90));
    painter.drawEllipse(QPointF(28, 22), 6, 10);
    // Painting has to be finished before the image is saved. The buffer then writes the PNG
    // straight into the static array.
    painter.end();
    QBuffer buffer(&drawn);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return drawn;
}

} // namespace

void registerHomeRoutes(SampleContext &context)
{
    // The built-in listings, the same records (and photo addresses) the
    // marketplace's routes serve.
    const auto data = std::make_shared<const BooksSampleData>(0, context.options.coverSize);
    // Options are copied here, so changing them after registration has no effect on the replies.
    const bool ceremony = context.options.ceremony;
    // A positive listings option changes just the reported count: with 5000 the reply claims 5000
    // books, while the sections still use the built-in ones. Otherwise the real number is
    // reported.
    const int available = context.options.listings > 0 ? context.options.listings : int(data->listings().size());
    context.server.on(QStringLiteral("/api/home-api.php"), [data, ceremony, available](const httpkit::HttpRequest &) {
        const QList<HomeListing> &listings = data->listings();
        QJsonObject reply{
            {QStringLiteral("success"), true},
            {QStringLiteral("hero"),
             QJsonObject{{QStringLiteral("title"), QStringLiteral("Where Every Book Finds Its Next Reader")},
                         {QStringLiteral("subtitle"), QStringLiteral("Buy, sell, rent, exchange \u2014 and more")},
                         {QStringLiteral("slides"), homeSlides(listings)}}},
            {QStringLiteral("featured"), homeFeatured(listings)},
            {QStringLiteral("categories"), homeCategories(listings)},
            {QStringLiteral("authors"), homeAuthors(listings)},
            {QStringLiteral("posts"), homePosts()},
            {QStringLiteral("events"), homeEvents()},
            {QStringLiteral("reviews"), homeReviews()},
            {QStringLiteral("available_books_count"), available},
        };
        // Without a ceremony the key is missing altogether, rather than present and inactive. Its
        // image_url names the route registered below, written without the leading slash.
        if (ceremony)
            reply.insert(QStringLiteral("ceremony"),
                         QJsonObject{{QStringLiteral("active"), 1},
                                     {QStringLiteral("name"), QStringLiteral("Meskel")},
                                     {QStringLiteral("image_url"), QStringLiteral("sample/petal.png")}});
        return httpkit::HttpReply::json(reply);
    });
    context.server.on(QStringLiteral("/sample/petal.png"), [](const httpkit::HttpRequest &) {
        httpkit::HttpReply reply;
        reply.body = homePetalPicture();
        reply.contentType = "image/png";
        if (reply.body.isEmpty())
            reply.status = 404;
        return reply;
    });
}

} // namespace kiru::sample
