/*
 * Checks the data layer of the PDF store against a fake web service: how JSON becomes a
 * PdfResourceEntity, how replies become values or failure texts, and how bytes, uploads and
 * reading progress travel. A test that needs the service builds its own PdfsBackend, registers a
 * reply for a path, calls the repository and lets runTask bring the task to its end. It then looks
 * at two things: the Result, whose left side is a failure and right side a value, and the request
 * the service recorded. The reply has to be registered before the call, since the call sends the
 * request.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include "core/network/reply_intake.h"
#include "features/pdfs/data/models/pdf_resource_model.h"
#include "pdfs_backend.h"
#include "support/task_runner.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// JSON written with single quotes, so it reads in the source.
QJsonObject pdfJson(const char *text)
{
    // Swaps every single quote, so a text inside the JSON cannot hold an apostrophe. Text that
    // does not parse gives an empty object instead of an error, so a typo in a test's JSON shows
    // up as missing fields.
    return QJsonDocument::fromJson(QByteArray(text).replace('\'', '"')).object();
}

// Turns a success into an empty text, which lets one message column cover both outcomes: an empty
// message in a row means success. A failure with an empty message would therefore pass for a
// success.
template <typename T> QString failureText(const Result<T> &result)
{
    return result.isLeft() ? result.left().message : QString();
}

} // namespace

// Qt Test runs the private slots as tests and pairs a slot with its _data slot by name alone,
// running it once for each row. Rename both together, or QFETCH finds no data.
class TestPdfsData : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- records

    void flagsAreTrueOnlyForTrueOrOne_data()
    {
        // The value is a raw piece of JSON, not a text, so each row decides its own JSON type.
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("set");
        QTest::newRow("true") << QByteArray("true") << true;
        QTest::newRow("1") << QByteArray("1") << true;
        // JSON has a single number type, so 1.0 and 1 are the same value once parsed.
        QTest::newRow("1.0") << QByteArray("1.0") << true;
        // The inner quotes become double quotes in pdfJson, which makes this a JSON string. Flags
        // refuse it, although numbers such as resource_id are accepted as text.
        QTest::newRow("the text 1") << QByteArray("'1'") << false;
        QTest::newRow("the text true") << QByteArray("'true'") << false;
        QTest::newRow("2") << QByteArray("2") << false;
        QTest::newRow("false") << QByteArray("false") << false;
        QTest::newRow("null") << QByteArray("null") << false;
    }

    void flagsAreTrueOnlyForTrueOrOne()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, set);
        // One value feeds both flags, so a row also proves that they follow the same rule. The row
        // "the text 1" gives {'is_premium':'1','owned':'1'} before the quotes are swapped.
        const QByteArray json = "{'is_premium':" + value + ",'owned':" + value + "}";
        const PdfResourceEntity pdf = PdfResourceModel::fromJson(pdfJson(json.constData()));
        QCOMPARE(pdf.isPremium, set);
        QCOMPARE(pdf.owned, set);
    }

    void recordsReadLeniently()
    {
        // Types are mixed on purpose: ids and the size come as text, the category as a number.
        // Each must end up in the type of its field.
        const PdfResourceEntity row = PdfResourceModel::fromJson(
            pdfJson("{'resource_id':'15','author':'Bealu Girma','author_id':'3','file_size':'12582912',"
                    "'download_count':40,'cover_url':'uploads/c.jpg','category':12}"));
        QCOMPARE(row.resourceId, 15);
        // The title is absent here and reads as an empty text, while an absent description further
        // down stays unset.
        QCOMPARE(row.title, QString());
        QCOMPARE(row.author, QStringLiteral("Bealu Girma"));
        QCOMPARE(row.authorId, 3);
        // 12 * 1024 * 1024 bytes, sent as text and compared as a 64-bit number.
        QCOMPARE(row.fileSize, qint64(12'582'912));
        QCOMPARE(row.downloadCount, 40);
        QCOMPARE(row.category, QStringLiteral("12"));
        // The relative path must come out as a full address. The optional is tested first because
        // reading through an empty one is undefined.
        QVERIFY(row.coverUrl && row.coverUrl->startsWith(QLatin1String("http")));
        QVERIFY(!row.description);

        // A cover of blanks only counts as no cover, and a record without an id gets 0.
        const PdfResourceEntity bare = PdfResourceModel::fromJson(pdfJson("{'title':'Oromay','cover_url':'  '}"));
        QCOMPARE(bare.resourceId, 0);
        QCOMPARE(bare.title, QStringLiteral("Oromay"));
        QVERIFY(!bare.coverUrl);
        QVERIFY(!bare.author);
    }

    void payPathStaysOnTheSite_data()
    {
        // A QVariant can be invalid, which is how a row says that the reply had no pay_url at all.
        QTest::addColumn<QVariant>("payUrl");
        QTest::addColumn<QString>("path");
        // The 7 is the resourceId that the test below gives to the entity; change both together.
        const QString fallback = QStringLiteral("/pay-pdf-resource?id=7");
        QTest::newRow("absent") << QVariant() << fallback;
        QTest::newRow("no pay-pdf in it") << QVariant("/checkout?id=7") << fallback;
        // The path is kept and the id is added, because the address has no query of its own.
        QTest::newRow("absolute without a query")
            << QVariant("https://kirubooks.com/pay-pdf-resource") << QStringLiteral("/pay-pdf-resource?id=7");
        // A query that is already there is kept whole, and no second id is appended.
        QTest::newRow("absolute with a query") << QVariant("https://elsewhere.example/pay-pdf-resource?id=7&ref=app")
                                               << QStringLiteral("/pay-pdf-resource?id=7&ref=app");
        QTest::newRow("relative with a query") << QVariant("/pay-pdf?x=1") << QStringLiteral("/pay-pdf?x=1");
        // The text pay-pdf occurs only in the query here. The path is empty, so the default path
        // is used with the query that was given.
        QTest::newRow("no path") << QVariant("https://kirubooks.com?pay-pdf=1")
                                 << QStringLiteral("/pay-pdf-resource?pay-pdf=1");
        // Reads as host "evil" with path "/x", and neither holds pay-pdf.
        QTest::newRow("//evil/x") << QVariant("//evil/x") << fallback;
        // The host is never used: only the path, on this site.
        QTest::newRow("another host's checkout path")
            << QVariant("//evil.example/pay-pdf") << QStringLiteral("/pay-pdf?id=7");
        // The path itself is "//evil.example/pay-pdf". Used as a relative address, a text that
        // begins with two slashes names a host, so this must give the fallback.
        QTest::newRow("two slashes in the path") << QVariant("https://kirubooks.com//evil.example/pay-pdf") << fallback;
        QTest::newRow("a relative path without a slash") << QVariant("pay-pdf-resource") << fallback;
        // The C++ escape leaves a single backslash in the text. Browsers treat a backslash in a
        // web address as a slash, so this would act like two leading slashes.
        QTest::newRow("a backslash after the slash") << QVariant("/\\evil.example/pay-pdf") << fallback;
    }

    void payPathStaysOnTheSite()
    {
        QFETCH(QVariant, payUrl);
        QFETCH(QString, path);
        PdfResourceEntity pdf;
        pdf.resourceId = 7;
        // An invalid variant leaves payUrl unset, which is not the same as setting it to an empty
        // text.
        if (payUrl.isValid())
            pdf.payUrl = payUrl.toString();
        QCOMPARE(pdf.payPath(), path);
    }

    // ---- JSON calls

    void catalogueSendsOnlyWhatIsGiven()
    {
        PdfsBackend backend;
        backend.service.reply(kPdfApi, pdfJson("{'success':true,'resources':[{'resource_id':1,'title':'A'},"
                                               "{'resource_id':2,'title':'B','is_premium':1}]}"));
        // The empty second argument and the absent third one must both leave no trace in the query
        // checked below.
        const auto result = runTask(backend.repository->catalog(QStringLiteral("Fiction"), QString(), std::nullopt));
        QVERIFY(result.value && result.value->isRight());
        QCOMPARE(result.value->right().size(), 2);
        QVERIFY(result.value->right().at(1).isPremium);
        const HttpRequest request = backend.service.last(kPdfApi);
        // Compared as a list of pairs, so the order of the parameters counts too. The page and the
        // limit are sent although the caller gave neither.
        QCOMPARE(request.query, (QList<QPair<QString, QString>>{
                                    {"action", "catalog"}, {"page", "1"}, {"limit", "24"}, {"category", "Fiction"}}));
        QCOMPARE(request.bearerToken(), QStringLiteral("tok-pdf"));
    }

    void listRepliesFailWithTheirTextOrTheFallback_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("message"); // empty: success
        // A message from the server wins over the repository's own text.
        QTest::newRow("refused with a message")
            << QByteArray("{'success':false,'message':'Store closed'}") << "Store closed";
        QTest::newRow("refused without one") << QByteArray("{'success':false}") << "Failed to load PDFs";
        // Success has to be the JSON value true. A 1 is enough for is_premium and owned, but not
        // here.
        QTest::newRow("success 1 is no success") << QByteArray("{'success':1,'resources':[]}") << "Failed to load PDFs";
        // One bad row fails the whole list; it is not skipped.
        QTest::newRow("a row that is no object")
            << QByteArray("{'success':true,'resources':[3]}") << "Unexpected response from server";
        // A null list is read as an empty one, so this row expects success.
        QTest::newRow("resources null") << QByteArray("{'success':true,'resources':null}") << "";
    }

    void listRepliesFailWithTheirTextOrTheFallback()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, message);
        PdfsBackend backend;
        backend.service.reply(kPdfApi, pdfJson(reply.constData()));
        const auto result = runTask(backend.repository->catalog(std::nullopt, std::nullopt, std::nullopt));
        QVERIFY(result.value);
        QCOMPARE(failureText(*result.value), message);
    }

    void libraryReadsBothLists()
    {
        PdfsBackend backend;
        // The free list is null and must come back as an empty list, not as a failure.
        backend.service.reply(kPdfApi, pdfJson("{'success':true,'purchased':[{'resource_id':4}],'free':null}"));
        const auto result = runTask(backend.repository->library());
        QVERIFY(result.value && result.value->isRight());
        QCOMPARE(result.value->right().purchased.size(), 1);
        QCOMPARE(result.value->right().free.size(), 0);
        QCOMPARE(backend.service.last(kPdfApi).queryValue("action"), QStringLiteral("library"));
    }

    void statusLetsTheTopLevelWin_data()
    {
        // The owned and payPath columns are compared only in rows with an empty message; in the
        // failing rows they are fillers.
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("owned");
        QTest::addColumn<QString>("payPath");
        QTest::addColumn<QString>("message");
        // The outer true beats the inner false. No pay_url is given at either level, so the path
        // is built from id 9.
        QTest::newRow("top-level owned wins")
            << QByteArray("{'success':true,'owned':true,'resource':{'resource_id':9,'owned':false}}") << true
            << "/pay-pdf-resource?id=9"
            << "";
        // A null at the top level counts as not given, so both values come from the resource,
        // where owned is 1.
        QTest::newRow("null top level keeps the resource's")
            << QByteArray("{'success':true,'owned':null,'pay_url':null,'resource':{'resource_id':9,'owned':1,"
                          "'pay_url':'/pay-pdf-resource?id=9&src=r'}}")
            << true << "/pay-pdf-resource?id=9&src=r"
            << "";
        // Neither level says owned, which reads as false.
        QTest::newRow("top-level pay_url wins")
            << QByteArray("{'success':true,'pay_url':'/pay-pdf-resource?id=9&src=top','resource':{'resource_id':9,"
                          "'pay_url':'/pay-pdf-resource?id=9&src=r'}}")
            << false << "/pay-pdf-resource?id=9&src=top"
            << "";
        // Success alone is not enough: without a resource there is nothing to return, and the call
        // fails with its own text.
        QTest::newRow("success without a resource") << QByteArray("{'success':true}") << false << ""
                                                    << "PDF not found";
        QTest::newRow("refused") << QByteArray("{'success':false,'message':'Removed'}") << false << ""
                                 << "Removed";
    }

    void statusLetsTheTopLevelWin()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, owned);
        QFETCH(QString, payPath);
        QFETCH(QString, message);
        PdfsBackend backend;
        backend.service.reply(kPdfApi, pdfJson(reply.constData()));
        const auto result = runTask(backend.repository->status(9));
        QVERIFY(result.value);
        QCOMPARE(failureText(*result.value), message);
        // A failed Result has no entity on its right side, so that side is read only when success
        // is expected.
        if (message.isEmpty()) {
            QCOMPARE(result.value->right().owned, owned);
            QCOMPARE(result.value->right().payPath(), payPath);
        }
        // The request is checked for the failing rows as well, since it went out before the reply
        // was judged.
        const HttpRequest request = backend.service.last(kPdfApi);
        QCOMPARE(request.queryValue("action"), QStringLiteral("status"));
        QCOMPARE(request.queryValue("id"), QStringLiteral("9"));
    }

    void uploadSendsItsFieldsAndNeverPremium()
    {
        PdfsBackend backend;
        // The reply has no message, so the success text compared below is the repository's own.
        backend.service.reply(kPdfApi, pdfJson("{'success':true}"));
        const QString pdfPath = backend.folder.filePath(QStringLiteral("book.pdf"));
        QFile file(pdfPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(testPdf(1));
        // Closing flushes the buffered bytes to disk. Left open, the upload might read a shorter
        // file.
        file.close();
        // The values are matched to the members by position, so a member inserted in the middle of
        // UploadPdfParams shifts those after it.
        UploadPdfParams params{QStringLiteral("Fikir"),
                               QStringLiteral("Fiction"),
                               QString(),
                               true,
                               QStringLiteral("50"),
                               QStringLiteral("free"),
                               pdfPath,
                               QStringLiteral("Fikir.pdf"),
                               std::nullopt};
        const auto result = runTask(backend.repository->upload(params));
        QVERIFY(result.value && result.value->isRight());
        QCOMPARE(result.value->right(), QStringLiteral("Uploaded — pending admin review"));
        const HttpRequest request = backend.service.last(kPdfApi);
        QCOMPARE(request.queryValue("action"), QStringLiteral("upload"));
        // The premium field goes out as 0, though the params above hold true and "50".
        QCOMPARE(request.field("is_premium"), QStringLiteral("0"));
        QCOMPARE(request.field("title"), QStringLiteral("Fikir"));
        const QList<MultipartPart> parts = request.parts();
        const auto pdfPart = std::find_if(parts.cbegin(), parts.cend(),
                                          [](const MultipartPart &part) { return part.name == "pdf_file"; });
        QVERIFY(pdfPart != parts.cend());
        // The part carries the name given in the params, not "book.pdf", the name of the file on
        // disk.
        QCOMPARE(pdfPart->filename, QStringLiteral("Fikir.pdf"));
    }

    // ---- bytes

    void bytesRepliesGiveThePdfOrAClearText_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message"); // empty: the bytes come back
        // Only an empty message column makes the test compare the bytes.
        QTest::newRow("200 with a PDF") << 200 << testPdf(2) << "";
        QTest::newRow("200 empty") << 200 << QByteArray() << "This PDF is empty";
        // The blanks and the line break around the server's text are trimmed before it is shown.
        QTest::newRow("403 short UTF-8 text")
            << 403 << QStringLiteral("  ይህ መጽሐፍ ለገዢዎች ብቻ ነው  \n").toUtf8() << QStringLiteral("ይህ መጽሐፍ ለገዢዎች ብቻ ነው");
        // The byte E9 followed by a space is not valid UTF-8, so the text is read as Latin-1,
        // where E9 is é. The space also ends the C++ hex escape.
        QTest::newRow("403 short Latin-1 text") << 403 << QByteArray("Caf\xe9 only") << QStringLiteral("Café only");
        // At 2061 bytes this is a page and not a message, so the fixed text replaces it.
        QTest::newRow("403 long HTML") << 403 << QByteArray("<html>") + QByteArray(2048, 'x') + "</html>"
                                       << "You do not have access to this PDF";
        // This row and the next fix the limit: 400 bytes are still shown as the server's text, 401
        // are not.
        QTest::newRow("403 of exactly 400 bytes") << 403 << QByteArray(400, 'a') << QString(400, QLatin1Char('a'));
        QTest::newRow("403 of 401 bytes") << 403 << QByteArray(401, 'a') << "You do not have access to this PDF";
        QTest::newRow("404 empty") << 404 << QByteArray() << "Could not open this PDF (404)";
        // A 204 is a success code in HTTP, but only the empty body of a 200 gives "This PDF is
        // empty"; here the text names the status.
        QTest::newRow("204 empty") << 204 << QByteArray() << "Could not open this PDF (204)";
    }

    void bytesRepliesGiveThePdfOrAClearText()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        PdfsBackend backend;
        // The handler holds the row's values by reference. That works because they are declared
        // before the backend and so outlive it.
        backend.service.on(kPdfBytes,
                           [&](const HttpRequest &) { return HttpReply::text(body, status, "application/pdf"); });
        const auto result = runTask(backend.repository->readerBytes(5, {}, false));
        QVERIFY(result.value);
        QCOMPARE(failureText(*result.value), message);
        if (message.isEmpty())
            QCOMPARE(result.value->right(), body);
    }

    // The reader keeps a whole document in memory: past its cap (a small one
    // here) the download stops, whether the reply announces its length or
    // not, and the reader says why. A copy saved to disk has no cap.
    void documentsOverTheReadersCapAreRefused_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("announced");
        QTest::addColumn<bool>("saved"); // streamed to a sink, as a download to disk is
        QTest::addColumn<bool>("refused");
        // The cap is 64 * 1024 = 65536 bytes and is itself allowed; the next row, with 65537, is
        // the first to be refused.
        QTest::newRow("at the cap") << qint64(64 * 1024) << true << false << false;
        QTest::newRow("a byte over the cap") << qint64(64 * 1024 + 1) << true << false << true;
        // Far over: more than the client's read buffer and both ends' socket
        // buffers hold, so a body read to its end shows however slow the
        // machine is.
        QTest::newRow("far over the cap, length announced") << qint64(40 * 1024 * 1024) << true << false << true;
        QTest::newRow("far over the cap, no length") << qint64(40 * 1024 * 1024) << false << false << true;
        // This is 48 times the cap and still passes, because the bytes go to a sink and are not
        // kept in memory.
        QTest::newRow("over the cap, saved to disk") << qint64(3 * 1024 * 1024) << true << true << false;
    }

    void documentsOverTheReadersCapAreRefused()
    {
        QFETCH(qint64, size);
        QFETCH(bool, announced);
        QFETCH(bool, saved);
        QFETCH(bool, refused);
        PdfsBackend backend;
        // The header line is 9 bytes long, so taking 9 off the filler makes the document exactly
        // size bytes.
        const QByteArray pdf = QByteArray("%PDF-1.4\n") + QByteArray(size - 9, 'x');
        backend.service.on(kPdfBytes, [&](const HttpRequest &) {
            if (announced)
                return HttpReply::text(pdf, 200, "application/pdf");
            // There is no Content-Length, so the body ends when the connection closes. The client
            // cannot know the size beforehand and has to count what arrives.
            return HttpReply::rawBytes("HTTP/1.1 200 OK\r\nContent-Type: application/pdf\r\nConnection: close\r\n\r\n" +
                                       pdf);
        });
        // Built by hand so that the cap can be 64 KiB. It shares the backend's api and storage, so
        // its requests still reach the service set up above.
        PdfsRepositoryImpl repository(
            std::make_shared<PdfsRemoteDataSource>(backend.api, backend.storage, 2'000, 64 * 1024), backend.api);
        qint64 received = 0;
        qint64 sunk = 0;
        // Stays empty unless the row saves; the document then comes back whole in the Result.
        std::function<bool(const QByteArray &)> sink;
        if (saved)
            sink = [&sunk](const QByteArray &chunk) {
                sunk += chunk.size();
                return true;
            };
        // The callback keeps only the latest count of bytes, which shows how far a refused
        // download got.
        const auto result = runTask(repository.readerBytes(
            5, [&received](qint64 now, qint64) { received = now; }, saved, sink));
        QVERIFY(result.value);
        QCOMPARE(failureText(*result.value),
                 refused ? QString::fromLatin1(PdfsRemoteDataSource::kTooLargeToReadText) : QString());
        if (refused) {
            // A body larger than what the client reads at a time is stopped,
            // not read to its end.
            if (size > ReplyIntake::kReadBufferBytes)
                QVERIFY2(received < size, qPrintable(QString::number(received)));
        } else if (saved) {
            // A saved document is judged by what reached the sink, here 3145728 bytes.
            QCOMPARE(sunk, size);
        } else {
            QCOMPARE(result.value->right(), pdf);
        }
    }

    void bytesGoWithTheHeaderAndAskForTheDownloadOnlyWhenSaving()
    {
        PdfsBackend backend;
        const QByteArray pdf = testPdf(3);
        backend.service.on(kPdfBytes,
                           [&](const HttpRequest &) { return HttpReply::text(pdf, 200, "application/pdf"); });
        QList<qint64> totals;
        runTask(backend.repository->readerBytes(
            5, [&totals](qint64, qint64 total) { totals.append(total); }, false));
        // Read before the second download, because last returns the newest request for the path.
        HttpRequest request = backend.service.last(kPdfBytes);
        QCOMPARE(request.bearerToken(), QStringLiteral("tok-pdf"));
        // The whole query is compared, so a plain read must leave the download parameter out, not
        // send it as 0.
        QCOMPARE(request.query, (QList<QPair<QString, QString>>{{"id", "5"}}));
        QVERIFY(!totals.isEmpty());
        // The total reported at the end must be the full size of the document.
        QCOMPARE(totals.last(), qint64(pdf.size()));

        runTask(backend.repository->readerBytes(5, {}, true));
        request = backend.service.last(kPdfBytes);
        QCOMPARE(request.query, (QList<QPair<QString, QString>>{{"id", "5"}, {"download", "1"}}));
    }

    void aStalledDownloadTimesOut()
    {
        PdfsBackend backend;
        backend.service.on(kPdfBytes, [](const HttpRequest &) {
            HttpReply reply = HttpReply::text("%PDF-1.4", 200, "application/pdf");
            // The delay has to stay longer than the time limit the backend's repository works
            // with, or the reply arrives and no timeout is seen.
            reply.delayMs = 4000;
            return reply;
        });
        const auto result = runTask(backend.repository->readerBytes(5, {}, false));
        QVERIFY(result.value && result.value->isLeft());
        QCOMPARE(result.value->left().kind, FailureKind::Timeout);
    }

    void noAddressEverCarriesTheToken()
    {
        PdfsBackend backend;
        // Even with a token in the store this call gives a failure, and its text must not repeat
        // the token.
        const auto signedIn = runTask(backend.repository->getPdfBytesUrl(5));
        QVERIFY(signedIn.value && signedIn.value->isLeft());
        QVERIFY(!signedIn.value->left().message.contains(QLatin1String("tok-pdf")));

        PdfsBackend signedOut;
        // Emptying the store takes the token away, so the call sees a signed-out user.
        signedOut.store->values.clear();
        const auto result = runTask(signedOut.repository->getPdfBytesUrl(5));
        QVERIFY(result.value && result.value->isLeft());
        QCOMPARE(result.value->left().message, QStringLiteral("Please sign in again"));
        QVERIFY(!result.value->left().statusCode);
        // With no status code and no request, the failure must have been decided before anything
        // was sent.
        QCOMPARE(signedOut.service.requests().size(), 0);
    }

    // ---- reading progress

    void progressIsKeptLocallyThenPosted()
    {
        PdfsBackend backend;
        backend.service.reply(kPdfLicense, pdfJson("{'success':true}"));
        const auto saved = runTask(backend.repository->saveReadingProgress(42, 7));
        QVERIFY(saved.value && saved.value->isRight());
        // The page is kept under a key that ends in the resource id, so each PDF has its own
        // entry.
        QCOMPARE(backend.settings->value(QStringLiteral("pdf_last_page_42")).toInt(), 7);
        const HttpRequest request = backend.service.last(kPdfLicense);
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.queryValue("id"), QStringLiteral("42"));
        // The id travels in the body as well as in the query, and both values are JSON numbers.
        QCOMPARE(request.json(), pdfJson("{'id':42,'page':7}"));
    }

    void progressBelowPageOneDoesNothing()
    {
        PdfsBackend backend;
        // A working reply is registered so that a request sent by mistake would succeed and be
        // caught by the count alone.
        backend.service.reply(kPdfLicense, pdfJson("{'success':true}"));
        const auto saved = runTask(backend.repository->saveReadingProgress(42, 0));
        // Page 0 is ignored without an error: the caller gets a success, with nothing stored and
        // nothing sent.
        QVERIFY(saved.value && saved.value->isRight());
        QVERIFY(!backend.settings->contains(QStringLiteral("pdf_last_page_42")));
        QCOMPARE(backend.service.requestCount(kPdfLicense), 0);
    }

    void refusedProgressKeepsTheLocalPage()
    {
        PdfsBackend backend;
        backend.service.reply(kPdfLicense, pdfJson("{'success':false}"), 400);
        const auto saved = runTask(backend.repository->saveReadingProgress(42, 3));
        QVERIFY(saved.value && saved.value->isLeft());
        QCOMPARE(saved.value->left().message, QStringLiteral("Could not save progress"));
        // The page is written locally and is not taken back when the service refuses it, so the
        // reader's place survives a failed post.
        QCOMPARE(backend.settings->value(QStringLiteral("pdf_last_page_42")).toInt(), 3);
    }
};

// The class is declared in a .cpp file, so the code moc makes for it has to be included here,
// after the class.
KIRU_TEST_MAIN(TestPdfsData)
#include "tst_pdfs_data.moc"
