#pragma once

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/widgets/forms/confirm_pop_scope.h"
#include "core/widgets/forms/field_refusal.h"
#include "core/widgets/forms/form_dirty_tracker.h"

class QVBoxLayout;

namespace kiru {

class FilePickTile;
class FormSubmitBar;
class ImagePicker;
class KiruAppBar;
class KiruDropdown;
class KiruTextField;

// What the user sends as proof of a payment made outside the app.
struct PaymentProofSubmission {
    std::optional<double> amount;
    QString method;
    QString reference;
    QString notes;
    QString screenshotPath;
};

struct PaymentProofFormOptions {
    QString title{};
    // Checks the caller's own fields and uploads the proof: nothing when it
    // was accepted, else the refusal to show (over the field it names, as the
    // form's own refusals are).
    std::function<QCoro::Task<std::optional<FieldRefusal>>(PaymentProofSubmission)> onSubmit{};
    QString amountLabel = QStringLiteral("Amount (ETB)");
    bool amountEditable = false;
    std::optional<double> amount{};
    // The accounts to pay to (bank_name, account_name, account_number,
    // mobile_money {telebirr, m_pesa}); nothing or empty hides the card.
    QJsonObject payTo{};
    // The caller's own views near the top (taken over by the form).
    QList<QWidget *> extra{};
    QString submitLabel{};
    // The picker to ask; the container's when not given.
    std::shared_ptr<ImagePicker> picker{};
};

// An upload's answer as the form's callback gives it: its error text, over
// no field of the form.
QCoro::Task<std::optional<FieldRefusal>> uploadRefusal(QCoro::Task<std::optional<QString>> upload);

// The page that collects a payment proof: the accounts to pay to, the
// method, the transaction reference, notes and a receipt screenshot. It
// checks them, hands them to the caller's upload, and closes itself when the
// proof was accepted. Leaving with unsaved input asks first.
class PaymentProofForm : public ConfirmPopScope {
    Q_OBJECT
public:
    static constexpr const char *kHint = "Transfer to one of the accounts below, then enter the transaction reference "
                                         "and attach the receipt. Access unlocks once an admin verifies the payment.";

    explicit PaymentProofForm(PaymentProofFormOptions options, QWidget *parent = nullptr);

    // What the submit button does. An exception of the upload resets the
    // form and is passed on to whoever awaits this.
    QCoro::Task<> submit();
    QCoro::Task<> pickScreenshot();
    // Shows the accounts of a payment-info map that arrived after the form
    // was built (nothing or an empty map removes the card). The rest of the
    // form, with whatever the user entered, stays as it is.
    void setPayTo(const QJsonObject &payTo);

    KiruAppBar *appBar() const { return m_appBar; }
    KiruTextField *amountField() const { return m_amount; }
    KiruTextField *referenceField() const { return m_reference; }
    KiruTextField *notesField() const { return m_notes; }
    KiruDropdown *methodField() const { return m_method; }
    FilePickTile *screenshotTile() const { return m_screenshotTile; }
    FormSubmitBar *submitBar() const { return m_submitBar; }
    QString method() const { return m_methodValue; }
    std::optional<QString> screenshotPath() const { return m_screenshot; }
    bool isSubmitting() const { return m_submitting; }
    bool showsPreview() const;

Q_SIGNALS:
    // The proof was accepted; the page pops with the result true.
    void accepted();

private:
    QWidget *buildBody();
    QWidget *paymentDetailsCard();
    QWidget *receiptCard();
    void setScreenshot(std::optional<QString> path);
    void setSubmitting(bool submitting);
    void refreshGuard();

    PaymentProofFormOptions m_options;
    KiruAppBar *m_appBar = nullptr;
    KiruTextField *m_amount = nullptr;
    KiruDropdown *m_method = nullptr;
    KiruTextField *m_reference = nullptr;
    KiruTextField *m_notes = nullptr;
    FilePickTile *m_screenshotTile = nullptr;
    QWidget *m_preview = nullptr;
    FormSubmitBar *m_submitBar = nullptr;
    QVBoxLayout *m_bodyColumn = nullptr;
    QWidget *m_detailsCard = nullptr;
    QPointer<QWidget> m_payToCard;
    FormDirtyTracker m_tracker;
    QString m_methodValue = QStringLiteral("telebirr");
    std::optional<QString> m_screenshot;
    bool m_submitting = false;
};

} // namespace kiru
