#pragma once

#include <QDialog>

class QFrame;

namespace kiru {

// The question of the contact reminder, drawn inside the window: a dimmed
// barrier with the card in its middle. It finishes with AskLater,
// UpdateProfile, or Dismissed (Esc, a click beside the card).
class ContactReminderDialog : public QDialog {
    Q_OBJECT
public:
    enum Answer { Dismissed = 0, AskLater = 2, UpdateProfile = 3 };

    explicit ContactReminderDialog(QWidget *window);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QFrame *m_card = nullptr;
};

} // namespace kiru
