#pragma once

#include <QString>

class QComboBox;
class QLabel;
class QWidget;

namespace kiru {

// The label above a field (body face, 13, semi-bold, slate), with the field
// as its buddy so screen readers and Alt shortcuts find it.
QLabel *formFieldLabel(const QString &text, QWidget *buddy, QWidget *parent);

// The line under a field: the helper text in grey, or an error in red.
QLabel *formFieldNote(QWidget *parent);
void showFieldNote(QLabel *note, const QString &text, bool isError);

// The drop-down of a form: full width, as tall as a text field.
QComboBox *formComboBox(QWidget *parent);

// Draws the field's border red (the application style's error state) or not.
void markFieldError(QWidget *editor, bool failing);

} // namespace kiru
