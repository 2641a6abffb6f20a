#pragma once

#include <QMargins>
#include <QPointer>
#include <QWidget>

class QScrollArea;
class QVBoxLayout;

namespace kiru {

class KiruAppBar;

// The frame of the account area's pages and of the pages built like them:
// the light page background, the navy app bar with the page's title (and a
// back button whenever there is a page to go back to) and the page's body
// below it.
class AccountPageScaffold : public QWidget {
    Q_OBJECT
public:
    explicit AccountPageScaffold(const QString &title, QWidget *parent = nullptr);

    KiruAppBar *appBar() const { return m_appBar; }
    QWidget *body() const { return m_body; }
    // Shows a new body; the one before goes away (later, as it may be the
    // sender of what made the page change).
    void setBody(QWidget *body);

protected:
    void showEvent(QShowEvent *event) override;

private:
    KiruAppBar *m_appBar;
    QVBoxLayout *m_column;
    QPointer<QWidget> m_body;
};

// A scrolling column: the content keeps `margins` and at most `maxWidth`,
// centred on wider windows.
struct ScrollColumn {
    QScrollArea *scroll = nullptr;
    QWidget *content = nullptr;
    QVBoxLayout *column = nullptr;
};
ScrollColumn makeScrollColumn(const QMargins &margins, int maxWidth = 720);

} // namespace kiru
