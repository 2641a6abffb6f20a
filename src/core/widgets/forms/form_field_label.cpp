#include "core/widgets/forms/form_field_label.h"

#include <QComboBox>
#include <QLabel>
#include <QStyle>

#include "core/theme/app_colors.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/forms/wheel_guard.h"

namespace kiru {

QLabel *formFieldLabel(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("fieldLabel"));
    label->setTextFormat(Qt::PlainText);
    label->setBuddy(buddy);
    applyTextStyle(label, bodyStyle(TextSize::kSmall, QFont::DemiBold, AppColors::color(AppColors::kSlate)));
    if (buddy && buddy->accessibleName().isEmpty())
        buddy->setAccessibleName(text);
    return label;
}

QLabel *formFieldNote(QWidget *parent)
{
    auto *note = new QLabel(parent);
    note->setObjectName(QStringLiteral("fieldNote"));
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    note->hide();
    return note;
}

void showFieldNote(QLabel *note, const QString &text, bool isError)
{
    note->setText(text);
    applyTextStyle(note, isError
                             ? bodyStyle(TextSize::kCaption, QFont::DemiBold, AppColors::color(AppColors::kErrorRed))
                             : bodyStyle(TextSize::kCaption, QFont::Normal, AppColors::color(AppColors::kGrey)));
    note->setVisible(!text.isEmpty());
}

QComboBox *formComboBox(QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("input"));
    combo->setMinimumHeight(46);
    combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    acceptWheelOnlyWithFocus(combo);
    return combo;
}

void markFieldError(QWidget *editor, bool failing)
{
    if (editor->property("kiruError").toBool() == failing)
        return;
    editor->setProperty("kiruError", failing);
    editor->style()->unpolish(editor);
    editor->style()->polish(editor);
    editor->update();
}

} // namespace kiru
