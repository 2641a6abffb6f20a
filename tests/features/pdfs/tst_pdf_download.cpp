/*
 * Checks how a PDF is saved to the user's device, from the bare helpers up to the running app.
 * Some tests call safePdfFileName, pdfSaveFolder and savePdfBytes directly on temporary folders,
 * and one feeds PdfDownloadDialog hand-made progress values. The others use PdfDownloadFixture,
 * which starts the signed-in app with one prepared reply and fake user folders. Opening a read
 * address with download=1 then starts the request, and the tests follow the dialog, the file on
 * disk, the launcher's record and the router's location. A slot ending in _data supplies the rows
 * for the test of the same name.
 */
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

#include "core/network/app_exception.h"
#include "core/storage/app_local_storage.h"
#include "features/pdfs/presentation/pages/pdf_reader_page.h"
#include "features/pdfs/presentation/utils/pdf_download_helper.h"
#include "pdfs_backend.h"
#include "support/snapshot.h"
#include "support/test_main.h"
#include "support/whole_app_fixture.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// A file that cannot be opened reads as empty, so comparing with the bytes of a real PDF fails for
// a missing file too.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QVERIFY records a failure but returns from this helper only, not from the test that called it.
// The bytes are on disk when the helper returns, because QFile closes the file as it goes out of
// scope.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The whole app signed in, with one PDF reply for every id and the user's
// folders in a temporary place.
struct PdfDownloadFixture : WholeAppFixture {
    // Both members are set before the body runs, so the handler and the configuration can use them
    // at once. The route is registered before start, so the app cannot ask for a PDF that has no
    // answer yet.
    explicit PdfDownloadFixture(HttpReply bytesReply) : reply(std::move(bytesReply))
    {
        serveAccount(true);
        service.on(kPdfBytes, [this](const HttpRequest &) { return reply; });
        // The configuration shares the folders object with the test. A change such as
        // downloadsMissing = true therefore still reaches the app after it has started.
        start(true, [this](ContainerConfig &config) { config.knownFolders = folders; });
    }

    // The end is known by the close button, which is hidden while a download runs and shown on
    // success and failure alike. Callers must still check the heading to learn which it was.
    PdfDownloadDialog *waitForEnd()
    {
        PdfDownloadDialog *dialog = nullptr;
        // QTRY_VERIFY leaves with a plain return when it fails, which does not compile in a
        // function that returns a pointer. The void lambda gives it a place to return from, and a
        // failed first wait also skips the second, which would read a null dialog.
        [&] {
            QTRY_VERIFY((dialog = app->findChild<PdfDownloadDialog *>()) != nullptr);
            QTRY_VERIFY(dialog->closeButton()->isVisible());
        }();
        return dialog;
    }

    // Kept as a member because the handler reads it at each request, long after the constructor's
    // argument is gone.
    HttpReply reply;
    std::shared_ptr<FakeKnownFolders> folders = std::make_shared<FakeKnownFolders>();
};

} // namespace

class TestPdfDownload : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fileNamesAreSafe_data()
    {
        // The name column is the stem without ".pdf"; the test adds the ending itself.
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::newRow("reserved characters") << "A/B: C?"
                                             << "A_B_ C_";
        // Each reserved character becomes its own underscore: nine in, nine out, with no merging
        // of runs.
        QTest::newRow("all nine") << "\\/:*?\"<>|x"
                                  << "_________x";
        // Trimming leaves nothing here, and a file needs some name, so the fixed word takes over.
        QTest::newRow("blanks only") << "   "
                                     << "document";
        QTest::newRow("empty") << ""
                               << "document";
        // Runs of white space shrink to a single blank. Tabs and line breaks count as white space,
        // so they do not turn into underscores like the control character further down.
        QTest::newRow("tabs and line breaks") << "Oromay\t\tby\r\nBealu  Girma"
                                              << "Oromay by Bealu Girma";
        // Windows keeps CON, NUL, COM1 and the like for devices, in any letter case, so an
        // underscore makes them ordinary names.
        QTest::newRow("CON") << "CON"
                             << "CON_";
        QTest::newRow("nul in small letters") << "nul"
                                              << "nul_";
        // Windows looks at the part before the first dot, so the underscore has to go there:
        // "COM1.notes_" would still name the device.
        QTest::newRow("COM1 with a dot") << "COM1.notes"
                                         << "COM1_.notes";
        // The device name must match as a whole; a title that only begins with it is left alone.
        QTest::newRow("a word that starts like one") << "Console"
                                                     << "Console";
        QTest::newRow("trailing dots") << "Fikir..."
                                       << "Fikir";
        QTest::newRow("dots only") << "..."
                                   << "document";
        QTest::newRow("Amharic") << "ፍቅር እስከ መቃብር"
                                 << "ፍቅር እስከ መቃብር";
        // U+0001 is replaced by an underscore, whereas the direction marks in the next rows are
        // dropped without a trace.
        QTest::newRow("other control characters") << QStringLiteral("a\u0001b") << "a_b";
        // Shown as "invoicepdf.exe" with the override in it.
        QTest::newRow("right-to-left override") << QStringLiteral("invoice\u202Efdp.exe") << "invoicefdp.exe";
        QTest::newRow("embeddings, isolates and marks")
            << QStringLiteral("\u202Ba\u202C\u2066b\u2069\u200Fc\u200E\u061Cd\u202A") << "abcd";
        QTest::newRow("nothing but an override") << QStringLiteral("\u202E") << "document";
        // On Unix-like systems a leading dot hides a file from ordinary listings.
        QTest::newRow("a leading dot would hide the file") << ".bashrc"
                                                           << "bashrc";
        // Dots and blanks are stripped as one mixed run; removing only one kind would stop at the
        // first character of the other.
        QTest::newRow("leading dots and blanks") << ". . .Fikir"
                                                 << "Fikir";
        // 244 bytes are left for the stem: 81 Ethiopic letters of 3 bytes.
        QTest::newRow("90 Ethiopic letters") << QString(90, QChar(0x134D)) << QString(81, QChar(0x134D));
        // One byte per letter, so the limit of 244 is met exactly, while the Ethiopic row stops at
        // 243 because another letter would reach 246.
        QTest::newRow("300 ASCII letters") << QString(300, QLatin1Char('a')) << QString(244, QLatin1Char('a'));
        // 242 ASCII bytes, then a 4-byte emoji that would end at 246.
        QTest::newRow("emoji at the cut")
            << QString(242, QLatin1Char('a')) + QStringLiteral("\U0001F600 end") << QString(242, QLatin1Char('a'));
        // A family emoji is one character of seven code points.
        QTest::newRow("joined emoji at the cut")
            << QString(230, QLatin1Char('a')) + QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467 x")
            << QString(230, QLatin1Char('a'));
    }

    void fileNamesAreSafe()
    {
        QFETCH(QString, title);
        QFETCH(QString, name);
        // In the joined emoji row the sequence takes 4 + 3 + 4 + 3 + 4 = 18 bytes and would end at
        // 248, past 244. Cutting inside it would leave a different emoji, so the whole sequence
        // goes and the 230 letters remain.
        QCOMPARE(safePdfFileName(title), name);

        // The whole name fits the file system: it can be written.
        QTemporaryDir folder;
        // One document: each one made carries the second it was made in.
        const QByteArray pdf = testPdf(1);
        // The raw title is passed, not the cleaned name, so this also shows that saving does the
        // cleaning itself.
        const QString path = savePdfBytes(folder.path(), title, pdf);
        QCOMPARE(QFileInfo(path).fileName(), name + QStringLiteral(".pdf"));
        QCOMPARE(fileBytes(path), pdf);
    }

    void theDocumentsFolderStandsInForMissingDownloads()
    {
        FakeKnownFolders folders;
        // The folder is looked up at each call, so flipping the flag between the two calls is
        // enough to change the answer.
        QCOMPARE(pdfSaveFolder(folders), folders.downloadsPath);
        folders.downloadsMissing = true;
        QCOMPARE(pdfSaveFolder(folders), folders.documentsPath);
    }

    void savingTheSameTitleReplacesTheFileOnlyWithAWholePdf()
    {
        QTemporaryDir folder;
        // The two documents differ in their page count, so a leftover of the first cannot pass for
        // the second.
        const QByteArray first = testPdf(1);
        const QByteArray second = testPdf(2);
        const QString path = savePdfBytes(folder.path(), QStringLiteral("Sample"), first);
        QCOMPARE(path, folder.filePath(QStringLiteral("Sample.pdf")));
        QCOMPARE(fileBytes(path), first);
        // The same path comes back: a second save does not add a number to the name.
        QCOMPARE(savePdfBytes(folder.path(), QStringLiteral("Sample"), second), path);
        QCOMPARE(fileBytes(path), second);

        // Not a PDF: nothing is written, the earlier file stays.
        QVERIFY_THROWS_EXCEPTION(AppException, savePdfBytes(folder.path(), QStringLiteral("Sample"), "<html>busy"));
        QCOMPARE(fileBytes(path), second);
        // The refused save must not leave a second file beside the good one either.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"Sample.pdf"});
    }

    void aFailedWriteLeavesNoPartialFile()
    {
        QTemporaryDir folder;
        // A folder where the file should be: the rename at the end fails.
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Sample.pdf")));
        QVERIFY_THROWS_EXCEPTION(AppException, savePdfBytes(folder.path(), QStringLiteral("Sample"), testPdf(1)));
        // Hidden files are listed too, so a temporary file with a leading dot would be noticed.
        // The folder named Sample.pdf does not appear, since only files are asked for.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

        // A file where the folder should be.
        const QString notAFolder = folder.filePath(QStringLiteral("Downloads"));
        writeFile(notAFolder, "x");
        // Caught by hand because the message is checked as well as the type. QFAIL is reached only
        // if nothing was thrown.
        try {
            savePdfBytes(notAFolder, QStringLiteral("Sample"), testPdf(1));
            QFAIL("saved into a file");
        } catch (const AppException &error) {
            QVERIFY(error.message().startsWith(QLatin1String("Could not open the folder")));
        }
    }

    void theDialogFollowsTheProgress_data()
    {
        QTest::addColumn<qint64>("received");
        QTest::addColumn<qint64>("total"); // below 1: unknown
        QTest::addColumn<bool>("done");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("status");
        // 5000 bytes have come, but without a total there is no share to show, so the text stays
        // at the start message.
        QTest::newRow("no length") << qint64(5000) << qint64(-1) << false << ""
                                   << "Downloading PDF"
                                   << "Starting download…";
        QTest::newRow("42%") << qint64(42) << qint64(100) << false << ""
                             << "Downloading PDF"
                             << "42%";
        // 150 of 100 bytes would be 150%; the share is held at 100.
        QTest::newRow("more than the total") << qint64(150) << qint64(100) << false << ""
                                             << "Downloading PDF"
                                             << "100%";
        QTest::newRow("complete") << qint64(100) << qint64(100) << true << ""
                                  << "Download complete"
                                  << "Saved to your device.";
        // done only says that the download has ended; the error text decides between the two end
        // headings.
        QTest::newRow("failed") << qint64(10) << qint64(100) << true << "You do not have access to this PDF"
                                << "Download failed"
                                << "You do not have access to this PDF";
    }

    void theDialogFollowsTheProgress()
    {
        QFETCH(qint64, received);
        QFETCH(qint64, total);
        QFETCH(bool, done);
        QFETCH(QString, error);
        QFETCH(QString, heading);
        QFETCH(QString, status);
        // Declared before the dialog so that it is destroyed after it, as the dialog is given a
        // pointer to this window.
        QWidget window;
        window.resize(800, 600);
        PdfDownloadDialog dialog(&window, QStringLiteral("Sample"));
        PdfDownloadProgress progress;
        progress.received = received;
        // An unknown total is left unset instead of being passed on as -1.
        if (total >= 1)
            progress.total = total;
        progress.done = done;
        if (!error.isEmpty())
            progress.error = error;
        dialog.setProgress(progress);
        QCOMPARE(dialog.heading(), heading);
        QCOMPARE(dialog.statusText(), status);
        // The dialog is not on screen yet, so isVisible would be false for all its children.
        // isVisibleTo asks whether they would show along with the dialog.
        QCOMPARE(dialog.closeButton()->isVisibleTo(&dialog), done);
        QCOMPARE(dialog.cancelButton()->isVisibleTo(&dialog), !done);
        QCOMPARE(dialog.bar()->isVisibleTo(&dialog), !done);
        // A QProgressBar with a maximum of 0 runs without showing a share, which suits a download
        // of unknown length.
        if (!done)
            QCOMPARE(dialog.bar()->maximum() == 0, total < 1);
        // Esc closes a finished download and cancels a running one.
        QSignalSpy cancelled(&dialog, &PdfDownloadDialog::cancelRequested);
        dialog.show();
        // QDialog calls reject when Esc is pressed, so calling it here takes the same path.
        dialog.reject();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(cancelled.size(), done ? 0 : 1);
    }

    void theDownloadAddressSavesOpensAndGoesBack()
    {
        const QByteArray pdf = testPdf(3);
        PdfDownloadFixture app(HttpReply::text(pdf, 200, "application/pdf"));
        // The download address is pushed on top of this page, which gives the close button
        // something to go back to.
        app.open<QWidget>("/digitals");
        app.router().push("/pdfs/1/read?download=1&title=Sample");
        PdfDownloadDialog *dialog = app.waitForEnd();
        QCOMPARE(dialog->heading(), QStringLiteral("Download complete"));
        QCOMPARE(dialog->statusText(), QStringLiteral("Saved to your device."));
        saveSnapshot(dialog, QStringLiteral("pdf_download_complete"));
        const QString path = QDir(app.folders->downloadsPath).filePath(QStringLiteral("Sample.pdf"));
        QCOMPARE(fileBytes(path), pdf);
        QCOMPARE(app.container->launcher->openedFiles, QStringList{path});
        // The saved file is opened as a local file; no web address may be handed to the launcher.
        QCOMPARE(app.container->launcher->opened, QList<QUrl>());
        // The flag travels on to the service with the request for the bytes.
        QCOMPARE(app.service.last(kPdfBytes).queryValue("download"), QStringLiteral("1"));

        dialog->closeButton()->click();
        QTRY_VERIFY(app.page<PdfReaderPage>() == nullptr);
        QCOMPARE(app.router().location(), QStringLiteral("/digitals"));
    }

    void aStoppedDownloadEndsAtOnceAndLeavesNoFile_data()
    {
        QTest::addColumn<bool>("byEsc");
        QTest::newRow("Cancel") << false;
        QTest::newRow("Esc") << true;
    }
    void aStoppedDownloadEndsAtOnceAndLeavesNoFile()
    {
        QFETCH(bool, byEsc);
        // The server stalls for a minute: only a stopped request lets the
        // page go back before then.
        HttpReply stalled = HttpReply::text(testPdf(2), 200, "application/pdf");
        // One minute is far longer than the waits below, so a dialog that closed only once the
        // reply arrived would fail the test.
        stalled.delayMs = 60'000;
        PdfDownloadFixture app(stalled);
        app.open<QWidget>("/digitals");
        app.router().push("/pdfs/1/read?download=1&title=Sample");
        PdfDownloadDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = app.app->findChild<PdfDownloadDialog *>()) != nullptr && dialog->isVisible());
        // Waits until the request has reached the service, so that a running transfer is stopped
        // and not one still to be sent.
        QVERIFY(app.service.waitForRequests(kPdfBytes));
        QCOMPARE(dialog->heading(), QStringLiteral("Downloading PDF"));
        QVERIFY(dialog->cancelButton()->isVisible());
        if (byEsc)
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(app.app->findChild<PdfDownloadDialog *>() == nullptr);
        QTRY_VERIFY(app.page<PdfReaderPage>() == nullptr);
        QCOMPARE(app.router().location(), QStringLiteral("/digitals"));
        QCOMPARE(QDir(app.folders->downloadsPath).entryList(QDir::Files | QDir::Hidden), QStringList());
        QVERIFY(app.container->launcher->openedFiles.isEmpty());
    }

    void withoutDownloadsTheFileGoesToDocuments()
    {
        PdfDownloadFixture app(HttpReply::text(testPdf(1), 200, "application/pdf"));
        // Set after the app has started but before the address is opened, so the save already
        // finds Downloads missing.
        app.folders->downloadsMissing = true;
        app.open<PdfReaderPage>("/pdfs/2/read?download=1");
        PdfDownloadDialog *dialog = app.waitForEnd();
        QCOMPARE(dialog->heading(), QStringLiteral("Download complete"));
        // The address carries no title, so the file gets the default one, "PDF".
        QVERIFY(QFile::exists(QDir(app.folders->documentsPath).filePath(QStringLiteral("PDF.pdf"))));
        // The missing folder must not be created along the way.
        QVERIFY(!QFile::exists(app.folders->downloadsPath));
    }

    void failuresEndInTheDialogAndSaveNothing_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a refusal with its text")
            << 403 << QStringLiteral("ይህ መጽሐፍ ለገዢዎች ብቻ ነው").toUtf8() << QStringLiteral("ይህ መጽሐፍ ለገዢዎች ብቻ ነው");
        // The fixture labels this body application/pdf with status 200, so only a look at the
        // bytes can tell that it is no PDF.
        QTest::newRow("not a PDF") << 200 << QByteArray("<html>maintenance</html>")
                                   << QStringLiteral("The file the server sent is not a PDF.");
        // With no text from the service, the message is the app's own and names the status.
        QTest::newRow("not found") << 404 << QByteArray() << QStringLiteral("Could not open this PDF (404)");
        QTest::newRow("empty") << 200 << QByteArray() << QStringLiteral("This PDF is empty");
        // Status 0: the body is the whole answer, sent as it stands. The
        // service announces more than it sends, then closes.
        QTest::newRow("cut off by the service")
            << 0
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Type: application/pdf\r\nContent-Length: 500000\r\n\r\n"
                          "%PDF-1.4 the first part")
            << QStringLiteral("Download interrupted");
    }

    void failuresEndInTheDialogAndSaveNothing()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, reason);
        // The raw form is needed for the cut-off row, whose announced length of 500000 does not
        // match the few bytes that follow.
        PdfDownloadFixture app(status == 0 ? HttpReply::rawBytes(body)
                                           : HttpReply::text(body, status, "application/pdf"));
        app.open<PdfReaderPage>("/pdfs/4/read?download=1&title=Sample");
        PdfDownloadDialog *dialog = app.waitForEnd();
        QCOMPARE(dialog->heading(), QStringLiteral("Download failed"));
        QCOMPARE(dialog->statusText(), reason);
        // The snapshot has a single name, so just one row takes it.
        if (status == 403)
            saveSnapshot(dialog, QStringLiteral("pdf_download_failed"));
        QVERIFY(!QFile::exists(QDir(app.folders->downloadsPath).filePath(QStringLiteral("Sample.pdf"))));
        QVERIFY(app.container->launcher->openedFiles.isEmpty());
        dialog->closeButton()->click();
        QTRY_VERIFY(app.app->findChild<PdfDownloadDialog *>() == nullptr);
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included below, after the class.
KIRU_TEST_MAIN(TestPdfDownload)
#include "tst_pdf_download.moc"
