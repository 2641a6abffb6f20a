/*
 * Runs the desktop image and file pickers against real QFileDialog windows, and checks how chosen
 * pictures become JPEG copies and how those copies are removed again. A test that needs a dialog
 * first calls answerNextDialog(), which only arms a timer, and then runs the pick through
 * runTask(); the timer finds the open dialog and fills it in while the pick is waiting. Reversing
 * that order would leave the dialog with nobody to answer it. The copy and removal rules are also
 * checked directly through static functions, without a dialog, and the last test covers the fake
 * picker.
 */
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QImageReader>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include "core/platform/file_picker.h"
#include "core/platform/image_picker.h"
#include "support/fake_pickers.h"
#include "support/task_runner.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// Answers the next file dialog that opens with the given files (or cancels it
// when there are none). It looks every 20 ms until the deadline: a loaded
// machine shows the dialog late.
void answerNextDialog(QStringList files, QDeadlineTimer deadline = QDeadlineTimer(30000))
{
    // The lambda runs after this function has returned, so it holds its own copies of the files
    // and the deadline.
    QTimer::singleShot(20, [files, deadline] {
        QFileDialog *dialog = nullptr;
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget *window : windows) {
            if (auto *candidate = qobject_cast<QFileDialog *>(window); candidate && candidate->isVisible())
                dialog = candidate;
        }
        // The same deadline is passed on with each retry, so the 30 seconds count from the first
        // call and not from the latest look.
        if (!dialog) {
            if (deadline.hasExpired())
                QFAIL("no file dialog opened");
            else
                answerNextDialog(files, deadline);
            return;
        }
        // An empty list stands for the user pressing Cancel.
        if (files.isEmpty()) {
            dialog->reject();
            return;
        }
        // Qt's dialog reads several names from one field when each is in quotes, as in "one.png"
        // "two.png". Only bare names go in, and the folder is taken from the first file, so all
        // the files must lie in the same folder.
        QStringList quoted;
        for (const QString &file : files)
            quoted.append(QLatin1Char('"') + QFileInfo(file).fileName() + QLatin1Char('"'));
        const QString names = quoted.join(QLatin1Char(' '));
        dialog->setDirectory(QFileInfo(files.first()).absolutePath());
        dialog->selectFile(names);
        // selectFile() leaves the name field alone while it has the focus:
        // the names are typed there, as a user would.
        if (auto *nameField = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            nameField->setText(names);
        // accept() is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

} // namespace

class TestCorePickers : public QObject {
    Q_OBJECT

private:
    // Shared by all the tests of this object; each test uses file names of its own, so none
    // overwrites another's input.
    Fixtures m_fixtures;

private Q_SLOTS:
    // answerNextDialog() needs Qt's own dialog: a native one has no name field among its child
    // widgets to type into.
    void initTestCase() { QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }

    void preparedCopiesAreJpegAtTheAskedQuality()
    {
        QTemporaryDir out;
        QImage noisy(400, 300, QImage::Format_ARGB32);
        for (int y = 0; y < noisy.height(); ++y) {
            // The busy pattern gives JPEG quality something to act on. The leftmost 20 columns are
            // fully transparent but keep dark colours: pixel (5, 5) is 35, 65, 25, a gray of about
            // 48, so merely dropping the alpha would fail the check for more than 240 below.
            for (int x = 0; x < noisy.width(); ++x)
                noisy.setPixel(x, y, qRgba((x * 7) % 256, (y * 13) % 256, (x * y) % 256, x < 20 ? 0 : 255));
        }
        const QString source = m_fixtures.path("receipt.png");
        QVERIFY(noisy.save(source));

        // Both copies come from one source and go to one folder, yet the second must not replace
        // the first, or the sizes could not be compared.
        const QString fine = DesktopImagePicker::prepareImage(source, {95, std::nullopt}, out.path());
        const QString coarse = DesktopImagePicker::prepareImage(source, {85, std::nullopt}, out.path());
        QVERIFY(fine != coarse);
        QCOMPARE(QFileInfo(coarse).fileName(), QStringLiteral("receipt.jpg"));
        QVERIFY(coarse.startsWith(out.path()));
        QCOMPARE(QImageReader(coarse).format(), QByteArray("jpeg"));
        QVERIFY(QFileInfo(coarse).size() < QFileInfo(fine).size());
        // Transparent pixels are laid on white.
        QVERIFY(qGray(QImage(coarse).pixel(5, 5)) > 240);
        QVERIFY(QFile::exists(source));
    }

    void preparedCopiesShrinkToTheWidthLimit()
    {
        QTemporaryDir out;
        // The limit halves the width from 3200 to 1600, and the height follows from 1600 to 800.
        const QString wide = m_fixtures.image("wide.png", 3200, 1600);
        const QString copy = DesktopImagePicker::prepareImage(wide, {85, 1600}, out.path());
        QCOMPARE(QImageReader(copy).size(), QSize(1600, 800));
        // A picture already under the limit keeps its 40 by 56 size; it is not enlarged.
        const QString narrow = DesktopImagePicker::prepareImage(m_fixtures.image("narrow.png"), {85, 1600}, out.path());
        QCOMPARE(QImageReader(narrow).size(), QSize(40, 56));
    }

    void unreadablePicturesAreHandedBackAsTheyAre()
    {
        QTemporaryDir out;
        const QString broken = m_fixtures.file("broken.jpg", "not a picture");
        // The result is the source path itself, so a caller can't assume that what it gets back is
        // a copy it may delete.
        QCOMPARE(DesktopImagePicker::prepareImage(broken, {}, out.path()), broken);
    }

    void desktopImagePickerPreparesWhatTheDialogChose()
    {
        DesktopImagePicker picker;
        const QString first = m_fixtures.image("one.png");
        const QString second = m_fixtures.image("two.png");

        answerNextDialog({first, second});
        const auto several = runTask(picker.pickMultiImage());
        QVERIFY(!several.failed());
        QCOMPARE(several.value->size(), 2);
        QCOMPARE(QFileInfo(several.value->at(0)).fileName(), QStringLiteral("one.jpg"));
        QCOMPARE(QFileInfo(several.value->at(1)).fileName(), QStringLiteral("two.jpg"));

        answerNextDialog({});
        const auto cancelled = runTask(picker.pickImage());
        // Cancelling is a success with an empty optional, not a failed task.
        QVERIFY(!cancelled.failed());
        QCOMPARE(*cancelled.value, std::nullopt);
    }

    void onlyAPreparedCopyIsDiscarded()
    {
        DesktopImagePicker picker;
        const QString source = m_fixtures.image("passport.png");
        const QString broken = m_fixtures.file("torn.jpg", "not a picture");
        answerNextDialog({source});
        const auto picked = runTask(picker.pickImage());
        QVERIFY(!picked.failed() && picked.value->has_value());
        // The first star opens the task's value, the second the optional path inside it.
        const QString copy = **picked.value;
        QVERIFY(copy != source && QFile::exists(copy));
        // The user's own files, including one handed back unprepared, stay.
        picker.discardCopy(source);
        answerNextDialog({broken});
        QCOMPARE(*runTask(picker.pickImage()).value, std::optional<QString>(broken));
        picker.discardCopy(broken);
        QVERIFY(QFile::exists(source));
        QVERIFY(QFile::exists(broken));
        picker.discardCopy(copy);
        QVERIFY(!QFile::exists(copy));
        // The folder that held the copy goes along with it.
        QVERIFY(!QFileInfo::exists(QFileInfo(copy).absolutePath()));

        // Outside the folder, or through "..", nothing goes.
        QTemporaryDir folder;
        QTemporaryDir elsewhere;
        const QString prepared = DesktopImagePicker::prepareImage(source, {}, folder.path());
        QVERIFY(QDir().mkpath(elsewhere.filePath("x")));
        QFile other(elsewhere.filePath("x/a.jpg"));
        QVERIFY(other.open(QIODevice::WriteOnly) && other.write("x") == 1);
        other.close();
        const QString outside = m_fixtures.file("outside.jpg", "x");
        QVERIFY(!DesktopImagePicker::removePreparedCopy(outside, folder.path()));
        // This path begins with the folder's own path as text but leads to the sibling temporary
        // folder, so comparing prefixes alone would let it through.
        QVERIFY(!DesktopImagePicker::removePreparedCopy(folder.path() + QStringLiteral("/../") +
                                                            QFileInfo(elsewhere.path()).fileName() +
                                                            QStringLiteral("/x/a.jpg"),
                                                        folder.path()));
        // A genuine prepared copy is still refused when a different folder is named.
        QVERIFY(!DesktopImagePicker::removePreparedCopy(prepared, elsewhere.path()));
        // A false result is not enough: the files must also still be there.
        QVERIFY(QFile::exists(outside) && QFile::exists(prepared) && other.exists());
        QVERIFY(DesktopImagePicker::removePreparedCopy(prepared, folder.path()));
        QVERIFY(!QFile::exists(prepared));
        QVERIFY(QFileInfo::exists(folder.path()));
    }

    void desktopFilePickerReportsTheChosenFile()
    {
        DesktopFilePicker picker;
        const QString pdf = m_fixtures.file("book.pdf", "%PDF-1.4 sample");
        answerNextDialog({pdf});
        const auto picked = runTask(picker.pickFile({"pdf"}));
        QVERIFY(!picked.failed());
        QVERIFY(picked.value->has_value());
        QCOMPARE((*picked.value)->name, QStringLiteral("book.pdf"));
        // The sample text is 15 bytes long: 8 for "%PDF-1.4", a space and 6 for "sample".
        QCOMPARE((*picked.value)->size, qint64(15));
        // The leading dot is dropped, and case is evened out: capitals in the label, small letters
        // in the patterns.
        QCOMPARE(DesktopFilePicker::nameFilterFor({".PDF", "epub"}), QStringLiteral("PDF/EPUB files (*.pdf *.epub)"));
    }

    // Right after a window closes, until the window system's word of it has
    // been handled, Qt still calls it the active window (a picker answered
    // and hidden, its deletion pending, is one). A picker opened then must not
    // become its child: the closed window's deletion took the new picker with
    // it, and the pick came back empty.
    void aPickerOutlivesTheWindowThatJustClosed()
    {
        auto *closing = new QDialog;
        closing->show();
        closing->hide();
        QApplication::setActiveWindow(closing);
        QCOMPARE(QApplication::activeWindow(), closing);
        // The deletion waits for the event loop, so it happens during the pick and not before the
        // picker exists.
        QTimer::singleShot(0, closing, &QObject::deleteLater);
        const QPointer<QDialog> gone = closing;

        DesktopFilePicker picker;
        const QString pdf = m_fixtures.file("notes.pdf", "%PDF-1.4 notes");
        answerNextDialog({pdf});
        const auto picked = runTask(picker.pickFile({"pdf"}));
        // Shows that the window really was deleted by the time the pick ended; otherwise the test
        // would prove nothing.
        QVERIFY(!gone);
        QVERIFY(!picked.failed());
        QVERIFY(picked.value->has_value());
        QCOMPARE((*picked.value)->name, QStringLiteral("notes.pdf"));
    }

    void fakeImagePickerRecordsAndAnswersInOrder()
    {
        // Answers are queued ahead and used up in order; the empty one reaches pickMultiImage() as
        // an empty list.
        FakeImagePicker picker;
        picker.answer({m_fixtures.image("a.png")});
        picker.answer({});
        QCOMPARE(*runTask(picker.pickImage()).value, std::optional<QString>(m_fixtures.path("a.png")));
        QVERIFY(runTask(picker.pickMultiImage({70, 800})).value->isEmpty());
        QCOMPARE(picker.requests.size(), 2);
        // The first pick passed no options, so 85 is the default quality.
        QCOMPARE(picker.requests[0].options.quality, 85);
        QVERIFY(picker.requests[1].multiple);
        QCOMPARE(picker.requests[1].options.maxWidth, std::optional<int>(800));
    }
};

KIRU_TEST_MAIN(TestCorePickers)
#include "tst_core_pickers.moc"
