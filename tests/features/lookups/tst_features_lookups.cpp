/*
 * Runs the category, suggestion, author and books-by-author lookups against a fake web service and
 * checks both the entities they produce and the requests they send. A test installs a reply on the
 * service, resolves a use case from the container built on that service's URL, and drives the call
 * to its end with runTask. The outcome's value is then either left for a failure or right for a
 * result. Refusals sent with status 200 read as empty lists, while error statuses and unreadable
 * bodies have to come out as left.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include "core/lookups/get_books_by_author_use_case.h"
#include "core/lookups/get_categories_use_case.h"
#include "core/lookups/search_authors_use_case.h"
#include "core/lookups/search_suggestions_use_case.h"
#include "core/network/api_client.h"
#include "core/network/request_error.h"
#include "support/fake_web_service.h"
#include "support/task_runner.h"
#include "support/test_container.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

const QString kCategories = QStringLiteral("/api/categories.php");
const QString kSuggestions = QStringLiteral("/api/search-suggestions.php");
const QString kAuthors = QStringLiteral("/api/authors-search.php");
const QString kBooks = QStringLiteral("/api/get_books_by_author.php");

// Malformed text gives a null document and so an empty object, which means a typo in a test
// literal shows up as missing fields and not as a parse error.
QJsonObject parseObject(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}

} // namespace

class TestFeaturesLookups : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FakeWebService> m_service;
    // Declared after the service whose URL it is given, so it is also destroyed first if cleanup
    // has not run.
    std::unique_ptr<TestContainer> m_container;

    // Needs init to have filled m_container, so it can only be used from inside a running test.
    template <typename UseCase> std::shared_ptr<UseCase> useCase() { return m_container->get<UseCase>(); }

    // Serves a one-book catalogue and asks for author 7, the id that catalogueBooksReadTheirFields
    // later looks for in the query. A failed call gives an empty list, so callers notice it
    // through the size or through the default entity that value(0) returns.
    QList<AuthorCatalogBookEntity> booksFor(const QJsonObject &book)
    {
        m_service->reply(kBooks, {{"books", QJsonArray{book}}});
        const auto outcome = runTask(useCase<GetBooksByAuthorUseCase>()->call(7));
        if (!outcome.value || outcome.value->isLeft())
            return {};
        return outcome.value->right();
    }

private Q_SLOTS:
    // Qt Test runs this before each test function and again before each data row, so replies and
    // recorded requests never carry over from one row to the next.
    void init()
    {
        m_service = std::make_unique<FakeWebService>();
        m_container = std::make_unique<TestContainer>(m_service->url());
    }

    void cleanup()
    {
        // Tears down in the reverse order of init, so the service outlives the objects that were
        // set up with its URL.
        m_container.reset();
        m_service.reset();
    }

    void categoriesReadNamesFromEitherKey_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("names");
        // Of six elements three survive: "Fiction" as it is, "Poetry" trimmed out of an object's
        // name, and the number 5 as text. The blank string, the object without a name and the null
        // are dropped.
        QTest::newRow("mixed elements")
            << QByteArray("{\"categories\":[\"Fiction\",\" \",{\"name\":\"  Poetry \"},{\"id\":3},null,5]}")
            << QStringList{"Fiction", "Poetry", "5"};
        // A null value counts as an absent key, so items is read instead. Duplicates are kept.
        QTest::newRow("null key falls back to items")
            << QByteArray("{\"categories\":null,\"items\":[\"History\",\"History\"]}")
            << QStringList{"History", "History"};
        QTest::newRow("neither key") << QByteArray("{\"success\":true}") << QStringList{};
        QTest::newRow("empty list") << QByteArray("{\"categories\":[]}") << QStringList{};
        // An object in place of the list is not searched for a name; it reads as no categories and
        // is still a success.
        QTest::newRow("not a list") << QByteArray("{\"categories\":{\"name\":\"Drama\"}}") << QStringList{};
        QTest::newRow("refused") << QByteArray("{\"success\":false,\"message\":\"Nope\"}") << QStringList{};
    }

    void categoriesReadNamesFromEitherKey()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, names);
        // The body goes out as raw bytes, and the handler keeps its own copy because it is called
        // later, while the task runs.
        m_service->on(kCategories,
                      [body](const HttpRequest &) { return HttpReply::text(body, 200, "application/json"); });
        const auto outcome = runTask(useCase<GetCategoriesUseCase>()->call());
        QVERIFY(outcome.value->isRight());
        QCOMPARE(outcome.value->right(), names);
        QCOMPARE(m_service->last(kCategories).method, QByteArray("GET"));
        QVERIFY(m_service->last(kCategories).query.isEmpty());
    }

    void suggestionsAcceptWrappedAndBareLists_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("count");
        // Four elements, two of them usable: the one with blank text and the bare string are
        // dropped, hence the count of 2 in the rows that embed this list.
        const QByteArray list = "[{\"text\":\"  Fikir \",\"type\":\"book\"},{\"text\":\"\"},\"bare\","
                                "{\"text\":\"Dertogada\",\"url\":\" /book.php?id=2 \",\"subtitle\":\"Yismake\"}]";
        QTest::newRow("wrapped") << "{\"suggestions\":" + list + "}" << 2;
        QTest::newRow("items") << "{\"suggestions\":null,\"items\":" + list + "}" << 2;
        QTest::newRow("bare list") << list << 2;
        // Text in front of the list is skipped, so output printed ahead of the JSON does not lose
        // the suggestions.
        QTest::newRow("bare list after noise") << "Notice: x\n" + list << 2;
        QTest::newRow("empty bare list") << QByteArray("[]") << 0;
        // Text with no list in it is an empty success, whereas a list that starts and breaks off
        // is a failure, as suggestionsWithBrokenBareListFail checks.
        QTest::newRow("text without list") << QByteArray("<html>oops</html>") << 0;
        QTest::newRow("refused") << QByteArray("{\"success\":false,\"message\":\"Nope\"}") << 0;
    }

    void suggestionsAcceptWrappedAndBareLists()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, count);
        m_service->on(kSuggestions, [body](const HttpRequest &) { return HttpReply::text(body); });
        const auto outcome = runTask(useCase<SearchSuggestionsUseCase>()->call("  fik "));
        QVERIFY(outcome.value->isRight());
        const QList<SearchSuggestionEntity> suggestions = outcome.value->right();
        QCOMPARE(suggestions.size(), count);
        // The rows that expect 0 have nothing to index, so the field checks run only for the
        // shared list.
        if (count) {
            QCOMPARE(suggestions[0].text, QStringLiteral("Fikir"));
            QCOMPARE(suggestions[0].type, QStringLiteral("book"));
            QCOMPARE(suggestions[0].url, QString());
            QCOMPARE(suggestions[0].subtitle, QString());
            QCOMPARE(suggestions[1].url, QStringLiteral("/book.php?id=2"));
            QCOMPARE(suggestions[1].subtitle, QStringLiteral("Yismake"));
        }
        const HttpRequest request = m_service->last(kSuggestions);
        // The call was given "  fik " with spaces, so this also proves that the query is trimmed
        // before it is sent.
        QCOMPARE(request.queryValue("q"), QStringLiteral("fik"));
        QCOMPARE(request.queryValue("wrap"), QStringLiteral("1"));
    }

    void suggestionsWithBrokenBareListFail()
    {
        m_service->on(kSuggestions, [](const HttpRequest &) { return HttpReply::text("[{\"text\":"); });
        QVERIFY(runTask(useCase<SearchSuggestionsUseCase>()->call("ab")).value->isLeft());
    }

    void authorHitsKeepEveryRow()
    {
        // The id "42" arrives as text and is read as a number, a row without an id stays with id
        // 0, and the bare 7 is dropped because it is no object.
        m_service->reply(kAuthors, parseObject("{\"authors\":[{\"author_id\":\"42\",\"name\":\" Haddis Alemayehu\"},"
                                               "{\"name\":\"Anonymous\"},7]}"));
        const auto outcome = runTask(useCase<SearchAuthorsUseCase>()->call(" had "));
        QVERIFY(outcome.value->isRight());
        const QList<AuthorHitEntity> hits = outcome.value->right();
        QCOMPARE(hits.size(), 2);
        QCOMPARE(hits[0].authorId, 42);
        // The leading space is kept here, unlike suggestion texts and book titles, which are
        // trimmed.
        QCOMPARE(hits[0].name, QStringLiteral(" Haddis Alemayehu"));
        QCOMPARE(hits[1].authorId, 0);
        const HttpRequest request = m_service->last(kAuthors);
        QCOMPARE(request.queryValue("q"), QStringLiteral("had"));
        QCOMPARE(request.queryValue("limit"), QStringLiteral("12"));
    }

    void catalogueBooksReadTheirFields()
    {
        // One id is text and the other a number, and the year is a number that has to come out as
        // text, so both conversions are covered by a single book.
        const QJsonObject full =
            parseObject("{\"book_id\":\"11\",\"author_book_id\":4,\"book_title\":\" Fikir Eske Mekabir "
                        "\",\"category\":\" Fiction \","
                        "\"language\":\"Amharic\",\"version\":\"2nd\",\"publication_year\":1966,"
                        "\"publication_date\":\"1966-01-01\",\"cover_url\":\"uploads/covers/f.jpg\"}");
        const QList<AuthorCatalogBookEntity> books = booksFor(full);
        QCOMPARE(books.size(), 1);
        const AuthorCatalogBookEntity &book = books[0];
        QCOMPARE(book.bookId, std::optional<int>(11));
        QCOMPARE(book.authorBookId, std::optional<int>(4));
        QCOMPARE(book.title, QStringLiteral("Fikir Eske Mekabir"));
        QCOMPARE(book.publicationYear, std::optional<QString>("1966"));
        // The line joins category, language and version with a middle dot; the publication year is
        // not part of it.
        QCOMPARE(book.metaLine(), QStringLiteral("Fiction \u00B7 Amharic \u00B7 2nd"));
        QCOMPARE(book.coverPath, std::optional<QString>("uploads/covers/f.jpg"));
        // coverPath keeps the path as it was received, while coverUrl turns it into an absolute
        // address that goes through protected_uploads.php.
        QVERIFY(book.coverUrl().has_value());
        QVERIFY(book.coverUrl()->startsWith("http"));
        QVERIFY(book.coverUrl()->contains("protected_uploads.php"));
        QCOMPARE(m_service->last(kBooks).queryValue("author_id"), QStringLiteral("7"));
    }

    void catalogueCoverAndMetaEdgeCases()
    {
        // A blank cover_image is present and therefore ends the search: the cover is empty even
        // though cover_url holds "a.jpg". Only null or a missing key lets cover_url take over, as
        // the second book shows.
        const AuthorCatalogBookEntity blankFirstKey =
            booksFor(parseObject("{\"cover_image\":\"\",\"cover_url\":\"a.jpg\",\"language\":\"English\"}")).value(0);
        QCOMPARE(blankFirstKey.coverPath, std::nullopt);
        QCOMPARE(blankFirstKey.coverUrl(), std::nullopt);
        QCOMPARE(blankFirstKey.metaLine(), QStringLiteral("English"));
        QCOMPARE(blankFirstKey.bookId, std::nullopt);
        QCOMPARE(blankFirstKey.title, QString());

        const AuthorCatalogBookEntity nullFirstKey =
            booksFor(parseObject("{\"cover_image\":null,\"cover_url\":\" a.jpg \",\"category\":\"  \"}")).value(0);
        QCOMPARE(nullFirstKey.coverPath, std::optional<QString>("a.jpg"));
        QCOMPARE(nullFirstKey.category, std::nullopt);
        // A blank category adds nothing, not even a separator, so the line stays empty.
        QCOMPARE(nullFirstKey.metaLine(), QString());
    }

    void refusedRepliesGiveEmptyLists()
    {
        const QJsonObject refused{{"success", false}, {"message", "Not allowed"}};
        for (const QString &path : {kAuthors, kBooks})
            m_service->reply(path, refused, 200);
        QVERIFY(runTask(useCase<SearchAuthorsUseCase>()->call("ab")).value->right().isEmpty());
        QVERIFY(runTask(useCase<GetBooksByAuthorUseCase>()->call(3)).value->right().isEmpty());
    }

    void failuresReachTheCaller_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // The body is a refusal like those that give empty lists with status 200, so here it is
        // the status that turns it into a failure.
        QTest::newRow("server error") << 500 << QByteArray("{\"success\":false}");
        QTest::newRow("not json") << 200 << QByteArray("<html>down</html>");
    }

    // Failures reach the caller as values, never as exceptions.
    void failuresReachTheCaller()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        // Suggestions are left out because they read "<html>" text with status 200 as an empty
        // list; suggestionsServerErrorFails covers their error status.
        for (const QString &path : {kCategories, kAuthors, kBooks})
            m_service->on(path, [=](const HttpRequest &) { return HttpReply::text(body, status); });
        const auto categories = runTask(useCase<GetCategoriesUseCase>()->call());
        const auto authors = runTask(useCase<SearchAuthorsUseCase>()->call("ab"));
        const auto books = runTask(useCase<GetBooksByAuthorUseCase>()->call(1));
        // Checked before the values are read, since the lines below dereference them.
        QVERIFY(!categories.failed() && !authors.failed() && !books.failed());
        QVERIFY(categories.value->isLeft());
        QVERIFY(authors.value->isLeft());
        QVERIFY(books.value->isLeft());
        QVERIFY(!books.value->left().message.isEmpty());
    }

    void suggestionsServerErrorFails()
    {
        // The leniency towards odd bodies does not extend to the status: a 503 fails even with a
        // readable object.
        m_service->on(kSuggestions, [](const HttpRequest &) { return HttpReply::text("{}", 503); });
        const auto outcome = runTask(useCase<SearchSuggestionsUseCase>()->call("ab"));
        QVERIFY(!outcome.failed());
        QVERIFY(outcome.value->isLeft());
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// after it.
KIRU_TEST_GUILESS_MAIN(TestFeaturesLookups)
#include "tst_features_lookups.moc"
