#pragma once

#include <QString>

#include "core/widgets/snack_bar.h"

class QWidget;

namespace kiru {

// Why a form did not submit: the message, and the field it concerns (none
// for the fields validateForm marked, which it has revealed already; no
// message when those fields say it all).
struct FieldRefusal {
    QString message;
    QWidget *field = nullptr;
};

// A submit the form refused over one field's value, a value no field
// validator sees (a category not chosen, a file not picked, an author left
// out): the snack bar tells the message, the field shows it under itself
// until the user changes the field, comes into view and takes the keyboard
// focus. Every form reports such a refusal through this kit, so none can tell
// it while the field stays out of sight.
void refuseField(QWidget *field, const QString &message, int durationMs = kSnackBarDefaultMs);

// The refusal a form's check gave: over its field when it names one, else
// the message alone in the snack bar of `form`.
void refuseSubmit(QWidget *form, const FieldRefusal &refusal, int durationMs = kSnackBarDefaultMs);

// Of the fields showing an error or a refusal in the window of `near`, the
// first a reader meets (top to bottom, then left to right) comes into view
// and takes the keyboard focus: a form that refuses a field below one that
// failed its check leads the user to the one above.
void revealFirstRefusedField(QWidget *near);

// The refusal the field shows, empty when none is (a text field's own
// error line shows it; other fields get one under them).
QString fieldRefusal(const QWidget *field);

// The field's value changed: its refusal goes (kit fields whose value
// changes without an editor of their own call it, such as a file tile).
void clearFieldRefusal(QWidget *field);

} // namespace kiru
