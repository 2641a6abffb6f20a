/*
 * Asks for a payout amount and optional notes in a modal card, and hands them back through a
 * coroutine. The maximum is floored to cents once, and that figure serves the subtitle, the
 * prefilled amount and the validation. Submitting closes the dialog only when the amount rule
 * passes; askForPayout() then reads the fields before the dialog is deleted.
 */
#include "features/presales/presentation/widgets/presale_amount_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/platform/dialog_answer.h"
#include "core/utils/money.h"
#include "core/utils/text_format.h"
#include "core/widgets/forms/form_validators.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "features/presales/presentation/widgets/presale_widgets.h"

namespace kiru {

namespace {

constexpr int kDialogWidth = 400;

QPushButton *dialogButton(const QString &label, const QString &variant, const QString &objectName, QWidget *parent)
{
    auto *button = new QPushButton(label, parent);
    button->setObjectName(objectName);
    button->setProperty("kiruVariant", variant);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

// The price rule runs first, so its message wins over the limit. With a maximum of 500.03, typing
// 500.03 gives no problem and 600 gives the "Cannot exceed" text.
std::optional<QString> presalePayoutAmountProblem(const QString &text, double maximum)
{
    if (std::optional<QString> problem = FormValidators::price(text, true))
        return problem;
    if (moneyExceeds(typedNumber(text).value_or(0.0), maximum))
        return QStringLiteral("Cannot exceed ") + presaleMoneyText(maximum);
    return std::nullopt;
}

// The cents the dialog shows, fills in and allows are the ones the web
// service grants: half of 1000.07 offers 500.03, never 500.04.
PresaleAmountDialog::PresaleAmountDialog(QWidget *window, const QString &title, double trueMaximum)
    : CardDialog(window, title,
                 QStringLiteral("Maximum available: ") + presaleMoneyText(moneyFlooredToCents(trueMaximum)),
                 kDialogWidth),
      m_maximum(moneyFlooredToCents(trueMaximum))
{
    // A local copy lets the validator capture the number by value instead of capturing the dialog.
    const double maximum = m_maximum;
    setObjectName(QStringLiteral("presaleAmountDialog"));
    m_amount = new KiruTextField(
        {.label = QStringLiteral("Amount (ETB)"),
         .required = true,
         .keyboardType = KeyboardType::decimal,
         .validator = [maximum](const QString &text) { return presalePayoutAmountProblem(text, maximum); },
         .textInputAction = TextInputAction::next},
        card());
    m_amount->setObjectName(QStringLiteral("presaleAmountField"));
    // With nothing available the field stays blank instead of offering 0.00, an amount the rule
    // refuses. Otherwise two decimals are written, as in 500.03.
    if (maximum > 0)
        m_amount->setText(QString::number(maximum, 'f', 2));
    m_notes = new KiruTextField({.label = QStringLiteral("Notes"), .maxLines = 2}, card());
    m_notes->setObjectName(QStringLiteral("presaleNotesField"));
    // The cast is unchecked, so the card must be laid out by a QVBoxLayout with at least one item.
    // Inserting at count - 1 puts each field just before the last item: from [a, b] the loop makes
    // [a, amount, notes, b].
    auto *column = static_cast<QVBoxLayout *>(card()->layout());
    for (KiruTextField *field : {m_amount, m_notes}) {
        field->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        column->insertWidget(column->count() - 1, field);
    }

    m_cancel =
        dialogButton(QStringLiteral("Cancel"), QStringLiteral("text"), QStringLiteral("presaleAmountCancel"), card());
    m_submit = dialogButton(QStringLiteral("Submit"), QStringLiteral("primary"), QStringLiteral("presaleAmountSubmit"),
                            card());
    buttonRow()->addWidget(m_cancel);
    buttonRow()->addWidget(m_submit);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_submit, &QPushButton::clicked, this, &PresaleAmountDialog::submit);
    if (QLineEdit *line = m_amount->lineEdit()) {
        // With the prefilled maximum selected, typing replaces it at once.
        line->setFocus();
        line->selectAll();
    }
}

// Applies the same rule as the field's validator. On a problem, validate() is called on the field
// and the dialog stays open.
void PresaleAmountDialog::submit()
{
    if (presalePayoutAmountProblem(m_amount->text(), m_maximum)) {
        m_amount->validate();
        return;
    }
    accept();
}

// Meant to be read after acceptance: text that is not a number becomes 0.0 here without any
// complaint. Notes are trimmed, so spaces alone count as none.
PresalePayoutRequest PresaleAmountDialog::request() const
{
    PresalePayoutRequest request;
    request.amount = typedNumber(m_amount->text()).value_or(0.0);
    const QString notes = m_notes->text().trimmed();
    if (!notes.isEmpty())
        request.notes = notes;
    return request;
}

QCoro::Task<std::optional<PresalePayoutRequest>> askForPayout(QWidget *context, QString title, double maximum)
{
    QWidget *window = context ? context->window() : nullptr;
    if (!window)
        co_return std::nullopt;
    // The dialog belongs to the window and can be destroyed with it during the await. The QPointer
    // then turns null, and the result is none.
    QPointer<PresaleAmountDialog> dialog = new PresaleAmountDialog(window, title, maximum);
    const int result = co_await openAndAwait(dialog.data());
    std::optional<PresalePayoutRequest> request;
    if (dialog) {
        if (result == QDialog::Accepted)
            request = dialog->request();
        // Runs for every way of closing, since the dialog does not delete itself here; the request
        // has been copied out by then.
        dialog->deleteLater();
    }
    co_return request;
}

} // namespace kiru

#include "moc_presale_amount_dialog.cpp"
