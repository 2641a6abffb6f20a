/*
 * Joins the payment-proof form to a WalletDepositBloc taken from the service locator. The
 * constructor builds the form, connects to the bloc and only then asks for the payment info, so
 * the form exists before the first render. A submission goes the other way, from the form's
 * callback straight to the bloc's submit, whose outcome returns to the form.
 */
#include "features/wallet/presentation/pages/wallet_deposit_page.h"

#include <QVBoxLayout>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/widgets/forms/payment_proof_form.h"

namespace kiru {

WalletDepositPage::WalletDepositPage(QWidget *parent) : QWidget(parent), m_bloc(appServices().get<WalletDepositBloc>())
{
    setObjectName(QStringLiteral("walletDepositPage"));
    PaymentProofFormOptions options;
    options.title = QStringLiteral("Deposit");
    options.amountLabel = QStringLiteral("Amount (ETB)");
    options.amountEditable = true;
    options.submitLabel = QStringLiteral("Submit payment");
    // The callback holds its own share of the bloc and does not capture the page, so it touches no
    // page member.
    std::shared_ptr<WalletDepositBloc> bloc = m_bloc;
    options.onSubmit = [bloc](PaymentProofSubmission submission) {
        WalletDepositParams params{submission.amount.value_or(0), submission.method, submission.reference,
                                   submission.notes, submission.screenshotPath};
        return uploadRefusal(bloc->submit(std::move(params)));
    };
    m_form = new PaymentProofForm(std::move(options), this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_form);

    connect(m_bloc.get(), &StateHolder::stateChanged, this, &WalletDepositPage::render);
    m_bloc->add(WalletDepositPaymentInfoLoad{});
    render();
}

WalletDepositPage::~WalletDepositPage()
{
    // Dropping m_bloc alone would not end the bloc, as the form's callback still shares it here.
    m_bloc->close();
}

void WalletDepositPage::render()
{
    // No view of its own for loading or failure: the form works at once and
    // gains the accounts to pay to when they arrive.
    const WalletDepositState &state = m_bloc->state();
    if (state.status == WalletDepositStatus::Success && state.paymentInfo)
        m_form->setPayTo(state.paymentInfo->toMap());
}

} // namespace kiru

#include "moc_wallet_deposit_page.cpp"
