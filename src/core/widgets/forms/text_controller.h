#pragma once

#include <QString>

class QObject;

namespace kiru {

// The text of a form's text input: a QLineEdit, QPlainTextEdit or QTextEdit,
// or any object with a `text` property (KiruTextField). Empty for none.
QString controllerText(const QObject *controller);
// Replaces that text (as the form does, not as a user edit).
void setControllerText(QObject *controller, const QString &text);

} // namespace kiru
