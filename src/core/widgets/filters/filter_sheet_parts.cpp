#include "core/widgets/filters/filter_sheet_parts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>

#include "core/theme/app_colors.h"
#include "core/theme/app_theme.h"
#include "core/widgets/toggle_switch.h"

namespace kiru::FilterSheetParts {

using namespace AppColors;

QWidget *labelled(const QString &label, QWidget *field, QLabel *below)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto *caption = new QLabel(label);
    caption->setTextFormat(Qt::PlainText);
    caption->setBuddy(field);
    applyTextStyle(caption, bodyStyle(13, QFont::DemiBold, color(kSlate)));
    field->setAccessibleName(label);
    column->addWidget(caption);
    column->addWidget(field);
    if (below)
        column->addWidget(below);
    return box;
}

QComboBox *dropdown(const QString &objectName, const QString &placeholder)
{
    auto *combo = new QComboBox;
    combo->setObjectName(objectName);
    combo->setPlaceholderText(placeholder);
    combo->setCursor(Qt::PointingHandCursor);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(8);
    return combo;
}

void fillDropdown(QComboBox *combo, const QList<QPair<QString, QString>> &entries,
                  const std::optional<QString> &current)
{
    const QSignalBlocker block(combo);
    combo->clear();
    for (const auto &[value, label] : entries)
        combo->addItem(label, value);
    int index = -1;
    if (current) {
        index = combo->findData(*current);
        if (index < 0) {
            combo->addItem(*current, *current);
            index = combo->count() - 1;
        }
    }
    combo->setCurrentIndex(index);
}

QList<QPair<QString, QString>> plainEntries(const QStringList &texts)
{
    QList<QPair<QString, QString>> entries;
    for (const QString &text : texts)
        entries.append({text, text});
    return entries;
}

std::optional<double> readBound(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString boundText(std::optional<double> bound)
{
    return bound ? QString::number(*bound, 'f', 0) : QString();
}

QString priceFieldError(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    const std::optional<double> value = readBound(trimmed);
    if (!value)
        return QStringLiteral("Enter a valid number");
    if (*value < 0)
        return QStringLiteral("Cannot be negative");
    return {};
}

QLineEdit *priceField(const QString &objectName, const QString &accessibleName, QLabel **error)
{
    auto *field = new QLineEdit;
    field->setObjectName(objectName);
    field->setAccessibleName(accessibleName);
    auto *suffix = new QLabel(QStringLiteral("ETB"), field);
    suffix->setTextFormat(Qt::PlainText);
    applyTextStyle(suffix, bodyStyle(13, QFont::DemiBold, color(kGrey)));
    auto *inside = new QHBoxLayout(field);
    inside->setContentsMargins(0, 0, 14, 0);
    inside->addStretch();
    inside->addWidget(suffix);
    field->setTextMargins(0, 0, suffix->sizeHint().width() + 6, 0);

    auto *message = new QLabel;
    message->setObjectName(objectName + QStringLiteral("Error"));
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    applyTextStyle(message, AppTheme::light().input.error);
    message->hide();
    QObject::connect(field, &QLineEdit::textChanged, field, [field, message](const QString &text) {
        const QString problem = priceFieldError(text);
        message->setText(problem);
        message->setVisible(!problem.isEmpty());
        field->setProperty("kiruError", !problem.isEmpty());
        field->style()->unpolish(field);
        field->style()->polish(field);
    });
    *error = message;
    return field;
}

QWidget *switchRow(const QString &objectName, const QString &label, bool on, ToggleSwitch **out)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    auto *text = new QLabel(label);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    applyTextStyle(text, bodyStyle(14, QFont::Medium));
    auto *toggle = new ToggleSwitch;
    toggle->setObjectName(objectName);
    toggle->setAccessibleName(label);
    toggle->setChecked(on);
    text->setBuddy(toggle);
    layout->addWidget(text, 1);
    layout->addWidget(toggle);
    *out = toggle;
    return row;
}

} // namespace kiru::FilterSheetParts
