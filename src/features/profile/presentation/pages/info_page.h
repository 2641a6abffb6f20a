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
// page in the browser, for guests too. An unknown key gets this page, which
// says "Page not found".
class InfoPage : public QWidget {
    Q_OBJECT
public:
    // The page for a key: the bridge page of its site path, or an InfoPage.
    static QWidget *create(const QString &key);
    static std::optional<InfoPageEntry> entryFor(const QString &key);

private:
    explicit InfoPage(QWidget *parent = nullptr);
};

} // namespace kiru
