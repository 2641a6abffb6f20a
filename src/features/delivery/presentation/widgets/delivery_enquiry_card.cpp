#include "features/delivery/presentation/widgets/delivery_enquiry_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "features/delivery/presentation/widgets/delivery_status_chip.h"

namespace kiru {

namespace {

QLabel *deliveryCardText(const QString &text, const TextStyle &style, const QString &objectName)
{
    auto *label = new QLabel(text);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    applyTextStyle(label, style);
    return label;
}

QLabel *deliveryCardIcon(char16_t glyph, QRgb color, int size = 14)
{
    auto *icon = new QLabel;
    icon->setPixmap(AppIcons::glyphPixmap(glyph, size, AppColors::color(color)));
    icon->setFixedSize(size + 4, size + 4);
    icon->setAlignment(Qt::AlignCenter);
    return icon;
}

// An icon in front of a text, as one row.
QWidget *deliveryIconRow(char16_t glyph, QRgb color, QLabel *text)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Spacing::kSm);
    layout->addWidget(deliveryCardIcon(glyph, color), 0, Qt::AlignTop);
    layout->addWidget(text, 1);
    return row;
}

bool deliveryHasText(const std::optional<QString> &text)
{
    return text && !text->isEmpty();
}

QPushButton *deliveryQuoteButton(const QString &label, char16_t glyph, const QString &objectName, bool filled)
{
    auto *button = new QPushButton(label);
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    const QString red = AppColors::color(AppColors::kErrorRed).name();
    const QString green = AppColors::color(AppColors::kSuccessGreen).name();
    button->setIcon(
        AppIcons::glyphIcon(glyph, 14, filled ? QColor(Qt::white) : AppColors::color(AppColors::kErrorRed)));
    button->setIconSize(QSize(14, 14));
    button->setMinimumHeight(40);
    if (filled) {
        button->setStyleSheet(QStringLiteral("QPushButton#%1 { background: %2; color: white; border: none; "
                                             "border-radius: 10px; padding: 8px 12px; font-weight: 600; }"
                                             "QPushButton#%1:hover { background: %3; }")
                                  .arg(objectName, green, AppColors::color(AppColors::kLiveGreen).name()));
    } else {
        button->setStyleSheet(
            QStringLiteral("QPushButton#%1 { background: white; color: %2; border: 1px solid %2; "
                           "border-radius: 10px; padding: 8px 12px; font-weight: 600; }"
                           "QPushButton#%1:hover { background: %3; }")
                .arg(objectName, red, AppColors::withOpacity(AppColors::kErrorRed, 0.06).name(QColor::HexArgb)));
    }
    return button;
}

} // namespace

QString deliveryMoneyText(const QString &currency, double amount)
{
    // Fixed decimals, never the system's digit grouping or comma.
    const double shown = amount == 0 ? 0.0 : amount;
    return currency + QLatin1Char(' ') + QString::number(shown, 'f', 2);
}

bool DeliveryEnquiryCard::offersQuoteActions(const DeliveryEnquiryEntity &enquiry)
{
    return enquiry.quotedPrice.has_value() && enquiry.isQuoted();
}

DeliveryEnquiryCard::DeliveryEnquiryCard(DeliveryEnquiryEntity enquiry, QWidget *parent)
    : QFrame(parent), m_enquiry(std::move(enquiry))
{
    setObjectName(QStringLiteral("deliveryEnquiryCard"));
    setStyleSheet(QStringLiteral("QFrame#deliveryEnquiryCard { background: white; border: 1px solid %1; "
                                 "border-radius: 12px; }")
                      .arg(AppColors::color(AppColors::kHairline).name()));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::kLg, Spacing::kLg, Spacing::kLg, Spacing::kMd);
    column->setSpacing(Spacing::kSm);
    const QColor ink = AppColors::color(AppColors::kInk);
    const QColor grey = AppColors::color(AppColors::kGrey);

    // The number and the status.
    auto *header = new QHBoxLayout;
    header->setSpacing(Spacing::kSm);
    header->addWidget(deliveryCardText(QStringLiteral("Request #") + QString::number(m_enquiry.enquiryId),
                                       bodyStyle(TextSize::kHeading, QFont::Bold, ink),
                                       QStringLiteral("deliveryCardTitle")),
                      1);
    auto *chip = new DeliveryStatusChip(m_enquiry.status);
    header->addWidget(chip, 0, Qt::AlignRight | Qt::AlignVCenter);
    // Read as a whole where the focus stays on the card (its offer answered
    // and its buttons gone).
    setAccessibleName(QStringLiteral("Request #") + QString::number(m_enquiry.enquiryId) + QStringLiteral(", ") +
                      chip->text());
    column->addLayout(header);
    auto *divider = new QFrame;
    divider->setProperty("kiruRole", QStringLiteral("divider"));
    divider->setFrameShape(QFrame::HLine);
    column->addWidget(divider);

    // Where the books go.
    QString destination =
        QStringLiteral("Destination: ") + m_enquiry.destinationType.toUpper() + QStringLiteral(" - ") + m_enquiry.city;
    if (m_enquiry.country)
        destination += QStringLiteral(", ") + *m_enquiry.country;
    column->addWidget(deliveryCardText(destination, bodyStyle(TextSize::kBody, QFont::Normal, ink),
                                       QStringLiteral("deliveryDestination")));
    column->addWidget(deliveryCardText(QStringLiteral("Address: ") + m_enquiry.addressLine,
                                       bodyStyle(TextSize::kSmall, QFont::Normal, grey),
                                       QStringLiteral("deliveryAddress")));

    // The books.
    column->addSpacing(Spacing::kXs);
    column->addWidget(deliveryCardText(QStringLiteral("Books Requested:"), bodyStyle(TextSize::kBody, QFont::Bold, ink),
                                       QStringLiteral("deliveryBooksHeading")));
    for (const DeliveryEnquiryBookEntity &book : std::as_const(m_enquiry.books))
        column->addWidget(bookLine(book));

    if (m_enquiry.quotedPrice)
        column->addWidget(quoteBox());

    if (deliveryHasText(m_enquiry.requesterNote)) {
        column->addSpacing(Spacing::kXs);
        column->addWidget(deliveryCardText(QStringLiteral("Note from KiruBooks"),
                                           bodyStyle(TextSize::kBody, QFont::Bold, ink),
                                           QStringLiteral("deliveryNoteHeading")));
        column->addWidget(deliveryCardText(*m_enquiry.requesterNote, bodyStyle(TextSize::kSmall, QFont::Normal, ink),
                                           QStringLiteral("deliveryNote")));
    }

    QLabel *created = deliveryCardText(m_enquiry.createdAt, bodyStyle(TextSize::kCaption, QFont::Normal, grey),
                                       QStringLiteral("deliveryCreatedAt"));
    created->setAlignment(Qt::AlignRight);
    column->addWidget(created);
}

QWidget *DeliveryEnquiryCard::bookLine(const DeliveryEnquiryBookEntity &book) const
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("deliveryBookLine"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Spacing::kSm);
    layout->addWidget(deliveryCardIcon(Glyph::kBook, AppColors::kNavy), 0, Qt::AlignTop);
    const bool unavailable = book.isUnavailable();
    TextStyle style =
        bodyStyle(TextSize::kSmall, QFont::Normal, AppColors::color(unavailable ? AppColors::kGrey : AppColors::kInk));
    QLabel *title = deliveryCardText(book.bookTitle + QStringLiteral(" by ") + book.authorName, style,
                                     QStringLiteral("deliveryBookTitle"));
    if (unavailable) {
        QFont font = title->font();
        font.setStrikeOut(true);
        title->setFont(font);
    }
    layout->addWidget(title, 1);
    if (unavailable) {
        QLabel *tag = deliveryCardText(QStringLiteral("Not available"),
                                       bodyStyle(TextSize::kBadge, QFont::Bold, QColor(Qt::white)),
                                       QStringLiteral("deliveryNotAvailableTag"));
        tag->setWordWrap(false);
        tag->setStyleSheet(QStringLiteral("QLabel#deliveryNotAvailableTag { background: %1; border-radius: 6px; "
                                          "padding: 1px 6px; }")
                               .arg(AppColors::color(AppColors::kErrorRed).name()));
        layout->addWidget(tag, 0, Qt::AlignTop);
    } else if (book.quotedPrice) {
        QLabel *price =
            deliveryCardText(deliveryMoneyText(m_enquiry.currency, *book.quotedPrice),
                             bodyStyle(TextSize::kSmall, QFont::DemiBold, AppColors::color(AppColors::kSuccessGreen)),
                             QStringLiteral("deliveryBookPrice"));
        price->setWordWrap(false);
        layout->addWidget(price, 0, Qt::AlignTop);
    }
    return row;
}

QWidget *DeliveryEnquiryCard::quoteBox()
{
    auto *box = new QFrame;
    box->setObjectName(QStringLiteral("deliveryQuoteBox"));
    box->setStyleSheet(QStringLiteral("QFrame#deliveryQuoteBox { background: %1; border: 1px solid %2; "
                                      "border-radius: 10px; }")
                           .arg(AppColors::withOpacity(AppColors::kSuccessGreen, 0.07).name(QColor::HexArgb),
                                AppColors::withOpacity(AppColors::kSuccessGreen, 0.25).name(QColor::HexArgb)));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(Spacing::kMd, Spacing::kMd, Spacing::kMd, Spacing::kMd);
    column->setSpacing(Spacing::kXs);
    const QColor slate = AppColors::color(AppColors::kSlate);
    const QColor green = AppColors::color(AppColors::kSuccessGreen);

    column->addWidget(deliveryCardText(QStringLiteral("PRICE WITHOUT DELIVERY"),
                                       bodyStyle(TextSize::kBadge, QFont::Bold, slate),
                                       QStringLiteral("deliveryPriceWithoutCaption")));
    column->addWidget(
        deliveryCardText(deliveryMoneyText(m_enquiry.currency, m_enquiry.quotedPrice.value_or(0)),
                         bodyStyle(TextSize::kEmphasis, QFont::DemiBold, AppColors::color(AppColors::kInk)),
                         QStringLiteral("deliveryPriceWithout")));
    column->addSpacing(Spacing::kXs);
    column->addWidget(deliveryCardText(QStringLiteral("PRICE WITH DELIVERY"),
                                       bodyStyle(TextSize::kBadge, QFont::Bold, slate),
                                       QStringLiteral("deliveryPriceWithCaption")));
    column->addWidget(deliveryCardText(deliveryMoneyText(m_enquiry.currency, m_enquiry.totalWithDelivery()),
                                       bodyStyle(TextSize::kTitle, QFont::Bold, green),
                                       QStringLiteral("deliveryPriceWith")));

    if (deliveryHasText(m_enquiry.estimatedDeliveryDate)) {
        column->addWidget(deliveryIconRow(
            Glyph::kCalendar, AppColors::kSlate,
            deliveryCardText(QStringLiteral("Est. Delivery: ") + *m_enquiry.estimatedDeliveryDate,
                             bodyStyle(TextSize::kSmall, QFont::Normal, slate), QStringLiteral("deliveryEstimated"))));
    }
    QStringList tracking;
    if (deliveryHasText(m_enquiry.carrierName))
        tracking.append(*m_enquiry.carrierName);
    if (deliveryHasText(m_enquiry.trackingNumber))
        tracking.append(*m_enquiry.trackingNumber);
    if (!tracking.isEmpty()) {
        column->addWidget(deliveryIconRow(
            Glyph::kTruck, AppColors::kSlate,
            deliveryCardText(QStringLiteral("Tracking: ") + tracking.join(QStringLiteral(" - ")),
                             bodyStyle(TextSize::kSmall, QFont::Normal, slate), QStringLiteral("deliveryTracking"))));
    }

    if (m_enquiry.isQuoted()) {
        auto *actions = new QHBoxLayout;
        actions->setSpacing(Spacing::kSm);
        // "&&" shows one ampersand (a single one would mark a shortcut key).
        QPushButton *pay = deliveryQuoteButton(QStringLiteral("Pay && Accept"), Glyph::kCreditCard,
                                               QStringLiteral("deliveryPay"), true);
        pay->setAccessibleName(QStringLiteral("Pay & Accept"));
        QPushButton *reject =
            deliveryQuoteButton(QStringLiteral("Reject Offer"), Glyph::kClose, QStringLiteral("deliveryReject"), false);
        connect(pay, &QPushButton::clicked, this, &DeliveryEnquiryCard::payRequested);
        connect(reject, &QPushButton::clicked, this, &DeliveryEnquiryCard::rejectRequested);
        actions->addWidget(pay, 1);
        actions->addWidget(reject, 1);
        column->addSpacing(Spacing::kXs);
        column->addLayout(actions);
    }
    return box;
}

} // namespace kiru

#include "moc_delivery_enquiry_card.cpp"
