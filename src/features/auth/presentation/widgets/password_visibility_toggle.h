#pragma once

#include <QToolButton>

class QLineEdit;

namespace kiru {

// The eye button at the end of a password field: it shows or hides the
// text, and its tooltip and accessible name say what a click will do.
// Made before the field (the field takes it as its suffix), then bound.
class PasswordVisibilityToggle : public QToolButton {
    Q_OBJECT
public:
    static constexpr const char *kShowLabel = "Show password";
    static constexpr const char *kHideLabel = "Hide password";

    explicit PasswordVisibilityToggle(QWidget *parent = nullptr);

    // Starts hiding the edit's text; each click turns it over.
    void bind(QLineEdit *edit);
    bool isHidingText() const { return m_hiding; }

private:
    void refresh();

    QLineEdit *m_edit = nullptr;
    bool m_hiding = true;
};

} // namespace kiru
