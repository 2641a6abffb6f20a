/*
 * Finds the moment the app first shows what a start-up measurement waits for, by looking at paint
 * events as they pass. Each paint first updates what is known of the painted picture, then is
 * tested against the router's current page, and the milestone is reported once through the
 * callback. The filter has to be installed on the application object to see the paints of all
 * widgets.
 */
#include "content_watch.h"

#include <QEvent>
#include <QWidget>

#include "core/navigation/app_router.h"
#include "core/updates/app_update_gate.h"
#include "core/widgets/catalog/catalog_book_card.h"
#include "core/widgets/catalog/catalog_grid_view.h"
#include "core/widgets/feedback/loading_view.h"
#include "core/widgets/images/network_picture.h"
#include "features/pdfs/presentation/widgets/pdf_load_progress.h"
#include "features/pdfs/presentation/widgets/pdf_page_view.h"

namespace kiru::snap {

// The clock and the router are held by reference and must outlive the watch. The caller starts the
// clock and installs the filter.
ContentWatch::ContentWatch(const QElapsedTimer &clock, const AppRouter &router, Milestone milestone, Reached reached,
                           QObject *parent)
    : QObject(parent), m_clock(clock), m_router(router), m_milestone(milestone), m_reached(std::move(reached))
{
}

bool ContentWatch::eventFilter(QObject *watched, QEvent *event)
{
    // Events are only observed: every path returns the base class's false, so the widget still
    // paints. The isWidgetType test is what makes the cast below valid.
    if (m_done || event->type() != QEvent::Paint || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto *widget = static_cast<QWidget *>(watched);
    if (m_milestone == Milestone::firstPaint) {
        finish(0);
        return QObject::eventFilter(watched, event);
    }
    // The filter runs just before the widget paints: what it paints now is
    // its current state.
    if (auto *picture = qobject_cast<NetworkPicture *>(widget)) {
        // Connected only at a picture's first recorded paint. Dropping the entry on destruction
        // keeps a later picture at the same address from inheriting its state.
        if (!m_paintedSettled.contains(picture))
            connect(picture, &QObject::destroyed, this, [this, picture] { m_paintedSettled.remove(picture); });
        // Recorded before the page tests, since a picture may paint its final state while the page
        // is still covered and not paint again.
        m_paintedSettled.insert(picture, picture->status() != RemoteImage::Status::loading);
    }
    const QWidget *page = m_router.currentPage();
    if (!page || !page->isVisible() || (page != widget && !page->isAncestorOf(widget)))
        return QObject::eventFilter(watched, event);
    // Content is what the window shows: never while the update check (or a
    // required update) still covers the page.
    if (const AppUpdateGate *gate = AppUpdateGate::of(page); gate && (gate->isChecking() || gate->pending()))
        return QObject::eventFilter(watched, event);
    // Once seen, content stays seen, so later paints go straight to the picture count. For covers,
    // this same paint may already complete the milestone.
    if (!m_contentSeen && pageShowsContent(page, widget)) {
        m_contentSeen = true;
        if (m_milestone == Milestone::firstContent)
            finish(0);
    }
    if (m_contentSeen && m_milestone == Milestone::covers) {
        // Zero is a valid count: a page with no pictures in view reaches the milestone as soon as
        // its content shows.
        if (const int pictures = settledPicturesInView(page); pictures >= 0)
            finish(pictures);
    }
    return QObject::eventFilter(watched, event);
}

bool pageShowsLoading(const QWidget *page)
{
    for (const LoadingView *loading : page->findChildren<LoadingView *>()) {
        if (loading->isVisible())
            return true;
    }
    // The PDF reader's content is its first drawn page, not the wait for
    // the bytes and their opening.
    for (const PdfLoadProgress *progress : page->findChildren<PdfLoadProgress *>()) {
        if (progress->isVisible())
            return true;
    }
    return false;
}

// A picture scrolled out of view still counts as visible to isVisible; its empty visibleRegion is
// what rules it out.
bool picturesLoadingInView(const QWidget *page)
{
    for (const NetworkPicture *picture : page->findChildren<NetworkPicture *>()) {
        if (picture->isVisible() && !picture->visibleRegion().isEmpty() &&
            picture->status() == RemoteImage::Status::loading)
            return true;
    }
    return false;
}

// The painted widget matters as well as the page's state: while a PDF page or a filled grid is
// visible, a paint of a toolbar does not count.
bool ContentWatch::pageShowsContent(const QWidget *page, const QWidget *painted) const
{
    if (pageShowsLoading(page))
        return false;
    for (const PdfPageView *view : page->findChildren<PdfPageView *>()) {
        if (view->isVisible())
            return painted == view;
    }
    // In a grid of cards the content is the cards, not the bar above them.
    for (const CatalogGridView *grid : page->findChildren<CatalogGridView *>()) {
        if (grid->isVisible() && grid->count() > 0)
            return qobject_cast<const CatalogBookCard *>(painted) != nullptr;
    }
    // An empty grid ends up here too, so a list that loaded without items counts as content at any
    // paint on the page.
    return true;
}

int ContentWatch::settledPicturesInView(const QWidget *page) const
{
    int settled = 0;
    for (const NetworkPicture *picture : page->findChildren<NetworkPicture *>()) {
        if (!picture->isVisible() || picture->visibleRegion().isEmpty())
            continue;
        // Goes by the last paint, not the current status: a picture that has loaded but not
        // repainted still gives -1. With three in view, two painted settled give -1, and all three
        // give 3.
        if (!m_paintedSettled.value(picture, false))
            return -1;
        ++settled;
    }
    return settled;
}

void ContentWatch::finish(int pictures)
{
    // Set before the callback runs, so a paint it causes cannot report a second time.
    m_done = true;
    m_reached(m_clock.elapsed(), pictures);
}

} // namespace kiru::snap
