/*
 * Reads and writes an input's text through a plain QObject pointer, trying the Qt editor classes
 * in turn before the "text" property.
 */
#include "core/widgets/forms/text_controller.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace kiru {

QString controllerText(const QObject *controller)
{
    if (!controller)
        return {};
    if (const auto *line = qobject_cast<const QLineEdit *>(controller))
        return line->text();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(controller))
        return plain->toPlainText();
    if (const auto *rich = qobject_cast<const QTextEdit *>(controller))
        return rich->toPlainText();
    // An object without that property gives an invalid QVariant, which becomes an empty string.
    return controller->property("text").toString();
}

// A null controller is ignored. On a QLineEdit, setText emits textChanged but not textEdited.
void setControllerText(QObject *controller, const QString &text)
{
    if (!controller)
        return;
    if (auto *line = qobject_cast<QLineEdit *>(controller))
        line->setText(text);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(controller))
        plain->setPlainText(text);
    else if (auto *rich = qobject_cast<QTextEdit *>(controller))
        rich->setPlainText(text);
    else
        controller->setProperty("text", text);
}

} // namespace kiru
