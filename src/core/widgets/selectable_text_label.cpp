/*
 * Builds a plain-text label with no parent, so it belongs to the caller until a layout or a parent
 * widget takes it over.
 */
#include "core/widgets/selectable_text_label.h"

#include <QLabel>

#include "core/theme/text_style.h"

namespace kiru {

QLabel *selectableTextLabel(const QString &text, const TextStyle &style, const QString &objectName)
{
    auto *label = new QLabel(text);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    applyTextStyle(label, style);
    return label;
}

} // namespace kiru
