/*
 * Exercises the selling repository against a scripted HTTP service. Each test builds its own
 * SellingBackend, registers a reply for the seller books endpoint, and runs a repository call
 * through runTask, so no state passes between tests. The outcome is then unpacked with valueOf or
 * failureOf, and several tests also inspect the recorded request. Replies must be registered
 * before the call, and last() has to be read before another call to the same endpoint replaces the
 * request of interest.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "core/constants/app_config.h"
#include "selling_backend.h"
#include "support/result_outcome.h"
#include "support/task_runner.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// Read from the configuration rather than written out, so the expected cover URL follows whatever
// base the app is set to.
QString sellingBase()
{
    return AppConfig::apiBaseUrl();
}

} // namespace

class TestSellingData : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- saving a listing

    void createGoesAsJson()
    {
        SellingBackend backend;
        // The id arrives as a string here and as a number in the update test; both must come back
        // as an int.
        backend.service.reply("/api/seller-books-api.php", {{"success", true}, {"book_id", "31"}});
        SellBookParams params;
        // Id 0 selects action=create, and the body then carries no book_id; the update test's id
        // 12 selects action=update.
        params.bookId = 0;
        params.title = QStringLiteral("  Fikir  ");
        params.authorName = QStringLiteral(" Haddis ");
        params.category = QStringLiteral("Fiction ");
        params.condition = QStringLiteral("good");
        params.locationCity = QStringLiteral("Adama");
        QCOMPARE(valueOf(runTask(backend.repository->createOrUpdateListing(params))), std::optional(31));

        const HttpRequest request = backend.service.last("/api/seller-books-api.php");
        QCOMPARE(queryText(request), QStringLiteral("action=create"));
        QCOMPARE(request.header("content-type"), QByteArray("application/json"));
        // Compared byte for byte, so key order and compact spacing matter. Padding is trimmed ("
        // Fikir  " becomes "Fikir"), unset price and language are sent as null, unset area and
        // description as empty strings, and an unset edition is left out.
        QCOMPARE(request.body,
                 QByteArray(
                     "{\"title\":\"Fikir\",\"author_name\":\"Haddis\",\"category\":\"Fiction\",\"condition\":\"good\","
                     "\"price\":null,\"is_negotiable\":false,\"location_city\":\"Adama\",\"location_area\":\"\","
                     "\"language\":null,\"description\":\"\",\"author_is_translator\":false}"));
    }

    void updateWithPhotosGoesAsMultipart()
    {
        // Deletes the folder and the photo on leaving scope, so it has to outlive the upload.
        QTemporaryDir dir;
        const QString photo = dir.filePath("cover photo.jpg");
        QFile file(photo);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\xff\xd8jpeg");
        // Closing flushes the buffered bytes, so the upload finds the full content on disk.
        file.close();

        SellingBackend backend;
        backend.service.reply("/api/seller-books-api.php", {{"success", true}, {"book_id", 12}});
        SellBookParams params;
        params.bookId = 12;
        params.title = QStringLiteral("Oromay");
        params.price = 150.0;
        params.isNegotiable = true;
        params.edition = 2;
        // The empty path must be skipped: two entries go in, but a single images[] part comes out.
        params.images = {photo, QString()};
        QCOMPARE(valueOf(runTask(backend.repository->createOrUpdateListing(params))), std::optional(12));

        const HttpRequest request = backend.service.last("/api/seller-books-api.php");
        QCOMPARE(queryText(request), QStringLiteral("action=update"));
        QCOMPARE(request.field("book_id"), QStringLiteral("12"));
        // Form fields are text, so the price keeps its decimal ("150.0") and booleans become "1"
        // or "0" instead of JSON true and false.
        QCOMPARE(request.field("price"), QStringLiteral("150.0"));
        QCOMPARE(request.field("is_negotiable"), QStringLiteral("1"));
        QCOMPARE(request.field("author_is_translator"), QStringLiteral("0"));
        QCOMPARE(request.field("edition"), QStringLiteral("2"));
        QStringList names;
        for (const MultipartPart &part : request.parts())
            names.append(part.filename.isEmpty() ? part.name : part.name + ":" + part.filename);
        // Pins the order as well as the set of parts. The unset language is omitted here, whereas
        // the JSON form sends it as null, and the space in the file name must survive.
        QCOMPARE(names, (QStringList{"book_id", "title", "author_name", "category", "condition", "price",
                                     "is_negotiable", "location_city", "location_area", "description", "edition",
                                     "author_is_translator", "images[]:cover photo.jpg"}));
    }

    // Qt Test pairs this table with saveNeedsAnId by the _data suffix and runs that test once per
    // row.
    void saveNeedsAnId_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("message");
        // A success flag alone is not enough: an id of 0 still counts as a failed save.
        QTest::newRow("id 0") << QJsonObject{{"success", true}, {"book_id", 0}} << "Missing book_id in response";
        // A message from the server takes precedence over the built-in text.
        QTest::newRow("id 0 with message")
            << QJsonObject{{"success", true}, {"book_id", 0}, {"message", "Saved?"}} << "Saved?";
        QTest::newRow("refused") << QJsonObject{{"success", false}} << "Failed to save listing";
    }
    void saveNeedsAnId()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(QString, message);
        SellingBackend backend;
        backend.service.reply("/api/seller-books-api.php", reply);
        QCOMPARE(failureOf(runTask(backend.repository->createOrUpdateListing({}))), message);
    }

    // ---- seller tools

    void sellerRowsAndActions()
    {
        SellingBackend backend;
        // One handler serves the whole test, choosing its reply by the action in the query,
        // because all these calls share one path.
        backend.service.on("/api/seller-books-api.php", [](const HttpRequest &request) {
            const QString action = request.queryValue("action");
            if (action == "interested_buyers")
                return HttpReply::json(
                    {{"success", true},
                     {"items",
                      QJsonArray{QJsonObject{{"book_id", 3}, {"buyer_id", "8"}, {"interest_id", QJsonValue::Null}},
                                 QJsonObject{{"interest_id", "abc"}, {"buyer_phone", " "}}}}});
            if (action == "my")
                return HttpReply::json({{"success", true},
                                        {"items", QJsonArray{QJsonObject{{"book_id", 3},
                                                                         {"title", "A &amp; B"},
                                                                         {"status", "available"},
                                                                         {"image_url", "/c.jpg"},
                                                                         {"interest_count", "4"}}}}});
            if (action == "dashboard")
                return HttpReply::json(
                    {{"success", true}, {"counts", QJsonObject{{"listings", 5}, {"interested_buyers", "2"}}}});
            // Any other action gets success only for mark_sold. The rest are refused without a
            // message, which forces the fallback texts checked at the end.
            return HttpReply::json({{"success", action == "mark_sold"}});
        });

        // Book id 0 means no filter, so book_id stays out of the query; the later call with 3 adds
        // it.
        const auto loadedBuyers = valueOf(runTask(backend.repository->getInterestedBuyers(0)));
        // QVERIFY returns from the test on failure, so the dereference below never meets an empty
        // optional.
        QVERIFY(loadedBuyers);
        const auto &buyers = *loadedBuyers;
        QCOMPARE(queryText(backend.service.last("/api/seller-books-api.php")),
                 QStringLiteral("action=interested_buyers"));
        QCOMPARE(buyers.size(), 2);
        QCOMPARE(buyers[0].buyerId, 8);
        // Null leaves the interest id unset, while the unparsable "abc" becomes 0, so the two
        // cases stay distinguishable.
        QVERIFY(!buyers[0].interestId);
        QCOMPARE(buyers[1].interestId, std::optional<int>(0));
        // A phone of only blanks counts as no phone.
        QVERIFY(!buyers[1].canPhone());
        QVERIFY(valueOf(runTask(backend.repository->getInterestedBuyers(3))));
        QCOMPARE(queryText(backend.service.last("/api/seller-books-api.php")),
                 QStringLiteral("action=interested_buyers&book_id=3"));

        const auto loadedMine = valueOf(runTask(backend.repository->getMyListings()));
        QVERIFY(loadedMine);
        const auto &mine = *loadedMine;
        QCOMPARE(mine.size(), 1);
        // The HTML entity is expected to come through undecoded at this layer.
        QCOMPARE(mine[0].title, QStringLiteral("A &amp; B"));
        QVERIFY(mine[0].isAvailable());
        QCOMPARE(mine[0].coverUrl, std::optional<QString>(sellingBase() + "/c.jpg"));
        QCOMPARE(mine[0].interestCount, 4);

        // Counts absent from the reply default to 0: listings gives 5, the two middle fields are
        // missing, and "2" is parsed to 2.
        QCOMPARE(valueOf(runTask(backend.repository->getDashboardCounts())),
                 std::optional(SellerDashboardCounts{5, 0, 0, 2}));

        QVERIFY(runTask(backend.repository->markSold(3)).value->isRight());
        const HttpRequest sold = backend.service.last("/api/seller-books-api.php");
        QCOMPARE(queryText(sold), QStringLiteral("action=mark_sold"));
        QCOMPARE(sold.body, QByteArray("{\"book_id\":3}"));
        QCOMPARE(failureOf(runTask(backend.repository->removeInterest(3))),
                 QStringLiteral("Failed to remove interest"));
        QCOMPARE(failureOf(runTask(backend.repository->getMyInterests())), QStringLiteral("Failed to load interests"));
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file;
// without it the meta-object code would not be linked.
KIRU_TEST_GUILESS_MAIN(TestSellingData)
#include "tst_selling_data.moc"
