#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

namespace kiru {

// Tells whether a form's inputs differ from their clean state. The inputs
// stay the form's: the tracker only reads them. A text input is any
// QLineEdit, QPlainTextEdit or QTextEdit, or an object with a `text` property
// (KiruTextField); one that was destroyed reads as empty. A choice (a kit
// drop-down, QComboBox, check box or switch, spin box, date or time field,
// slider) is dirty when its value differs from the value it held when the
// tracker was made or at the last snapshot, whether a snapshot was taken or
// not: its start value is what the form loaded or prefilled.
class FormDirtyTracker {
public:
    explicit FormDirtyTracker(QList<QObject *> controllers = {});

    // Records every input's current text as the clean state. Called after the
    // form filled its fields, and again after a save that stays on the page.
    void snapshot();

    // Before any snapshot: whether any input holds non-blank text. After one:
    // whether any input's text, trimmed, differs from its snapshot, trimmed.
    bool isDirty() const;

    static QString textOf(const QObject *controller);
    // The value of a choice as text; nothing for a text input.
    static std::optional<QString> choiceOf(const QObject *controller);

private:
    QList<QPointer<QObject>> m_controllers;
    QHash<const QObject *, QString> m_snapshot;
    QHash<const QObject *, QString> m_choiceStarts;
};

// Walks `current` (input texts in the form's order) and tells whether any,
// trimmed, differs from its snapshot text; a missing snapshot text counts as "".
bool controllersDirty(const QList<QPair<const QObject *, QString>> &current,
                      const QHash<const QObject *, QString> &snapshot);

} // namespace kiru
