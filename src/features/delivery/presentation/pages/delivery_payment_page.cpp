/*
 * Builds the payment page for one quoted enquiry by filling in the options of the shared
 * payment-proof form. The enquiry is stored first, because the title, the amount and the quote
 * card are all read from it. On submit, the form's values are joined with the enquiry id and sent
 * through the bloc, and the result goes back to the form.
 */
#include "features/delivery/presentation/pages/delivery_payment_page.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include "core/theme/app_colors.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/forms/payment_proof_form.h"
#include "features/delivery/presentation/states/delivery_bloc.h"
#include "features/delivery/presentation/widgets/delivery_enquiry_card.h"

namespace kiru {

namespace {

// Plain text is set explicitly, since a QLabel otherwise guesses the format and could treat part
// of the text as markup.
QLabel *deliveryPaymentLine(const QString &text, const TextStyle &style, const QString &objectName)
{
    auto *label = new QLabel(text);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    applyTextStyle(label, style);
    return label;
}

} // namespace

DeliveryPaymentPage::DeliveryPaymentPage(DeliveryEnquiryEntity enquiry, std::shared_ptr<DeliveryBloc> bloc,
                                         std::optional<QJsonObject> paymentInfo, QWidget *parent)
    : QWidget(parent), m_enquiry(std::move(enquiry))
{
    setObjectName(QStringLiteral("deliveryPaymentPage"));
    PaymentProofFormOptions options;
    options.title = QStringLiteral("Delivery #") + QString::number(m_enquiry.enquiryId);
    // The amount follows from the quote, so the user cannot change it.
    options.amountEditable = false;
    options.amount = amount();
    // Without payment details the form gets an empty object.
    options.payTo = paymentInfo.value_or(QJsonObject());
    options.extra = {quoteCard()};
    options.submitLabel = QStringLiteral("Submit payment proof");
    // The callback copies the id and the shared bloc instead of capturing this page, so it depends
    // on no member and keeps the bloc alive as long as the form holds it.
    const int enquiryId = m_enquiry.enquiryId;
    // The form hears the outcome of its own proof, whatever else the state
    // holder does meanwhile (a reload, another action).
    options.onSubmit = [bloc, enquiryId](PaymentProofSubmission submission) {
        SubmitDeliveryPaymentProofParams params{enquiryId, submission.method, submission.reference,
                                                submission.screenshotPath, submission.notes};
        return uploadRefusal(bloc->submitPaymentProof(std::move(params)));
    };
    m_form = new PaymentProofForm(std::move(options), this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_form);
}

// Shows the price before and after the fee. With a quotedPrice of 500 and a shippingFee of 120 the
// lines read 500 and 620; with no fee both read 500, and a missing price counts as 0.
QWidget *DeliveryPaymentPage::quoteCard() const
{
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("deliveryPaymentQuote"));
    // The selector names this one frame, because QLabel is a QFrame too and a bare QFrame rule
    // would draw the border around each line as well.
    card->setStyleSheet(QStringLiteral("QFrame#deliveryPaymentQuote { background: white; border: 1px solid %1; "
                                       "border-radius: 12px; }")
                            .arg(AppColors::color(AppColors::kHairline).name()));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(Spacing::kLg, Spacing::kMd, Spacing::kLg, Spacing::kMd);
    column->setSpacing(Spacing::kXs);
    column->addWidget(deliveryPaymentLine(
        QStringLiteral("Without delivery  ") + deliveryMoneyText(m_enquiry.currency, m_enquiry.quotedPrice.value_or(0)),
        bodyStyle(TextSize::kBody, QFont::Normal, AppColors::color(AppColors::kSlate)),
        QStringLiteral("deliveryWithoutLine")));
    column->addWidget(
        deliveryPaymentLine(QStringLiteral("With delivery  ") + deliveryMoneyText(m_enquiry.currency, amount()),
                            bodyStyle(TextSize::kHeading, QFont::Bold, AppColors::color(AppColors::kNavy)),
                            QStringLiteral("deliveryWithLine")));
    return card;
}

} // namespace kiru

#include "moc_delivery_payment_page.cpp"
