/*
 * Turns the JSON of catalogue books into entities. fromJson reads the plain members itself and
 * hands the cover to a helper that picks among three keys, the two yes-or-no members to flag, and
 * the credited people to ownersFromJson, which builds each one through ownerFromJson. The
 * functions keep no state. QJsonObject::value gives an undefined value for a missing key, so
 * absent members pass through the same readers as unreadable ones.
 */
#include "features/author_books/data/models/author_book_model.h"

#include <QJsonArray>

#include "core/utils/json_parse.h"
#include "core/utils/media_url.h"

namespace kiru {

namespace {

// The first of the cover keys that holds a value decides, even when that
// value is blank.
std::optional<QString> authorBookCoverUrl(const QJsonObject &json)
{
    for (const QLatin1String key :
         {QLatin1String("cover_image_path"), QLatin1String("image_url"), QLatin1String("primary_image")}) {
        const std::optional<QString> path = asTextOrNull(json.value(key));
        if (!path)
            continue;
        const QString url = resolveMediaUrl(*path);
        // A path that resolves to blank ends the search instead of trying the next key, so
        // coverUrl is either unset or real text.
        if (url.trimmed().isEmpty())
            return std::nullopt;
        return url;
    }
    return std::nullopt;
}

} // namespace

bool AuthorBookModel::flag(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::Double:
        return value.toDouble() != 0;
    case QJsonValue::String: {
        const QString text = value.toString();
        return text == QLatin1String("1") || text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    }
    // Null, arrays, objects and the undefined value of a missing key all end up here.
    default:
        return false;
    }
}

AuthorBookOwnerEntity AuthorBookModel::ownerFromJson(const QJsonObject &json)
{
    AuthorBookOwnerEntity owner;
    owner.authorId = asIntOr(json.value(QLatin1String("author_id")));
    owner.name = asText(json.value(QLatin1String("name")));
    owner.role = asTextOrNull(json.value(QLatin1String("role"))).value_or(QStringLiteral("coauthor"));
    return owner;
}

QList<AuthorBookOwnerEntity> AuthorBookModel::ownersFromJson(const QJsonValue &value)
{
    QList<AuthorBookOwnerEntity> owners;
    if (!value.isArray())
        return owners;
    for (const auto &element : value.toArray()) {
        if (!element.isObject())
            continue;
        AuthorBookOwnerEntity owner = ownerFromJson(element.toObject());
        // Trimming serves the test only; a kept name stays as it was sent.
        if (!owner.name.trimmed().isEmpty())
            owners.append(std::move(owner));
    }
    return owners;
}

AuthorBookEntity AuthorBookModel::fromJson(const QJsonObject &json)
{
    AuthorBookEntity book;
    // An unreadable book id becomes 0, while an unreadable author id stays unset.
    book.bookId = asIntOr(json.value(QLatin1String("book_id")));
    book.authorId = asInt(json.value(QLatin1String("author_id")));
    book.bookTitle = asText(json.value(QLatin1String("book_title")));
    book.category = asTextOrNull(json.value(QLatin1String("category")));
    book.version = asTextOrNull(json.value(QLatin1String("version")));
    book.language = asTextOrNull(json.value(QLatin1String("language")));
    // The member is named as a date but read as a whole number, and kept as the year.
    book.publicationYear = asInt(json.value(QLatin1String("publication_date")));
    book.isRare = flag(json.value(QLatin1String("is_rare")));
    book.listPrice = asDoubleOr(json.value(QLatin1String("list_price")));
    book.isNewReleased = flag(json.value(QLatin1String("is_new_released")));
    book.coverUrl = authorBookCoverUrl(json);
    book.authorCredit = asTextOrNull(json.value(QLatin1String("author_credit")));
    book.owners = ownersFromJson(json.value(QLatin1String("owners")));
    return book;
}

} // namespace kiru
