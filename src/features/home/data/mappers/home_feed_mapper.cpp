/*
 * Translates the home reply's JSON into the feed entity, section by section. Small readers at the
 * top fetch texts, media addresses and lists of objects; above them sits one function per kind of
 * teaser, and homeList applies such a function to each object of an array.
 * HomeFeedMapper::fromJson puts the sections together and shuffles the featured books. Odd input
 * is absorbed where it is read, so the later steps need no checks of their own.
 */
#include "features/home/data/mappers/home_feed_mapper.h"

#include <QJsonArray>
#include <algorithm>
#include <initializer_list>

#include "core/utils/json_parse.h"
#include "core/utils/media_url.h"
#include "core/utils/server_dates.h"
#include "features/books/data/models/book_model.h"

namespace kiru {

namespace {

const QString kHomeDefaultTitle = QStringLiteral("Where Every Book Finds Its Next Reader");
const QString kHomeDefaultSubtitle = QStringLiteral("Buy, sell, rent, exchange \u2014 and more");
const QString kHomeNewReleaseCategory = QStringLiteral("New release");

std::optional<QString> textOf(const QJsonObject &object, const char *key)
{
    return asTextOrNull(object.value(QLatin1String(key)));
}

// The first of the keys whose text is present.
std::optional<QString> firstTextOf(const QJsonObject &object, std::initializer_list<const char *> keys)
{
    // The order of the keys is their priority: with {"slug", "category"} the category is read only
    // when slug gives no text.
    for (const char *key : keys) {
        if (std::optional<QString> text = textOf(object, key))
            return text;
    }
    return std::nullopt;
}

std::optional<QString> mediaOf(const std::optional<QString> &path)
{
    if (!path)
        return std::nullopt;
    QString url = resolveMediaUrl(*path);
    // An address that resolves to nothing becomes none, so callers have to test only the optional.
    if (url.isEmpty())
        return std::nullopt;
    return url;
}

std::optional<QString> mediaOf(const QJsonObject &object, std::initializer_list<const char *> keys)
{
    return mediaOf(firstTextOf(object, keys));
}

// The objects of a list member; anything but an array gives none.
QList<QJsonObject> homeObjects(const QJsonValue &value)
{
    QList<QJsonObject> objects;
    if (!value.isArray())
        return objects;
    const QJsonArray array = value.toArray();
    objects.reserve(array.size());
    for (const auto &element : array) {
        if (element.isObject())
            objects.append(element.toObject());
    }
    return objects;
}

// Only the flag as a boolean true, the number 1 or the text "1" marks a new
// release.
bool isNewReleaseFlag(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    if (value.isDouble())
        return value.toDouble() == 1.0;
    return value.isString() && value.toString() == QLatin1String("1");
}

// A positive book id marks an ordinary book, which is passed on whole. Otherwise only the fields
// copied below are kept, and the id is the negated release id: new_released_id 42 gives -42, which
// cannot collide with a positive book id. A release id that is missing or below 1 gives 0.
BookEntity homeBook(const QJsonObject &object)
{
    const BookModel model = BookModel::fromJson(object);
    if (model.book.bookId > 0)
        return model.toEntity();
    // A new-release teaser: its id is the negative new-release id.
    const BookEntity &parsed = model.book;
    BookEntity book;
    const int releaseId = asIntOr(object.value(QLatin1String("new_released_id")));
    book.bookId = releaseId >= 1 ? -releaseId : 0;
    book.title = parsed.title;
    book.price = parsed.price;
    book.authorName = parsed.authorName;
    book.coverUrl = parsed.coverUrl;
    book.locationCity = parsed.locationCity;
    book.isNegotiable = parsed.isNegotiable;
    book.verificationBadge = parsed.verificationBadge;
    book.isVerifiedBookstore = parsed.isVerifiedBookstore;
    // The teaser's own category wins over the flag; with neither, the entity keeps its default.
    if (parsed.category)
        book.category = parsed.category;
    else if (isNewReleaseFlag(object.value(QLatin1String("is_new_released"))))
        book.category = kHomeNewReleaseCategory;
    return book;
}

QList<BookEntity> homeBooks(const QJsonValue &value)
{
    QList<BookEntity> books;
    for (const QJsonObject &object : homeObjects(value))
        books.append(homeBook(object));
    return books;
}

// Reads an array of arrays and keeps the order of the slides: [[a, b], [], "x"], with a and b as
// book objects, gives one slide of two books.
QList<QList<BookEntity>> homeSlides(const QJsonValue &value)
{
    QList<QList<BookEntity>> slides;
    if (!value.isArray())
        return slides;
    const QJsonArray slideArrays = value.toArray();
    for (const auto &element : slideArrays) {
        // Anything but an array is an empty slide, and empty slides go.
        QList<BookEntity> slide = homeBooks(element);
        if (!slide.isEmpty())
            slides.append(std::move(slide));
    }
    return slides;
}

HomeCategoryEntity homeCategory(const QJsonObject &object)
{
    HomeCategoryEntity category;
    category.name = textOf(object, "name").value_or(QString());
    category.slug = firstTextOf(object, {"slug", "category"});
    // asInt keeps an unreadable count as none, so it stays distinct from a real 0; asIntOr, used
    // for ids, would merge the two.
    category.count = asInt(object.value(QLatin1String("count")));
    category.imageUrl = mediaOf(object, {"image", "image_url", "category_image", "thumbnail"});
    category.color = textOf(object, "color");
    category.icon = textOf(object, "icon");
    return category;
}

HomeAuthorEntity homeAuthor(const QJsonObject &object)
{
    HomeAuthorEntity author;
    author.authorId = asIntOr(object.value(QLatin1String("author_id")));
    author.name = textOf(object, "name").value_or(QString());
    author.imageUrl = mediaOf(object, {"profile_image", "image", "image_url"});
    author.bookCount = asInt(object.value(QLatin1String("book_count")));
    author.verificationBadge = asVerificationBadge(object);
    return author;
}

// `own` when it reads as a number, else `id`, else 0.
int homeTeaserId(const QJsonObject &object, const char *own)
{
    // The test is whether a number was read, not whether it is positive: a post_id of 0 is
    // returned as 0 and `id` is not consulted.
    if (const std::optional<int> id = asInt(object.value(QLatin1String(own))))
        return *id;
    return asIntOr(object.value(QLatin1String("id")));
}

HomePostTeaserEntity homePost(const QJsonObject &object)
{
    HomePostTeaserEntity post;
    post.id = homeTeaserId(object, "post_id");
    post.title = textOf(object, "title").value_or(QString());
    post.excerpt = firstTextOf(object, {"excerpt", "content", "body"});
    post.imageUrl = mediaOf(object, {"image_path", "image", "image_url"});
    return post;
}

HomeEventTeaserEntity homeEvent(const QJsonObject &object)
{
    HomeEventTeaserEntity event;
    event.id = homeTeaserId(object, "event_id");
    event.title = textOf(object, "title").value_or(QString());
    event.eventDate = textOf(object, "event_date");
    event.eventEndDate = textOf(object, "event_end_date");
    // Needs eventDate to be set first. The label covers the start date alone; the end date is
    // passed on only as text.
    event.dateLabel = HomeFeedMapper::eventShortDate(event.eventDate);
    event.location = firstTextOf(object, {"location", "city"});
    event.imageUrl = mediaOf(object, {"image", "image_path", "image_url"});
    return event;
}

HomeReviewTeaserEntity homeReview(const QJsonObject &object)
{
    HomeReviewTeaserEntity review;
    review.id = homeTeaserId(object, "review_id");
    // The body is the last resort, used when neither title gives a text.
    review.text = firstTextOf(object, {"title", "book_title", "body"}).value_or(QString());
    review.rating = asDouble(object.value(QLatin1String("rating")));
    review.reviewerName = firstTextOf(object, {"reviewer_name", "author", "author_name"});
    review.coverUrl = mediaOf(object, {"cover", "cover_url", "book_cover", "primary_image"});
    return review;
}

// Gives a ceremony only when it is switched on and an image address can be found; a missing name
// does not prevent it.
std::optional<CeremonyFxEntity> homeCeremony(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    // A missing `active` counts as on; only a member that is present and reads as false ends here.
    if (object.contains(QLatin1String("active")) && !asBool(object.value(QLatin1String("active"))))
        return std::nullopt;
    std::optional<QString> url;
    // Trimmed first, so that the prefix tests see the real start: " banner.png" becomes
    // "uploads/banner.png", while "uploads/banner.png" stays as it is and does not get the folder
    // twice.
    const QString path = textOf(object, "image_path").value_or(QString()).trimmed();
    // A full address in `image_path` is not trusted as a path; the other
    // keys may carry one.
    if (!path.isEmpty() && !path.startsWith(QLatin1String("http")))
        url = mediaOf(path.startsWith(QLatin1String("uploads/")) ? path : QStringLiteral("uploads/") + path);
    // Reached when `image_path` is missing or blank, starts with "http", or resolved to nothing.
    if (!url)
        url = mediaOf(object, {"image_url", "image"});
    if (!url)
        return std::nullopt;
    std::optional<QString> name = textOf(object, "name");
    // An empty name is turned into none, so a name that is present has text in it.
    if (name && name->isEmpty())
        name.reset();
    return CeremonyFxEntity{*url, name};
}

// T follows from the reader passed in, so a new kind of section needs only its own reader
// function. Elements that are not objects are already gone when `read` is called.
template <typename T> QList<T> homeList(const QJsonValue &value, T (*read)(const QJsonObject &))
{
    QList<T> list;
    for (const QJsonObject &object : homeObjects(value))
        list.append(read(object));
    return list;
}

} // namespace

std::optional<QString> HomeFeedMapper::eventShortDate(const std::optional<QString> &date)
{
    if (!date || date->isEmpty())
        return std::nullopt;
    const QDateTime parsed = parseServerDateTime(*date);
    // Handing back the raw text keeps something to show: a date sent as "Soon", if it does not
    // parse, appears as "Soon".
    if (!parsed.isValid())
        return date;
    return shortMonthDayLabel(parsed.date());
}

HomeFeedEntity HomeFeedMapper::fromJson(const QJsonObject &reply)
{
    // The global generator runs on from call to call, so mapping the same reply again normally
    // gives another order.
    return fromJson(reply, *QRandomGenerator::global());
}

HomeFeedEntity HomeFeedMapper::fromJson(const QJsonObject &reply, QRandomGenerator &random)
{
    HomeFeedEntity feed;
    const QJsonValue heroValue = reply.value(QLatin1String("hero"));
    // A hero that is missing or no object becomes an empty object, so the three reads below fall
    // to the default title, the default subtitle and no slides.
    const QJsonObject hero = heroValue.isObject() ? heroValue.toObject() : QJsonObject();
    feed.title = textOf(hero, "title").value_or(kHomeDefaultTitle);
    feed.subtitle = textOf(hero, "subtitle").value_or(kHomeDefaultSubtitle);
    feed.slides = homeSlides(hero.value(QLatin1String("slides")));
    feed.featured = homeBooks(reply.value(QLatin1String("featured")));
    // Shuffles in place, and only this list: slides and the other sections keep the order of the
    // reply. A generator with the same seed and the same books repeats the same order.
    std::shuffle(feed.featured.begin(), feed.featured.end(), random);
    feed.categories = homeList(reply.value(QLatin1String("categories")), &homeCategory);
    feed.authors = homeList(reply.value(QLatin1String("authors")), &homeAuthor);
    feed.posts = homeList(reply.value(QLatin1String("posts")), &homePost);
    feed.events = homeList(reply.value(QLatin1String("events")), &homeEvent);
    feed.reviews = homeList(reply.value(QLatin1String("reviews")), &homeReview);
    feed.availableBooksCount = asIntOr(reply.value(QLatin1String("available_books_count")));
    feed.ceremony = homeCeremony(reply.value(QLatin1String("ceremony")));
    return feed;
}

} // namespace kiru
