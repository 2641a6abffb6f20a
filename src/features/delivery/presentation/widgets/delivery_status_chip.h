#pragma once

#include <QColor>
#include <QLabel>

namespace kiru {

// The colour families of the enquiry statuses.
enum class DeliveryChipFamily { amber, cyan, blue, green, red, grey };

// The family of a status, compared without regard to case; grey for a
// status this client does not know.
DeliveryChipFamily deliveryChipFamily(const QString &status);
// The status as the chip reads it: "_" as blanks, in capitals.
QString deliveryChipLabel(const QString &status);

// A small rounded label with an enquiry's status, the family's dark shade
// on its light one.
class DeliveryStatusChip : public QLabel {
    Q_OBJECT
public:
    explicit DeliveryStatusChip(const QString &status, QWidget *parent = nullptr);

    DeliveryChipFamily family() const { return m_family; }
    QColor ground() const;
    QColor ink() const;

private:
    DeliveryChipFamily m_family;
};

} // namespace kiru
