#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace kiru {

struct AppUpdateInfo;

// The page that covers the app while a required update is not installed:
// the brand icon, "Update required", the policy's message, the installed and
// latest versions, the last problem, "Update now" and "Recheck after
// updating", on a card at most 400 wide over the deep navy page.
class UpdateRequiredPage : public QWidget {
    Q_OBJECT
public:
    explicit UpdateRequiredPage(QWidget *parent = nullptr);

    void setUpdate(const AppUpdateInfo &info, const QString &error, bool opening);

    // "Installed v1.0.0 (build 1) · Latest v1.2.0 (build 12)"
    static QString versionLine(const AppUpdateInfo &info);

Q_SIGNALS:
    void updateNowClicked();
    void recheckClicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_message = nullptr;
    QLabel *m_versions = nullptr;
    QLabel *m_error = nullptr;
    QPushButton *m_updateNow = nullptr;
};

} // namespace kiru
