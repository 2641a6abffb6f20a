/*
 * Creates the preconfigured controls that filter sheets are assembled from: drop-downs, price
 * fields, pairs of fields and switch rows. Each widget is returned without a parent, so the caller
 * must put it in a layout or otherwise take ownership. Values are set once at creation, and the
 * sheet reads them back later through the pointers it keeps.
 */
#include "core/widgets/filters/filter_sheet_parts.h"

#include <QHBoxLayout>
#include <QLabel>

#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/forms/form_validators.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/forms/listing_dropdown.h"
#include "core/widgets/toggle_switch.h"

namespace kiru::FilterSheetParts {

ListingDropdown *dropdown(const QString &objectName, const QString &label, const QStringList &items,
                          const std::optional<QString> &value)
{
    auto *field = new ListingDropdown(label, value, items, false);
    field->setObjectName(objectName);
    return field;
}

QString boundText(std::optional<double> bound)
{
    // The 'f' format keeps large bounds readable in the field: 1500000 stays "1500000", where the
    // default format would give "1.5e+06".
    return bound ? QString::number(*bound, 'f', 0) : QString();
}

KiruTextField *priceField(const QString &objectName, const QString &label, std::optional<double> bound)
{
    KiruTextFieldOptions options;
    options.label = label;
    options.suffixText = QStringLiteral("ETB");
    options.keyboardType = KeyboardType::decimal;
    options.validator = [](const QString &text) { return FormValidators::price(text); };
    auto *field = new KiruTextField(std::move(options));
    field->setObjectName(objectName);
    field->setText(boundText(bound));
    return field;
}

QWidget *sideBySide(QWidget *left, QWidget *right)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Spacing::kMd);
    // Equal stretch gives both fields the same width. Top alignment keeps them level when a
    // message makes one of them taller.
    layout->addWidget(left, 1, Qt::AlignTop);
    layout->addWidget(right, 1, Qt::AlignTop);
    return row;
}

// The switch is handed back through out, because the returned widget is the whole row. out must
// not be null, as it is written without a check.
QWidget *switchRow(const QString &objectName, const QString &label, bool on, ToggleSwitch **out)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, Spacing::kXs, 0, Spacing::kXs);
    auto *text = new QLabel(label);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    applyTextStyle(text, bodyStyle(TextSize::kBody, QFont::Medium));
    auto *toggle = new ToggleSwitch;
    toggle->setObjectName(objectName);
    // The visible text belongs to a separate label, so the switch needs it as its own name for
    // screen readers.
    toggle->setAccessibleName(label);
    toggle->setChecked(on);
    text->setBuddy(toggle);
    layout->addWidget(text, 1);
    layout->addWidget(toggle);
    *out = toggle;
    return row;
}

} // namespace kiru::FilterSheetParts
