/*
 * Puts a deposit card and two text fields into a PaymentProofForm and supplies the function that
 * runs when the form is submitted. That function checks the phone, gathers the fields and the
 * form's payment proof into one set of parameters, and sends them through the detail page's state
 * holder. Its answer goes back to the form as an optional refusal.
 */
#include "features/rentals/presentation/pages/rental_deposit_page.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "core/theme/app_colors.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/forms/form_frames.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/forms/payment_proof_form.h"
#include "core/widgets/selectable_text_label.h"
#include "features/rentals/presentation/states/rental_detail_bloc.h"
#include "features/rentals/presentation/widgets/rental_detail_content.h"

namespace kiru {

namespace {

// A phone left out is a refusal of the phone field, shown under it like the
// form's own refusals.
QCoro::Task<std::optional<FieldRefusal>> refuseRentalRequest(FieldRefusal refusal)
{
    // Submitting must return a task on every path, so a refusal already known is wrapped in a
    // coroutine that finishes at once.
    co_return refusal;
}

// The shared_ptr is held in the coroutine's frame, which keeps the holder alive until the answer
// is in, even if both pages are gone by then.
QCoro::Task<std::optional<QString>> sendRentalRequest(std::shared_ptr<RentalDetailBloc> bloc,
                                                      RentalRequestParams params)
{
    // The outcome of this request alone: a reload or another request of the
    // holder cannot end the wait.
    co_return co_await bloc->submitRequest(std::move(params));
}

} // namespace

RentalDepositPage::RentalDepositPage(RentalDetailEntity rental, std::shared_ptr<RentalDetailBloc> bloc, QWidget *parent)
    : QWidget(parent), m_rental(std::move(rental))
{
    setObjectName(QStringLiteral("rentalDepositPage"));
    m_phone = new KiruTextField({.label = QStringLiteral("Contact phone"),
                                 .keyboardType = KeyboardType::phone,
                                 .maxLength = kContactPhoneMaxLength});
    m_phone->setObjectName(QStringLiteral("rentalContactPhone"));
    m_message = new KiruTextField({.label = QStringLiteral("Message to the owner (optional)"), .maxLines = 3});
    m_message->setObjectName(QStringLiteral("rentalOwnerMessage"));

    PaymentProofFormOptions options;
    options.title = QStringLiteral("Rent \"") + m_rental.title + QStringLiteral("\"");
    options.amountEditable = false;
    // The amount is fixed to the book's value and cannot be edited; deposit() reads m_rental,
    // which the initializer list has already filled.
    options.amount = deposit();
    // An offer without payment details passes an empty object instead of none.
    options.payTo = m_rental.paymentInfo.value_or(QJsonObject());
    options.extra = {depositCard(), m_phone, m_message};
    options.submitLabel = QStringLiteral("Send rental request");
    // The submit function captures guarded pointers, the holder and the id, but never `this`, so
    // it depends neither on the page nor on the fields still being there.
    const QPointer<KiruTextField> phone(m_phone);
    const QPointer<KiruTextField> message(m_message);
    const int rentalBookId = m_rental.rentalBookId;
    options.onSubmit = [bloc, phone, message, rentalBookId](PaymentProofSubmission submission) {
        // Trimmed before the check, so a phone of blanks alone counts as left out.
        const QString phoneText = phone ? phone->text().trimmed() : QString();
        if (phoneText.isEmpty())
            return refuseRentalRequest({QStringLiteral("Contact phone is required"), phone.data()});
        RentalRequestParams params;
        params.rentalBookId = rentalBookId;
        params.contactPhone = phoneText;
        params.screenshotPath = submission.screenshotPath;
        params.paymentReference = submission.reference;
        params.paymentMethod = submission.method;
        params.contactEmail = QString(QLatin1String(""));
        params.message = message ? message->text().trimmed() : QString(QLatin1String(""));
        // uploadRefusal() brings the answer to the type of the early return above; the two must
        // agree because the lambda's return type is deduced.
        return uploadRefusal(sendRentalRequest(bloc, std::move(params)));
    };
    m_form = new PaymentProofForm(std::move(options), this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_form);
}

// Called from the constructor before the form exists, so it may rely on m_rental but not on
// m_form.
QWidget *RentalDepositPage::depositCard() const
{
    QFrame *card = borderedBox(nullptr, QStringLiteral("rentalDepositCard"), 12);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(Spacing::kLg, Spacing::kMd, Spacing::kLg, Spacing::kMd);
    column->setSpacing(Spacing::kXs);
    column->addWidget(
        selectableTextLabel(QStringLiteral("Refundable security deposit"),
                            bodyStyle(TextSize::kBody, QFont::Normal, AppColors::color(AppColors::kSlate)),
                            QStringLiteral("rentalDepositTitle")));
    // Always two decimals, with a point and no grouping: 1250.5 reads "ETB 1250.50", and an offer
    // without a value reads "ETB 0.00".
    column->addWidget(
        selectableTextLabel(QStringLiteral("ETB ") + QString::number(deposit(), 'f', 2),
                            bodyStyle(TextSize::kHeadline, QFont::Bold, AppColors::color(AppColors::kNavy)),
                            QStringLiteral("rentalDepositAmount")));
    return card;
}

} // namespace kiru

#include "moc_rental_deposit_page.cpp"
