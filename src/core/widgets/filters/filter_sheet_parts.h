#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace kiru {

class ToggleSwitch;

// The building blocks of the app's filter sheets (the kit's list filter and
// the marketplace's own), so every sheet looks and behaves the same.
namespace FilterSheetParts {

// The section gap between the sheet's controls.
inline constexpr int kSectionGap = 14;

// A field with its caption above it (the caption is the field's buddy and
// its accessible name), and an optional message under it.
QWidget *labelled(const QString &label, QWidget *field, QLabel *below = nullptr);

// A drop-down without an empty entry that shows `placeholder` while nothing
// is chosen.
QComboBox *dropdown(const QString &objectName, const QString &placeholder = QStringLiteral("Any"));

// Puts entries (value, label) into a drop-down, appends the current value
// when it is not among them, and selects it (or nothing).
void fillDropdown(QComboBox *combo, const QList<QPair<QString, QString>> &entries,
                  const std::optional<QString> &current);
QList<QPair<QString, QString>> plainEntries(const QStringList &texts);

// A number field with the suffix "ETB" whose message ("Enter a valid
// number", "Cannot be negative") shows under it while the user types; it
// never blocks applying. `error` receives the message label.
QLineEdit *priceField(const QString &objectName, const QString &accessibleName, QLabel **error);
// The message under a price field for a text, or empty.
QString priceFieldError(const QString &text);
// The trimmed text read as a number; nothing when empty or not a number.
std::optional<double> readBound(const QString &text);
// A bound written with no decimals ("151" for 150.6); empty for none.
QString boundText(std::optional<double> bound);

// A row with the label filling it and a switch at its right end.
QWidget *switchRow(const QString &objectName, const QString &label, bool on, ToggleSwitch **out);

} // namespace FilterSheetParts

} // namespace kiru
