/*
 * Turns the JSON replies of four lookup endpoints into lists of category names, search
 * suggestions, author hits and catalogue books. Each method awaits one GET on the shared client,
 * picks the list out of the reply object with listValue and builds its entries from the elements
 * it can use, so a reply object without such a list gives an empty result, not an error.
 * Suggestions alone have a second way in: a body that is no JSON object is searched for a bare
 * list. Nothing is kept between calls, and what the client throws while a request is awaited goes
 * on to the caller.
 */
#include "features/lookups/data/datasources/lookups_remote_data_source.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>

#include "core/network/api_client.h"
#include "core/network/request_error.h"
#include "core/utils/json_parse.h"

namespace kiru {

namespace {

// The value under `key`, or under "items" when `key` is absent or null.
QJsonValue listValue(const QJsonObject &reply, const QString &key)
{
    // Only an absent or null value falls back to "items". An empty list under `key` is an answer
    // and is returned, and so is a value of the wrong type, which the callers then read as no
    // elements.
    const QJsonValue value = reply.value(key);
    if (value.isUndefined() || value.isNull())
        return reply.value(QStringLiteral("items"));
    return value;
}

// Keeps the elements that are objects, in their order, and skips the rest: [{"a":1}, null, 3]
// gives one object. A value that is no array gives an empty list, so callers need no type check of
// their own.
QList<QJsonObject> objectsOf(const QJsonValue &value)
{
    QList<QJsonObject> objects;
    if (!value.isArray())
        return objects;
    const QJsonArray array = value.toArray();
    for (const QJsonValue &element : array) {
        if (element.isObject())
            objects.append(element.toObject());
    }
    return objects;
}

QString trimmedText(const QJsonValue &value)
{
    return asText(value).trimmed();
}

// A text field that is absent, null or blank has no value.
std::optional<QString> optionalText(const QJsonValue &value)
{
    const QString text = trimmedText(value);
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

// The first cover key with a value decides, even when that value is blank:
// the service's order says which key is meant.
std::optional<QString> coverPathOf(const QJsonObject &book)
{
    static const char *const keys[] = {"cover_image", "cover_url", "image_url", "primary_image", "cover_image_raw"};
    for (const char *key : keys) {
        // Traced for {"cover_image": null, "cover_url": " ", "image_url": "a.png"}: the null is
        // skipped, the blank cover_url decides, and the book has no cover although image_url holds
        // one.
        const QJsonValue value = book.value(QLatin1String(key));
        if (value.isUndefined() || value.isNull())
            continue;
        return optionalText(value);
    }
    return std::nullopt;
}

// No field is required: a book with an empty title is still returned, unlike a suggestion without
// text, which is dropped.
AuthorCatalogBookEntity catalogBookFrom(const QJsonObject &json)
{
    AuthorCatalogBookEntity book;
    QJsonValue title = json.value(QStringLiteral("title"));
    // Only an absent or null title gives way to book_title; a blank one stays and leaves the
    // book's title empty.
    if (title.isUndefined() || title.isNull())
        title = json.value(QStringLiteral("book_title"));
    book.title = trimmedText(title);
    book.coverPath = coverPathOf(json);
    book.bookId = asInt(json.value(QStringLiteral("book_id")));
    book.authorBookId = asInt(json.value(QStringLiteral("author_book_id")));
    book.category = optionalText(json.value(QStringLiteral("category")));
    book.language = optionalText(json.value(QStringLiteral("language")));
    book.version = optionalText(json.value(QStringLiteral("version")));
    book.publicationYear = optionalText(json.value(QStringLiteral("publication_year")));
    book.publicationDate = optionalText(json.value(QStringLiteral("publication_date")));
    return book;
}

// Some deployments answer the suggestions with a bare JSON list, sometimes
// after stray output; the list starts at the first "[".
QJsonValue rawSuggestionList(const QVariant &body)
{
    QString text;
    // The body may come as raw bytes or as text, and any other type has nothing to search. The
    // null value returned then reads as no suggestions in objectsOf.
    if (body.metaType().id() == QMetaType::QByteArray) {
        QStringDecoder decoder(QStringDecoder::Utf8);
        text = decoder.decode(body.toByteArray());
    } else if (body.metaType().id() == QMetaType::QString) {
        text = body.toString();
    } else {
        return {};
    }
    text = text.trimmed();
    // For the body notice [{"text":"a"}] the bracket is at index 7 and parsing starts there. A
    // body without a bracket gives a null value, so an empty list.
    const qsizetype start = text.indexOf(QLatin1Char('['));
    if (start < 0)
        return {};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.sliced(start).toUtf8(), &error);
    // Text left over after the closing bracket is a parse error too, so stray output is tolerated
    // before the list but not behind it.
    if (error.error != QJsonParseError::NoError)
        throw FormatError(error.errorString());
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue();
}

} // namespace

LookupsRemoteDataSourceImpl::LookupsRemoteDataSourceImpl(std::shared_ptr<ApiClient> api) : m_api(std::move(api)) {}

QCoro::Task<QStringList> LookupsRemoteDataSourceImpl::getCategories()
{
    const ApiResponse response = co_await m_api->get(QStringLiteral("/api/categories.php"));
    const QJsonValue list = listValue(ApiClient::asMap(response), QStringLiteral("categories"));
    QStringList names;
    // toArray gives an empty array for anything that is not one, so the loop then has nothing to
    // do.
    const QJsonArray elements = list.toArray();
    for (const QJsonValue &element : elements) {
        // An element is either the name itself or an object with a "name": [" Novel ",
        // {"name":"Poetry"}, {"name":""}] gives Novel and Poetry. Duplicates are kept.
        const QJsonValue name = element.isObject() ? element.toObject().value(QStringLiteral("name")) : element;
        const QString text = trimmedText(name);
        if (!text.isEmpty())
            names.append(text);
    }
    co_return names;
}

QCoro::Task<QList<SearchSuggestionEntity>> LookupsRemoteDataSourceImpl::searchSuggestions(QString query)
{
    const KeyValues parameters{{QStringLiteral("q"), query.trimmed()}, {QStringLiteral("wrap"), 1}};
    const ApiResponse response = co_await m_api->get(QStringLiteral("/api/search-suggestions.php"), parameters);
    QJsonValue list;
    bool wrapped = true;
    // The request is awaited before this block on purpose: a RequestError from the request itself
    // reaches the caller, and only one from reading the body as an object leads to the bare list.
    try {
        list = listValue(ApiClient::asMap(response), QStringLiteral("suggestions"));
    } catch (const RequestError &) {
        // No JSON object: the bare list is read below, and a body that is not
        // one either fails there.
        wrapped = false;
    }
    if (!wrapped)
        list = rawSuggestionList(response.body);
    QList<SearchSuggestionEntity> suggestions;
    for (const QJsonObject &json : objectsOf(list)) {
        SearchSuggestionEntity suggestion{
            trimmedText(json.value(QStringLiteral("text"))), trimmedText(json.value(QStringLiteral("type"))),
            trimmedText(json.value(QStringLiteral("url"))), trimmedText(json.value(QStringLiteral("subtitle")))};
        // The text is the one field a suggestion must have; type, url and subtitle may be empty.
        if (!suggestion.text.isEmpty())
            suggestions.append(std::move(suggestion));
    }
    co_return suggestions;
}

QCoro::Task<QList<AuthorHitEntity>> LookupsRemoteDataSourceImpl::searchAuthors(QString query, int limit)
{
    const KeyValues parameters{{QStringLiteral("q"), query.trimmed()}, {QStringLiteral("limit"), limit}};
    const ApiResponse response = co_await m_api->get(QStringLiteral("/api/authors-search.php"), parameters);
    QList<AuthorHitEntity> hits;
    // An author without a readable id gets 0 and is kept. The limit is only sent along: a longer
    // reply is returned whole.
    for (const QJsonObject &json : objectsOf(listValue(ApiClient::asMap(response), QStringLiteral("authors"))))
        hits.append({asIntOr(json.value(QStringLiteral("author_id")), 0), asText(json.value(QStringLiteral("name")))});
    co_return hits;
}

QCoro::Task<QList<AuthorCatalogBookEntity>> LookupsRemoteDataSourceImpl::getBooksByAuthor(int authorId)
{
    const KeyValues parameters{{QStringLiteral("author_id"), authorId}};
    const ApiResponse response = co_await m_api->get(QStringLiteral("/api/get_books_by_author.php"), parameters);
    QList<AuthorCatalogBookEntity> books;
    // objectsOf returns its list by value, so the loop keeps it alive after the temporaries inside
    // the call are gone.
    for (const QJsonObject &json : objectsOf(listValue(ApiClient::asMap(response), QStringLiteral("books"))))
        books.append(catalogBookFrom(json));
    co_return books;
}

} // namespace kiru
