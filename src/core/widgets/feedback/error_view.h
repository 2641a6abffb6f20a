#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

namespace kiru {

// The failure state of a screen: centred, a cloud-off icon, the message and
// a "Retry" button that runs the page's reload.
class ErrorView : public QWidget {
    Q_OBJECT
public:
    explicit ErrorView(const QString &message, std::function<void()> retry = {}, QWidget *parent = nullptr);

    void setMessage(const QString &message);
    QString message() const;
    QPushButton *retryButton() const { return m_retry; }

Q_SIGNALS:
    void retryRequested();

private:
    QLabel *m_message;
    QPushButton *m_retry;
};

} // namespace kiru
