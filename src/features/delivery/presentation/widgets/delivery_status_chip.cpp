#include "features/delivery/presentation/widgets/delivery_status_chip.h"

#include <QRgb>

#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"

namespace kiru {

namespace {

// The light ground and the dark text of each family: shades of the chip
// alone, chosen so the text reads well on its ground.
struct DeliveryChipShades {
    QRgb ground;
    QRgb ink;
};

DeliveryChipShades deliveryChipShades(DeliveryChipFamily family)
{
    switch (family) {
    case DeliveryChipFamily::amber:
        return {0xFFFFF3CD, 0xFF8A6100};
    case DeliveryChipFamily::cyan:
        return {0xFFD9F6FB, 0xFF006978};
    case DeliveryChipFamily::blue:
        return {0xFFDDEBFB, 0xFF0D47A1};
    case DeliveryChipFamily::green:
        return {0xFFDFF3E4, 0xFF1B5E20};
    case DeliveryChipFamily::red:
        return {0xFFFBE0E2, 0xFFB71C1C};
    case DeliveryChipFamily::grey:
        break;
    }
    return {0xFFECEFF1, 0xFF455A64};
}

} // namespace

DeliveryChipFamily deliveryChipFamily(const QString &status)
{
    const QString key = status.toLower();
    if (key == QLatin1String("pending"))
        return DeliveryChipFamily::amber;
    if (key == QLatin1String("contacted"))
        return DeliveryChipFamily::cyan;
    if (key == QLatin1String("quoted") || key == QLatin1String("in_progress"))
        return DeliveryChipFamily::blue;
    if (key == QLatin1String("fulfilled"))
        return DeliveryChipFamily::green;
    if (key == QLatin1String("not_available"))
        return DeliveryChipFamily::red;
    return DeliveryChipFamily::grey;
}

QString deliveryChipLabel(const QString &status)
{
    return QString(status).replace(QLatin1Char('_'), QLatin1Char(' ')).toUpper();
}

DeliveryStatusChip::DeliveryStatusChip(const QString &status, QWidget *parent)
    : QLabel(deliveryChipLabel(status), parent), m_family(deliveryChipFamily(status))
{
    setObjectName(QStringLiteral("deliveryStatusChip"));
    setTextFormat(Qt::PlainText);
    applyTextStyle(this, bodyStyle(TextSize::kBadge, QFont::Bold, ink()));
    setStyleSheet(QStringLiteral("QLabel#deliveryStatusChip { background: %1; color: %2; border-radius: 10px; "
                                 "padding: 3px 10px; }")
                      .arg(ground().name(), ink().name()));
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QColor DeliveryStatusChip::ground() const
{
    return QColor::fromRgba(deliveryChipShades(m_family).ground);
}

QColor DeliveryStatusChip::ink() const
{
    return QColor::fromRgba(deliveryChipShades(m_family).ink);
}

} // namespace kiru

#include "moc_delivery_status_chip.cpp"
