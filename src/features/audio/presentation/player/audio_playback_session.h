#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "features/audio/presentation/player/audio_playback_platform.h"

namespace kiru {

class PeriodicTimer;
class ViewClock;

// The playing side of the player page, alive exactly as long as the page:
// one audio engine, the stream it plays, the resume positions of each part,
// the sleep timer and the single-player rule. `changed` asks the page to
// show it again.
class AudioPlaybackSession : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kBackMs = 15'000;
    static constexpr qint64 kForwardMs = 30'000;

    AudioPlaybackSession(int audioId, QUrl serviceBase, AudioPlaybackPlatform platform, QObject *parent = nullptr);
    // Saves the position, then releases the engine.
    ~AudioPlaybackSession() override;

    AudioEngine &engine() const { return *m_engine; }
    int audioId() const { return m_id; }
    const std::optional<QString> &playbackError() const { return m_playbackError; }
    const std::optional<QString> &activeUrl() const { return m_activeUrl; }
    int activePart() const { return m_activePart; }

    // Plays `address` from the part's saved position, unless it is already
    // the active stream. An address that may not be played, or a start that
    // fails, becomes the playback error.
    QCoro::Task<> setStream(QString address, QString title, int part);
    // Play pressed: the other players pause first.
    QCoro::Task<> play();
    void pause();
    void skip(qint64 deltaMs);
    // The slider's seeks: the first at once, then at most one per interval,
    // always ending on the last position asked for.
    void seekThrottled(qint64 ms);
    // Before another part is asked for: the position of the part being left
    // is saved and the player stops with no active stream, asking the part's
    // stream for nothing more.
    void leavePart();
    void setSpeed(double speed);

    // Sleep timer: `minutes` above 0 (re)starts it, 0 cancels it.
    void setSleepTimer(int minutes);
    bool sleepTimerRunning() const;
    QString sleepLabel() const;

    // Whole seconds of the position, saved under the active part's key when
    // above zero.
    void savePosition(qint64 ms);

    static QString resumeKey(int audioId, int part);
    static AudioMediaItem mediaItem(int audioId, int part, const QString &title);
    static QString formatTime(qint64 ms);
    static QString speedLabel(double speed);

Q_SIGNALS:
    void changed();

private:
    qint64 savedPositionMs(int part);
    void fail(const QString &message);
    void sleepTimerFired();

    int m_id;
    QUrl m_serviceBase;
    AudioPlaybackPlatform m_platform;
    std::unique_ptr<AudioEngine> m_engine;
    std::shared_ptr<ViewClock> m_clock;
    std::unique_ptr<PeriodicTimer> m_sleepTimer;
    std::optional<QDateTime> m_sleepEndsAt;
    std::optional<QString> m_activeUrl;
    // What the engine was given for the active stream; only its failures
    // count.
    std::optional<QUrl> m_engineSource;
    std::optional<QString> m_playbackError;
    int m_activePart = 1;
    QTimer m_seekThrottle;
    std::optional<qint64> m_pendingSeek;
};

} // namespace kiru
