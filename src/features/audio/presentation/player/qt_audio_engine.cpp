#include "features/audio/presentation/player/qt_audio_engine.h"

#include <utility>

#include "core/platform/app_module.h"
#include "core/utils/logging.h"
#include "features/audio/presentation/player/audio_backend.h"

namespace kiru {

namespace {

MakeAudioBackend audioModuleEntry()
{
    static const auto make = reinterpret_cast<MakeAudioBackend>(
        appModuleEntry(QStringLiteral("kiru_audio_module"), kMakeAudioBackendSymbol));
    return make;
}

} // namespace

QtAudioEngine::QtAudioEngine(QObject *parent) : AudioEngine(parent)
{
    connect(&m_relay, &AudioStreamRelay::refused, this,
            [this] { Q_EMIT failed(QStringLiteral("This stream address cannot be played.")); });
    const MakeAudioBackend make = audioModuleEntry();
    if (!make)
        return;
    // The back-end is this engine's and goes before it, so the listener's
    // calls always find the engine.
    AudioBackendListener listener;
    listener.positionChanged = [this](qint64 ms) { Q_EMIT positionChanged(ms); };
    listener.durationChanged = [this] { Q_EMIT durationChanged(); };
    listener.playerStateChanged = [this] { Q_EMIT playerStateChanged(); };
    listener.failed = [this](const QString &userText, const QString &detail) {
        // The back-end's own text is whatever the stream's server or the
        // media library said ("Found" for a refused redirect): the user gets
        // ours, the log keeps theirs.
        qCInfo(lcUi, "the media engine failed %s", qUtf8Printable(detail));
        Q_EMIT failed(userText);
    };
    m_backend.reset(make(std::move(listener)));
}

QtAudioEngine::~QtAudioEngine() = default;

void QtAudioEngine::setSource(const QUrl &url, qint64 startMs)
{
    // The back-end reaches the stream only through the relay.
    const std::optional<QUrl> relayed = m_backend ? m_relay.open(url) : std::nullopt;
    if (!relayed) {
        Q_EMIT failed(audioReadFailedText());
        return;
    }
    m_backend->setSource(*relayed, startMs);
}

void QtAudioEngine::play()
{
    if (m_backend)
        m_backend->play();
}

void QtAudioEngine::pause()
{
    if (m_backend)
        m_backend->pause();
}

void QtAudioEngine::stop()
{
    // The stream's path stays open: a stopped player goes back to the start
    // and asks for it again, and a refusal then would read as a failure of
    // the next stream.
    if (m_backend)
        m_backend->stop();
}

void QtAudioEngine::seek(qint64 ms)
{
    if (m_backend)
        m_backend->seek(ms);
}

void QtAudioEngine::setSpeed(double speed)
{
    if (m_backend)
        m_backend->setSpeed(speed);
}

qint64 QtAudioEngine::position() const
{
    return m_backend ? m_backend->position() : 0;
}

std::optional<qint64> QtAudioEngine::duration() const
{
    return m_backend ? m_backend->duration() : std::nullopt;
}

double QtAudioEngine::speed() const
{
    return m_backend ? m_backend->speed() : 1.0;
}

bool QtAudioEngine::isPlaying() const
{
    return m_backend && m_backend->isPlaying();
}

AudioProcessing QtAudioEngine::processing() const
{
    return m_backend ? m_backend->processing() : AudioProcessing::idle;
}

} // namespace kiru

#include "moc_qt_audio_engine.cpp"
