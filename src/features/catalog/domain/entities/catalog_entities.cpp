/*
 * Turns reply rows into the catalogue's entities. Missing values become defaults or empty
 * optionals instead of errors, so one incomplete row does not fail a whole list. Covers and
 * profile images are resolved to addresses while parsing, so the entities already hold what is to
 * be loaded.
 */
#include "features/catalog/domain/entities/catalog_entities.h"

#include <QJsonArray>

#include "core/utils/json_parse.h"
#include "core/utils/media_url.h"
#include "core/widgets/catalog/catalog_item_readers.h"

namespace kiru {

namespace {

// Blank counts as absent: "  " gives nothing and " Poet " gives "Poet". `catalogTextOf`, used for
// names and titles, neither trims nor drops blank texts.
std::optional<QString> trimmedCatalogText(const QJsonValue &value)
{
    if (value.isNull() || value.isUndefined())
        return std::nullopt;
    const QString text = asText(value).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

std::optional<QString> catalogProfileImage(const QJsonValue &value)
{
    const std::optional<QString> path = trimmedCatalogText(value);
    if (!path)
        return std::nullopt;
    // Resolving can also yield an empty address, and that too is reported as no image.
    const QString url = resolveMediaUrl(*path);
    if (url.isEmpty())
        return std::nullopt;
    return url;
}

} // namespace

std::optional<QString> catalogCoverUrl(const QJsonObject &row)
{
    const QString url = catalogItemCoverUrl(row);
    // The trim serves only the test for blank; the address itself is returned unchanged.
    if (url.trimmed().isEmpty())
        return std::nullopt;
    return url;
}

CatalogItemEntity parseCatalogItem(const QJsonObject &row)
{
    QJsonObject copy = row;
    // The cover is added to a copy, so the other keys of the row survive for the entity's
    // accessors. Without a resolved cover the row stays as it came, including a `coverUrl` it may
    // already have.
    if (const std::optional<QString> cover = catalogCoverUrl(row))
        copy.insert(QStringLiteral("coverUrl"), *cover);
    return {copy};
}

QList<QJsonObject> catalogRowList(const QJsonValue &value)
{
    QList<QJsonObject> rows;
    if (!value.isArray())
        return rows;
    const QJsonArray list = value.toArray();
    rows.reserve(list.size());
    for (const auto &element : list) {
        if (element.isObject())
            rows.append(element.toObject());
    }
    return rows;
}

AuthorListItemEntity AuthorListItemEntity::fromJson(const QJsonObject &row)
{
    AuthorListItemEntity author;
    author.authorId = asIntOr(row.value(QLatin1String("author_id")));
    author.name = catalogTextOf(row, {"name"}).value_or(QString());
    author.bookCount = asIntOr(row.value(QLatin1String("book_count")));
    author.verifiedBadge = asVerificationBadge(row);
    author.about = trimmedCatalogText(row.value(QLatin1String("about")));
    author.profileImageUrl = catalogProfileImage(row.value(QLatin1String("profile_image")));
    return author;
}

AuthorDetailEntity AuthorDetailEntity::fromJson(const QJsonObject &author, QList<CatalogItemEntity> books)
{
    AuthorDetailEntity detail;
    detail.name = catalogTextOf(author, {"name"}).value_or(QStringLiteral("Author"));
    // The count must be read before the books are moved away in the next statement. Without a
    // readable `book_count`, three books give a count of 3.
    detail.bookCount = asInt(author.value(QLatin1String("book_count"))).value_or(int(books.size()));
    detail.books = std::move(books);
    detail.verifiedBadge = asVerificationBadge(author);
    detail.about = trimmedCatalogText(author.value(QLatin1String("about")));
    detail.profileImageUrl = catalogProfileImage(author.value(QLatin1String("profile_image")));
    return detail;
}

DealEntity DealEntity::fromJson(const QJsonObject &row)
{
    DealEntity deal;
    deal.dealId = asIntOr(row.value(QLatin1String("deal_id")));
    deal.status = catalogTextOf(row, {"status"}).value_or(QString());
    deal.bookId = asIntOr(row.value(QLatin1String("book_id")));
    deal.bookTitle = catalogTextOf(row, {"book_title"}).value_or(QString());
    // Both names stay optional, so a missing name can be told from an empty one.
    deal.sellerName = catalogTextOf(row, {"seller_name"});
    deal.buyerName = catalogTextOf(row, {"buyer_name"});
    return deal;
}

NewReleasedEntity NewReleasedEntity::fromJson(const QJsonObject &item)
{
    NewReleasedEntity release;
    release.title = catalogTextOf(item, {"title"}).value_or(QString());
    // The credit comes before the plain name, and wins whenever it is not null.
    release.authorCredit = catalogTextOf(item, {"author_credit", "author_name"});
    release.price = asDouble(item.value(QLatin1String("price")));
    release.description = catalogTextOf(item, {"description"});
    release.coverUrl = catalogCoverUrl(item);
    release.authorBookId = asInt(item.value(QLatin1String("author_book_id")));
    // Only the JSON true itself: the owner's tools must not open on a "1".
    const QJsonValue owner = item.value(QLatin1String("is_owner"));
    release.isOwner = owner.isBool() && owner.toBool();
    return release;
}

} // namespace kiru
