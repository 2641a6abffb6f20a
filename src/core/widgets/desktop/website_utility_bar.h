#pragma once

#include <QWidget>

namespace kiru {

// The thin navy strip of text links at the top of both desktop headers:
// "All Books", "Rental Books", "Free Gifts" and "Get it on Google Play".
// Scrolls sideways when the window is too narrow for it.
class WebsiteUtilityBar : public QWidget {
    Q_OBJECT
public:
    explicit WebsiteUtilityBar(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// Opens an outside page in the system browser; what the launch reports is
// not looked at.
void openOutsidePage(const QString &address);

} // namespace kiru
