#include "features/delivery/presentation/widgets/reject_quote_dialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/platform/dialog_answer.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "features/delivery/presentation/widgets/delivery_enquiry_card.h"

namespace kiru {

namespace {

QString rejectQuoteQuestion(const DeliveryEnquiryEntity &enquiry)
{
    return QStringLiteral("Are you sure you want to decline the quote offer of ") +
           deliveryMoneyText(enquiry.currency, enquiry.totalWithDelivery()) + QLatin1Char('?');
}

} // namespace

RejectQuoteDialog::RejectQuoteDialog(QWidget *window, const DeliveryEnquiryEntity &enquiry)
    : CardDialog(window, QStringLiteral("Reject Offer (#%1)").arg(enquiry.enquiryId), rejectQuoteQuestion(enquiry), 440)
{
    setObjectName(QStringLiteral("rejectQuoteDialog"));
    m_reason = new KiruTextField({.label = QStringLiteral("Reason for declining (Optional)"),
                                  .hint = QStringLiteral("e.g. Price too high"),
                                  .maxLines = 2},
                                 card());
    m_reason->setObjectName(QStringLiteral("rejectQuoteReason"));
    // As tall as its two lines: the card keeps to its content.
    m_reason->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Between the question and the buttons.
    auto *column = static_cast<QVBoxLayout *>(card()->layout());
    column->insertWidget(column->count() - 1, m_reason);

    m_cancel = new QPushButton(QStringLiteral("Cancel"), card());
    m_cancel->setObjectName(QStringLiteral("rejectQuoteCancel"));
    m_cancel->setProperty("kiruVariant", QStringLiteral("text"));
    m_cancel->setCursor(Qt::PointingHandCursor);
    m_decline = new QPushButton(QStringLiteral("Decline Quote"), card());
    m_decline->setObjectName(QStringLiteral("rejectQuoteDecline"));
    m_decline->setCursor(Qt::PointingHandCursor);
    m_decline->setIcon(AppIcons::glyphIcon(Glyph::kBan, 14, QColor(Qt::white)));
    m_decline->setIconSize(QSize(14, 14));
    m_decline->setStyleSheet(QStringLiteral("QPushButton#rejectQuoteDecline { background: %1; color: white; border: "
                                            "none; border-radius: 10px; padding: 8px 16px; font-weight: 600; }")
                                 .arg(AppColors::color(AppColors::kErrorRed).name()));
    buttonRow()->addWidget(m_cancel);
    buttonRow()->addWidget(m_decline);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_decline, &QPushButton::clicked, this, &QDialog::accept);
    m_reason->setFocus();
}

RejectQuoteAnswer RejectQuoteDialog::answer() const
{
    const QString reason = m_reason->text().trimmed();
    return {result() == QDialog::Accepted, reason.isEmpty() ? std::nullopt : std::optional<QString>(reason)};
}

QCoro::Task<RejectQuoteAnswer> askToRejectQuote(QWidget *context, DeliveryEnquiryEntity enquiry)
{
    QWidget *window = context ? context->window() : nullptr;
    if (!window)
        co_return RejectQuoteAnswer{};
    QPointer<RejectQuoteDialog> dialog = new RejectQuoteDialog(window, enquiry);
    const int result = co_await openAndAwait(dialog.data());
    RejectQuoteAnswer answer;
    if (dialog) {
        answer = dialog->answer();
        answer.decline = result == QDialog::Accepted;
        dialog->deleteLater();
    }
    co_return answer;
}

} // namespace kiru

#include "moc_reject_quote_dialog.cpp"
