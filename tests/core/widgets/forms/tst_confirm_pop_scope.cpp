#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "core/theme/app_theme.h"
#include "core/widgets/forms/confirm_pop_scope.h"
#include "core/widgets/forms/form_dirty_tracker.h"
#include "core/widgets/forms/form_test_window.h"
#include "core/widgets/forms/leave_page_dialog.h"
#include "support/snapshot.h"
#include "support/task_runner.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

enum class Answer { Stay, Confirm, OutsideTap, Escape };

// Answers the leave dialog once it is open, after checking its texts.
void answerLeaveDialog(Answer answer, QString expectedMessage, QString expectedConfirm, bool *checked)
{
    QTimer::singleShot(50, [=] {
        QDialog *dialog = openDialog("leavePageDialog");
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QLabel *>("dialogTitle")->text(), QStringLiteral("Leave page?"));
        QCOMPARE(dialog->findChild<QLabel *>("dialogMessage")->text(), expectedMessage);
        auto *stay = dialog->findChild<QPushButton *>("stayButton");
        auto *confirm = dialog->findChild<QPushButton *>("confirmButton");
        QCOMPARE(stay->text(), QStringLiteral("Stay"));
        QCOMPARE(confirm->text(), expectedConfirm);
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
            QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(4, 4));
            break;
        case Answer::Escape:
            QTest::keyClick(dialog, Qt::Key_Escape);
            break;
        }
    });
}

} // namespace

Q_DECLARE_METATYPE(Answer)

class TestConfirmPopScope : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QWidget> m_window;

private Q_SLOTS:
    void initTestCase() { AppTheme::install(*qApp); }
    void cleanup() { m_window.reset(); }

    void cleanFormLeavesWithoutAsking()
    {
        auto *field = new QLineEdit;
        auto *scope = showInWindow(m_window, new ConfirmPopScope(field));
        FormDirtyTracker tracker({field});
        field->setText("   ");
        scope->setDirty(tracker.isDirty());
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
        QVERIFY(checked);
        QCOMPARE(*outcome.value, leaves);
    }

    void secondAskWhileTheQuestionIsOpenIsRefused()
    {
        auto *scope = showInWindow(m_window, new ConfirmPopScope(new QLabel("form")), {480, 360});
        scope->setDirty(true);
        bool checked = false;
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
        QCOMPARE(ConfirmPopScope::of(&page), scope);
        QCOMPARE(ConfirmPopScope::of(scope), scope);
        QLabel plain;
        QCOMPARE(ConfirmPopScope::of(&plain), nullptr);
    }
};

KIRU_TEST_MAIN(TestConfirmPopScope)
#include "tst_confirm_pop_scope.moc"
