#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <functional>

class QWidget;

namespace kiru {

class AppRouter;

namespace snap {

// What a start-up measurement waits for.
enum class Milestone {
    // The first frame painted at all (the update gate's check page, usually).
    firstPaint,
    // The first frame in which the page of the location has shown its loaded
    // content: no loading skeleton left on it, in a grid of cards a card
    // painted, in the PDF reader its first page drawn.
    firstContent,
    // The first frame in which every picture in view on that page has been
    // painted in its final state (loaded, failed or without a picture).
    covers,
};

// Whether the page still shows a loading view (a list's skeleton, the PDF
// reader's wait for its bytes) instead of what it loaded.
bool pageShowsLoading(const QWidget *page);
// Whether a picture in view on the page is still loading.
bool picturesLoadingInView(const QWidget *page);

// Watches every paint of the process and reports, once, the time of the
// frame that reaches the milestone.
class ContentWatch : public QObject {
public:
    using Reached = std::function<void(qint64 elapsedMs, int pictures)>;

    ContentWatch(const QElapsedTimer &clock, const AppRouter &router, Milestone milestone, Reached reached,
                 QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool pageShowsContent(const QWidget *page, const QWidget *painted) const;
    // The pictures in view on the page, or -1 while one of them has not been
    // painted in its final state.
    int settledPicturesInView(const QWidget *page) const;
    void finish(int pictures);

    const QElapsedTimer &m_clock;
    const AppRouter &m_router;
    Milestone m_milestone;
    Reached m_reached;
    bool m_contentSeen = false;
    bool m_done = false;
    // Whether each picture's last paint showed it settled (not loading).
    QHash<const QObject *, bool> m_paintedSettled;
};

} // namespace snap
} // namespace kiru
