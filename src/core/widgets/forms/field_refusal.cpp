#include "core/widgets/forms/field_refusal.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <utility>

#include "core/widgets/forms/form_field_label.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/forms/scroll_into_view.h"
#include "core/widgets/forms/validating_field.h"
#include "core/widgets/keyboard_focus.h"

namespace kiru {

namespace {

constexpr const char *kNoteProperty = "kiruRefusalNote";
constexpr const char *kWatchedProperty = "kiruRefusalWatched";
constexpr const char *kRefusedProperty = "kiruRefused";

QLabel *noteOf(const QWidget *field)
{
    return qobject_cast<QLabel *>(field->property(kNoteProperty).value<QObject *>());
}

// The layout that holds the widget as one of its items, searched from
// `layout` down, with the item's index.
std::pair<QBoxLayout *, int> columnHolding(QLayout *layout, QWidget *widget)
{
    if (!layout)
        return {nullptr, -1};
    auto *box = qobject_cast<QBoxLayout *>(layout);
    const int index = layout->indexOf(widget);
    if (index >= 0)
        return box && box->direction() == QBoxLayout::TopToBottom ? std::pair(box, index) : std::pair(nullptr, -1);
    for (int i = 0; i < layout->count(); ++i) {
        if (const auto found = columnHolding(layout->itemAt(i)->layout(), widget); found.first)
            return found;
    }
    return {nullptr, -1};
}

// The note goes right under the field in the column that holds it, or
// else at the foot of the field's own column (a field laid out in a row).
QLabel *makeNote(QWidget *field)
{
    const auto [column, index] =
        columnHolding(field->parentWidget() ? field->parentWidget()->layout() : nullptr, field);
    if (column) {
        QLabel *note = formFieldNote(field->parentWidget());
        column->insertWidget(index + 1, note);
        return note;
    }
    auto *own = qobject_cast<QBoxLayout *>(field->layout());
    if (own && own->direction() == QBoxLayout::TopToBottom) {
        QLabel *note = formFieldNote(field);
        own->addWidget(note);
        return note;
    }
    return nullptr;
}

// The editors inside the field (or the field itself) whose change of value
// ends the refusal.
void clearOnChange(QWidget *field)
{
    if (field->property(kWatchedProperty).toBool())
        return;
    field->setProperty(kWatchedProperty, true);
    QList<QWidget *> editors = field->findChildren<QWidget *>();
    editors.prepend(field);
    const QPointer<QWidget> watched = field;
    const auto clear = [watched] {
        if (watched)
            clearFieldRefusal(watched);
    };
    for (QWidget *editor : std::as_const(editors)) {
        if (auto *combo = qobject_cast<QComboBox *>(editor))
            QObject::connect(combo, &QComboBox::currentIndexChanged, field, clear);
        else if (auto *line = qobject_cast<QLineEdit *>(editor))
            QObject::connect(line, &QLineEdit::textChanged, field, clear);
        else if (auto *plain = qobject_cast<QPlainTextEdit *>(editor))
            QObject::connect(plain, &QPlainTextEdit::textChanged, field, clear);
        else if (auto *date = qobject_cast<QDateTimeEdit *>(editor))
            QObject::connect(date, &QDateTimeEdit::dateTimeChanged, field, clear);
        else if (auto *button = qobject_cast<QAbstractButton *>(editor); button && button->isCheckable())
            QObject::connect(button, &QAbstractButton::toggled, field, clear);
    }
}

// The control drawn as failing, whose description screen readers hear: the
// field's editor when it has one, else the control that takes its focus (a
// tile, a check box, a picker's "Add" tile).
QWidget *markedPartOf(QWidget *field)
{
    for (QWidget *editor : field->findChildren<QWidget *>()) {
        if (qobject_cast<QComboBox *>(editor) || qobject_cast<QLineEdit *>(editor) ||
            qobject_cast<QPlainTextEdit *>(editor))
            return editor;
    }
    return focusControlOf(field);
}

// The field a failing control belongs to: the kit field around it, or the
// field a form refused.
QWidget *fieldAround(QWidget *control, const QWidget *root)
{
    QWidget *field = control;
    for (QWidget *part = control; part && part != root; part = part->parentWidget()) {
        if (dynamic_cast<ValidatingField *>(part) || noteOf(part))
            field = part;
    }
    return field;
}

} // namespace

void refuseField(QWidget *field, const QString &message, int durationMs)
{
    if (!field)
        return;
    showSnackBar(field, message, durationMs);
    if (auto *own = dynamic_cast<ValidatingField *>(field); own && own->showRefusal(message)) {
        revealFirstRefusedField(field);
        return;
    }
    QLabel *note = noteOf(field);
    if (!note) {
        note = makeNote(field);
        field->setProperty(kNoteProperty, QVariant::fromValue<QObject *>(note));
    }
    if (note)
        showFieldNote(note, message, true);
    field->setProperty(kRefusedProperty, true);
    showFieldError(markedPartOf(field), message);
    clearOnChange(field);
    revealFirstRefusedField(field);
}

void revealFirstRefusedField(QWidget *near)
{
    if (!near)
        return;
    QWidget *root = near->window();
    QList<QWidget *> failing;
    const QList<QWidget *> widgets = root->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (showsFieldError(widget) && widget->isVisible())
            failing.append(widget);
    }
    QWidget *first = firstInReadingOrder(root, failing);
    if (!first)
        return;
    QWidget *field = fieldAround(first, root);
    // The message under the field comes into view with it.
    if (QLabel *note = noteOf(field); note && note->isVisible())
        scrollIntoView(note, 0);
    revealRefusedField(field);
}

void refuseSubmit(QWidget *form, const FieldRefusal &refusal, int durationMs)
{
    if (refusal.field)
        refuseField(refusal.field, refusal.message, durationMs);
    else if (!refusal.message.isEmpty())
        showSnackBar(form, refusal.message, durationMs);
}

QString fieldRefusal(const QWidget *field)
{
    if (const auto *text = qobject_cast<const KiruTextField *>(field))
        return text->shownError();
    const QLabel *note = field ? noteOf(field) : nullptr;
    return note && !note->isHidden() ? note->text() : QString();
}

void clearFieldRefusal(QWidget *field)
{
    if (!field || !field->property(kRefusedProperty).toBool())
        return;
    field->setProperty(kRefusedProperty, false);
    if (QLabel *note = noteOf(field))
        showFieldNote(note, QString(), true);
    showFieldError(markedPartOf(field), std::nullopt);
}

} // namespace kiru
