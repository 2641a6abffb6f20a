#pragma once

#include <QWidget>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace kiru {

class WebViewBridgeBloc;

// Shows a page of the website in the system browser: a short transition
// page with a progress indicator that opens the browser once it is shown,
// then goes away (back, or home when there is nothing to go back to). A
// signed-out user whom the page cannot serve is sent to sign-in.
class BridgedWebViewPage : public QWidget {
    Q_OBJECT
public:
    BridgedWebViewPage(QString path, bool allowGuest, std::optional<QString> title = std::nullopt,
                       QWidget *parent = nullptr);
    ~BridgedWebViewPage() override;

    const QString &path() const { return m_path; }
    bool allowsGuest() const { return m_allowGuest; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QCoro::Task<> openExternal();
    void leave();

    QString m_path;
    bool m_allowGuest = false;
    bool m_opened = false;
    std::shared_ptr<WebViewBridgeBloc> m_bloc;
};

} // namespace kiru
