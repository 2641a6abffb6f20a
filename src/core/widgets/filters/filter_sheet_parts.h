#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace kiru {

class KiruTextField;
class ListingDropdown;
class ToggleSwitch;

// The building blocks of the app's filter sheets (the kit's list filter and
// the marketplace's own), so every sheet looks and behaves the same. The
// fields are the form kit's; a filter never requires anything.
namespace FilterSheetParts {

// The section gap between the sheet's controls.
inline constexpr int kSectionGap = 14;

// A drop-down over plain texts without an empty entry; a current value that
// is not among them is offered as one more entry.
ListingDropdown *dropdown(const QString &objectName, const QString &label, const QStringList &items,
                          const std::optional<QString> &value);

// A number field with the suffix "ETB" whose message ("Enter a valid
// number", "Cannot be negative") shows under it while the user types; it
// never blocks applying.
KiruTextField *priceField(const QString &objectName, const QString &label, std::optional<double> bound);
// Two fields side by side, 12 apart, their messages under each.
QWidget *sideBySide(QWidget *left, QWidget *right);
// A bound written with no decimals ("151" for 150.6); empty for none.
QString boundText(std::optional<double> bound);

// A row with the label filling it and a switch at its right end.
QWidget *switchRow(const QString &objectName, const QString &label, bool on, ToggleSwitch **out);

} // namespace FilterSheetParts

} // namespace kiru
