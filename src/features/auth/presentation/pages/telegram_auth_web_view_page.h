#pragma once

#include <QWidget>

namespace kiru {

// Explains that Telegram sign-in happens on the website in the browser on
// the desktop, and opens the website's Telegram sign-in page there.
class TelegramAuthWebViewPage : public QWidget {
    Q_OBJECT
public:
    explicit TelegramAuthWebViewPage(QWidget *parent = nullptr);

private:
    void openTelegramLogin();
};

} // namespace kiru
