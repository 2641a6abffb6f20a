#pragma once

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QWidget>

class QPushButton;

namespace kiru {

class CircularProgress;

// The field of the composer: one to six lines high, growing with its text.
// Enter sends; Shift+Enter starts a new line.
class ChatComposerField : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ChatComposerField(QWidget *parent = nullptr);

    static constexpr int kMaxLines = 6;
    int shownLines() const;

Q_SIGNALS:
    void submitted();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void fitToText();
};

// The bar under a chat: the message field and the round send button, which
// shows a small white ring instead of its icon while a send is in flight.
class ChatComposer : public QWidget {
    Q_OBJECT
public:
    explicit ChatComposer(QWidget *parent = nullptr);

    ChatComposerField *field() const { return m_field; }
    QPushButton *sendButton() const { return m_send; }
    QString text() const;
    void setText(const QString &text);
    void setSending(bool sending);
    bool isSending() const { return m_sending; }
    // Marks the field's whole text as the message on its way; what is typed
    // around it meanwhile is not part of it.
    void holdSentText();
    // Takes the held text out of the field once the web service has the
    // message, when it still reads `sent` (trimmed); text typed meanwhile
    // stays, and text the user changed is left alone.
    void removeSentText(const QString &sent);

Q_SIGNALS:
    // The field's text as typed (the send button or Enter).
    void sendRequested(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ChatComposerField *m_field;
    QPushButton *m_send;
    CircularProgress *m_ring;
    bool m_sending = false;
    QTextCursor m_sentText; // selects the text of the send in flight
};

} // namespace kiru
