/*
 * Drives one audio engine for one audio book, from a stream address to playback with saved
 * positions. setStream records the wanted address, resolves it, gives the engine its source and
 * start, and plays once the coordinator has been asked to activate this session. Since it waits in
 * between, the active address doubles as a token: a call that finds it changed gives up. The
 * engine's reports come back as saved positions or as a playback error, and leaving a part clears
 * the address and source so that late reports are ignored.
 */
#include "features/audio/presentation/player/audio_playback_session.h"

#include <QPointer>
#include <algorithm>
#include <exception>

#include "core/media/media_playback_coordinator.h"
#include "core/utils/view_clock.h"
#include "features/audio/presentation/player/audio_stream_address.h"

namespace kiru {

namespace {

constexpr int kSaveEverySeconds = 5;
constexpr int kSeekIntervalMs = 120;
constexpr qint64 kMinuteMs = 60'000;

const QString kPlayFailedPrefix = QStringLiteral("Could not play this audio. ");

// A free coroutine with the pointer by value, so the pointer lives in the coroutine's own frame
// and not in a lambda's captures.
QCoro::Task<> pauseSession(QPointer<AudioPlaybackSession> session)
{
    if (session)
        session->pause();
    co_return;
}

// The pointer must not be null, as std::rethrow_exception requires; callers test it first.
QString errorText(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &exception) {
        return QString::fromUtf8(exception.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

} // namespace

AudioPlaybackSession::AudioPlaybackSession(int audioId, QUrl serviceBase, AudioPlaybackPlatform platform,
                                           QObject *parent)
    : QObject(parent), m_id(audioId), m_serviceBase(std::move(serviceBase)), m_platform(std::move(platform)),
      m_engine(m_platform.makeEngine()), m_clock(ViewClock::current())
{
    // From here on the controls are never null, so setStream uses them unchecked. The position
    // store may be null and is tested at each use.
    if (!m_platform.controls)
        m_platform.controls = std::make_shared<NoAudioMediaControls>();
    MediaPlaybackCoordinator::instance().registerOwner(
        this, [session = QPointer<AudioPlaybackSession>(this)] { return pauseSession(session); });
    connect(m_engine.get(), &AudioEngine::positionChanged, this, [this](qint64 ms) {
        const qint64 seconds = ms / 1000;
        // Saves on seconds divisible by five: 10,200 ms is second 10 and is saved, 7,300 ms is
        // second 7 and is not. Several reports within such a second each write.
        if (seconds > 0 && seconds % kSaveEverySeconds == 0)
            savePosition(ms);
    });
    connect(m_engine.get(), &AudioEngine::failed, this, [this](const QUrl &source, const QString &message) {
        // A report of a source given up (the part left, a stream replaced)
        // says nothing of the one wanted now.
        if (m_engineSource && *m_engineSource == source)
            fail(message);
    });
    m_seekThrottle.setSingleShot(true);
    m_seekThrottle.setInterval(kSeekIntervalMs);
    connect(&m_seekThrottle, &QTimer::timeout, this, [this] {
        // Taking the pending target empties it, so each target is sought once. The timer restarts
        // only after a seek; a quiet interval leaves it idle and the next seek goes out at once.
        if (const std::optional<qint64> target = std::exchange(m_pendingSeek, std::nullopt)) {
            m_engine->seek(*target);
            m_seekThrottle.start();
        }
    });
}

AudioPlaybackSession::~AudioPlaybackSession()
{
    // Unregistered first, so the coordinator no longer has this session as an owner during
    // teardown. The position must be read before the engine is released, and disconnecting keeps
    // signals from the engine's own teardown away from a half-destroyed session.
    MediaPlaybackCoordinator::instance().unregisterOwner(this);
    m_sleepTimer.reset();
    savePosition(m_engine->position());
    m_engine->disconnect(this);
    m_engine.reset();
}

// The strings are taken by value because they are used after a co_await, when a caller's
// references could be dead. A QCoro task starts at once and runs on when its handle is dropped, so
// the page need not await it.
QCoro::Task<> AudioPlaybackSession::setStream(QString address, QString title, int part)
{
    if (m_activeUrl == address)
        co_return;
    // Set before the first wait, so a repeated call for this address returns early and an older
    // call still waiting sees that it was replaced. Clearing the engine source silences failures
    // of the previous stream.
    m_activeUrl = address;
    m_activePart = part;
    m_engineSource.reset();
    m_playbackError.reset();
    Q_EMIT changed();

    std::optional<QUrl> url = playableStreamUrl(address, m_serviceBase);
    if (url) {
        const QPointer<AudioPlaybackSession> self(this);
        url = co_await sameOriginStreamUrl(*url);
        // Gone, or another part was asked for meanwhile.
        if (!self || m_activeUrl != address)
            co_return;
    }
    if (!url) {
        fail(QStringLiteral("This stream address cannot be played."));
        co_return;
    }
    std::exception_ptr error;
    try {
        const qint64 start = savedPositionMs(part);
        m_platform.controls->setItem(mediaItem(m_id, part, title));
        // Recorded before setSource, so a failure reported during that call is matched and not
        // dropped. Such a failure clears the active address, and the check after activation then
        // prevents play.
        m_engineSource = *url;
        m_engine->setSource(*url, start);
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        fail(errorText(error));
        co_return;
    }
    const QPointer<AudioPlaybackSession> self(this);
    QCoro::Task<> activating = MediaPlaybackCoordinator::instance().activate(this);
    co_await activating;
    // Gone, or another part was asked for meanwhile.
    if (!self || m_activeUrl != address)
        co_return;
    try {
        m_engine->play();
    } catch (...) {
        error = std::current_exception();
    }
    if (error)
        fail(errorText(error));
}

QCoro::Task<> AudioPlaybackSession::play()
{
    const QPointer<AudioPlaybackSession> self(this);
    QCoro::Task<> activating = MediaPlaybackCoordinator::instance().activate(this);
    co_await activating;
    // The session may have been destroyed during the wait, so members are touched only after this
    // test.
    if (self)
        m_engine->play();
}

void AudioPlaybackSession::pause()
{
    m_engine->pause();
}

void AudioPlaybackSession::skip(qint64 deltaMs)
{
    // Keeps the target inside the audio: 15 s back from 10 s gives 0, and 30 s on from 95 s of 100
    // s gives 100 s. While the length is unknown only the lower bound holds.
    qint64 target = std::max<qint64>(0, m_engine->position() + deltaMs);
    if (const std::optional<qint64> duration = m_engine->duration())
        target = std::min(target, *duration);
    m_engine->seek(target);
}

void AudioPlaybackSession::seekThrottled(qint64 ms)
{
    // Within an interval only the newest target is kept. For seeks at 0, 40 and 90 ms, the first
    // goes out at once, the second is overwritten and the third goes out at about 120 ms.
    if (m_seekThrottle.isActive()) {
        m_pendingSeek = ms;
        return;
    }
    m_engine->seek(ms);
    m_seekThrottle.start();
}

void AudioPlaybackSession::leavePart()
{
    // Saved before stop, which lets go of the source, and while m_activePart still names this
    // part. Dropping the pending seek keeps a late slider target from moving the next part.
    savePosition(m_engine->position());
    m_activeUrl.reset();
    m_engineSource.reset();
    m_pendingSeek.reset();
    // The engine lets go of the part: it asks its stream for nothing more.
    m_engine->stop();
}

void AudioPlaybackSession::setSpeed(double speed)
{
    m_engine->setSpeed(speed);
    Q_EMIT changed();
}

void AudioPlaybackSession::setSleepTimer(int minutes)
{
    // The old timer and end time always go first, so a new choice replaces the old one and 0 or
    // less just cancels. The length in milliseconds has to fit an int, which allows up to 35,791
    // minutes.
    m_sleepTimer.reset();
    m_sleepEndsAt.reset();
    if (minutes > 0) {
        m_sleepEndsAt = m_clock->now().addMSecs(minutes * kMinuteMs);
        m_sleepTimer = m_clock->periodicTimer([this] { sleepTimerFired(); });
        m_sleepTimer->start(int(minutes * kMinuteMs));
    }
    Q_EMIT changed();
}

bool AudioPlaybackSession::sleepTimerRunning() const
{
    return m_sleepTimer && m_sleepTimer->isActive();
}

QString AudioPlaybackSession::sleepLabel() const
{
    const QDateTime now = m_clock->now();
    if (!m_sleepEndsAt || *m_sleepEndsAt <= now)
        return QStringLiteral("Sleep timer");
    // The guard above makes this at least 1 ms. Subtracting 1 before dividing rounds up: 60,000 ms
    // reads 1 and 60,001 ms reads 2.
    const qint64 remaining = now.msecsTo(*m_sleepEndsAt);
    // Minutes begun: 10 minutes just set read 10, 30 seconds left read 1.
    return QStringLiteral("Sleeps in %1 min").arg((remaining - 1) / kMinuteMs + 1);
}

void AudioPlaybackSession::sleepTimerFired()
{
    // One shot. The timer is running its own tick: it is stopped here and
    // released at the next start or with the session.
    m_sleepTimer->stop();
    m_engine->pause();
    savePosition(m_engine->position());
    // Cleared before the signal, so a listener that reads sleepLabel gets the plain text again.
    m_sleepEndsAt.reset();
    Q_EMIT changed();
}

void AudioPlaybackSession::savePosition(qint64 ms)
{
    // Part seconds are cut off, so 7,999 ms is stored as 7 and playback resumes slightly early,
    // not late.
    const int seconds = int(ms / 1000);
    // A zero is never written: it would throw a saved place away.
    if (seconds <= 0 || !m_platform.positions)
        return;
    m_platform.positions->write(resumeKey(m_id, m_activePart), seconds);
}

qint64 AudioPlaybackSession::savedPositionMs(int part)
{
    if (!m_platform.positions)
        return 0;
    const std::optional<int> seconds = m_platform.positions->read(resumeKey(m_id, part));
    return seconds && *seconds > 0 ? qint64(*seconds) * 1000 : 0;
}

void AudioPlaybackSession::fail(const QString &message)
{
    QString line = kPlayFailedPrefix + message;
    // Drops the first "Exception: " (11 characters), so "Exception: Not found" reads "Could not
    // play this audio. Not found".
    const int prefix = line.indexOf(QLatin1String("Exception: "));
    if (prefix >= 0)
        line.remove(prefix, 11);
    m_playbackError = line;
    // With no active address, setStream accepts the same address again, which makes another try
    // possible.
    m_activeUrl.reset();
    m_engineSource.reset();
    Q_EMIT changed();
}

QString AudioPlaybackSession::resumeKey(int audioId, int part)
{
    // Book 42, part 3 gives "audio_pos_42_p3". Saved positions are found only by this exact form,
    // so changing it loses them.
    return QStringLiteral("audio_pos_%1_p%2").arg(audioId).arg(part);
}

AudioMediaItem AudioPlaybackSession::mediaItem(int audioId, int part, const QString &title)
{
    return {QStringLiteral("%1-%2").arg(audioId).arg(part), title.isEmpty() ? QStringLiteral("Audio") : title,
            QStringLiteral("KiruBooks audiobook"), true};
}

QString AudioPlaybackSession::formatTime(qint64 ms)
{
    // Negative times count as 0. For 3,725,000 ms there are 3,725 s and 62 full minutes, so 1
    // hour, 2 minutes and 5 seconds: "1:02:05". Below an hour the hours are left out, and 65,000
    // ms reads "01:05".
    const qint64 totalSeconds = std::max<qint64>(0, ms) / 1000;
    const qint64 totalMinutes = totalSeconds / 60;
    const qint64 hours = totalSeconds / 3600;
    const qint64 minutes = totalMinutes - 60 * hours;
    const qint64 seconds = totalSeconds - 60 * totalMinutes;
    const QString tail =
        QStringLiteral("%1:%2").arg(minutes, 2, 10, QLatin1Char('0')).arg(seconds, 2, 10, QLatin1Char('0'));
    return hours > 0 ? QString::number(hours) + QLatin1Char(':') + tail : tail;
}

QString AudioPlaybackSession::speedLabel(double speed)
{
    QString number = QString::number(speed, 'f', 2);
    // 1.50 reads 1.5 and 2.00 reads 2.0; 1.25 stays.
    if (number.endsWith(QLatin1Char('0')))
        number.chop(1);
    // U+00D7 is the multiplication sign, so 1.25 is shown as "1.25×".
    return number + QChar(0x00D7);
}

} // namespace kiru

#include "moc_audio_playback_session.cpp"
