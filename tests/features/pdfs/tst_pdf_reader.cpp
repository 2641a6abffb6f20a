/*
 * Drives the PDF reader inside the running app: opening, paging, zooming, resuming, reloading,
 * failing and full screen. PdfReaderFixture answers requests for PDF bytes from a queue per id, so
 * a test fills the queue before it opens an address. openReader goes to the address and returns
 * the reader, and waitForDocument then waits, because the document opens later than the page.
 * After that the tests send keys, clicks, wheel strokes and drags, and compare the page, the
 * stored setting and the requests received. Zoom and full screen live in process-wide objects, so
 * they can outlast a single reader.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QThreadPool>
#include <QToolButton>
#include <QtTest>

#include "core/platform/reader_window_mode.h"
#include "core/storage/app_local_storage.h"
#include "core/widgets/feedback/error_view.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/kiru_app_bar.h"
#include "features/pdfs/presentation/pages/pdf_reader_page.h"
#include "features/pdfs/presentation/states/pdf_reader_bloc.h"
#include "features/pdfs/presentation/widgets/jump_to_page_dialog.h"
#include "features/pdfs/presentation/widgets/pdf_free_download_view.h"
#include "features/pdfs/presentation/widgets/pdf_load_progress.h"
#include "features/pdfs/presentation/widgets/pdf_native_reader.h"
#include "features/pdfs/presentation/widgets/pdf_page_bar.h"
#include "features/pdfs/presentation/widgets/pdf_page_view.h"
#include "pdfs_backend.h"
#include "support/snapshot.h"
#include "support/test_main.h"
#include "support/whole_app_fixture.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// The whole app signed in, with PDFs served by id: each id answers its
// replies in turn, the last one again and again.
struct PdfReaderFixture : WholeAppFixture {
    // The routes are in place before start, so the app never meets a service without answers for
    // PDFs or for reading progress.
    PdfReaderFixture()
    {
        serveAccount(true);
        service.on(kPdfBytes, [this](const HttpRequest &request) {
            // An id without an entry gets an empty queue from operator[] and so ends in the 404
            // below. The reference matters: takeFirst has to shorten the stored list, not a copy.
            QList<HttpReply> &queue = replies[request.queryValue("id").toInt()];
            if (queue.isEmpty())
                return HttpReply::text("", 404);
            // With two replies A and B, the first request takes A and leaves only B; the second
            // and later ones read B without removing it, so the queue never runs dry.
            return queue.size() > 1 ? queue.takeFirst() : queue.first();
        });
        // The reader reports page changes to this route; the tests read its requests to see which
        // page was sent and how often.
        service.reply(kPdfLicense, {{"success", true}});
        start(true, [this](ContainerConfig &config) { config.knownFolders = folders; });
    }

    // Replaces whatever was queued for the id by a single reply, which then answers every request
    // for it.
    void servePdf(int id, const QByteArray &bytes) { replies[id] = {HttpReply::text(bytes, 200, "application/pdf")}; }

    // The same store the app uses, so a test can plant a last page before opening the reader and
    // read back what the reader saved.
    QSettings &settings() const { return container->get<AppLocalStorage>()->store(); }

    // Gives null if no reader page opens or if the page offers a download instead of reading.
    // Callers check for null before waitForDocument, which uses the pointer straight away.
    PdfNativeReader *openReader(const QString &location)
    {
        auto *page = open<PdfReaderPage>(location);
        return page ? page->reader() : nullptr;
    }

    // Keeps the event loop running while it waits, so replies and the worker's result can arrive.
    // It returns false after ten seconds; the caller has to turn that into a failure.
    static bool waitForDocument(PdfNativeReader *reader)
    {
        return QTest::qWaitFor([reader] { return reader->hasDocument(); }, 10'000);
    }

    // By PDF id, with the next reply to send at the front of each list.
    QHash<int, QList<HttpReply>> replies;
    std::shared_ptr<FakeKnownFolders> folders = std::make_shared<FakeKnownFolders>();
};

// One object serves the whole process, so the mode read here is the same one the app's reader
// switches.
ReaderWindowMode &readerMode()
{
    return ReaderWindowMode::instance();
}

// A wheel or touchpad stroke over the middle of the page, delivered as the
// window system would.
void scrollOver(QWidget *view, QPoint angleDelta, QPoint pixelDelta = {}, Qt::KeyboardModifiers modifiers = {})
{
    const QPointF at = QPointF(view->rect().center());
    // angleDelta counts eighths of a degree, so 120 is one notch of 15 degrees on a common mouse
    // wheel. pixelDelta stays empty for a wheel and is filled for a touchpad.
    QWheelEvent wheel(at, view->mapToGlobal(at), pixelDelta, angleDelta, Qt::NoButton, modifiers, Qt::NoScrollPhase,
                      false);
    // sendEvent returns after the view has handled the stroke, so the tests can compare the page
    // on the next line without waiting.
    QApplication::sendEvent(view, &wheel);
}

// Goes in five moves, as a real hand would, so that the view sees a drag and not just a press and
// a release. With dx = -300 the moves reach -60, -120, -180, -240 and -300.
void dragAcross(QWidget *view, int dx)
{
    const QPoint from = view->rect().center();
    QTest::mousePress(view, Qt::LeftButton, {}, from);
    // Multiplying before dividing keeps small distances right in whole numbers: for dx = -20 the
    // steps are -4, -8 and so on, and the last one is exactly dx.
    for (int step = 1; step <= 5; ++step)
        QTest::mouseMove(view, from + QPoint(dx * step / 5, 0));
    QTest::mouseRelease(view, Qt::LeftButton, {}, from + QPoint(dx, 0));
}

} // namespace

// Qt Test calls init() before every test and again before every data row, so a row does not
// inherit the zoom of the one before.
class TestPdfReader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The zoom is kept for the whole run of the app: each test starts anew.
    void init() { PdfPageView::sessionZoom() = {}; }

    void theWheelATouchpadAndADragTurnPages_data()
    {
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<int>("page"); // from page 3
        // A downward notch has a negative delta and leads forward, as when reading down a page.
        QTest::newRow("wheel down a notch") << "wheel down" << 4;
        QTest::newRow("wheel up a notch") << "wheel up" << 2;
        // Sideways strokes count like the wheel: the content moves left and the next page comes
        // in.
        QTest::newRow("touchpad stroke to the left") << "touchpad left" << 4;
        QTest::newRow("touchpad stroke to the right") << "touchpad right" << 2;
        // A third of a notch is too little to turn the page, so resting fingers do not move the
        // reader.
        QTest::newRow("a light touchpad touch") << "touchpad light" << 3;
        QTest::newRow("drag to the left") << "drag left" << 4;
        QTest::newRow("drag to the right") << "drag right" << 2;
        // 20 pixels are too few for a page turn, and the controls must stay as they are too: the
        // movement makes it no click.
        QTest::newRow("a short drag") << "drag short" << 3;
        QTest::newRow("a click") << "click" << 3;
    }
    void theWheelATouchpadAndADragTurnPages()
    {
        QFETCH(QString, gesture);
        QFETCH(int, page);
        PdfReaderFixture app;
        app.servePdf(1, testPdf(12));
        // Starting from page 3 of 12 leaves room in both directions; from page 1 a backward
        // gesture would prove nothing.
        app.settings().setValue("pdf_last_page_1", 3);
        PdfNativeReader *reader = app.openReader("/pdfs/1/read?title=Sample");
        QVERIFY(reader && PdfReaderFixture::waitForDocument(reader));
        QCOMPARE(reader->currentPage(), 3);
        PdfPageView *view = reader->pageView();
        // The gestures aim at the middle of the view, so it must have been laid out and have its
        // real size first.
        QTRY_VERIFY(view->isVisible() && view->width() > 300);
        if (gesture == "wheel down")
            scrollOver(view, {0, -120});
        else if (gesture == "wheel up")
            scrollOver(view, {0, 120});
        else if (gesture == "touchpad left")
            scrollOver(view, {-260, 0}, {-130, 0});
        else if (gesture == "touchpad right")
            scrollOver(view, {260, 0}, {130, 0});
        else if (gesture == "touchpad light")
            scrollOver(view, {0, -40}, {0, -20});
        else if (gesture == "drag left")
            dragAcross(view, -300);
        else if (gesture == "drag right")
            dragAcross(view, 300);
        else if (gesture == "drag short")
            dragAcross(view, -20);
        else
            QTest::mouseClick(view, Qt::LeftButton, {}, view->rect().center());
        // No waiting here: the page has to change while the event is handled.
        QCOMPARE(reader->currentPage(), page);
        QCOMPARE(reader->pageBar()->text(), QStringLiteral("Page %1 of 12").arg(page));
        // Every page shown is stored at once under the PDF's id. In the rows that do not turn, the
        // planted 3 must still be there.
        QCOMPARE(app.settings().value("pdf_last_page_1").toInt(), page);
        // Only a click shows or hides the controls.
        QCOMPARE(reader->controlsShown(), gesture != "click");
    }

    void zoomKeepsPagingAndLastsTheSession()
    {
        PdfReaderFixture app;
        app.servePdf(1, testPdf(12));
        PdfNativeReader *reader = app.openReader("/pdfs/1/read?title=Sample");
        QVERIFY(reader && PdfReaderFixture::waitForDocument(reader));
        PdfPageView *view = reader->pageView();
        QTRY_VERIFY(view->isVisible() && view->width() > 300);
        // The scale at which the whole page fits is the base for all the comparisons below,
        // because its value depends on the window size.
        const qreal whole = view->scale();
        const QSizeF wholePage = view->pageRect().size();
        QVERIFY(whole > 0);

        QTest::keyClick(reader, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(view->scale(), whole * PdfPageView::kZoomStep);
        // On many keyboards plus shares a key with the equals sign, so Ctrl and that key zoom in
        // without Shift as well.
        QTest::keyClick(reader, Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(view->scale(), whole * PdfPageView::kZoomStep * PdfPageView::kZoomStep);
        QTest::keyClick(reader, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(view->scale(), whole * PdfPageView::kZoomStep);
        QTest::keyClick(reader, Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(view->scale(), whole);
        // With Ctrl held, the same notch that would turn back a page zooms in instead.
        scrollOver(view, {0, 120}, {}, Qt::ControlModifier);
        QCOMPARE(view->scale(), whole * PdfPageView::kZoomStep);
        QCOMPARE(reader->currentPage(), 1);
        // The picture is drawn anew at the larger size; merely stretching the old one would leave
        // it no wider than the fitted page.
        QVERIFY(view->renderedPage().width() > wholePage.width());
        // Zooming out stops at the whole page.
        for (int notch = 0; notch < 4; ++notch)
            scrollOver(view, {0, -120}, {}, Qt::ControlModifier);
        // The first notch undid the one step of zoom, and the other three had nothing left to take
        // away.
        QCOMPARE(view->scale(), whole);

        // Fit to width: the page is as wide as the view and taller; the
        // wheel reads down the page before it turns to the next.
        QCOMPARE(reader->fitWidthButton()->toolTip(), QStringLiteral("Fit to width"));
        reader->fitWidthButton()->click();
        QCOMPARE(view->zoom().mode, PdfZoom::Mode::fitWidth);
        QCOMPARE(reader->fitWidthButton()->toolTip(), QStringLiteral("Fit page"));
        // Only a page taller than the view gives the wheel something to scroll before it turns.
        QVERIFY(view->pageRect().height() > view->height());
        // Remembered as the position of a page shown from its start, to compare with the next page
        // later.
        const qreal top = view->pageRect().top();
        scrollOver(view, {0, -120});
        QCOMPARE(reader->currentPage(), 1);
        QVERIFY(view->pageRect().top() < top);
        // The stroke above already counted as one. The limit of 200 ends the loop if the page
        // never turns, so the test fails instead of hanging.
        int notches = 1;
        while (reader->currentPage() == 1 && notches < 200) {
            scrollOver(view, {0, -120});
            ++notches;
        }
        QCOMPARE(reader->currentPage(), 2);
        // More than two notches prove that the wheel moved down the page first and did not turn it
        // at the first chance.
        QVERIFY(notches > 2);
        // The next page begins at its top, not at the depth where the last one was left.
        QCOMPARE(view->pageRect().top(), top);
        // Back up: the page before shows its end.
        scrollOver(view, {0, 120});
        QCOMPARE(reader->currentPage(), 1);
        // The lower edge is inside the view, so reading backwards goes on from the end of the
        // page.
        QVERIFY(view->pageRect().bottom() < view->height());
        // Drags and keys still turn pages at this zoom.
        QTest::keyClick(reader, Qt::Key_Right);
        QCOMPARE(reader->currentPage(), 2);
        dragAcross(view, -300);
        QCOMPARE(reader->currentPage(), 3);
        saveSnapshot(app.app.get(), QStringLiteral("pdf_reader_fit_width"));

        // Another PDF opened later in the run reads at the same zoom.
        app.router().go("/digitals");
        // The old page must be gone before the next one is looked up, or the search could find the
        // reader that is closing.
        QTRY_VERIFY(app.page<PdfReaderPage>() == nullptr);
        app.servePdf(2, testPdf(3));
        reader = app.openReader("/pdfs/2/read?title=Other");
        QVERIFY(reader && PdfReaderFixture::waitForDocument(reader));
        // Nobody pressed the button in this reader: the mode comes from the session zoom, which
        // belongs to no single view.
        QCOMPARE(reader->pageView()->zoom().mode, PdfZoom::Mode::fitWidth);
    }

    void theAddressChoosesReaderOrDownload_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<QString>("title");
        // premium=1 wins when both flags are given, so the PDF opens for reading.
        QTest::newRow("premium and download: read") << "/pdfs/5/read?premium=1&download=1" << true << "PDF";
        QTest::newRow("download alone: save") << "/pdfs/5/read?download=1" << false << "PDF";
        // The title arrives percent-encoded and must be shown decoded.
        QTest::newRow("a title") << "/pdfs/5/read?title=Fikir%20Eskemekabir" << true << "Fikir Eskemekabir";
        // Only the exact value 1 asks for a download; anything else leaves the reader in place.
        QTest::newRow("download=true is not download=1") << "/pdfs/5/read?download=true" << true << "PDF";
    }

    void theAddressChoosesReaderOrDownload()
    {
        QFETCH(QString, location);
        QFETCH(bool, reads);
        QFETCH(QString, title);
        PdfReaderFixture app;
        app.servePdf(5, testPdf(2));
        auto *page = app.open<PdfReaderPage>(location);
        QVERIFY(page);
        QCOMPARE(page->pdfId(), 5);
        // Exactly one of the two views exists, so these lines check opposite conditions.
        QCOMPARE(page->reader() != nullptr, reads);
        QCOMPARE(page->findChild<PdfFreeDownloadView *>() != nullptr, !reads);
        const auto *appBar = page->findChild<KiruAppBar *>();
        QVERIFY(appBar);
        QCOMPARE(appBar->title(), title);
    }

    void theProgressLineShowsShareAndMegabytes_data()
    {
        QTest::addColumn<qint64>("received");
        QTest::addColumn<qint64>("total"); // below 1: unknown
        QTest::addColumn<QString>("line");
        // 1,572,864 of 12,582,912 bytes is 12.5%, rounded to 13%. A megabyte is 1,048,576 bytes
        // here, which gives 1.5 and 12.0.
        QTest::newRow("13%") << qint64(1'572'864) << qint64(12'582'912) << QStringLiteral("13% · 1.5 / 12.0 MB");
        // Even with 4 million bytes received the line does not change, because without a total no
        // share can be named.
        QTest::newRow("no length") << qint64(4'000'000) << qint64(-1) << QStringLiteral("Connecting…");
        QTest::newRow("nothing yet") << qint64(0) << qint64(2'097'152) << QStringLiteral("0% · 0.0 / 2.0 MB");
        QTest::newRow("done") << qint64(2'097'152) << qint64(2'097'152) << QStringLiteral("100% · 2.0 / 2.0 MB");
    }

    void theProgressLineShowsShareAndMegabytes()
    {
        QFETCH(qint64, received);
        QFETCH(qint64, total);
        QFETCH(QString, line);
        PdfReaderState state;
        state.bytesReceived = received;
        // The total stays unset when unknown, which is how the state tells it apart from a real
        // length.
        if (total >= 1)
            state.bytesTotal = total;
        QCOMPARE(pdfLoadLine(state.loadProgress(), state.bytesReceived, state.bytesTotal), line);
    }

    void aReplyWithoutLengthRunsTheBarUntilItOpens()
    {
        PdfReaderFixture app;
        const QByteArray pdf = testPdf(3);
        HttpReply slow;
        // No Content-Length is sent, and the closing connection marks the end of the body, so the
        // app cannot know the total.
        slow.raw = "HTTP/1.1 200 OK\r\nContent-Type: application/pdf\r\nConnection: close\r\n\r\n" + pdf;
        // Holds the reply back long enough for the checks on the loading view to run first.
        slow.delayMs = 800;
        app.replies[3] = {slow};
        PdfNativeReader *reader = app.openReader("/pdfs/3/read?title=Sample");
        QVERIFY(reader);
        QCOMPARE(reader->loadProgress()->detail(), QStringLiteral("Connecting…"));
        // A maximum of 0 makes the bar run without a share, in step with the "Connecting…" text.
        QCOMPARE(reader->loadProgress()->bar()->maximum(), 0);
        QVERIFY(reader->loadProgress()->isVisible());
        saveSnapshot(app.app.get(), QStringLiteral("pdf_reader_loading"));
        QVERIFY(PdfReaderFixture::waitForDocument(reader));
        QCOMPARE(reader->pageCount(), 3);
        QCOMPARE(reader->pageBar()->text(), QStringLiteral("Page 1 of 3"));
    }

    void opensAtTheStoredPageWithinTheDocument_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("page");
        QTest::newRow("none") << QVariant() << 1;
        QTest::newRow("5") << QVariant(5) << 5;
        // A stored page beyond the end, as when the PDF has become shorter, opens the last page.
        QTest::newRow("40 of 12") << QVariant(40) << 12;
        QTest::newRow("0") << QVariant(0) << 1;
        QTest::newRow("-3") << QVariant(-3) << 1;
        // Text that is no number counts as no stored page and does not stop the reader from
        // opening.
        QTest::newRow("not a number") << QVariant("seven") << 1;
    }

    void opensAtTheStoredPageWithinTheDocument()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, page);
        PdfReaderFixture app;
        app.servePdf(1, testPdf(12));
        // An invalid QVariant stands for a setting that was never written; storing it would test
        // something else.
        if (stored.isValid())
            app.settings().setValue("pdf_last_page_1", stored);
        PdfNativeReader *reader = app.openReader("/pdfs/1/read?title=Sample");
        QVERIFY(reader && PdfReaderFixture::waitForDocument(reader));
        QCOMPARE(reader->currentPage(), page);
        QCOMPARE(reader->pageBar()->text(), QStringLiteral("Page %1 of 12").arg(page));
        // The view counts pages from 0 and the reader from 1, so page 5 of the reader is index 4
        // in the view.
        QCOMPARE(reader->pageView()->page(), page - 1);
    }

    void pagingSavesTheProgressAndReopeningResumes()
    {
        PdfReaderFixture app;
        app.servePdf(1, testPdf(12));
        PdfNativeReader *reader = app.openReader("/pdfs/1/read?title=Sample");
        QVERIFY(reader && PdfReaderFixture::waitForDocument(reader));
        // On the first page there is nothing to go back to.
        QVERIFY(!reader->pageBar()->previousButton()->isEnabled());

        // Go to page 7 through the dialog, as a reader would.
        reader->jumpButton()->click();
        JumpToPageDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = app.app->findChild<JumpToPageDialog *>()) != nullptr && dialog->isVisible());
        // The field starts with the current page.
        QCOMPARE(dialog->field()->text(), QStringLiteral("1"));
        // The blanks around the number are there on purpose: the entry must be trimmed before it
        // is read.
        dialog->field()->setText(QStringLiteral(" 7 "));
        dialog->goButton()->click();
        QTRY_COMPARE(reader->currentPage(), 7);
        QCOMPARE(reader->pageBar()->text(), QStringLiteral("Page 7 of 12"));
        QCOMPARE(app.settings().value("pdf_last_page_1").toInt(), 7);
        // The setting is written at once, but the report goes over the network, so this has to be
        // waited for.
        QTRY_COMPARE(app.service.last(kPdfLicense).json().value("page").toInt(), 7);
        saveSnapshot(app.app.get(), QStringLiteral("pdf_reader_page7"));

        QTest::keyClick(reader, Qt::Key_Left);
        QCOMPARE(reader->currentPage(), 6);
        QTest::keyClick(reader, Qt::Key_Right);
        QTest::keyClick(reader, Qt::Key_Right);
        QCOMPARE(reader->currentPage(), 8);
        reader->pageBar()->previousButton()->click();
        QCOMPARE(reader->currentPage(), 7);
        // One report for each change of page: 7 from the dialog, 6, 7 and 8 by keys, then 7 by the
        // button. Opening at page 1 sends none.
        QTRY_COMPARE(app.service.requestCount(kPdfLicense), 5);

        // Closed and opened again: page 7.
        app.router().go("/digitals");
        // The first reader is destroyed here, so its pointer must not be used again until it is
        // set anew below.
        QTRY_VERIFY(app.page<PdfReaderPage>() == nullptr);
        reader = app.openReader("/pdfs/1/read?title=Sample");
        QVERIFY(reader && PdfReaderFixture::waitForDocument(reader));
        QCOMPARE(reader->currentPage(), 7);
    }

    void goToPageRefusesWhatIsNoPage_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("page"); // 0: refused
        QTest::newRow("0") << "0" << 0;
        // One more than the ten pages the test allows, the first value past the upper end.
        QTest::newRow("11") << "11" << 0;
        QTest::newRow("abc") << "abc" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("-1") << "-1" << 0;
        // A fraction is refused as a whole, not cut down to 7.
        QTest::newRow("7.5") << "7.5" << 0;
        QTest::newRow(" 7 ") << " 7 " << 7;
        QTest::newRow("10") << "10" << 10;
        QTest::newRow("1") << "1" << 1;
    }

    void goToPageRefusesWhatIsNoPage()
    {
        QFETCH(QString, entry);
        QFETCH(int, page);
        // A refusal has no value. Since 0 is never a valid page, it can stand for the refusal in
        // the table.
        QCOMPARE(jumpTargetPage(entry, 10).value_or(0), page);
    }

    void aRefusedEntryKeepsTheDialogOpen()
    {
        QWidget window;
        window.resize(800, 600);
        window.show();
        JumpToPageDialog dialog(&window, 10, 3);
        dialog.show();
        dialog.field()->setText(QStringLiteral("11"));
        dialog.goButton()->click();
        // Accepting would have hidden the dialog, so being visible shows that the entry was turned
        // down.
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.field()->shownError(), QStringLiteral("Enter a page between 1 and 10"));
        // The hint with the allowed range remains in place beside the error.
        QCOMPARE(dialog.field()->helperText(), QStringLiteral("1 – 10"));
        dialog.field()->lineEdit()->setText(QStringLiteral("4"));
        // Return in the field must do the same as the button, and the corrected entry must get
        // past the earlier error.
        QTest::keyClick(dialog.field()->lineEdit(), Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.chosenPage(), 4);
    }

    void aOnePagePdfHasNothingToPage()
    {
        PdfReaderFixture app;
        app.servePdf(8, testPdf(1));
        PdfNativeReader *reader = app.openReader("/pdfs/8/read");
        QVERIFY(reader && PdfReaderFixture::waitForDocument(reader));
        // With one page there is no other page to jump to, so the button is hidden and not just
        // disabled.
        QVERIFY(!reader->jumpButton()->isVisible());
        QVERIFY(!reader->pageBar()->previousButton()->isEnabled());
        QVERIFY(!reader->pageBar()->nextButton()->isEnabled());
        QCOMPARE(reader->pageBar()->text(), QStringLiteral("Page 1 of 1"));
        QTest::keyClick(reader, Qt::Key_Right);
        QCOMPARE(reader->currentPage(), 1);
        // The Right key changed nothing, so no progress may have been reported.
        QCOMPARE(app.service.requestCount(kPdfLicense), 0);
    }

    void aReloadWhileOpeningDropsTheOlderDocument()
    {
        PdfReaderFixture app;
        // The first answer has 12 pages, every later one 3. The first comes
        // late, so the watch below is in place before it arrives even when the
        // machine is slow to show the page.
        HttpReply first = HttpReply::text(testPdf(12), 200, "application/pdf");
        first.delayMs = 1500;
        app.replies[1] = {first, HttpReply::text(testPdf(3), 200, "application/pdf")};
        auto *page = app.open<PdfReaderPage>("/pdfs/1/read");
        QVERIFY(page && page->reader());
        // Makes sure the late reply has not arrived yet; otherwise the watch below would be set up
        // too late to see the success.
        QVERIFY(page->bloc()->state().status != PdfActionStatus::success);
        PdfNativeReader *reader = page->reader();
        QSignalSpy opened(reader, &PdfNativeReader::documentOpened);
        bool reloaded = false;
        // Connected after the reader: its open has just started. On a busy
        // machine the worker can finish before the reader awaits it, and the
        // first document is then shown at once, before the reload: only what
        // opens after the reload counts.
        connect(page->bloc(), &StateHolder::stateChanged, reader, [&] {
            // The reload ends in success as well and comes through here again. Without the flag it
            // would start another reload, and so on without end.
            if (!reloaded && page->bloc()->state().status == PdfActionStatus::success) {
                reloaded = true;
                reader->reload();
                // Anything counted so far belongs to the first document, so the count starts again
                // from the reload.
                opened.clear();
            }
        });
        QTRY_COMPARE(opened.size(), 1);
        // The signal carries the page count: 3 pages can only come from the second reply, as the
        // first had 12.
        QCOMPARE(opened.first().first().toInt(), 3);
        QCOMPARE(reader->pageCount(), 3);
        // One request for the opening and one for the reload; the reload must not be answered from
        // the first bytes.
        QCOMPARE(app.service.requestCount(kPdfBytes), 2);
        // The older open ends too, and is not shown.
        QThreadPool::globalInstance()->waitForDone();
        // The worker's result comes back through the event loop. Several turns give a result that
        // triggers further events the chance to show up before the final check.
        for (int turn = 0; turn < 5; ++turn)
            QCoreApplication::processEvents();
        QCOMPARE(opened.size(), 1);
        QCOMPARE(reader->pageCount(), 3);
    }

    void aBrokenPdfShowsWhyAndRetries()
    {
        PdfReaderFixture app;
        // The bad body comes with status 200, so the request itself succeeds and only opening the
        // document fails. The second reply is there for the retry.
        app.replies[6] = {HttpReply::text("<html>not a pdf</html>", 200, "text/html"),
                          HttpReply::text(testPdf(2), 200, "application/pdf")};
        PdfNativeReader *reader = app.openReader("/pdfs/6/read");
        QVERIFY(reader);
        QTRY_VERIFY(reader->errorView()->isVisible());
        // Only the beginning is compared, since the reason after the colon may be worded
        // differently.
        QVERIFY(reader->errorView()->message().startsWith(QLatin1String("Could not render this PDF: ")));
        // Retrying has to fetch the bytes again; opening the old ones would fail a second time.
        reader->errorView()->retryButton()->click();
        QVERIFY(PdfReaderFixture::waitForDocument(reader));
        QCOMPARE(reader->pageCount(), 2);
        QVERIFY(!reader->errorView()->isVisible());
    }

    void aRefusalShowsTheServiceText()
    {
        PdfReaderFixture app;
        app.replies[4] = {HttpReply::text(QStringLiteral("ይህ መጽሐፍ ለገዢዎች ብቻ ነው").toUtf8(), 403)};
        PdfNativeReader *reader = app.openReader("/pdfs/4/read");
        QVERIFY(reader);
        QTRY_VERIFY(reader->errorView()->isVisible());
        // The service's own words are shown unchanged, with no "Could not render" in front,
        // because no document was ever opened.
        QCOMPARE(reader->errorView()->message(), QStringLiteral("ይህ መጽሐፍ ለገዢዎች ብቻ ነው"));
    }

    void f11AndEscSwitchTheWindowsFullScreen()
    {
        PdfReaderFixture app;
        app.servePdf(1, testPdf(4));
        // Opened first so that Back at the end of the test has a page to return to.
        app.open<QWidget>("/digitals");
        app.router().push("/pdfs/1/read?title=Sample");
        PdfReaderPage *page = nullptr;
        QTRY_VERIFY((page = app.page<PdfReaderPage>()) != nullptr && page->isVisible());
        PdfNativeReader *reader = page->reader();
        QVERIFY(PdfReaderFixture::waitForDocument(reader));

        QTest::keyClick(reader, Qt::Key_F11);
        QTRY_VERIFY(readerMode().fullScreen());
        QVERIFY(app.app->isFullScreen());
        // The bars give way to the page, and the extra button is then the visible way out for
        // someone using the mouse.
        QVERIFY(!reader->appBar()->isVisible());
        QVERIFY(!reader->pageBar()->isVisible());
        QVERIFY(reader->exitFullScreenButton()->isVisible());
        saveSnapshot(app.app.get(), QStringLiteral("pdf_reader_full_screen"));

        QTest::keyClick(reader, Qt::Key_F11);
        QTRY_VERIFY(!readerMode().fullScreen());
        QVERIFY(!app.app->isFullScreen());
        // Waits for the bar, as the layout may follow the change of mode a little later.
        QTRY_VERIFY(reader->appBar()->isVisible());
        QVERIFY(reader->pageBar()->isVisible());
        QVERIFY(!reader->exitFullScreenButton()->isVisible());

        // In full screen Esc leaves full screen, and only that.
        QTest::keyClick(reader, Qt::Key_F11);
        QTRY_VERIFY(readerMode().fullScreen());
        QTest::keyClick(reader, Qt::Key_Escape);
        QTRY_VERIFY(!readerMode().fullScreen());
        QVERIFY(!app.app->isFullScreen());
        // Comparing the pointers shows that it is still the same page, not one closed and opened
        // again.
        QCOMPARE(app.page<PdfReaderPage>(), page);
        QVERIFY(reader->controlsShown());
        // Outside it Esc does nothing: the reader stays open.
        QTest::keyClick(reader, Qt::Key_Escape);
        // That nothing happens cannot be waited for, so a fixed pause gives a wrongly started
        // navigation time to show itself.
        QTest::qWait(200);
        QCOMPARE(app.router().location(), QStringLiteral("/pdfs/1/read?title=Sample"));
        QCOMPARE(app.page<PdfReaderPage>(), page);
        // Alt+Left is Back here too, not the previous page.
        QTest::keyClick(reader, Qt::Key_Right);
        // On page 2 a plain Left would go to page 1, so the reader has somewhere to move if Alt
        // were ignored.
        QCOMPARE(reader->currentPage(), 2);
        QTest::keyClick(reader, Qt::Key_Left, Qt::AltModifier);
        QTRY_COMPARE(app.router().location(), QStringLiteral("/digitals"));
    }

    void leavingTheReaderLeavesFullScreen()
    {
        PdfReaderFixture app;
        app.servePdf(1, testPdf(4));
        PdfNativeReader *reader = app.openReader("/pdfs/1/read");
        QVERIFY(reader && PdfReaderFixture::waitForDocument(reader));
        QTest::keyClick(reader, Qt::Key_F11);
        QTRY_VERIFY(readerMode().fullScreen());
        // Leaves by address while still in full screen, without F11 or Esc first.
        app.router().go("/digitals");
        // The mode object outlives the reader, so the reader must switch it off when it goes;
        // otherwise the next page would be stuck in full screen.
        QTRY_VERIFY(!readerMode().fullScreen());
        // The window itself has to follow the mode, which may take a further turn of the event
        // loop.
        QTRY_VERIFY(!app.app->isFullScreen());
    }
};

KIRU_TEST_MAIN(TestPdfReader)
#include "tst_pdf_reader.moc"
