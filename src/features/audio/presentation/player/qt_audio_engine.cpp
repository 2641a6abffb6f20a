#include "features/audio/presentation/player/qt_audio_engine.h"

#include <QAudioOutput>
#include <stdexcept>
#include <utility>

#include "core/utils/logging.h"

namespace kiru {

namespace {

QString engineErrorText(QMediaPlayer::Error error)
{
    switch (error) {
    case QMediaPlayer::FormatError:
        return QStringLiteral("This audio format is not supported.");
    case QMediaPlayer::NetworkError:
        return QStringLiteral("The audio stream could not be reached. Check your internet.");
    case QMediaPlayer::AccessDeniedError:
        return QStringLiteral("Access to this audio stream was refused.");
    default:
        return QStringLiteral("The audio could not be read.");
    }
}

} // namespace

QtAudioEngine::QtAudioEngine(QObject *parent)
    : AudioEngine(parent), m_player(new QMediaPlayer(this)), m_output(new QAudioOutput(this))
{
    m_player->setAudioOutput(m_output);
    connect(&m_relay, &AudioStreamRelay::refused, this,
            [this] { Q_EMIT failed(QStringLiteral("This stream address cannot be played.")); });
    connect(m_player, &QMediaPlayer::positionChanged, this, [this](qint64 ms) {
        // Until the start has been applied the player counts from 0.
        if (!m_pendingStartMs)
            Q_EMIT positionChanged(ms);
    });
    connect(m_player, &QMediaPlayer::durationChanged, this, &AudioEngine::durationChanged);
    connect(m_player, &QMediaPlayer::playbackStateChanged, this, &AudioEngine::playerStateChanged);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this] {
        applyPendingStart();
        Q_EMIT playerStateChanged();
    });
    connect(m_player, &QMediaPlayer::seekableChanged, this, &QtAudioEngine::applyPendingStart);
    connect(m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error, const QString &text) {
        if (error == QMediaPlayer::NoError)
            return;
        // The back-end's own text is whatever the stream's server or the
        // media library said ("Found" for a refused redirect): the user gets
        // ours, the log keeps theirs.
        qCInfo(lcUi, "the media engine failed (%d): %s", static_cast<int>(error), qUtf8Printable(text));
        Q_EMIT failed(engineErrorText(error));
    });
}

QtAudioEngine::~QtAudioEngine()
{
    m_player->disconnect(this);
    m_player->stop();
}

void QtAudioEngine::setSource(const QUrl &url, qint64 startMs)
{
    m_pendingStartMs.reset();
    if (startMs > 0)
        m_pendingStartMs = startMs;
    const std::optional<QUrl> relayed = m_relay.open(url);
    if (!relayed)
        throw std::runtime_error("The audio could not be read.");
    m_player->setSource(*relayed);
    applyPendingStart();
}

void QtAudioEngine::play()
{
    m_player->play();
}

void QtAudioEngine::pause()
{
    m_player->pause();
}

void QtAudioEngine::stop()
{
    m_pendingStartMs.reset();
    // The stream's path stays open: a stopped player goes back to the start
    // and asks for it again, and a refusal then would read as a failure of
    // the next stream.
    m_player->stop();
}

void QtAudioEngine::seek(qint64 ms)
{
    // A seek before the media can take it replaces the start position.
    if (m_pendingStartMs) {
        m_pendingStartMs = ms;
        applyPendingStart();
        return;
    }
    m_player->setPosition(ms);
}

void QtAudioEngine::setSpeed(double speed)
{
    m_player->setPlaybackRate(speed);
}

qint64 QtAudioEngine::position() const
{
    return m_pendingStartMs.value_or(m_player->position());
}

std::optional<qint64> QtAudioEngine::duration() const
{
    const qint64 length = m_player->duration();
    return length > 0 ? std::optional<qint64>(length) : std::nullopt;
}

double QtAudioEngine::speed() const
{
    return m_player->playbackRate();
}

bool QtAudioEngine::isPlaying() const
{
    return m_player->playbackState() == QMediaPlayer::PlayingState;
}

AudioProcessing QtAudioEngine::processing() const
{
    switch (m_player->mediaStatus()) {
    case QMediaPlayer::LoadingMedia:
        return AudioProcessing::loading;
    case QMediaPlayer::BufferingMedia:
    case QMediaPlayer::StalledMedia:
        return AudioProcessing::buffering;
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferedMedia:
        return AudioProcessing::ready;
    case QMediaPlayer::EndOfMedia:
        return AudioProcessing::completed;
    default:
        return AudioProcessing::idle;
    }
}

void QtAudioEngine::applyPendingStart()
{
    if (!m_pendingStartMs || !m_player->isSeekable())
        return;
    const qint64 start = *std::exchange(m_pendingStartMs, std::nullopt);
    m_player->setPosition(start);
    // The player skips a seek to where it already is, and sends no position.
    Q_EMIT positionChanged(m_player->position());
}

} // namespace kiru

#include "moc_qt_audio_engine.cpp"
