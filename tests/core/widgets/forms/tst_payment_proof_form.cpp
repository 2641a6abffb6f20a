/*
 * Tests the payment proof form from input to result: its checks, the submission it hands to the
 * caller, and what it does when that proof is accepted, refused or fails with an exception. The
 * form gets its image picker and upload through its options and reaches navigation through the
 * app-wide navigator, so a test replaces these with fakes, drives the form, and then reads the
 * snack, the fakes' records and the form's state. The fakes are shared with the form, so a test
 * may change their answers after the form was built, as long as it does so before the step that
 * uses them. One test swaps the recording navigator for a real router to follow the result back to
 * the opener.
 */
#include <QClipboard>
#include <QComboBox>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>
#include <qcoro/qcorotimer.h>
#include <stdexcept>

#include "core/navigation/app_router.h"
#include "core/theme/app_theme.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/forms/field_refusal.h"
#include "core/widgets/forms/file_pick_tile.h"
#include "core/widgets/forms/form_submit_bar.h"
#include "core/widgets/forms/form_test_window.h"
#include "core/widgets/forms/kiru_dropdown.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/forms/pay_to_card.h"
#include "core/widgets/forms/payment_proof_form.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/routing/router_navigator.h"
#include "core/widgets/snack_bar.h"
#include "support/fake_pickers.h"
#include "support/snapshot.h"
#include "support/task_runner.h"
#include "support/test_main.h"
#include "support/test_pages.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// Stands in for the caller's upload: answers what the test says, after a
// delay, and records what it received.
struct FakeUpload {
    // Empty means the proof is accepted; a text is the reason for refusing it.
    std::optional<QString> answer;
    // The caller's own field the answer is about, if any.
    QPointer<QWidget> refusedField;
    // Zero answers without suspending, so submit() is not held up by the upload.
    int delayMs = 0;
    // Takes precedence over answer: the exception is thrown before answer is looked at.
    bool fails = false;
    QList<PaymentProofSubmission> received;

    // The submission is taken by value, so the coroutine frame owns it across the delay. The frame
    // reaches the other members through this, so the FakeUpload must outlive the running task.
    QCoro::Task<std::optional<FieldRefusal>> run(PaymentProofSubmission submission)
    {
        // Recorded before the delay and the exception, so received counts attempts, including
        // those that fail.
        received.append(submission);
        if (delayMs > 0)
            co_await QCoro::sleepFor(std::chrono::milliseconds(delayMs));
        if (fails)
            throw std::runtime_error("upload crashed");
        if (!answer)
            co_return std::nullopt;
        // The QPointer yields null if the field has been deleted meanwhile, which leaves a refusal
        // with a text and no field.
        co_return FieldRefusal{*answer, refusedField.data()};
    }
};

// Writes navigation down as text instead of performing it. Because nothing is really closed, a
// test can still use its form after the form has asked to be popped.
class RecordingNavigator : public AppNavigator {
public:
    void go(QWidget *, const QString &location) override { calls.append("go " + location); }
    void push(QWidget *, const QString &location) override { calls.append("push " + location); }
    // The navigator is handed the page and shows it nowhere, so it deletes it here to avoid a
    // leak. The caller must not use the page afterwards.
    void pushPage(QWidget *, QWidget *page) override
    {
        calls.append("pushPage");
        delete page;
    }
    void pop(QWidget *, const QVariant &result) override
    {
        // Keeps a pop with a result apart from one without: QVariant(true) is recorded as "pop
        // true", an invalid QVariant as "pop".
        calls.append(result.isValid() ? "pop " + result.toString() : QStringLiteral("pop"));
    }
    QStringList calls;
};

// Text that does not parse, or that is not an object, gives an empty object rather than an error,
// so a typo in a literal would look like an empty map.
QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(text).object();
}

// Joins title and value, so one string list checks both along with the order. An account without a
// value ends in the equals sign, as in "CBE=".
QStringList titles(const QList<PayToAccount> &accounts)
{
    QStringList result;
    for (const PayToAccount &account : accounts)
        result.append(account.title + "=" + account.value);
    return result;
}

} // namespace

class TestPaymentProofForm : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QWidget> m_window;
    std::shared_ptr<FakeImagePicker> m_picker;
    // Shared with the onSubmit closure of the form, which is how a test sets answer, delayMs or
    // fails on a form that already exists.
    std::shared_ptr<FakeUpload> m_upload;
    std::shared_ptr<RecordingNavigator> m_navigator;
    Fixtures m_fixtures;

    // Uses the picker and upload of the running test, so it must be called after init(). With
    // editable false, the amount is the caller's and the user cannot change it; nullopt then means
    // that no amount is known.
    PaymentProofFormOptions formOptions(bool editable, std::optional<double> amount, QJsonObject payTo = {})
    {
        PaymentProofFormOptions options;
        options.title = "Deposit";
        // A copy of the shared pointer goes into the closure, so the upload lives as long as the
        // form's options do, even when init() has put a new one in m_upload.
        std::shared_ptr<FakeUpload> upload = m_upload;
        options.onSubmit = [upload](PaymentProofSubmission s) { return upload->run(std::move(s)); };
        options.amountEditable = editable;
        options.amount = amount;
        options.payTo = payTo;
        options.submitLabel = "Submit payment";
        options.picker = m_picker;
        return options;
    }

    // The window is 900 high here; tests about scrolling build their own lower one.
    PaymentProofForm *build(bool editable, std::optional<double> amount, QJsonObject payTo = {})
    {
        return showInWindow(m_window, new PaymentProofForm(formOptions(editable, amount, std::move(payTo))),
                            {520, 900});
    }

    void pickScreenshot(PaymentProofForm *form, const QString &name = "receipt.png")
    {
        // The answer has to be in place before the pick starts, since the picker is asked during
        // the task. The file is a real image from the fixtures, as the form also shows a preview
        // of it.
        m_picker->answer({m_fixtures.image(name, 300, 600)});
        runTask(form->pickScreenshot());
    }

private Q_SLOTS:
    void initTestCase() { AppTheme::install(*qApp); }

    // New fakes for each test, so that recorded calls and prepared answers do not carry over.
    void init()
    {
        m_picker = std::make_shared<FakeImagePicker>();
        m_upload = std::make_shared<FakeUpload>();
        m_navigator = std::make_shared<RecordingNavigator>();
        setAppNavigator(m_navigator);
    }

    void cleanup()
    {
        // The form is destroyed while the navigator is still installed, then the navigator is
        // taken out.
        m_window.reset();
        setAppNavigator(nullptr);
    }

    void payToAccountsReadTheMap_data()
    {
        QTest::addColumn<QJsonObject>("payTo");
        QTest::addColumn<QStringList>("accounts");
        QTest::newRow("nested telebirr") << json("{\"mobile_money\":{\"telebirr\":\"0911\"}}")
                                         << QStringList{"Telebirr=0911"};
        QTest::newRow("top-level telebirr") << json("{\"telebirr\":\"0911\"}") << QStringList{"Telebirr=0911"};
        // Once mobile_money exists, the top-level keys for mobile accounts are not read: m_pesa
        // with 0722 gives no entry.
        QTest::newRow("nested map wins") << json("{\"mobile_money\":{\"telebirr\":\"0911\"},\"m_pesa\":\"0722\"}")
                                         << QStringList{"Telebirr=0911"};
        // The account number is a JSON number here and must come out with its full digits, not in
        // exponent form. Without a bank name the title falls back to "Bank transfer".
        QTest::newRow("number without bank name")
            << json("{\"account_number\":1000123456789}") << QStringList{"Bank transfer=1000123456789"};
        // The bank comes before the mobile accounts. The account name is in neither the title nor
        // the value.
        QTest::newRow("everything")
            << json("{\"bank_name\":\"CBE\",\"account_name\":\"Kiru\",\"account_number\":\"100\","
                    "\"mobile_money\":{\"telebirr\":\"0911\",\"m_pesa\":\"0722\"}}")
            << QStringList{"CBE=100", "Telebirr=0911", "M-Pesa=0722"};
        // A bank name alone still makes an account, with an empty value, while a null telebirr
        // makes none.
        QTest::newRow("bank name only") << json("{\"bank_name\":\"CBE\",\"telebirr\":null}") << QStringList{"CBE="};
        QTest::newRow("empty") << QJsonObject() << QStringList{};
    }

    void payToAccountsReadTheMap()
    {
        QFETCH(QJsonObject, payTo);
        QFETCH(QStringList, accounts);
        QCOMPARE(titles(payToAccounts(payTo)), accounts);
        QWidget parent;
        // With no accounts there is no card at all, so callers must expect a null pointer. A card
        // that is made belongs to parent.
        QCOMPARE(payToCard(payTo, &parent) != nullptr, !accounts.isEmpty());
    }

    void tappingAnAccountCopiesIt()
    {
        PaymentProofForm *form = build(true, std::nullopt, json("{\"mobile_money\":{\"telebirr\":\"0911223344\"}}"));
        saveSnapshot(m_window.get(), "payment_proof_form");
        QWidget *row = form->findChild<QWidget *>("payToRow");
        // The click lands in the middle of the row, so the row must have been laid out first.
        QTRY_VERIFY(row->isVisible() && row->height() > 0);
        QTest::mouseClick(row, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("0911223344"));
        QCOMPARE(currentSnackBarText(form), QStringLiteral("Telebirr account copied"));
    }

    // Reference, screenshot and amount are checked in that order, and the first problem found is
    // the one reported. The form starts with all three missing and gets them one at a time, so
    // each message shows which check is next.
    void checksRunInOrder()
    {
        PaymentProofForm *form = build(true, std::nullopt);
        runTask(form->submit());
        QCOMPARE(currentSnackBarText(form), QStringLiteral("Payment reference is required"));
        // Without this, an old snack could still be there to satisfy or confuse the next
        // comparison.
        hideCurrentSnackBar(form);

        form->referenceField()->setText("TXN-1");
        runTask(form->submit());
        QCOMPARE(currentSnackBarText(form), QStringLiteral("Payment screenshot is required"));
        hideCurrentSnackBar(form);

        pickScreenshot(form);
        // Zero, a decimal comma and an empty text are refused alike. The comma is not taken as a
        // decimal point or skipped, so "12,5" becomes neither 12.5 nor 125.
        for (const QString &amount : {QStringLiteral("0"), QStringLiteral("12,5"), QStringLiteral("")}) {
            form->amountField()->setText(amount);
            runTask(form->submit());
            QCOMPARE(currentSnackBarText(form), QStringLiteral("Enter a valid amount"));
            hideCurrentSnackBar(form);
        }
        // An amount the service cannot hold would go out as "1e+23".
        form->amountField()->setText("99999999999999999999999");
        runTask(form->submit());
        QCOMPARE(currentSnackBarText(form), QStringLiteral("Amount is too large"));
        hideCurrentSnackBar(form);
        // None of the refused attempts above may have reached the caller's upload.
        QVERIFY(m_upload->received.isEmpty());
    }

    // A refused submit names the problem in a snack; the field it names must
    // also come into view with the focus, or a click on "Submit payment" with
    // the field scrolled away looks like nothing happened.
    void refusedSubmitBringsTheNamedFieldIntoViewWithFocus()
    {
        PaymentProofForm *form =
            showInWindow(m_window, new PaymentProofForm(formOptions(true, std::nullopt)), {520, 420});
        auto *area = form->findChild<QScrollArea *>();
        QVERIFY(area);
        // True when the whole field lies inside the visible part of the scroll area. The field's
        // rectangle is first mapped to viewport coordinates, so the result follows the scroll
        // position.
        const auto shown = [area](QWidget *field) {
            return area->viewport()->rect().contains(
                QRect(field->mapTo(area->viewport(), QPoint(0, 0)), field->size()));
        };
        // Puts the scroll position and the focus back at the button before the click, so that a
        // field in view with focus afterwards is the work of this submit and not left over from an
        // earlier one.
        const auto submitFromTheBottom = [&] {
            area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
            form->submitBar()->button()->setFocus();
            QTest::mouseClick(form->submitBar()->button(), Qt::LeftButton);
        };
        // The scroll range is zero until the layout has run; scrolling before that would have no
        // effect. The low window of 420 makes the form taller than the view.
        QTRY_VERIFY(area->verticalScrollBar()->maximum() > 0);
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        // Proves the starting point: if the amount were visible from the bottom, the later check
        // on it would show nothing.
        QVERIFY(!shown(form->amountField()));

        submitFromTheBottom();
        QCOMPARE(currentSnackBarText(form), QStringLiteral("Payment reference is required"));
        QVERIFY(shown(form->referenceField()));
        QTRY_VERIFY(form->referenceField()->lineEdit()->hasFocus());
        hideCurrentSnackBar(form);

        form->referenceField()->setText("TXN-1");
        pickScreenshot(form);
        // With reference and screenshot filled in, the zero amount is the first problem left, so
        // the amount is the field to be revealed.
        form->amountField()->setText("0");
        submitFromTheBottom();
        QCOMPARE(currentSnackBarText(form), QStringLiteral("Enter a valid amount"));
        QVERIFY(shown(form->amountField()));
        // Focus depends on window activation, which can take a moment, so it is polled, while the
        // scroll position is checked at once.
        QTRY_VERIFY(form->amountField()->lineEdit()->hasFocus());
        QVERIFY(m_upload->received.isEmpty());
    }

    // A refusal the caller's check gives about a field of its own (the
    // rental's contact phone) is a refusal of that field: under it, in view,
    // with the focus, not a snack alone with the field scrolled away.
    void aRefusalOfTheCallersFieldShowsAtTheField()
    {
        // Created without a parent and handed to the form through extra, which places it among the
        // form's own fields.
        auto *phone = new KiruTextField({.label = "Contact phone"});
        PaymentProofFormOptions options = formOptions(false, 250);
        options.extra = {phone};
        auto *form = showInWindow(m_window, new PaymentProofForm(std::move(options)), {520, 420});
        form->referenceField()->setText("TXN-1");
        pickScreenshot(form);
        m_upload->answer = QStringLiteral("Contact phone is required");
        // Links the refusal to the field; without it, the upload would return the text with a null
        // field.
        m_upload->refusedField = phone;
        auto *area = form->findChild<QScrollArea *>();
        QTRY_VERIFY(area->verticalScrollBar()->maximum() > 0);
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        const auto shown = [area, phone] {
            return area->viewport()->rect().contains(QRect(phone->mapTo(area->viewport(), QPoint()), phone->size()));
        };
        QVERIFY(!shown());

        // Starts with the focus on the button, so that finding it in the phone field later shows
        // that the refusal moved it.
        form->submitBar()->button()->setFocus();
        runTask(form->submit());
        QCOMPARE(currentSnackBarText(form), QStringLiteral("Contact phone is required"));
        // The same text must be at the field as well as in the snack, since a snack goes away.
        QCOMPARE(fieldRefusal(phone), QStringLiteral("Contact phone is required"));
        QVERIFY(shown());
        QTRY_VERIFY(phone->lineEdit()->hasFocus());
        // A refusal must not close the page.
        QVERIFY(m_navigator->calls.isEmpty());
    }

    void fixedAmountsArePassedAsGiven()
    {
        PaymentProofForm *form = build(false, 250.6);
        QVERIFY(form->amountField()->isHidden());
        // The hidden field shows the rounded 251, while the submission below must carry the exact
        // 250.6. A fixed amount is therefore not read back from the field.
        QCOMPARE(form->amountField()->text(), QStringLiteral("251"));
        QVERIFY(!form->isDirty());
        // The blanks around reference and notes are there to be trimmed: "  TXN-9 " is sent as
        // "TXN-9".
        form->referenceField()->setText("  TXN-9 ");
        form->notesField()->setText(" paid at noon ");
        pickScreenshot(form, "shot.png");
        m_upload->answer = std::nullopt;
        runTask(form->submit());
        QCOMPARE(m_upload->received.size(), 1);
        const PaymentProofSubmission sent = m_upload->received.first();
        QCOMPARE(sent.amount, std::optional<double>(250.6));
        QCOMPARE(sent.method, QStringLiteral("telebirr"));
        QCOMPARE(sent.reference, QStringLiteral("TXN-9"));
        QCOMPARE(sent.notes, QStringLiteral("paid at noon"));
        QVERIFY(sent.screenshotPath.endsWith("shot.png"));

        // An unknown fixed amount is passed on as nullopt instead of being refused; the amount
        // check applies to an editable amount. The earlier form pointer is not used from here on.
        PaymentProofForm *missing = build(false, std::nullopt);
        missing->referenceField()->setText("TXN");
        pickScreenshot(missing);
        runTask(missing->submit());
        QCOMPARE(m_upload->received.last().amount, std::nullopt);
    }

    void startingAmountIsWholeAndClean()
    {
        // The starting amount 250.6 appears as 251, and this rounding must not count as a change
        // by the user, or leaving an untouched page would ask for confirmation.
        PaymentProofForm *form = build(true, 250.6);
        QCOMPARE(form->amountField()->text(), QStringLiteral("251"));
        QVERIFY(!form->isDirty());
        form->amountField()->setText("300");
        QVERIFY(form->isDirty());
    }

    void acceptedProofClosesThePage()
    {
        PaymentProofForm *form = build(true, std::nullopt);
        QSignalSpy accepted(form, &PaymentProofForm::accepted);
        form->amountField()->setText("150");
        form->referenceField()->setText("TXN-1");
        pickScreenshot(form);
        QVERIFY(form->isDirty());
        // Keeps the upload suspended, so that the state during a submit can be looked at.
        m_upload->delayMs = 150;
        // A QCoro task starts running at the call and returns at its first suspension, here the
        // delay in the upload. The flags and the button can thus be checked before the task is
        // finished further down.
        QCoro::Task<> running = form->submit();
        QVERIFY(form->isSubmitting());
        QVERIFY(form->isSaving());
        QCOMPARE(form->submitBar()->buttonText(), QStringLiteral("Submitting\u2026"));
        QVERIFY(!form->submitBar()->button()->isEnabled());
        QVERIFY(runTask(std::move(running)).finished);

        QCOMPARE(m_upload->received.first().amount, std::optional<double>(150));
        QCOMPARE(accepted.size(), 1);
        // Acceptance closes the page with the result true, which tells the opener to expect a new
        // payment.
        QCOMPARE(m_navigator->calls, QStringList{"pop true"});
        QCOMPARE(currentSnackBarText(form), QStringLiteral("Payment submitted for review"));
    }

    void refusedProofKeepsTheInput()
    {
        PaymentProofForm *form = build(true, std::nullopt);
        form->amountField()->setText("150");
        form->referenceField()->setText("TXN-1");
        pickScreenshot(form);
        m_upload->answer = QStringLiteral("Reference already used");
        runTask(form->submit());
        QCOMPARE(currentSnackBarText(form), QStringLiteral("Reference already used"));
        QVERIFY(m_navigator->calls.isEmpty());
        QVERIFY(!form->isSubmitting());
        // What the user entered stays, and the button gets its normal text back, so the proof can
        // be corrected and sent again.
        QCOMPARE(form->referenceField()->text(), QStringLiteral("TXN-1"));
        QVERIFY(form->screenshotPath().has_value());
        QCOMPARE(form->submitBar()->buttonText(), QStringLiteral("Submit payment"));
    }

    void latePayToJoinsTheFormWithoutTouchingTheInput()
    {
        PaymentProofForm *form = build(true, std::nullopt);
        QVERIFY(!form->findChild<QWidget *>("payToCard"));
        form->referenceField()->setText("TXN-1");
        pickScreenshot(form);
        // Kept to show further down that the same field object is still in place and was not
        // rebuilt.
        KiruTextField *reference = form->referenceField();

        form->setPayTo(json("{\"bank_name\":\"CBE\",\"mobile_money\":{\"telebirr\":\"0911\"}}"));
        QWidget *card = form->findChild<QWidget *>("payToCard");
        QVERIFY(card);
        // One row for CBE, which has no number, and one for Telebirr.
        QCOMPARE(card->findChildren<QWidget *>("payToRow").size(), 2);
        // Above the payment details, as when the map comes with the options.
        QTRY_VERIFY(card->isVisible() &&
                    card->mapTo(form, QPoint()).y() + card->height() <= reference->mapTo(form, QPoint()).y());
        QCOMPARE(form->referenceField(), reference);
        QCOMPARE(reference->text(), QStringLiteral("TXN-1"));
        QVERIFY(form->screenshotPath().has_value());
        QVERIFY(form->showsPreview());

        form->setPayTo({});
        // Polled because a child can still be found until it is really deleted, which may happen
        // later in the event loop.
        QTRY_VERIFY(!form->findChild<QWidget *>("payToCard"));
        QCOMPARE(reference->text(), QStringLiteral("TXN-1"));
    }

    void uploadExceptionsResetAndPassOn()
    {
        PaymentProofForm *form = build(true, std::nullopt);
        form->amountField()->setText("10");
        form->referenceField()->setText("TXN-1");
        pickScreenshot(form);
        m_upload->fails = true;
        // The exception from the upload must come out of submit(), but not before both busy flags
        // are cleared; otherwise the form would stay locked after a crash.
        const auto outcome = runTask(form->submit());
        QVERIFY(outcome.failed());
        QVERIFY(!form->isSubmitting());
        QVERIFY(!form->isSaving());
    }

    void methodAndScreenshotCountAsChanges()
    {
        PaymentProofForm *form = build(true, std::nullopt);
        QVERIFY(!form->isDirty());
        QCOMPARE(form->screenshotTile()->secondLine(), QStringLiteral("Tap to choose from your gallery"));
        QComboBox *combo = form->methodField()->comboBox();
        combo->setCurrentIndex(1);
        // Setting the index does not emit activated, so the user's choice is completed by hand.
        Q_EMIT combo->activated(1);
        QCOMPARE(form->method(), QStringLiteral("bank"));
        QVERIFY(form->isDirty());
        combo->setCurrentIndex(0);
        Q_EMIT combo->activated(0);
        // Back at the first method the form is unchanged again: the current state is compared with
        // the start, not merely marked as touched.
        QVERIFY(!form->isDirty());

        pickScreenshot(form);
        QVERIFY(form->isDirty());
        QVERIFY(form->showsPreview());
        QCOMPARE(form->screenshotTile()->secondLine(), QStringLiteral("receipt.png"));
        QTest::mouseClick(form->screenshotTile()->removeButton(), Qt::LeftButton);
        QVERIFY(!form->showsPreview());
        QVERIFY(!form->isDirty());
        form->referenceField()->setText("TXN");
        // Removing the screenshot must clear the stored path and not just the preview, so the
        // submit asks for it again.
        runTask(form->submit());
        QCOMPARE(currentSnackBarText(form), QStringLiteral("Payment screenshot is required"));
    }

    void appBarBackAsksWhileThereIsInput()
    {
        PaymentProofForm *form = build(true, std::nullopt);
        QToolButton *back = form->appBar()->backButton();
        // An untouched form leaves at once, without the dialog.
        QTest::mouseClick(back, Qt::LeftButton);
        QTRY_COMPARE(m_navigator->calls, QStringList{"pop"});
        QVERIFY(!openDialog("leavePageDialog"));

        // Drops the first pop, so that the checks below see new calls alone.
        m_navigator->calls.clear();
        form->referenceField()->setText("TXN-1");
        // Arranged before the click, because the dialog is answered while it is open and the test
        // cannot press its button after a blocking wait.
        const std::shared_ptr<bool> stayed = pressInLeaveDialog("stayButton");
        QTest::mouseClick(back, Qt::LeftButton);
        // "Stay" keeps the form: a short moment for a wrong navigation.
        waitUntilAnswered(stayed);
        QTest::qWait(100);
        QVERIFY(m_navigator->calls.isEmpty());
        QCOMPARE(form->referenceField()->text(), QStringLiteral("TXN-1"));

        pressInLeaveDialog("confirmButton");
        QTest::mouseClick(back, Qt::LeftButton);
        QTRY_COMPARE(m_navigator->calls, QStringList{"pop"});
    }

    void theOpenerLearnsWhetherTheProofWasAccepted_data()
    {
        QTest::addColumn<bool>("submit");
        QTest::addColumn<QVariant>("result");
        // An accepted proof gives the opener true; going back gives an invalid QVariant, which the
        // opener can tell apart from a value.
        QTest::newRow("accepted proof") << true << QVariant(true);
        QTest::newRow("back") << false << QVariant();
    }
    void theOpenerLearnsWhetherTheProofWasAccepted()
    {
        QFETCH(bool, submit);
        QFETCH(QVariant, result);
        // The deposit page on a real router, opened by a caller that awaits it.
        const PaymentProofFormOptions options = formOptions(true, 150);
        ShellBranch wallet;
        wallet.initialLocation = QStringLiteral("/wallet");
        // The route builder copies the options and makes a new form when the page is opened. The
        // child path deposit below /wallet gives /wallet/deposit.
        wallet.routes = {{QStringLiteral("/wallet"),
                          namedPage("wallet"),
                          {{QStringLiteral("deposit"),
                            [options](const RouteState &) { return new PaymentProofForm(options); },
                            {},
                            {}}},
                          {}}};
        RouterConfig config;
        config.branches = {wallet};
        config.initialLocation = wallet.initialLocation;
        AppRouter router(config);
        showInWindow(m_window, router.view(), {520, 900});
        router.start();
        // Replaces the recording navigator from init(), so that the form's pop reaches this router
        // and completes the opener's task.
        useRouterNavigation();

        // Started without waiting for its end, as it finishes when the deposit page closes, which
        // happens further down.
        const auto opened = startTask(router.pushForResult(QStringLiteral("/wallet/deposit")));
        auto *form = dynamic_cast<PaymentProofForm *>(router.currentPage());
        QVERIFY(form);
        if (submit) {
            // The amount 150 came with the options, so reference and screenshot are all that is
            // left to fill in.
            form->referenceField()->setText("TXN-1");
            pickScreenshot(form);
            runTask(form->submit());
        } else {
            // The form is still unchanged, so no leave dialog stands between this click and the
            // pop.
            QTest::mouseClick(form->appBar()->backButton(), Qt::LeftButton);
        }
        // The value may be read once the task has finished, so this wait must come first.
        QTRY_VERIFY(opened->finished);
        QCOMPARE(*opened->value, result);
        QCOMPARE(router.location(), QStringLiteral("/wallet"));
    }

    void tabWalksTheFormInOrder()
    {
        PaymentProofForm *form = build(true, std::nullopt, json("{\"telebirr\":\"0911\"}"));
        form->amountField()->editor()->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(form->amountField()->editor()->hasFocus());
        const QList<QWidget *> expected{form->methodField()->comboBox(), form->referenceField()->editor(),
                                        form->notesField()->editor(), form->screenshotTile(),
                                        form->submitBar()->button()};
        for (QWidget *next : expected) {
            // The key goes to whatever has the focus now, so a step depends on the one before, and
            // the first wrong stop ends the test.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }

    void cancelledPickKeepsTheScreenshot()
    {
        PaymentProofForm *form = build(true, std::nullopt);
        pickScreenshot(form);
        // An empty answer stands for a picker closed without a choice. It must leave the earlier
        // screenshot alone instead of clearing it.
        m_picker->answer({});
        runTask(form->pickScreenshot());
        QVERIFY(form->screenshotPath().has_value());
        QCOMPARE(m_picker->requests.last().options.quality, 85);
        // The form holds one screenshot, so it must ask the picker for a single image.
        QVERIFY(!m_picker->requests.last().multiple);
    }
};

KIRU_TEST_MAIN(TestPaymentProofForm)
#include "tst_payment_proof_form.moc"
