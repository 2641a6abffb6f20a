#pragma once

#include <QString>
#include <QWidget>
#include <optional>

namespace kiru {

// A page of the website shown through the web-view bridge, named by a key.
struct InfoPageEntry {
    QString sitePath;
    QString title;
    bool operator==(const InfoPageEntry &) const = default;
};

// The information pages ("help", "about", "privacy", "terms"): the website's
// page in the browser, for guests too (the route table builds the web-view
// bridge page of the key's entry). An unknown key gets this page, which says
// "Page not found".
class InfoPage : public QWidget {
    Q_OBJECT
public:
    explicit InfoPage(QWidget *parent = nullptr);

    static std::optional<InfoPageEntry> entryFor(const QString &key);
};

} // namespace kiru
