#pragma once

#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <qcoro/qcorotask.h>

class QFrame;
class QStackedWidget;
class QToolButton;

namespace kiru {

class AppRouter;
class ReaderWindowMode;

// The thin bar above everything the router shows: Back, "Parent page" and
// "Reload page", the same on every page. Reload shows a progress indicator
// for one frame, then builds the content below the bar and every page afresh
// at the same location.
class DesktopPageNavigation : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBarHeight = 40;
    // Builds the content below the bar (the update gate around the router's
    // view), at start and again on every reload, as a child of the given
    // parent: a subtree built elsewhere and moved in would be styled twice.
    // A builder that hands back the widget it built before keeps it.
    using ContentBuilder = std::function<QWidget *(QWidget *parent)>;

    DesktopPageNavigation(AppRouter &router, ContentBuilder buildContent, std::function<void()> onReload,
                          QWidget *parent = nullptr, ReaderWindowMode *readerMode = nullptr);

    int reloadCount() const { return m_reloadCount; }
    bool isReloading() const { return m_reloading; }

    // Whether Back has somewhere to go now: any page but "/home", or a page
    // to pop.
    bool canGoBack() const;
    QCoro::Task<> back();
    QCoro::Task<> goToParent();
    QCoro::Task<> reload();

private:
    QToolButton *addButton(const QString &name, const QString &label, char16_t glyph);
    // Whether the top page (or, for a reload, which builds every page anew,
    // every page) lets us leave it; false also when the router is already
    // asking or this bar went away meanwhile.
    QCoro::Task<bool> mayLeave(bool everyPage = false);
    void scheduleSync();
    void syncBar();
    void finishReload(const QString &location, const QVariant &extra);
    void rebuildContent();

    QPointer<AppRouter> m_router;
    ContentBuilder m_buildContent;
    std::function<void()> m_onReload;
    ReaderWindowMode *m_readerMode = nullptr;
    QFrame *m_bar = nullptr;
    QToolButton *m_back = nullptr;
    QToolButton *m_parent = nullptr;
    QToolButton *m_reload = nullptr;
    QStackedWidget *m_body = nullptr;
    QWidget *m_child = nullptr;
    QWidget *m_progress = nullptr;
    int m_reloadCount = 0;
    bool m_reloading = false;
    bool m_syncScheduled = false;
};

} // namespace kiru
