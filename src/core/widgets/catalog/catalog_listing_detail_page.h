#pragma once

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QWidget>
#include <optional>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace kiru {

class BookCoverImage;
class KiruAppBar;

// What the caller passes to the detail page of one catalogue row.
struct CatalogListingDetail {
    QString pageTitle;                    // "Author book", "Buyer request"
    QJsonObject item;                     // the row from a catalogue list
    std::optional<QString> price;         // already formatted
    QList<QPair<QString, QString>> facts; // label and value, in order; "—" for unknown
    QList<QWidget *> actions;             // the caller's buttons, in order (taken by the page)
    QWidget *connectedSection = nullptr;  // related content shown last (taken by the page)
};

// The full view of a catalogue row the caller already holds: cover, title,
// subtitle, category, price, facts, description, the caller's actions and
// optionally related content. It loads nothing and keeps no state; the
// caller pushes it over the current page and back pops it.
class CatalogListingDetailPage : public QWidget {
    Q_OBJECT
public:
    explicit CatalogListingDetailPage(CatalogListingDetail detail, QWidget *parent = nullptr);

    // The facts the page shows: those whose value, trimmed, is neither empty
    // nor an em dash.
    static QList<QPair<QString, QString>> shownFacts(const QList<QPair<QString, QString>> &facts);

    KiruAppBar *appBar() const { return m_appBar; }
    BookCoverImage *cover() const { return m_cover; }
    QWidget *content() const { return m_content; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *addLabel(const QString &objectName, const QString &text);

    KiruAppBar *m_appBar;
    QScrollArea *m_scroll;
    QWidget *m_content;
    QVBoxLayout *m_column;
    BookCoverImage *m_cover = nullptr;
};

} // namespace kiru
