#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/navigation/route_aware_observer.h"

class QAbstractScrollArea;
class QLabel;
class QPushButton;

namespace kiru {

class CircularProgress;
class PeriodicTimer;

// The video area of a resource: a 16:9 play area for one video id. Only one
// media player of the app plays at a time (it asks the playback
// coordinator before starting), and a start stops whenever the area is no
// longer seen: another page covers it, its branch or the app goes to the
// background, or it is scrolled below half visible. The desktop build has
// no embedded web view, so a start ends in the failure text, and the
// watch-page button opens the video in the browser.
class YoutubeResourcePlayer : public QWidget, public RouteAware {
    Q_OBJECT
public:
    static constexpr int kStartTimeoutMs = 25'000;
    static constexpr const char *kStartFailedText = "Playback could not start. Check your connection and try again.";

    // `routePage` is the page that holds the player on the stack `observer`
    // watches (null: no page notices).
    YoutubeResourcePlayer(QString videoId, std::shared_ptr<RouteAwareObserver> observer, QWidget *routePage,
                          QWidget *parent = nullptr);
    ~YoutubeResourcePlayer() override;

    const QString &videoId() const { return m_videoId; }
    bool isLoading() const { return m_loading; }
    const std::optional<QString> &error() const { return m_error; }

    // RouteAware: another page pushed over the player's page stops it.
    void didPushNext() override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    friend QCoro::Task<> pauseResourcePlayer(QPointer<YoutubeResourcePlayer> player);

    bool isValidId() const;
    QCoro::Task<> start();
    void fail(int generation);
    void pause();
    void openWatchPage();
    void watchScrolling();
    void checkScrolledAway();
    void render();
    int playAreaHeight(int width) const;

    QString m_videoId;
    std::shared_ptr<RouteAwareObserver> m_observer;
    std::optional<QString> m_error;
    bool m_loading = false;
    int m_generation = 0;
    int m_timerGeneration = 0;
    std::unique_ptr<PeriodicTimer> m_startTimer;
    QPointer<QAbstractScrollArea> m_scrollArea;
    QWidget *m_playArea;
    QPushButton *m_playButton;
    CircularProgress *m_spinner;
    QLabel *m_errorLabel;
    QPushButton *m_watchButton;
};

} // namespace kiru
