/*
 * Checks how book JSON turns into entities, which query string or body a request carries, and
 * which text a failed call gives its caller. The parsing tests call BookModel::fromJson directly
 * and need no backend. The others build a fresh BooksBackend, script its reply, run one task to
 * the end and then look at the result or at the request the service recorded. The reply has to be
 * scripted before the task runs, and the request can be read back only afterwards.
 */
#include <QtTest>

#include "books_backend.h"
#include "core/constants/app_config.h"
#include "core/network/error_handler.h"
#include "features/books/data/models/book_model.h"
#include "support/result_outcome.h"
#include "support/task_runner.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

// Needed so that these types can be columns of a Qt Test table. The macro specialises a Qt
// template, so it stands at global scope with full names, outside the unnamed namespace.
Q_DECLARE_METATYPE(kiru::BooksQuery)
Q_DECLARE_METATYPE(kiru::ExpressInterestParams)

namespace {

QString base()
{
    // Expected addresses are built from the configured base, so the image rows hold whichever
    // server the app is set to.
    return AppConfig::apiBaseUrl();
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table, and
// the slot without that ending runs once per row, fetching the columns by name; a renamed slot or
// column must be changed in both.
class TestBooksData : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- BookModel.fromJson

    void readsTextNumbersAndLeavesTheRestAbsent()
    {
        // The numbers come as text on purpose: "15" must become the int 15 and "250.00" the double
        // 250.0, while "&amp;" in the title becomes a plain "&".
        const BookEntity book =
            BookModel::fromJson({{"book_id", "15"}, {"title", "Tom &amp; Jerry"}, {"price", "250.00"}}).toEntity();
        QCOMPARE(book.bookId, 15);
        QCOMPARE(book.title, QStringLiteral("Tom & Jerry"));
        QCOMPARE(book.price, 250.0);
        QVERIFY(book.images.isEmpty());
        // Keys that were not sent leave their fields unset. The flags checked below have no unset
        // state to tell apart and read as false.
        QVERIFY(!book.coverUrl && !book.authorId && !book.authorName && !book.category && !book.sellerId &&
                !book.sellerPhone && !book.condition && !book.status && !book.verificationBadge);
        QVERIFY(!book.isNegotiable && !book.isRare && !book.isPhoneVerified && !book.isVerifiedBookstore &&
                !book.authorIsTranslator);
    }

    void titleForms_data()
    {
        // The column holds a JSON value rather than a string, so that a row can also pass a
        // number, null or a missing key.
        QTest::addColumn<QJsonValue>("title");
        QTest::addColumn<QString>("expected");
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << "";
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << "";
        QTest::newRow("number") << QJsonValue(123) << "123";
        // Both reference forms are covered: hex 41 is 65, the letter A, and decimal 66 is B.
        QTest::newRow("hex and decimal references") << QJsonValue("&#x41;&#66;") << "AB";
        // One pass turns each "&amp;" into "&", which leaves "&lt;b&gt;". A second pass would turn
        // that into real angle brackets and change what the seller typed.
        QTest::newRow("decoded once") << QJsonValue("&amp;lt;b&amp;gt;") << "&lt;b&gt;";
        QTest::newRow("Amharic kept") << QJsonValue("ፍቅር እስከ መቃብር") << "ፍቅር እስከ መቃብር";
    }
    void titleForms()
    {
        QFETCH(QJsonValue, title);
        QFETCH(QString, expected);
        QJsonObject json{{"book_id", 1}};
        // An undefined value means the key stays out of the object. That is a different case from
        // null, where the key is there without a usable value; both end as an empty title.
        if (!title.isUndefined())
            json.insert("title", title);
        QCOMPARE(BookModel::fromJson(json).book.title, expected);
    }

    void flagForms_data()
    {
        QTest::addColumn<QJsonValue>("flag");
        QTest::addColumn<bool>("expected");
        // Blanks around the word and its case do not matter.
        QTest::newRow("Yes with blanks") << QJsonValue(" Yes ") << true;
        QTest::newRow("TRUE") << QJsonValue("TRUE") << true;
        QTest::newRow("text 1") << QJsonValue("1") << true;
        // A number need not be exactly 1 to count as set: 2 reads as true, 0 as false.
        QTest::newRow("number 2") << QJsonValue(2) << true;
        QTest::newRow("bool") << QJsonValue(true) << true;
        QTest::newRow("text 0") << QJsonValue("0") << false;
        QTest::newRow("no") << QJsonValue("no") << false;
        QTest::newRow("number 0") << QJsonValue(0) << false;
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << false;
    }
    void flagForms()
    {
        QFETCH(QJsonValue, flag);
        QFETCH(bool, expected);
        QJsonObject json;
        if (!flag.isUndefined()) {
            // The same value goes under all five keys, so each row of the table checks every flag
            // at once and they cannot drift apart in what they accept.
            for (const char *key :
                 {"is_negotiable", "is_rare", "is_phone_verified", "is_verified_bookstore", "author_is_translator"})
                json.insert(key, flag);
        }
        const BookEntity book = BookModel::fromJson(json).toEntity();
        QCOMPARE(book.isNegotiable, expected);
        QCOMPARE(book.isRare, expected);
        QCOMPARE(book.isPhoneVerified, expected);
        QCOMPARE(book.isVerifiedBookstore, expected);
        QCOMPARE(book.authorIsTranslator, expected);
    }

    void imagesAndCover_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<QStringList>("images");
        QTest::addColumn<QString>("cover"); // empty: absent

        // A path below uploads/ is served through protected_uploads.php: the part after "uploads/"
        // becomes the file parameter with its slash encoded, so books/a.jpg turns into
        // books%2Fa.jpg. A path that begins with a slash just gets the base in front.
        const QString a = base() + "/protected_uploads.php?file=books%2Fa.jpg";
        const QString t = base() + "/thumbs/t.jpg";
        // Five entries go in and two come out. The string and the object with a thumbnail path
        // give addresses; the number 5, the object with a null path and the blank string are
        // dropped. With no cover named, the first survivor, a, is taken.
        QTest::newRow("mixed array, first becomes cover")
            << QJsonObject{{"images",
                            QJsonArray{"uploads/books/a.jpg", QJsonObject{{"thumbnail_path", "/thumbs/t.jpg"}}, 5,
                                       QJsonObject{{"image_path", QJsonValue::Null}}, "  "}}}
            << QStringList{a, t} << a;
        // The named cover is already in the list, so it is neither added again nor moved to the
        // front: the images stay a, t while the cover is t.
        QTest::newRow("primary equal to the second entry keeps the order")
            << QJsonObject{{"images", QJsonArray{"uploads/books/a.jpg", "/thumbs/t.jpg"}},
                           {"primary_image", "/thumbs/t.jpg"}}
            << QStringList{a, t} << t;
        // A cover missing from the list is put before the other images. Its address is already
        // complete, so it is kept without the base.
        QTest::newRow("new cover goes in front")
            << QJsonObject{{"images", QJsonArray{"/thumbs/t.jpg"}}, {"cover_url", "https://cdn.example/c.png"}}
            << QStringList{"https://cdn.example/c.png", t} << "https://cdn.example/c.png";
        // A blank primary_image still counts as given. The search ends there, so image_url is not
        // looked at and the first image does not step in either: there is one image but no cover.
        QTest::newRow("blank primary image stops the search")
            << QJsonObject{{"images", QJsonArray{"/thumbs/t.jpg"}}, {"primary_image", " "}, {"image_url", "/x.jpg"}}
            << QStringList{t} << "";
        // Null counts as not given, unlike the blank above, so image_url is used. It also becomes
        // the one entry of the image list.
        QTest::newRow("null primary image falls through")
            << QJsonObject{{"primary_image", QJsonValue::Null}, {"image_url", "/thumbs/t.jpg"}} << QStringList{t} << t;
        // A lone string is not taken as a list of one.
        QTest::newRow("images not an array") << QJsonObject{{"images", "uploads/books/a.jpg"}} << QStringList{} << "";
        // Equal entries are both kept, so the number of photos is the number sent.
        QTest::newRow("duplicates stay") << QJsonObject{{"images", QJsonArray{"/thumbs/t.jpg", "/thumbs/t.jpg"}}}
                                         << QStringList{t, t} << t;
    }
    void imagesAndCover()
    {
        QFETCH(QJsonObject, json);
        QFETCH(QStringList, images);
        QFETCH(QString, cover);
        const BookEntity book = BookModel::fromJson(json).toEntity();
        QCOMPARE(book.images, images);
        // Reading an absent cover as an empty string lets one column serve both cases. The check
        // after it makes sure that "no cover" really is an unset value and not an empty text.
        QCOMPARE(book.coverUrl.value_or(QString()), cover);
        QCOMPARE(book.coverUrl.has_value(), !cover.isEmpty());
    }

    void verificationBadge_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<QString>("badge");
        // The badge is trimmed and put in small letters before it is compared.
        QTest::newRow("bookstore with blanks") << QJsonObject{{"author_badge", " Bookstore "}} << "bookstore";
        // "gold" is not passed on as a badge; the verified author flag decides instead.
        QTest::newRow("other badge, verified author")
            << QJsonObject{{"author_badge", "gold"}, {"is_verified_author", "1"}} << "author";
        QTest::newRow("neither") << QJsonObject{} << "";
    }
    void verificationBadge()
    {
        QFETCH(QJsonObject, json);
        QFETCH(QString, badge);
        QCOMPARE(BookModel::fromJson(json).book.verificationBadge.value_or(QString()), badge);
    }

    void derivedValues()
    {
        BookEntity book;
        book.condition = QStringLiteral("like_new");
        QCOMPARE(book.conditionLabel(), QStringLiteral("Like New"));
        // Each underscore becomes a blank and the letter after it a capital. The leading one and
        // the pair are not collapsed, so "_a__b" gives a blank, A, two blanks, B.
        book.condition = QStringLiteral("_a__b");
        QCOMPARE(book.conditionLabel(), QStringLiteral(" A  B"));
        // Without a condition the label is empty, so nothing has to check for a value first.
        book.condition.reset();
        QCOMPARE(book.conditionLabel(), QString());

        // A negative id marks a new release whatever the category is.
        book.bookId = -7;
        book.category = QStringLiteral("Fiction");
        QVERIFY(book.isNewRelease());
        // With an id that is not negative the category decides, and it has to match exactly: "New
        // release" counts, while "new release" with id 4 does not.
        book.bookId = 0;
        book.category = QStringLiteral("New release");
        QVERIFY(book.isNewRelease());
        book.bookId = 4;
        book.category = QStringLiteral("new release");
        QVERIFY(!book.isNewRelease());
    }

    void sellerDetailsAreReadAsSent()
    {
        const BookModel model = BookModel::fromJson({{"seller_phone", "+251 911 &amp; 22"},
                                                     {"seller_email", "s@x.et"},
                                                     {"seller_name", "Abebe &amp; Sons"},
                                                     {"is_featured", "yes"},
                                                     {"status", "sold"},
                                                     {"publication_year", "1968.9"},
                                                     {"author_id", "abc"}});
        // The phone number keeps its text exactly as sent, entity included, while the seller name
        // next to it is decoded. Decoding both alike would break this.
        QCOMPARE(model.book.sellerPhone, std::optional<QString>("+251 911 &amp; 22"));
        QCOMPARE(model.book.sellerName, std::optional<QString>("Abebe & Sons"));
        QCOMPARE(model.sellerEmail, std::optional<QString>("s@x.et"));
        QVERIFY(model.isFeatured);
        // The fraction is cut off, not rounded: 1968.9 stays 1968.
        QCOMPARE(model.book.publicationYear, std::optional<int>(1968));
        // Text that is no number leaves the author id unset.
        QVERIFY(!model.book.authorId);
    }

    // ---- getBooks: the exact request

    void booksQuery_data()
    {
        QTest::addColumn<BooksQuery>("query");
        QTest::addColumn<QString>("expected");

        // The page size depends on whether both ids were given, not on their values: giving both
        // makes it 8 instead of 20. An id of 0 is still not sent, so the request carries just the
        // page and the small limit.
        BooksQuery bothIds;
        bothIds.page = 2;
        bothIds.sellerId = 0;
        bothIds.excludeId = 0;
        QTest::newRow("both ids given, neither sent") << bothIds << "page=2&limit=8";

        // A minimum of 0 filters nothing and is left out, as is the empty search. Whole prices
        // keep one decimal, so 500 goes out as 500.0.
        BooksQuery prices;
        prices.search = QString();
        prices.category = QStringLiteral("Fiction");
        prices.minPrice = 0.0;
        prices.maxPrice = 500.0;
        QTest::newRow("zero minimum not sent") << prices << "category=Fiction&max_price=500.0&page=1&limit=20";

        // Fixes the order of the parameters as well as their names. The search keeps its outer
        // blanks here, flags are sent as 1, and a seller id without an excluded id keeps the limit
        // at 20.
        BooksQuery everything;
        everything.page = 3;
        everything.search = QStringLiteral(" C++ & Go ");
        everything.category = QStringLiteral("Tech");
        everything.author = QStringLiteral("Haddis Alemayehu");
        everything.sellerId = 12;
        everything.featured = true;
        everything.rare = true;
        everything.edition = 1;
        everything.minPrice = 150.0;
        everything.maxPrice = 999.5;
        everything.city = QStringLiteral("Addis Ababa");
        everything.sort = QStringLiteral("price_low");
        everything.seed = 987654;
        QTest::newRow("every criterion") << everything
                                         << "search= C++ & Go &category=Tech&author=Haddis Alemayehu&seller_id=12&"
                                            "featured=1&rare=1&edition=1&min_price=150.0&max_price=999.5&"
                                            "city=Addis Ababa&sort=price_low&seed=987654&page=3&limit=20";

        // Listings by one seller without the listing being looked at: both ids are sent and the
        // limit drops to 8.
        BooksQuery strip;
        strip.sellerId = 5;
        strip.excludeId = 9;
        QTest::newRow("seller strip") << strip << "seller_id=5&exclude_id=9&page=1&limit=8";

        // Zero for the edition and the seed means not set, just as an empty city does.
        BooksQuery zeros;
        zeros.edition = 0;
        zeros.seed = 0;
        zeros.city = QString();
        QTest::newRow("zeros and empties left out") << zeros << "page=1&limit=20";
    }
    void booksQuery()
    {
        QFETCH(BooksQuery, query);
        QFETCH(QString, expected);
        BooksBackend backend;
        backend.service.reply("/api/books.php", {{"success", true}, {"books", QJsonArray{}}});
        // The source is called directly, below the repository. An empty list is a valid reply, so
        // a failure here would mean that the request itself went wrong.
        QVERIFY(!runTask(backend.source->getBooks(query)).failed());
        QCOMPARE(queryText(backend.service.last("/api/books.php")), expected);
    }

    // ---- getBooks: the reply

    void booksReplyForms_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("total");
        // Without a total the number of listings received stands in for it, here 2.
        QTest::newRow("data without total") << QJsonObject{{"success", true}, {"data", listingsJson(1, 2)}} << 2 << 2;
        // The total may come as text and is independent of the listings in the reply: 3 received,
        // 45 in all.
        QTest::newRow("books with text total")
            << QJsonObject{{"success", true}, {"books", listingsJson(1, 3)}, {"total", "45"}} << 3 << 45;
        // A null list counts as missing, so the one under "data" is read.
        QTest::newRow("null books falls back to data")
            << QJsonObject{{"success", true}, {"books", QJsonValue::Null}, {"data", listingsJson(1, 1)}} << 1 << 1;
        // Success without a list is an empty page and not a failure.
        QTest::newRow("no list at all") << QJsonObject{{"success", true}} << 0 << 0;
    }
    void booksReplyForms()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(int, count);
        QFETCH(int, total);
        BooksBackend backend;
        backend.service.reply("/api/books.php", reply);
        const std::optional<BooksListResult> loaded = valueOf(runTask(backend.repository->getBooks({})));
        // This check leaves the test if the call failed, so the value is not read from an empty
        // optional below.
        QVERIFY(loaded);
        const BooksListResult &page = *loaded;
        QCOMPARE(page.books.size(), count);
        QCOMPARE(page.total, total);
        // The row without listings has no first element to read.
        if (count > 0)
            QCOMPARE(page.books.first().title, QStringLiteral("Book 1"));
    }

    void failureTexts_data()
    {
        QTest::addColumn<QString>("path");
        // Bodies are raw bytes, so a row controls the exact types in the reply, such as "true" in
        // quotes or 1 in place of true.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        const QString books = "/api/books.php";
        // Success has to be the JSON value true. The text "true" is a refusal, and without a
        // message the default text is shown.
        QTest::newRow("success as text") << books << QByteArray("{\"success\":\"true\",\"books\":[]}") << 200
                                         << "Failed to load books";
        // The number 1 is no success either, but here the server's own message replaces the
        // default.
        QTest::newRow("success 1 with message")
            << books << QByteArray("{\"success\":1,\"message\":\"Slow down\"}") << 200 << "Slow down";
        QTest::newRow("refused with message")
            << books << QByteArray("{\"success\":false,\"message\":\"Bad filter\"}") << 422 << "Bad filter";
        // A list of the wrong type is an error with its own text, whereas a missing list is just
        // an empty page.
        QTest::newRow("books not a list") << books << QByteArray("{\"success\":true,\"books\":{\"a\":1}}") << 200
                                          << "Unexpected response from server";
        QTest::newRow("element not an object")
            << books << QByteArray("{\"success\":true,\"books\":[1]}") << 200 << "Unexpected response from server";
        // The message is also taken from an error status whose body has no success field.
        QTest::newRow("server error message")
            << books << QByteArray("{\"message\":\"Database is down\"}") << 503 << "Database is down";
        QTest::newRow("not JSON") << books << QByteArray("") << 200 << "Empty response from server";
    }
    void failureTexts()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, message);
        BooksBackend backend;
        // The handler runs when the request arrives, so it keeps its own copies of the body and
        // status.
        backend.service.on(
            path, [body, status](const HttpRequest &) { return HttpReply::text(body, status, "application/json"); });
        QCOMPARE(failureOf(runTask(backend.repository->getBooks({}))), message);
    }

    void lostConnectionBecomesItsText()
    {
        BooksBackend backend;
        // A dropped connection brings neither status nor body, so the text has to come from the
        // app itself.
        backend.service.on("/api/books.php", [](const HttpRequest &) { return HttpReply::dropped(); });
        QCOMPARE(failureOf(runTask(backend.repository->getBooks({}))), QStringLiteral("No internet connection."));
    }

    // ---- detail and interest

    void detailNeedsTheBook_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("message");
        // Success alone is not enough for a single listing: without the book the call fails, with
        // the server's message if there is one.
        QTest::newRow("no book, no message") << QJsonObject{{"success", true}} << "Book not found";
        QTest::newRow("no book, message")
            << QJsonObject{{"success", true}, {"message", "Listing removed"}} << "Listing removed";
        QTest::newRow("refused") << QJsonObject{{"success", false}} << "Book not found";
        QTest::newRow("null book") << QJsonObject{{"success", true}, {"book", QJsonValue::Null}} << "Book not found";
    }
    void detailNeedsTheBook()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(QString, message);
        BooksBackend backend;
        backend.service.reply("/api/get_book_details.php", reply);
        QCOMPARE(failureOf(runTask(backend.repository->getBookDetails(7))), message);
        // The id asked for travels as the "id" query value, also when the call ends in a failure.
        QCOMPARE(backend.service.last("/api/get_book_details.php").queryValue("id"), QStringLiteral("7"));
    }

    void detailReadsTheListing()
    {
        BooksBackend backend;
        backend.service.reply("/api/get_book_details.php", {{"success", true}, {"book", listingJson(7, "Oromay")}});
        const std::optional<BookEntity> loaded = valueOf(runTask(backend.repository->getBookDetails(7)));
        QVERIFY(loaded);
        const BookEntity &book = *loaded;
        QCOMPARE(book.bookId, 7);
        QCOMPARE(book.title, QStringLiteral("Oromay"));
    }

    void interestSendsItsBody_data()
    {
        QTest::addColumn<ExpressInterestParams>("params");
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("confirmation");
        // An empty message is still sent as an empty text, while a missing offer leaves its key
        // out altogether. The reply has no message, so the confirmation is the app's own sentence.
        QTest::newRow("empty message, no offer")
            << ExpressInterestParams{4, "", std::nullopt} << QJsonObject{{"success", true}}
            << QByteArray("{\"book_id\":4,\"message\":\"\"}")
            << "Interest expressed successfully! The seller will be notified.";
        // The body is compared byte for byte, so the key order and the decimal in 1500.0 both
        // count. The server's "Sent" takes the place of the default confirmation.
        QTest::newRow("offer and message")
            << ExpressInterestParams{4, "Still there?", 1500.0} << QJsonObject{{"success", true}, {"message", "Sent"}}
            << QByteArray("{\"book_id\":4,\"message\":\"Still there?\",\"offered_price\":1500.0}") << "Sent";
    }
    void interestSendsItsBody()
    {
        QFETCH(ExpressInterestParams, params);
        QFETCH(QJsonObject, reply);
        QFETCH(QByteArray, body);
        QFETCH(QString, confirmation);
        BooksBackend backend;
        backend.service.reply("/api/express-interest.php", reply);
        // The expected text is wrapped in an optional, so a failed call shows up as a difference
        // instead of being unwrapped.
        QCOMPARE(valueOf(runTask(backend.repository->expressInterest(params))), std::optional(confirmation));
        const HttpRequest request = backend.service.last("/api/express-interest.php");
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.body, body);
    }

    void refusedInterestKeepsItsMessage()
    {
        BooksBackend backend;
        backend.service.reply("/api/express-interest.php", {{"success", false}});
        QCOMPARE(failureOf(runTask(backend.repository->expressInterest({1, "", std::nullopt}))),
                 QStringLiteral("Failed to express interest"));
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it; without that the test slots would have no meta-object to be found through.
KIRU_TEST_GUILESS_MAIN(TestBooksData)
#include "tst_books_data.moc"
