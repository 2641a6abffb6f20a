#pragma once

#include <QLabel>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QComboBox;
class QWidget;

namespace kiru {

// The label of a field, with the field as its buddy so screen readers and Alt
// shortcuts find it. It rests inside the empty field (body face 14.5, slate)
// and floats up onto the field's top border (14, semi-bold, navy, on the
// field's white) while the field has the focus or holds a value; the field's
// hint shows only while the label floats, so the two never overlap.
//
// The label is no item of the host's layout: the host keeps `roomAbove()`
// free over the field (its layout's top margin) for the floating label.
class FloatingFieldLabel : public QLabel {
    Q_OBJECT
public:
    FloatingFieldLabel(const QString &text, QWidget *field, QWidget *host);

    // Says whether the field holds a value; by default the text of a line
    // edit or text area, or a chosen item of a drop-down.
    void setFilledCheck(std::function<bool()> filled);
    // Asks the field again (after its value was set in code).
    void refresh();
    bool isFloating() const { return m_floating; }

    static int roomAbove();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyLook();
    bool fieldFilled() const;
    void place();
    void setFieldHint(bool shown);

    QPointer<QWidget> m_field;
    std::function<bool()> m_filled;
    QString m_hint;
    bool m_floating = false;
    bool m_placed = false;
};

// A floating label over `buddy` inside `parent` (see FloatingFieldLabel).
FloatingFieldLabel *formFieldLabel(const QString &text, QWidget *buddy, QWidget *parent);

// The line under a field: the helper text in grey, or an error in red.
QLabel *formFieldNote(QWidget *parent);
void showFieldNote(QLabel *note, const QString &text, bool isError);

// The drop-down of a form: full width, as tall as a text field.
QComboBox *formComboBox(QWidget *parent);

// Shows the error of a field's control, or that it has none: the control
// is drawn as failing (the application style's error state, a tile's red
// border) and screen readers read the error as its description, told of
// each change (so the error is announced on the focused field), with the
// control's own description back once the error goes.
void showFieldError(QWidget *control, const std::optional<QString> &error);
// Whether the control is shown as failing.
bool showsFieldError(const QWidget *control);

} // namespace kiru
