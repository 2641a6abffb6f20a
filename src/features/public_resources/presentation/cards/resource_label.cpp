/*
 * Builds the labels for catalogue texts in plain-text format, so that markup in a title such as
 * "<b>" appears as typed and is not interpreted.
 */
#include "features/public_resources/presentation/cards/resource_label.h"

#include <QLabel>

#include "core/theme/text_style.h"

namespace kiru {

QLabel *resourceLabel(const QString &text, const TextStyle &style, const QString &objectName, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    applyTextStyle(label, style);
    return label;
}

} // namespace kiru
