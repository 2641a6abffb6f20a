/*
 * Runs a video start as a small state machine. A click on the play button calls start(), which
 * shows the spinner, arms a timeout and waits for the playback coordinator; fail() then replaces
 * the spinner with the error text. Leaving the page, hiding the player, scrolling it away or the
 * app losing focus all go through pause(). Each start and each pause raises `m_generation`, so a
 * late answer carrying an older number is dropped. render() derives what is on show from
 * `m_loading`, `m_error` and the video id, so it has to follow a change of these.
 */
#include "features/public_resources/presentation/widgets/youtube_resource_player.h"

#include <QAbstractScrollArea>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "core/media/media_playback_coordinator.h"
#include "core/theme/icon_glyphs.h"
#include "core/utils/view_clock.h"
#include "core/widgets/circular_progress.h"
#include "core/widgets/plain_tool_tip.h"
#include "features/public_resources/domain/public_resource.h"
#include "features/public_resources/presentation/cards/resource_play_badge.h"
#include "features/public_resources/presentation/widgets/resource_player_support.h"

namespace kiru {

namespace {

constexpr QRgb kPlayAreaNavy = 0xFF0B1F3A;
constexpr int kPlayAreaMinHeight = 200;
constexpr int kPlayButtonSize = 64;

// The round play button; it draws the shared badge.
class ResourcePlayButton : public QPushButton {
public:
    explicit ResourcePlayButton(QWidget *parent) : QPushButton(parent)
    {
        setFixedSize(kPlayButtonSize, kPlayButtonSize);
        setFlat(true);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintResourcePlayBadge(painter, QRectF(rect()).center(), isEnabled());
    }
};

} // namespace

// The pause callback the coordinator runs when another player starts.
QCoro::Task<> pauseResourcePlayer(QPointer<YoutubeResourcePlayer> player)
{
    // The pointer is null once the player is destroyed, so a callback still held elsewhere does
    // nothing.
    if (player)
        player->pause();
    co_return;
}

YoutubeResourcePlayer::YoutubeResourcePlayer(QString videoId, std::shared_ptr<RouteAwareObserver> observer,
                                             QWidget *routePage, QWidget *parent)
    : QWidget(parent), m_videoId(std::move(videoId)), m_observer(std::move(observer)), m_playArea(new QWidget(this)),
      m_playButton(new ResourcePlayButton(m_playArea)), m_spinner(new CircularProgress(36, 4, m_playArea)),
      m_errorLabel(new QLabel(m_playArea)), m_watchButton(new QPushButton(QStringLiteral("Open resource on YouTube")))
{
    setObjectName(QStringLiteral("youtubeResourcePlayer"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    m_playArea->setObjectName(QStringLiteral("resourcePlayArea"));
    // 16:9 of the width it gets, at least 200 px (set again on every resize).
    m_playArea->setFixedHeight(kPlayAreaMinHeight);
    m_playButton->setObjectName(QStringLiteral("resourcePlayButton"));
    m_spinner->setObjectName(QStringLiteral("resourcePlaySpinner"));
    m_spinner->setColor(Qt::white);
    m_errorLabel->setObjectName(QStringLiteral("resourcePlayError"));
    m_errorLabel->setTextFormat(Qt::PlainText);
    m_errorLabel->setWordWrap(true);
    m_errorLabel->setAlignment(Qt::AlignCenter);
    m_errorLabel->setStyleSheet(QStringLiteral("QLabel#resourcePlayError { color: white; }"));
    auto *area = new QVBoxLayout(m_playArea);
    area->setContentsMargins(16, 16, 16, 16);
    area->addStretch(1);
    area->addWidget(m_playButton, 0, Qt::AlignCenter);
    area->addWidget(m_spinner, 0, Qt::AlignCenter);
    area->addWidget(m_errorLabel);
    area->addStretch(1);

    m_watchButton->setObjectName(QStringLiteral("resourceWatchPageButton"));
    m_watchButton->setProperty("kiruVariant", QStringLiteral("text"));
    m_watchButton->setCursor(Qt::PointingHandCursor);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(m_playArea, 1);
    // The watch button was created without a parent; adding it to this installed layout makes it a
    // child of the player, which then owns it.
    column->addWidget(m_watchButton, 0, Qt::AlignLeft);

    // The returned task is dropped, yet the coroutine runs on to its end, so start() has to guard
    // itself against the player's deletion.
    connect(m_playButton, &QPushButton::clicked, this, [this] { start(); });
    connect(m_watchButton, &QPushButton::clicked, this, &YoutubeResourcePlayer::openWatchPage);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        // Every state but active counts, including ApplicationInactive, where the window may still
        // be on screen without focus.
        if (state != Qt::ApplicationActive)
            pause();
    });
    MediaPlaybackCoordinator::instance().registerOwner(
        this, [player = QPointer<YoutubeResourcePlayer>(this)] { return pauseResourcePlayer(player); });
    m_startTimer = ViewClock::current()->periodicTimer([this] {
        // The timer is periodic; stopping it on the first tick makes it a one-shot timeout.
        m_startTimer->stop();
        fail(m_timerGeneration);
    });
    if (m_observer && routePage)
        m_observer->subscribe(this, routePage);
    render();
}

YoutubeResourcePlayer::~YoutubeResourcePlayer()
{
    ++m_generation;
    m_startTimer.reset();
    if (m_observer)
        m_observer->unsubscribe(this);
    // Unlike the signal connections, which Qt drops with the object, the observer and the
    // coordinator have to be told that the player is going.
    MediaPlaybackCoordinator::instance().unregisterOwner(this);
}

bool YoutubeResourcePlayer::isValidId() const
{
    return isValidVideoId(m_videoId);
}

int YoutubeResourcePlayer::playAreaHeight(int width) const
{
    // Integer arithmetic: a width of 640 gives 360, while 320 would give 180 and is raised to 200.
    return std::max(kPlayAreaMinHeight, width * 9 / 16);
}

void YoutubeResourcePlayer::didPushNext()
{
    pause();
}

void YoutubeResourcePlayer::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    watchScrolling();
}

void YoutubeResourcePlayer::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Hidden: its branch or the window went away, or a page covers it.
    pause();
}

void YoutubeResourcePlayer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int areaHeight = playAreaHeight(width());
    // Setting the height can start another layout pass; skipping an equal height lets that settle.
    if (m_playArea->height() != areaHeight)
        m_playArea->setFixedHeight(areaHeight);
}

void YoutubeResourcePlayer::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    // The navy is painted by the player itself, behind the play area's child widgets.
    painter.fillRect(m_playArea->geometry(), QColor::fromRgba(kPlayAreaNavy));
}

QCoro::Task<> YoutubeResourcePlayer::start()
{
    if (m_loading || !isValidId())
        co_return;
    // Marks this start. If it is number 1 and a pause raises the counter to 2 meanwhile, fail(1)
    // returns without showing an error.
    const int generation = ++m_generation;
    m_loading = true;
    m_error.reset();
    render();
    m_timerGeneration = generation;
    m_startTimer->start(kStartTimeoutMs);

    const QPointer<YoutubeResourcePlayer> self(this);
    bool failed = false;
    try {
        co_await MediaPlaybackCoordinator::instance().activate(this);
    } catch (...) {
        failed = true;
    }
    // The player may have been deleted during the wait, so no member may be touched before this
    // check.
    if (!self)
        co_return;
    if (failed || (isVisible() && generation == m_generation)) {
        // No embedded web view on the desktop: the start fails at once. A
        // start that no longer counts is left to the timer.
        fail(generation);
    }
}

void YoutubeResourcePlayer::fail(int generation)
{
    if (generation != m_generation || !isVisible())
        return;
    // pause() comes first: it clears `m_loading`, without which render() would keep the error
    // hidden, and raises the generation, so the timeout and the coroutine can't both report the
    // same start.
    pause();
    m_error = QString::fromLatin1(kStartFailedText);
    render();
}

void YoutubeResourcePlayer::pause()
{
    // Also does no harm when nothing is running. An error already on show stays, as `m_error` is
    // left alone.
    ++m_generation;
    m_startTimer->stop();
    m_loading = false;
    render();
}

void YoutubeResourcePlayer::openWatchPage()
{
    pause();
    openResourceAddress(this, resourceWatchPageUrl(m_videoId).toString(), QString::fromLatin1(kLinkOpenFailedText));
}

void YoutubeResourcePlayer::watchScrolling()
{
    QAbstractScrollArea *nearest = nullptr;
    for (QWidget *up = parentWidget(); up && !nearest; up = up->parentWidget())
        nearest = qobject_cast<QAbstractScrollArea *>(up);
    // Runs on every show, since the player may have been moved to another parent; an unchanged
    // scroll area keeps its one connection.
    if (nearest == m_scrollArea)
        return;
    if (m_scrollArea)
        m_scrollArea->verticalScrollBar()->disconnect(this);
    m_scrollArea = nearest;
    if (m_scrollArea) {
        connect(m_scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this,
                &YoutubeResourcePlayer::checkScrolledAway);
    }
}

void YoutubeResourcePlayer::checkScrolledAway()
{
    if (!isVisible() || !m_loading || !window())
        return;
    const int top = mapTo(window(), QPoint(0, 0)).y();
    const int bottom = top + height();
    // The height inside the window, negative when wholly outside. With a window of 800 and a
    // player of 300 at top 700, 100 px are visible and 200 < 300 pauses; at top 650 exactly half
    // is visible and the start goes on.
    const int visible = std::min(window()->height(), bottom) - std::max(top, 0);
    if (visible * 2 < height())
        pause();
}

void YoutubeResourcePlayer::render()
{
    const bool valid = isValidId();
    m_spinner->setVisible(m_loading);
    // Exactly one of spinner, play button and error label is visible at a time.
    m_playButton->setVisible(!m_loading && !m_error);
    m_playButton->setEnabled(valid);
    setPlainToolTip(m_playButton, valid ? QStringLiteral("Play") : QStringLiteral("Unavailable"));
    m_playButton->setAccessibleName(valid ? QStringLiteral("Play") : QStringLiteral("Unavailable"));
    m_errorLabel->setVisible(!m_loading && m_error.has_value());
    m_errorLabel->setText(m_error.value_or(QString()));
    m_watchButton->setVisible(m_error.has_value() && valid);
}

} // namespace kiru

#include "moc_youtube_resource_player.cpp"
