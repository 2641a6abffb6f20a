/*
 * Tests the PDF detail page and the PDF upload form inside the whole app, on the fake service of
 * PdfStoreFixture. A test first sets the service's answers, then opens a page, works its widgets
 * and compares what is shown, what was sent and where the app went. The order matters: the detail
 * page asks for its status on opening, and a picker needs its answer before its tile is pressed.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "app/routes/digitals_routes.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/forms/confirm_pop_scope.h"
#include "core/widgets/forms/file_pick_tile.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/snack_bar.h"
#include "features/connections/presentation/section/connected_content_section.h"
#include "features/pdfs/presentation/pages/pdf_detail_page.h"
#include "features/pdfs/presentation/pages/pdf_reader_page.h"
#include "features/pdfs/presentation/pages/pdf_upload_page.h"
#include "features/pdfs/presentation/widgets/pdf_detail_content.h"
#include "pdf_store_fixture.h"
#include "support/page_driving.h"
#include "support/snapshot.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// The route is fixed at "/pdfs/9", whatever id the resource carries, so a test can tell the two
// apart. The helper waits until the content has been built, which needs the status answer to have
// arrived.
PdfDetailPage *openDetail(PdfStoreFixture &f, const QJsonObject &resource, QJsonObject extra = {})
{
    f.setStatus(resource, extra);
    f.start();
    auto *page = f.open<PdfDetailPage>(QStringLiteral("/pdfs/9"));
    // The lambda gives the macro's bare `return;` a void function to leave, since this helper
    // returns a value.
    [&] { QTRY_VERIFY(page->findChild<PdfDetailContent *>()); }();
    return page;
}

// A missing label and an empty one both give an empty string, so a test can expect "" for a pill
// that is not there at all.
QString labelText(QWidget *page, const QString &name)
{
    auto *label = page->findChild<QLabel *>(name);
    return label ? label->text() : QString();
}

QLineEdit *editorOf(KiruTextField *field)
{
    return field->findChild<QLineEdit *>();
}

PdfUploadPage *openUpload(PdfStoreFixture &f)
{
    f.start();
    return f.open<PdfUploadPage>(QStringLiteral("/pdfs/upload"));
}

void fillTitle(PdfUploadPage *page, const QString &title)
{
    QTest::keyClicks(editorOf(page->findChild<KiruTextField *>("pdfUploadTitle")), title);
}

void chooseCategory(PdfUploadPage *page, const QString &category)
{
    chooseEntry(page->findChild<QWidget *>("pdfUploadCategory")->findChild<QComboBox *>(), category);
}

// The answer is queued before the tile is pressed, so that the picker has one to give. Name and
// size are fixed and only the path comes from the caller; tests that send nothing pass a path they
// do not create.
void pickPdf(PdfStoreFixture &f, PdfUploadPage *page, const QString &path)
{
    f.filePicker->answer(PickedFile{path, QStringLiteral("notes.pdf"), 9});
    pressShown(page->findChild<FilePickTile *>("pdfUploadFile"));
    QTRY_VERIFY(page->findChild<FilePickTile *>("pdfUploadFile")->isPicked());
}

} // namespace

class TstPdfDetailUpload : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Sends QStandardPaths to its test locations, so that the run keeps away from the user's own
    // settings and data. Runs once, before the first test.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void theThreeAccessCases_data()
    {
        QTest::addColumn<bool>("premium");
        QTest::addColumn<bool>("owned");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QStringList>("buttons");
        // Ownership comes first, then premium: a bought PDF can be read, an unbought premium one
        // only purchased, and a free one downloaded or read online.
        QTest::newRow("bought") << true << true << "In your library" << QStringList{"pdfRead"};
        QTest::newRow("premium") << true << false << "Premium" << QStringList{"pdfPurchase"};
        QTest::newRow("free") << false << false << "Free" << QStringList{"pdfDownload", "pdfReadOnline"};
    }
    void theThreeAccessCases()
    {
        QFETCH(bool, premium);
        QFETCH(bool, owned);
        QFETCH(QString, price);
        QFETCH(QStringList, buttons);
        // In the "bought" row the resource says owned = false and the reply says true, and the
        // page must show "In your library".
        PdfStoreFixture f;
        // The reply's own "owned" wins over the resource's.
        PdfDetailPage *page = openDetail(f, pdfRow(9, "Fikir", premium, {{"owned", !owned}}), {{"owned", owned}});
        QCOMPARE(f.requestsOf("status").first().queryValue("id"), QStringLiteral("9"));
        QCOMPARE(labelText(page, "pdfPriceLine"), price);
        // The badge follows `premium` alone and stays on a PDF that is already bought.
        QCOMPARE(bool(page->findChild<QLabel *>("pdfPremiumBadge")), premium);
        QStringList shown;
        // All four buttons are looked for, not just the expected ones, so a surplus button fails
        // the test. The names are collected in this loop's order, which the table has to match.
        for (const QString name : {"pdfRead", "pdfPurchase", "pdfDownload", "pdfReadOnline"}) {
            if (page->findChild<QPushButton *>(name))
                shown.append(name);
        }
        QCOMPARE(shown, buttons);
    }

    void sizesAndDownloads_data()
    {
        QTest::addColumn<QJsonValue>("size");
        QTest::addColumn<QJsonValue>("downloads");
        QTest::addColumn<QString>("sizeText");
        QTest::addColumn<QString>("downloadsText");
        // Zero is treated like a missing value. The unit changes at 1024: 1023 stays in bytes,
        // 1024 / 1024 gives "1 KB", and 1048576 / 1024 / 1024 gives "1.0 MB" with one decimal.
        QTest::newRow("none") << QJsonValue() << QJsonValue() << ""
                              << "";
        QTest::newRow("zeros") << QJsonValue(0) << QJsonValue(0) << ""
                               << "";
        QTest::newRow("1023 B") << QJsonValue(1023) << QJsonValue(1) << "1023 B"
                                << "1 downloads";
        QTest::newRow("1 KB") << QJsonValue(1024) << QJsonValue() << "1 KB"
                              << "";
        QTest::newRow("1.0 MB") << QJsonValue(1048576) << QJsonValue(12) << "1.0 MB"
                                << "12 downloads";
    }
    void sizesAndDownloads()
    {
        QFETCH(QJsonValue, size);
        QFETCH(QJsonValue, downloads);
        QFETCH(QString, sizeText);
        QFETCH(QString, downloadsText);
        // Only blanks, which have to count as no description and bring up the fallback text.
        QJsonObject extra{{"description", "   "}};
        // A null value in the table leaves the key out instead of sending a JSON null.
        if (!size.isNull())
            extra.insert("file_size", size);
        if (!downloads.isNull())
            extra.insert("download_count", downloads);
        PdfStoreFixture f;
        PdfDetailPage *page = openDetail(f, pdfRow(9, "Fikir", false, extra));
        // One known value is enough for the facts row: "1 KB" without downloads has it, and it is
        // absent only when both texts are empty.
        QCOMPARE(bool(page->findChild<QWidget *>("pdfFacts")), !sizeText.isEmpty() || !downloadsText.isEmpty());
        QCOMPARE(labelText(page, "pdfSizePillText"), sizeText);
        QCOMPARE(labelText(page, "pdfDownloadsPillText"), downloadsText);
        QCOMPARE(labelText(page, "pdfDescription"), QStringLiteral("No description provided."));
    }

    void aPurchaseHandsTheCheckoutToTheBrowser()
    {
        PdfStoreFixture f;
        PdfDetailPage *page =
            openDetail(f, pdfRow(9, "Fikir", true),
                       {{"owned", false}, {"pay_url", "https://elsewhere.example/pay-pdf-resource?id=9&ref=app"}});
        pressShown(page->findChild<QPushButton *>("pdfPurchase"));
        QTRY_COMPARE(f.container->launcher->opened.size(), 1);
        const QUrl handOff = f.container->launcher->opened.first();
        QCOMPARE(handOff.path(), QStringLiteral("/api/mobile-session.php"));
        // The redirect keeps the path and query of pay_url but not its host. Its own "&" must be
        // encoded in the outer query; otherwise the value would end at "/pay-pdf-resource?id=9"
        // and "ref" would become a separate item.
        QCOMPARE(QUrlQuery(handOff).queryItemValue(QStringLiteral("redirect"), QUrl::FullyDecoded),
                 QStringLiteral("/pay-pdf-resource?id=9&ref=app"));

        // After paying, "Refresh access" loads the new access.
        f.setStatus(pdfRow(9, "Fikir", true), {{"owned", true}});
        QTest::mouseClick(page->refreshButton(), Qt::LeftButton);
        QTRY_VERIFY(page->findChild<QPushButton *>("pdfRead"));
        // One request from opening the page and one from the refresh.
        QCOMPARE(f.countOf("status"), 2);
    }

    void aTitleWithAmpersandAndQuestionMarkReachesTheReader()
    {
        PdfStoreFixture f;
        // Both characters mean something in a URL: in an unencoded query the "&" would end the
        // title after "Tom ".
        const QString title = QStringLiteral("Tom & Jerry? Yes");
        PdfDetailPage *page = openDetail(f, pdfRow(9, title, false));
        pressShown(page->findChild<QPushButton *>("pdfReadOnline"));
        PdfReaderPage *reader = nullptr;
        QTRY_VERIFY((reader = f.page<PdfReaderPage>()) != nullptr);
        const RouteState *state = f.router().stateOf(reader);
        QVERIFY(state);
        QCOMPARE(pdfReaderArgs(*state), (PdfReaderArgs{9, false, title, false}));
    }

    void aFailedLoadOffersARetry()
    {
        PdfStoreFixture f;
        // The refusal carries no message, so the app's own "PDF not found" is expected. openDetail
        // does not fit here, because it waits for content that a failed load does not build.
        f.replies.insert("status", HttpReply::json({{"success", false}}, 404));
        f.start();
        auto *page = f.open<PdfDetailPage>(QStringLiteral("/pdfs/9"));
        QTRY_COMPARE(page->statusBody()->status(), BodyStatus::failure);
        QTRY_VERIFY(!page->statusBody()->findChildren<QLabel *>().isEmpty());
        bool named = false;
        for (QLabel *label : page->statusBody()->findChildren<QLabel *>())
            named = named || label->text() == QLatin1String("PDF not found");
        QVERIFY(named);
    }

    // The checks in their order; nothing is sent until they pass.
    void uploadChecks()
    {
        PdfStoreFixture f;
        PdfUploadPage *page = openUpload(f);
        // With the form empty, the snack bar names the category first, while the title's error
        // already shows at its field. The highlighted fields get their own snack bar text only
        // once category and file are set.
        page->save();
        QTRY_COMPARE(currentSnackBarText(page), QStringLiteral("Choose a category"));
        auto *title = page->findChild<KiruTextField *>("pdfUploadTitle");
        QVERIFY(!title->shownError().isEmpty());
        hideCurrentSnackBar(page);
        chooseCategory(page, "Education");
        page->save();
        QTRY_COMPARE(currentSnackBarText(page), QStringLiteral("Choose the PDF file to upload"));
        hideCurrentSnackBar(page);
        pickPdf(f, page, QStringLiteral("/tmp/notes.pdf"));
        page->save();
        QTRY_COMPARE(currentSnackBarText(page), QStringLiteral("Please fix the highlighted fields"));
        QCOMPARE(f.countOf("upload"), 0);
    }

    void anUploadSendsTheFormAndClosesWithTheServiceMessage()
    {
        PdfStoreFixture f;
        f.replies.insert("upload", HttpReply::json({{"success", true}, {"message", "Thanks, it waits for review"}}));
        Fixtures files;
        const QString pdf = files.file("notes.pdf", "%PDF-1.4 sample");
        const QString cover = files.image("cover.png");
        f.start();
        // The catalog is opened first and the form pushed on top of it, so that closing the form
        // leads back to the catalog, as checked at the end.
        f.open<PdfsCatalogPage>(QStringLiteral("/pdfs"));
        f.router().push(QStringLiteral("/pdfs/upload"));
        PdfUploadPage *page = nullptr;
        QTRY_VERIFY((page = f.page<PdfUploadPage>()) != nullptr && page->isVisible());
        fillTitle(page, "  Grammar notes  ");
        chooseCategory(page, "Education");
        pickPdf(f, page, pdf);
        // A cover chosen, then removed, sends none.
        f.imagePicker->answer({cover});
        pressShown(page->findChild<FilePickTile *>("pdfUploadCover"));
        QTRY_VERIFY(page->findChild<FilePickTile *>("pdfUploadCover")->isPicked());
        QCOMPARE(f.imagePicker->requests.first().options.quality, 85);
        page->removeCover();
        // Removing the cover does not make the form clean again: title, category and PDF are still
        // filled in.
        QVERIFY(page->isDirty());
        page->save();
        QTRY_COMPARE(f.countOf("upload"), 1);
        const HttpRequest sent = f.requestsOf("upload").first();
        QCOMPARE(sent.method, QByteArray("POST"));
        QCOMPARE(sent.field("title"), QStringLiteral("Grammar notes"));
        QCOMPARE(sent.field("category"), QStringLiteral("Education"));
        QCOMPARE(sent.field("author"), QString());
        QCOMPARE(sent.field("is_premium"), QStringLiteral("0"));
        bool hasCover = false;
        QString pdfName;
        for (const MultipartPart &part : sent.parts()) {
            hasCover = hasCover || part.name == QLatin1String("cover_image");
            if (part.name == QLatin1String("pdf_file"))
                pdfName = part.filename;
        }
        QVERIFY(!hasCover);
        QCOMPARE(pdfName, QStringLiteral("notes.pdf"));
        QTRY_VERIFY(f.page<PdfsCatalogPage>());
        // Read from the window, as the upload page has been closed by now.
        QCOMPARE(currentSnackBarText(f.app.get()), QStringLiteral("Thanks, it waits for review"));
    }

    void aFailedUploadKeepsTheForm()
    {
        PdfStoreFixture f;
        // There is no message in the reply, so "Upload failed" is the app's own text.
        f.replies.insert("upload", HttpReply::json({{"success", false}}, 400));
        Fixtures files;
        const QString pdf = files.file("notes.pdf", "%PDF-1.4 sample");
        PdfUploadPage *page = openUpload(f);
        fillTitle(page, "Grammar");
        chooseCategory(page, "Education");
        pickPdf(f, page, pdf);
        f.imagePicker->answer({files.image("cover.png")});
        pressShown(page->findChild<FilePickTile *>("pdfUploadCover"));
        QTRY_VERIFY(page->findChild<FilePickTile *>("pdfUploadCover")->isPicked());
        page->save();
        QTRY_COMPARE(currentSnackBarText(page), QStringLiteral("Upload failed"));
        // The very same page object is still there, with its title, file and cover kept for
        // another attempt.
        QCOMPARE(f.page<PdfUploadPage>(), page);
        const UploadPdfParams kept = page->params();
        QCOMPARE(kept.title, QStringLiteral("Grammar"));
        QCOMPARE(kept.filePath, pdf);
        QVERIFY(kept.coverImagePath.has_value());
        bool sentCover = false;
        for (const MultipartPart &part : f.requestsOf("upload").first().parts())
            sentCover = sentCover || part.name == QLatin1String("cover_image");
        QVERIFY(sentCover);
    }

    void leavingAfterPickingOnlyAPdfAsks()
    {
        PdfStoreFixture f;
        PdfUploadPage *page = openUpload(f);
        ConfirmPopScope *guard = ConfirmPopScope::of(page);
        QVERIFY(guard);
        QVERIFY(!guard->isDirty());
        // The picked file alone makes the form dirty; no text has been typed.
        pickPdf(f, page, QStringLiteral("/tmp/notes.pdf"));
        QVERIFY(guard->isDirty());
    }

    // Below the actions: the related content of the page's id (not the
    // record's) in tabs.
    void theRelatedContentOfThePageFollowsTheActions()
    {
        const QString connections = QStringLiteral("/api/content-connections.php");
        PdfStoreFixture f;
        const QJsonArray pdfs{QJsonObject{{"title", "Letters from Gondar"}, {"listing_location", "/pdfs/3"}}};
        const QJsonArray posts{QJsonObject{{"post_id", 4}, {"title", "Reading Fikir"}, {"full_name", "Abe"}}};
        f.service.reply(connections, {{"success", true},
                                      {"sections", QJsonObject{{"pdf", QJsonObject{{"items", pdfs}}},
                                                               {"posts", QJsonObject{{"items", posts}}}}}});
        // The record has id 31 and the route id 9; the request for related content must carry 9.
        // Its answer is set above, before openDetail opens the page.
        PdfDetailPage *page = openDetail(f, pdfRow(31, "Fikir", false));
        auto *related = page->findChild<ConnectedContentSection *>();
        QVERIFY(related);
        QCOMPARE(related->parentWidget(), page->findChild<PdfDetailContent *>());
        QCOMPARE(related->options().layout, ConnectedContentLayout::quantityTabs);
        QVERIFY(!related->options().showIdentity);
        QVERIFY(related->options().hiddenSections.isEmpty());
        // Waits for the tabs, which come with a reply of their own. Both are built from that
        // reply, so the second is checked without waiting.
        QTRY_VERIFY(related->findChild<QPushButton *>("connectedTab_pdf"));
        QVERIFY(related->findChild<QPushButton *>("connectedTab_posts"));
        QWidget *actions = page->findChild<QPushButton *>("pdfDownload");
        QVERIFY(actions);
        // The two widgets may have different parents, so both positions are converted to the
        // page's coordinates before they are compared.
        QVERIFY(related->mapTo(page, QPoint()).y() > actions->mapTo(page, QPoint()).y());
        QCOMPARE(f.service.requestCount(connections), 1);
        const HttpRequest asked = f.service.last(connections);
        QCOMPARE(asked.queryValue("source_type"), QStringLiteral("pdf"));
        QCOMPARE(asked.queryValue("source_id"), QStringLiteral("9"));
        saveSnapshot(f.app.get(), "pdf_detail_related");
    }
};

KIRU_TEST_MAIN(TstPdfDetailUpload)
#include "tst_pdf_detail_upload.moc"
