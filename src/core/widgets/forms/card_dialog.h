#pragma once

#include <QDialog>
#include <QPixmap>

class QFrame;
class QHBoxLayout;
class QVBoxLayout;

namespace kiru {

// A modal dialog drawn inside the window: a dimmed barrier over the whole
// window with a white card in its middle holding a title, a message and a
// row of buttons. A click on the barrier (or Esc) rejects it.
class CardDialog : public QDialog {
    Q_OBJECT
public:
    CardDialog(QWidget *window, const QString &title, const QString &message, int maxCardWidth = 400);

protected:
    // The row under the message, right-aligned: add the buttons to it.
    QHBoxLayout *buttonRow() const { return m_buttons; }
    QFrame *card() const { return m_card; }

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QFrame *m_card = nullptr;
    QHBoxLayout *m_buttons = nullptr;
    QPixmap m_behind;
};

} // namespace kiru
