/*
 * Answers four read-only lookups of the sample service: book categories, search suggestions, an
 * author search and one author's books. Two constant tables hold authors and books, joined by the
 * author id, and the handlers that need them scan them on each request, so results come out in
 * table order. Nothing changes after registration, so the handlers capture nothing and do not
 * depend on each other. The two searches share one matching rule, under which a blank query finds
 * nothing.
 */
#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>

#include "sample_routes.h"

namespace kiru::sample {

namespace {

struct SampleAuthor {
    int id;
    const char *name;
};

struct SampleBook {
    int bookId;
    int authorId;
    const char *title;
    const char *category;
    const char *language;
    int year;
};

// Ids must stay unique, because authorName stops at the first hit. Authors 3, 5, 8 and 9 have no
// row in kBooks, so asking for their books gives an empty array, not an error.
const SampleAuthor kAuthors[] = {
    {1, "Haddis Alemayehu"},
    {2, "Bealu Girma"},
    {3, "Adam Reta"},
    {4, "Yismake Worku"},
    {5, "Sebhat Gebre-Egziabher"},
    {6, "Maaza Mengiste"},
    {7, "Dinaw Mengestu"},
    {8, "Tsegaye Gebre-Medhin"},
    {9, "\u1210\u12F2\u1235 \u12A0\u1208\u121B\u12E8\u1201"},
};

// The lookup books are marketplace listings (books_sample_data.cpp): a
// suggestion or an author's book opens a listing that exists.
const SampleBook kBooks[] = {
    {1, 1, "Fikir Eske Mekabir", "Fiction", "Amharic", 1966},
    {11, 1, "Wonjelegnaw Dagna", "Fiction", "Amharic", 1974},
    {3, 2, "Oromay", "Historical Fiction", "Amharic", 1983},
    {5, 2, "Ke Admas Bashager", "Fiction", "Amharic", 1970},
    {9, 4, "Dertogada", "Thriller", "Amharic", 2009},
    {16, 6, "The Shadow King", "Historical Fiction", "English", 2019},
    {10, 6, "Beneath the Lion's Gaze", "Historical Fiction", "English", 2010},
    {6, 7, "The Beautiful Things That Heaven Bears", "Fiction", "English", 2007},
};

QString authorName(int id)
{
    for (const SampleAuthor &author : kAuthors) {
        if (author.id == id)
            return QString::fromUtf8(author.name);
    }
    return {};
}

bool matches(const char *text, const QString &query)
{
    // Every string contains the empty string, so without the isEmpty test a blank query would
    // return the whole table. The query "meng" finds both Maaza Mengiste and Dinaw Mengestu.
    return !query.isEmpty() && QString::fromUtf8(text).contains(query, Qt::CaseInsensitive);
}

QJsonObject bookJson(const SampleBook &book)
{
    return {{"book_id", book.bookId},
            {"title", QString::fromUtf8(book.title)},
            {"category", QString::fromUtf8(book.category)},
            {"language", QString::fromUtf8(book.language)},
            {"version", "1st"},
            {"publication_year", book.year},
            {"cover_image", QStringLiteral("uploads/covers/sample-%1.jpg").arg(book.bookId)}};
}

} // namespace

void registerLookupRoutes(SampleContext &context)
{
    context.server.on(QStringLiteral("/api/categories.php"), [](const httpkit::HttpRequest &) {
        QJsonArray categories;
        for (const char *name : {"Fiction", "Historical Fiction", "Literature", "Poetry", "History", "Thriller",
                                 "Drama", "Children's Books", "Self-Help", "Religion"})
            categories.append(QJsonObject{{"name", QString::fromUtf8(name)}});
        return ok({{"categories", categories}});
    });

    context.server.on(QStringLiteral("/api/search-suggestions.php"), [](const httpkit::HttpRequest &request) {
        const QString query = request.queryValue(QStringLiteral("q")).trimmed();
        QJsonArray suggestions;
        for (const SampleBook &book : kBooks) {
            if (matches(book.title, query))
                suggestions.append(QJsonObject{{"text", QString::fromUtf8(book.title)},
                                               {"type", "book"},
                                               {"url", QStringLiteral("/book.php?id=%1").arg(book.bookId)},
                                               {"subtitle", authorName(book.authorId)}});
        }
        // Author hits follow all book hits. The name is percent-encoded for the link, so "Bealu
        // Girma" becomes "Bealu%20Girma". Keep this to a single arg() call: a second one would
        // take the %20 for a placeholder.
        for (const SampleAuthor &author : kAuthors) {
            if (matches(author.name, query))
                suggestions.append(QJsonObject{
                    {"text", QString::fromUtf8(author.name)},
                    {"type", "author"},
                    {"url", QStringLiteral("/search.php?q=%1")
                                .arg(QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(author.name))))},
                    {"subtitle", "Author"}});
        }
        return ok({{"suggestions", suggestions}});
    });

    context.server.on(QStringLiteral("/api/authors-search.php"), [](const httpkit::HttpRequest &request) {
        const QString query = request.queryValue(QStringLiteral("q")).trimmed();
        // toInt() gives 0 for a missing or non-numeric limit, which is then raised to 1; a limit
        // of 200 is cut to 50.
        const int limit = qBound(1, request.queryValue(QStringLiteral("limit")).toInt(), 50);
        QJsonArray authors;
        for (const SampleAuthor &author : kAuthors) {
            if (authors.size() < limit && matches(author.name, query))
                authors.append(QJsonObject{{"author_id", author.id}, {"name", QString::fromUtf8(author.name)}});
        }
        return ok({{"authors", authors}});
    });

    context.server.on(QStringLiteral("/api/get_books_by_author.php"), [](const httpkit::HttpRequest &request) {
        // A missing or non-numeric author_id reads as 0, which no book uses, so the reply is an
        // empty list.
        const int authorId = request.queryValue(QStringLiteral("author_id")).toInt();
        QJsonArray books;
        for (const SampleBook &book : kBooks) {
            if (book.authorId == authorId)
                books.append(bookJson(book));
        }
        return ok({{"books", books}});
    });
}

} // namespace kiru::sample
