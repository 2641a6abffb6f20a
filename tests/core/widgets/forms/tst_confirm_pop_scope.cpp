/*
 * Tests the guard that asks before a form page is left, first alone and then inside the page frame
 * that feeds it. Asking canLeave() starts a task that may open a dialog, so a test first sets a
 * timer that answers the dialog and then runs the task, during which the timer fires. The frame
 * tests use a small note page whose field supplies the dirty state and whose state holder supplies
 * the sending state. They check that guard and submit bar follow both.
 */
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QtTest>

#include "core/state/state_holder.h"
#include "core/theme/app_theme.h"
#include "core/theme/icon_glyphs.h"
#include "core/widgets/forms/confirm_pop_scope.h"
#include "core/widgets/forms/form_dirty_tracker.h"
#include "core/widgets/forms/form_page_frame.h"
#include "core/widgets/forms/form_submit_bar.h"
#include "core/widgets/forms/form_test_window.h"
#include "core/widgets/forms/leave_page_dialog.h"
#include "support/snapshot.h"
#include "support/task_runner.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// The four ways to answer the question. The data rows expect only Confirm to leave; the other
// three keep the page.
enum class Answer { Stay, Confirm, OutsideTap, Escape };

// Answers the leave dialog once it is open, after checking its texts.
void answerLeaveDialog(Answer answer, QString expectedMessage, QString expectedConfirm, bool *checked)
{
    // The timer is set before canLeave() runs and fires while the caller waits for it. The lambda
    // copies its arguments, but checked points into the caller, which must still be waiting then.
    QTimer::singleShot(50, [=] {
        QDialog *dialog = openDialog("leavePageDialog");
        // A failed check returns from this lambda only. The dialog then stays unanswered and
        // checked stays false, which the caller notices.
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QLabel *>("dialogTitle")->text(), QStringLiteral("Leave page?"));
        QCOMPARE(dialog->findChild<QLabel *>("dialogMessage")->text(), expectedMessage);
        auto *stay = dialog->findChild<QPushButton *>("stayButton");
        auto *confirm = dialog->findChild<QPushButton *>("confirmButton");
        QCOMPARE(stay->text(), QStringLiteral("Stay"));
        QCOMPARE(confirm->text(), expectedConfirm);
        // Taken before the answer, since the answer closes the dialog.
        saveSnapshot(dialog, "leave_page_dialog");
        *checked = true;
        switch (answer) {
        case Answer::Stay:
            QTest::mouseClick(stay, Qt::LeftButton);
            break;
        case Answer::Confirm:
            QTest::mouseClick(confirm, Qt::LeftButton);
            break;
        case Answer::OutsideTap:
            // The click goes to the dialog itself, four pixels in from its corner and clear of
            // both buttons.
            QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(4, 4));
            break;
        case Answer::Escape:
            QTest::keyClick(dialog, Qt::Key_Escape);
            break;
        }
    });
}

// A form page in miniature on the frame: one field, and a holder whose
// state says whether the note is on its way.
struct NoteSendState {
    bool sending = false;
    bool operator==(const NoteSendState &) const = default;
};

// Stands in for the holder that a real form sends through. The page's submit action sets the flag,
// and the test clears it to end the send.
class NoteSender : public Cubit<NoteSendState> {
public:
    void setSending(bool sending) { emit({sending}); }
};

class NoteFormPage : public FormPageFrame {
public:
    explicit NoteFormPage(std::shared_ptr<NoteSender> sender)
        : FormPageFrame(QStringLiteral("New note"),
                        {QStringLiteral("notePage"), QStringLiteral("noteGuard"), QStringLiteral("noteSubmit")},
                        {QStringLiteral("Publish note"), Glyph::kUpload, QStringLiteral("Publishing\u2026")},
                        [this] {
                            // The base class receives this lambda before m_sender is constructed.
                            // The member is read only when the button is pressed, by which time
                            // the page is complete.
                            ++submits;
                            m_sender->setSending(true);
                        }),
          m_sender(std::move(sender))
    {
        const Sections form = sectionsForm(QStringLiteral("noteForm"));
        field = new QLineEdit;
        form.column->addWidget(field);
        setContent(scrollingForm(form.form, QStringLiteral("noteScroll")));
        // The tracker needs the field before the first refreshGuard() below, because that call
        // reads isDirty(). Later calls come from the field's text changes.
        m_dirty = FormDirtyTracker({field});
        connect(field, &QLineEdit::textChanged, this, &NoteFormPage::refreshGuard);
        // From here a state change of the holder reaches follow(), which brings guard and bar up
        // to date. The holder is also closed when the page goes, as the last check of the frame
        // test shows.
        followHolder(m_sender);
        refreshGuard();
    }

    // These two overrides are all that the frame learns about the form: unsaved text from the
    // tracker, a running send from the holder.
    bool isDirty() const override { return m_dirty.isDirty(); }
    bool isSending() const override { return m_sender->state().sending; }

    QLineEdit *field = nullptr;
    int submits = 0;

protected:
    void follow() override { followSubmit(); }

private:
    std::shared_ptr<NoteSender> m_sender;
    FormDirtyTracker m_dirty;
};

} // namespace

// The data table stores the enum as a meta type for addColumn and QFETCH. The macro has to stand
// at global scope, hence outside the unnamed namespace.
Q_DECLARE_METATYPE(Answer)

class TestConfirmPopScope : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QWidget> m_window;

private Q_SLOTS:
    void initTestCase() { AppTheme::install(*qApp); }
    // Runs after each test and each data row, so no window or open dialog carries over into the
    // next one.
    void cleanup() { m_window.reset(); }

    void cleanFormLeavesWithoutAsking()
    {
        auto *field = new QLineEdit;
        auto *scope = showInWindow(m_window, new ConfirmPopScope(field));
        FormDirtyTracker tracker({field});
        field->setText("   ");
        scope->setDirty(tracker.isDirty());
        // A clean guard answers true without a dialog. Nothing is set up to answer one here, so a
        // question would run into the two-second limit and fail the finished check.
        const auto outcome = runTask(scope->canLeave(), 2000);
        QVERIFY(outcome.finished);
        QCOMPARE(*outcome.value, true);
        QVERIFY(!openDialog("leavePageDialog"));
    }

    void dialogTextsAndAnswers_data()
    {
        QTest::addColumn<bool>("dirty");
        QTest::addColumn<bool>("saving");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<bool>("leaves");
        const QString unsaved = ConfirmPopScope::kUnsavedMessage;
        const QString saving = ConfirmPopScope::kSavingMessage;
        // The wording depends on dirty first: unsaved input gives the unsaved message with
        // "Discard", even during a save. The saving message with "Leave" appears only when the
        // form is clean.
        QTest::newRow("saving while clean, leave") << false << true << Answer::Confirm << saving << "Leave" << true;
        QTest::newRow("saving while dirty, discard") << true << true << Answer::Confirm << unsaved << "Discard" << true;
        QTest::newRow("dirty, stay") << true << false << Answer::Stay << unsaved << "Discard" << false;
        QTest::newRow("dirty, outside tap") << true << false << Answer::OutsideTap << unsaved << "Discard" << false;
        QTest::newRow("dirty, escape") << true << false << Answer::Escape << unsaved << "Discard" << false;
    }

    void dialogTextsAndAnswers()
    {
        QFETCH(bool, dirty);
        QFETCH(bool, saving);
        QFETCH(Answer, answer);
        QFETCH(QString, message);
        QFETCH(QString, confirm);
        QFETCH(bool, leaves);

        auto *scope = showInWindow(m_window, new ConfirmPopScope(new QLabel("form")), {480, 360});
        scope->setDirty(dirty);
        scope->setSaving(saving);
        bool checked = false;
        answerLeaveDialog(answer, message, confirm, &checked);
        const auto outcome = runTask(scope->canLeave(), 5000);
        QVERIFY(outcome.finished);
        // Proves that the question was really shown. In the rows that leave, a guard that simply
        // answered true would otherwise pass.
        QVERIFY(checked);
        QCOMPARE(*outcome.value, leaves);
    }

    void secondAskWhileTheQuestionIsOpenIsRefused()
    {
        auto *scope = showInWindow(m_window, new ConfirmPopScope(new QLabel("form")), {480, 360});
        scope->setDirty(true);
        bool checked = false;
        // Order in time: the outer canLeave() opens the question, this second ask comes at 10 ms,
        // and the "Stay" answer comes at 50 ms. The second ask has to end with false while the
        // first is still open, without a dialog of its own.
        QTimer::singleShot(10, [scope] {
            const auto again = runTask(scope->canLeave(), 1000);
            QVERIFY(again.finished);
            QCOMPARE(*again.value, false);
        });
        answerLeaveDialog(Answer::Stay, ConfirmPopScope::kUnsavedMessage, "Discard", &checked);
        QCOMPARE(*runTask(scope->canLeave(), 5000).value, false);
        QVERIFY(checked);
    }

    void closingTheWindowAnswersTheQuestion()
    {
        auto *scope = showInWindow(m_window, new ConfirmPopScope(new QLabel("form")), {480, 360});
        scope->setDirty(true);
        // Destroys the window, and the guard with it, while the question is pending. The waiting
        // task must still finish, and with false, instead of hanging until the limit.
        QTimer::singleShot(50, [this] { m_window.reset(); });
        const auto outcome = runTask(scope->canLeave(), 3000);
        QVERIFY(outcome.finished);
        QCOMPARE(*outcome.value, false);
    }

    void guardIsFoundInsideItsPage()
    {
        QWidget page;
        auto *layout = new QVBoxLayout(&page);
        auto *scope = new ConfirmPopScope(new QLabel("form"));
        layout->addWidget(scope);
        // The lookup accepts the page around a guard as well as the guard itself, and gives null
        // for a widget without one.
        QCOMPARE(ConfirmPopScope::of(&page), scope);
        QCOMPARE(ConfirmPopScope::of(scope), scope);
        QLabel plain;
        QCOMPARE(ConfirmPopScope::of(&plain), nullptr);
    }

    // The frame keeps the guard and the bar in step with the form: typed
    // text makes it dirty, a send makes the bar busy and the guard count a
    // save; either keeps the page from being left without a question.
    void aFormPageFrameKeepsGuardAndBarInStep_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("press");
        QTest::addColumn<bool>("dirty");
        QTest::addColumn<bool>("saving");
        QTest::addColumn<QString>("barText");
        QTest::newRow("clean and idle") << "" << false << false << false << "Publish note";
        QTest::newRow("blank text is clean") << "   " << false << false << false << "Publish note";
        QTest::newRow("typed") << "Oromay" << false << true << false << "Publish note";
        // Pressing submit on an empty form is allowed here, so saving can be true while dirty is
        // false. The two flags are independent.
        QTest::newRow("sending") << "" << true << false << true << "Publishing\u2026";
        QTest::newRow("typed and sending") << "Oromay" << true << true << true << "Publishing\u2026";
    }
    void aFormPageFrameKeepsGuardAndBarInStep()
    {
        QFETCH(QString, typed);
        QFETCH(bool, press);
        QFETCH(bool, dirty);
        QFETCH(bool, saving);
        QFETCH(QString, barText);
        auto sender = std::make_shared<NoteSender>();
        auto *page = showInWindow(m_window, new NoteFormPage(sender), {480, 360});
        QCOMPARE(page->objectName(), QStringLiteral("notePage"));
        // The guard is the body of the frame, and both the scrolling form and the bar lie inside
        // it, as the ancestor checks below confirm.
        QCOMPARE(page->body(), static_cast<QWidget *>(page->guard()));
        QCOMPARE(page->guard()->objectName(), QStringLiteral("noteGuard"));
        auto *scroll = page->findChild<QScrollArea *>(QStringLiteral("noteScroll"));
        QVERIFY(scroll && scroll->isAncestorOf(page->field));
        QVERIFY(page->guard()->isAncestorOf(scroll) && page->guard()->isAncestorOf(page->submitBar()));
        // The bar sits under the scrolling form.
        QVERIFY(page->submitBar()->mapTo(page, QPoint()).y() >= scroll->mapTo(page, QPoint(0, scroll->height())).y());

        QTest::keyClicks(page->field, typed);
        if (press)
            QTest::mouseClick(page->submitBar()->button(), Qt::LeftButton);
        QCOMPARE(page->submits, press ? 1 : 0);
        QCOMPARE(page->guard()->isDirty(), dirty);
        QCOMPARE(page->guard()->isSaving(), saving);
        // Either flag alone is enough: sending an untouched form counts as unsaved input too.
        QCOMPARE(page->guard()->holdsUnsavedInput(), dirty || saving);
        QCOMPARE(page->submitBar()->isBusy(), saving);
        QCOMPARE(page->submitBar()->buttonText(), barText);
        // A press while the note is on its way sends nothing more.
        QTest::mouseClick(page->submitBar()->button(), Qt::LeftButton);
        // One in every row. Where press was true, the first click counted and the second met a
        // busy bar. Where it was false, this click is the first, and it starts the send that is
        // ended below.
        QCOMPARE(page->submits, 1);

        // Nothing waits between this call and the checks, so the holder's change has to reach bar
        // and guard within the call.
        sender->setSending(false);
        QVERIFY(!page->submitBar()->isBusy());
        QVERIFY(!page->guard()->isSaving());
        m_window.reset();
        // The test still holds a reference to the sender, so the holder was closed by the page
        // going away and not by its last owner letting go.
        QVERIFY(sender->isClosed());
    }
};

KIRU_TEST_MAIN(TestConfirmPopScope)
#include "tst_confirm_pop_scope.moc"
