#pragma once

#include <QMargins>
#include <QString>
#include <functional>

class QScrollArea;
class QToolButton;
class QWidget;

namespace kiru {

// Pieces the community detail pages (a review, an event) share.

// A white icon button of the navy app bar, named for screen readers and
// tool tips with `label`.
QToolButton *communityAppBarButton(const QString &objectName, const QString &label, char16_t glyph);

// The body in a scrolling column of at most `maxWidth`, centred, on the
// page's own background.
QScrollArea *communityDetailScroll(QWidget *body, const QMargins &margins, int maxWidth, const QString &objectName);

// Gives a detail page its white background.
void paintCommunityDetailBackground(QWidget *page);

// The app bar above the body, filling the page.
void stackCommunityDetailPage(QWidget *page, QWidget *appBar, QWidget *body);

// Runs `reload` on F5 wherever the focus is, while the page is shown.
void addCommunityReloadKey(QWidget *page, std::function<void()> reload);

} // namespace kiru
