/*
 * Checks the author catalogue's data layer against a fake web service: how replies are read, how
 * requests are written and how the two state holders move. The reader tests pass JSON straight to
 * the model. The others set a canned reply on an AuthorBooksBackend, run a repository call or add
 * a bloc event, and then look at the outcome and often at the last request the service recorded.
 * The reply has to be set before the call runs, and setting another one replaces it for the calls
 * that follow.
 */
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

#include "author_books_backend.h"
#include "core/constants/app_config.h"
#include "core/utils/json_parse.h"
#include "features/author_books/data/models/author_book_model.h"
#include "features/author_books/domain/usecases/create_or_update_author_book_use_case.h"
#include "features/author_books/domain/usecases/get_author_book_use_case.h"
#include "features/author_books/domain/usecases/get_my_author_books_use_case.h"
#include "features/author_books/presentation/states/author_book_form_bloc.h"
#include "features/author_books/presentation/states/my_author_books_bloc.h"
#include "support/result_outcome.h"
#include "support/task_runner.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// A QJsonDocument holds an array or an object at its top, so a lone value is wrapped in an array
// and taken out again: `2.5` is parsed as `[2.5]`. Text that does not parse gives an empty array,
// whose first() is an undefined value.
QJsonValue jsonValue(const QByteArray &json)
{
    return QJsonDocument::fromJson("[" + json + "]").array().first();
}

// Goes through authorJson(), so single quotes become double ones and text already in double quotes
// passes unchanged. An apostrophe inside a value would end that value early. Text that is not a
// JSON object gives an empty object, and so a book made of defaults.
AuthorBookEntity parsedBook(const QByteArray &json)
{
    return AuthorBookModel::fromJson(QJsonDocument::fromJson(authorJson(json.constData())).object());
}

// The save tests spell these values out in the bodies they expect, for instance 250 as `250.0` and
// the rare flag as `1`. The version and the new-release flag stay at their defaults, which the
// same tests expect as an empty text and `0`.
AuthorBookFormParams sampleParams(std::optional<int> bookId)
{
    AuthorBookFormParams params;
    params.bookId = bookId;
    params.bookTitle = QStringLiteral("Echoes of Entoto");
    params.category = QStringLiteral("Fiction");
    params.language = QStringLiteral("Amharic");
    params.publicationYear = 2019;
    params.isRare = true;
    params.listPrice = 250;
    return params;
}

} // namespace

// QtTest runs the private slots as tests. A slot ending in `_data` fills a table for the slot it
// is named after, which then runs once per row; the names and types in QFETCH must match the
// columns added there.
class TestAuthorBooksData : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- readers

    // The catalogue's own flag rule beside the shared lenient reader: they
    // part on "yes" and on blanks around "true" (and on nothing else here).
    void flagsReadStrictlyBesideTheLenientReader_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<bool>("lenient");
        QTest::newRow("true") << QByteArray("true") << true << true;
        QTest::newRow("1") << QByteArray("1") << true << true;
        // A number need not be 1 to count as set: 2.5 is true for both readers, while 0 and 0.0
        // are false.
        QTest::newRow("2.5") << QByteArray("2.5") << true << true;
        QTest::newRow("text 1") << QByteArray("\"1\"") << true << true;
        QTest::newRow("text TRUE") << QByteArray("\"TRUE\"") << true << true;
        QTest::newRow("text tRuE") << QByteArray("\"tRuE\"") << true << true;
        QTest::newRow("false") << QByteArray("false") << false << false;
        QTest::newRow("0") << QByteArray("0") << false << false;
        QTest::newRow("0.0") << QByteArray("0.0") << false << false;
        QTest::newRow("text 0") << QByteArray("\"0\"") << false << false;
        QTest::newRow("text yes") << QByteArray("\"yes\"") << false << true;
        QTest::newRow("text with a leading blank") << QByteArray("\" true\"") << false << true;
        QTest::newRow("null") << QByteArray("null") << false << false;
        // A value of the wrong kind reads as false instead of failing, even when the array holds a
        // 1.
        QTest::newRow("an array") << QByteArray("[1]") << false << false;
    }
    void flagsReadStrictlyBesideTheLenientReader()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, flag);
        QFETCH(bool, lenient);
        const QJsonValue value = jsonValue(json);
        QCOMPARE(AuthorBookModel::flag(value), flag);
        QCOMPARE(asBool(value), lenient);
        // The rows are written with double quotes, so the same bytes can be placed inside a whole
        // book here. This shows that both fields of the model follow the strict rule, not just the
        // helper called above.
        QCOMPARE(parsedBook("{'is_rare':" + json + ",'is_new_released':" + json + "}").isRare, flag);
        QCOMPARE(parsedBook("{'is_new_released':" + json + "}").isNewReleased, flag);
    }

    void publicationYearIsAWholeNumberOrNothing_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("year"); // -1: none
        QTest::newRow("text 2021") << QByteArray("'2021'") << 2021;
        QTest::newRow("number 2021") << QByteArray("2021") << 2021;
        // The whole text has to be a number. A date is not cut down to its first four digits, so
        // this gives no year rather than 2021.
        QTest::newRow("a full date") << QByteArray("'2021-03-04'") << -1;
        QTest::newRow("null") << QByteArray("null") << -1;
    }
    void publicationYearIsAWholeNumberOrNothing()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, year);
        const AuthorBookEntity book = parsedBook("{'publication_date':" + json + "}");
        QCOMPARE(book.publicationYear, year < 0 ? std::nullopt : std::optional<int>(year));
    }

    // The keys are tried in the order cover_image_path, image_url, primary_image. Null or a
    // missing key passes on to the next one, while any text, even an empty one, ends the search.
    void theFirstCoverKeyWithAValueDecides_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("cover"); // empty: none
        const QString base = AppConfig::apiBaseUrl();
        // The empty text at image_url ends the search and means no cover, so uploads/a.jpg is
        // never reached.
        QTest::newRow("a blank image url hides the primary image")
            << QByteArray("{'cover_image_path':null,'image_url':'','primary_image':'uploads/a.jpg'}") << "";
        // Two nulls are passed over, and the path found last is put behind the API's base address.
        QTest::newRow("null keys fall through")
            << QByteArray("{'cover_image_path':null,'image_url':null,'primary_image':'/covers/b.jpg'}")
            << base + "/covers/b.jpg";
        // A full address is kept as it stands, without the base in front.
        QTest::newRow("the cover path first")
            << QByteArray("{'cover_image_path':'https://cdn.test/c.jpg','image_url':'d.jpg'}")
            << "https://cdn.test/c.jpg";
        QTest::newRow("none") << QByteArray("{}") << "";
    }
    void theFirstCoverKeyWithAValueDecides()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, cover);
        // An empty cell stands for no value at all, so a cover that was present but empty would
        // fail the comparison.
        QCOMPARE(parsedBook(json).coverUrl, cover.isEmpty() ? std::nullopt : std::optional<QString>(cover));
    }

    void ownersSkipBlankNamesAndOtherValues()
    {
        // The id and the price arrive as text and still have to come out as the numbers 9 and
        // 150.5.
        const AuthorBookEntity book = parsedBook(
            "{'book_id':'9','book_title':'Oromay','list_price':'150.5','owners':[{'name':'  ','author_id':4},"
            "{'name':'Dawit Alemu','role':null},7],'author_credit':'','version':null}");
        QCOMPARE(book.bookId, 9);
        QCOMPARE(book.listPrice, 150.5);
        QCOMPARE(book.owners.size(), 1);
        // Of three entries one is left: the blank name goes together with its author_id, and the
        // bare 7 is no object. The owner that stays has no author_id, which reads as 0, and a null
        // role, which reads as "coauthor".
        QCOMPARE(book.owners.first(), (AuthorBookOwnerEntity{0, QStringLiteral("Dawit Alemu"), "coauthor"}));
        // An empty credit is kept as a present, empty text, while a null version below is no
        // value. The two must not be merged.
        QCOMPARE(book.authorCredit, std::optional<QString>(QString()));
        QVERIFY(!book.version);
        QVERIFY(!book.authorId);
        // Owners given as an object instead of a list count as no owners.
        QVERIFY(parsedBook("{'owners':{'name':'x'}}").owners.isEmpty());
        // Text that is no number reads as 0 for both the price and the id, and a missing title as
        // an empty text.
        const AuthorBookEntity empty = parsedBook("{'list_price':'free','book_id':'x'}");
        QCOMPARE(empty.listPrice, 0.0);
        QCOMPARE(empty.bookId, 0);
        QCOMPARE(empty.bookTitle, QString());
    }

    // ---- the list

    void theAuthorFlagCountsOnlyAsJsonTrue_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("isAuthor");
        QTest::addColumn<int>("books");
        QTest::newRow("true, no items") << QByteArray("{'success':true,'is_author':true}") << true << 0;
        // The flag is false for the number 1, yet the book is still read: the flag and the rows do
        // not depend on each other.
        QTest::newRow("1") << QByteArray("{'success':true,'is_author':1,'items':[{'book_id':1}]}") << false << 1;
        // Null items mean an empty list and not an error, the same as a missing key in the first
        // row.
        QTest::newRow("text true") << QByteArray("{'success':true,'is_author':'true','items':null}") << false << 0;
        QTest::newRow("rows that are no objects are skipped")
            << QByteArray("{'success':true,'is_author':true,'items':[{'book_id':1},5,'x',{'book_id':2}]}") << true << 2;
    }
    void theAuthorFlagCountsOnlyAsJsonTrue()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, isAuthor);
        QFETCH(int, books);
        AuthorBooksBackend backend;
        backend.answer(authorJson(reply.constData()));
        const std::optional<MyAuthorBooks> result = valueOf(runTask(backend.repository->getMyAuthorBooks()));
        // Stops the test when the call failed, since the lines below read through the optional.
        QVERIFY(result);
        QCOMPARE(result->isAuthor, isAuthor);
        QCOMPARE(result->items.size(), books);
        const HttpRequest request = backend.service.last(kAuthorBookApi);
        QCOMPARE(request.method, QByteArray("GET"));
        // The whole query is compared, so an extra parameter would fail here as well as a wrong
        // one.
        QCOMPARE(request.query, (QList<QPair<QString, QString>>{{"action", "my_author_books"}}));
    }

    // ---- failures

    void failuresGiveTheReplyTextOrTheOperationsOwn_data()
    {
        QTest::addColumn<QString>("operation"); // list, get, save
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("list: false") << "list" << QByteArray("{'success':false}") << 200 << "Failed to load your books";
        // Success has to be JSON true. The number 1 is a failure even at status 200 and with a
        // valid items list.
        QTest::newRow("list: the number 1")
            << "list" << QByteArray("{'success':1,'items':[]}") << 200 << "Failed to load your books";
        QTest::newRow("list: error when no message")
            << "list" << QByteArray("{'success':false,'error':'Not an author'}") << 403 << "Not an author";
        QTest::newRow("list: message before error")
            << "list" << QByteArray("{'success':false,'message':'Denied','error':'Not an author'}") << 403 << "Denied";
        // The message key is present, so the error key is not tried; as its text is empty, the
        // general wording takes its place.
        QTest::newRow("list: an empty message is not read as the error, and never shown empty")
            << "list" << QByteArray("{'success':false,'message':'','error':'Not an author'}") << 400
            << "Something went wrong";
        // Missing or null items are an empty list, but items of another kind are refused with a
        // text of their own.
        QTest::newRow("list: items an object")
            << "list" << QByteArray("{'success':true,'items':{'a':1}}") << 200 << "Unexpected response from server";
        QTest::newRow("get: not found") << "get" << QByteArray("{'success':false}") << 404 << "Book not found";
        // An item that is no object is treated as a book that was not found, although the reply
        // claims success.
        QTest::newRow("get: no item") << "get" << QByteArray("{'success':true,'item':[1]}") << 200 << "Book not found";
        QTest::newRow("save: false") << "save" << QByteArray("{'success':false}") << 200 << "Failed to save book";
        // A save without an id in the reply is a failure. The reply's own message is still what
        // gets shown, even when it sounds like good news.
        QTest::newRow("save: no id, a message")
            << "save" << QByteArray("{'success':true,'message':'Saved for review'}") << 200 << "Saved for review";
        QTest::newRow("save: nothing but success")
            << "save" << QByteArray("{'success':true}") << 200 << "Missing book_id in response";
        // An id of 0 counts as no id. With no message present, the error text is used ahead of the
        // built-in one.
        QTest::newRow("save: id 0, an error")
            << "save" << QByteArray("{'success':true,'book_id':0,'error':'Quota'}") << 200 << "Quota";
        QTest::newRow("save: a server error")
            << "save" << QByteArray("{'success':false,'message':'Down for maintenance'}") << 503
            << "Down for maintenance";
    }
    void failuresGiveTheReplyTextOrTheOperationsOwn()
    {
        QFETCH(QString, operation);
        QFETCH(QByteArray, reply);
        QFETCH(int, status);
        QFETCH(QString, message);
        AuthorBooksBackend backend;
        backend.answer(authorJson(reply.constData()), status);
        QString failure;
        // Operations other than "list" and "get" end up as a save, so a misspelt name in the table
        // would run the wrong call.
        if (operation == QLatin1String("list"))
            failure = failureOf(runTask(backend.repository->getMyAuthorBooks()));
        else if (operation == QLatin1String("get"))
            failure = failureOf(runTask(backend.repository->getAuthorBook(4)));
        else
            failure = failureOf(runTask(backend.repository->createOrUpdateAuthorBook(sampleParams(std::nullopt))));
        QCOMPARE(failure, message);
    }

    void oneBookIsAskedForByItsId()
    {
        AuthorBooksBackend backend;
        backend.answer(authorJson("{'success':true,'item':{'book_id':12,'book_title':'Oromay','language':null}}"));
        const std::optional<AuthorBookEntity> book = valueOf(runTask(backend.repository->getAuthorBook(12)));
        QVERIFY(book);
        QCOMPARE(book->bookTitle, QStringLiteral("Oromay"));
        // A null language stays without a value at this level; the form page is what fills in
        // English.
        QVERIFY(!book->language);
        QCOMPARE(backend.service.last(kAuthorBookApi).query,
                 (QList<QPair<QString, QString>>{{"action", "get_author_book"}, {"id", "12"}}));
    }

    // ---- saving

    void aSaveCreatesOrUpdatesAsJson_data()
    {
        QTest::addColumn<int>("bookId"); // -1: none
        QTest::addColumn<QString>("action");
        QTest::addColumn<QByteArray>("body");
        // The bytes are compared, so the order of the keys and the form of the values both matter:
        // the year is a number, the flags are the texts "1" and "0", and the price keeps its
        // decimal as 250.0.
        QTest::newRow("no id") << -1 << "create_author_book"
                               << QByteArray("{\"book_title\":\"Echoes of Entoto\",\"category\":\"Fiction\","
                                             "\"version\":\"\",\"language\":\"Amharic\",\"publication_date\":2019,"
                                             "\"is_rare\":\"1\",\"is_new_released\":\"0\",\"list_price\":250.0}");
        // Any body starts with an empty text, so this row rests on the action and on the missing
        // book_id checked at the end.
        QTest::newRow("id 0") << 0 << "create_author_book" << QByteArray();
        // Only the beginning is given, which is enough to show that book_id comes first in an
        // update.
        QTest::newRow("id 12") << 12 << "update_author_book"
                               << QByteArray("{\"book_id\":12,\"book_title\":\"Echoes of Entoto\",");
    }
    void aSaveCreatesOrUpdatesAsJson()
    {
        QFETCH(int, bookId);
        QFETCH(QString, action);
        QFETCH(QByteArray, body);
        AuthorBooksBackend backend;
        // The id comes back as text and must still be read as the number 57.
        backend.answer(authorJson("{'success':true,'book_id':'57'}"));
        AuthorBookFormParams params = sampleParams(bookId < 0 ? std::nullopt : std::optional<int>(bookId));
        params.imagePath = QString(QLatin1String("")); // an empty path keeps the cover: JSON
        QCOMPARE(valueOf(runTask(backend.repository->createOrUpdateAuthorBook(params))), std::optional<int>(57));
        const HttpRequest sent = backend.service.last(kAuthorBookApi);
        QCOMPARE(sent.method, QByteArray("POST"));
        QCOMPARE(sent.queryValue("action"), action);
        // No parts means that the request was not sent as multipart.
        QVERIFY(sent.parts().isEmpty());
        QVERIFY2(sent.body.startsWith(body), sent.body.constData());
        QCOMPARE(sent.json().contains("book_id"), bookId > 0);
    }

    void aJsonSaveWithoutAYearSendsAnEmptyTextAndAZeroPrice()
    {
        AuthorBooksBackend backend;
        backend.answer(authorJson("{'success':true,'book_id':3}"));
        AuthorBookFormParams params = sampleParams(std::nullopt);
        // Without a year the key is still sent, with an empty text in place of the number.
        params.publicationYear.reset();
        params.listPrice = 0;
        params.version = QStringLiteral("2nd Edition");
        QVERIFY(valueOf(runTask(backend.repository->createOrUpdateAuthorBook(params))));
        const QByteArray body = backend.service.last(kAuthorBookApi).body;
        QVERIFY2(body.contains("\"version\":\"2nd Edition\""), body.constData());
        QVERIFY2(body.contains("\"publication_date\":\"\""), body.constData());
        // The price is the last key, and zero is written as 0.0 instead of being left out.
        QVERIFY2(body.endsWith("\"list_price\":0.0}"), body.constData());
    }

    void aSaveWithACoverGoesAsMultipartText()
    {
        // The folder is deleted with this object, so it has to live until the upload has read the
        // file.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("front cover.jpg"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("jpeg bytes");
        // Closing writes the buffered bytes to disk, so that the upload finds the full content.
        file.close();
        AuthorBooksBackend backend;
        backend.answer(authorJson("{'success':true,'book_id':42}"));
        AuthorBookFormParams params = sampleParams(42);
        params.imagePath = path;
        QCOMPARE(valueOf(runTask(backend.repository->createOrUpdateAuthorBook(params))), std::optional<int>(42));
        const HttpRequest sent = backend.service.last(kAuthorBookApi);
        QCOMPARE(sent.queryValue("action"), QStringLiteral("update_author_book"));
        QStringList fields;
        // The cover is the part with a file name, so the parts without one are the form's text
        // fields.
        for (const MultipartPart &part : sent.parts()) {
            if (part.filename.isEmpty())
                fields.append(part.name + QLatin1Char('=') + QString::fromUtf8(part.content));
        }
        // These are the keys of the JSON save in the same order, with each value as text: the year
        // 2019 as `2019` and the price 250 as `250.0`.
        QCOMPARE(fields, (QStringList{"book_id=42", "book_title=Echoes of Entoto", "category=Fiction",
                                      "version=", "language=Amharic", "publication_date=2019", "is_rare=1",
                                      "is_new_released=0", "list_price=250.0"}));
        // The image comes after the text fields, so it is the last part.
        const MultipartPart image = sent.parts().last();
        QCOMPARE(image.name, QStringLiteral("book_image"));
        QCOMPARE(image.filename, QStringLiteral("front cover.jpg"));
        QCOMPARE(image.content, QByteArray("jpeg bytes"));
    }

    // ---- state holders

    void aFailedReloadKeepsTheBooksAndTheFlag()
    {
        AuthorBooksBackend backend;
        backend.answer(authorJson("{'success':true,'is_author':true,'items':[{'book_id':1,'book_title':'A'}]}"));
        auto holder =
            std::make_shared<MyAuthorBooksBloc>(std::make_shared<GetMyAuthorBooksUseCase>(backend.repository));
        MyAuthorBooksBloc &bloc = *holder;
        bloc.add(MyAuthorBooksLoadRequested{});
        // The state changes inside add(), before the event loop has run and any reply could have
        // arrived.
        QCOMPARE(bloc.state().status, MyAuthorBooksStatus::loading);
        QTRY_COMPARE(bloc.state().status, MyAuthorBooksStatus::success);
        backend.answer(authorJson("{'success':false,'message':'Try later'}"));
        bloc.add(MyAuthorBooksLoadRequested{});
        // Checked straight after the second request, while it is still under way: a reload must
        // not empty the list in the meantime.
        QCOMPARE(bloc.state().items.size(), 1);
        QTRY_COMPARE(bloc.state().status, MyAuthorBooksStatus::failure);
        QCOMPARE(bloc.state().errorMessage, std::optional<QString>(QStringLiteral("Try later")));
        QCOMPARE(bloc.state().items.size(), 1);
        QVERIFY(bloc.state().isAuthor);
    }

    void aSaveLeavesTheLoadedBookAndClearsTheMessage()
    {
        AuthorBooksBackend backend;
        backend.answer(authorJson("{'success':true,'item':{'book_id':12,'book_title':'Oromay'}}"));
        auto repository = backend.repository;
        auto holder =
            std::make_shared<AuthorBookFormBloc>(std::make_shared<GetAuthorBookUseCase>(repository),
                                                 std::make_shared<CreateOrUpdateAuthorBookUseCase>(repository));
        AuthorBookFormBloc &bloc = *holder;
        bloc.add(AuthorBookFormLoadForEditRequested{12});
        QTRY_COMPARE(bloc.state().loadStatus, AuthorBookFormLoadStatus::ready);
        // Replaces the reply for the loaded book, so the submit below gets a refusal.
        backend.answer(authorJson("{'success':false,'message':'Title taken'}"));
        bloc.add(AuthorBookFormSubmitRequested{sampleParams(12)});
        QTRY_COMPARE(bloc.state().submitStatus, AuthorBookFormSubmitStatus::failure);
        QCOMPARE(bloc.state().errorMessage, std::optional<QString>(QStringLiteral("Title taken")));
        backend.answer(authorJson("{'success':true,'book_id':12}"));
        bloc.add(AuthorBookFormSubmitRequested{sampleParams(12)});
        // The old message has to go as soon as a new submit is added, which is why this is checked
        // without waiting.
        QVERIFY(!bloc.state().errorMessage);
        QTRY_COMPARE(bloc.state().submitStatus, AuthorBookFormSubmitStatus::success);
        QCOMPARE(bloc.state().savedBookId, std::optional<int>(12));
        QCOMPARE(bloc.state().loadStatus, AuthorBookFormLoadStatus::ready);
        // The submitted title was "Echoes of Entoto", yet the state keeps the title it loaded: a
        // save does not write its values into the loaded book.
        QCOMPARE(bloc.state().book->bookTitle, QStringLiteral("Oromay"));
    }
};

// Nothing here makes a widget. The .moc line below is needed because the Q_OBJECT class is defined
// in this source file and not in a header.
KIRU_TEST_GUILESS_MAIN(TestAuthorBooksData)
#include "tst_author_books_data.moc"
