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
        // The back-end's pipeline drops what it had to say of a source when
        // it is given another, so its reports are the current source's.
        Q_EMIT failed(m_source, userText);
    };
    m_backend.reset(make(std::move(listener)));
}

QtAudioEngine::~QtAudioEngine() = default;

std::unique_ptr<AudioStreamRelay> QtAudioEngine::relayFor(const QUrl &source)
{
    auto relay = std::make_unique<AudioStreamRelay>();
    connect(relay.get(), &AudioStreamRelay::refused, this,
            [this, source] { Q_EMIT failed(source, QStringLiteral("This stream address cannot be played.")); });
    return relay;
}

void QtAudioEngine::setSource(const QUrl &url, qint64 startMs)
{
    m_source = url;
    // The previous relay stays until the back-end has let go of its stream.
    const std::unique_ptr<AudioStreamRelay> previous = std::exchange(m_relay, nullptr);
    std::optional<QUrl> relayed;
    if (m_backend) {
        m_relay = relayFor(url);
        relayed = m_relay->open(url);
    }
    if (!relayed) {
        m_relay.reset();
        if (m_backend)
            m_backend->stop();
        Q_EMIT failed(url, audioReadFailedText());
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
    // The back-end lets go of the stream, and what its relay was still
    // asking for it ends here, before anything reaches the stream's server
    // (which may refuse it by now: a signed address expires).
    if (m_backend)
        m_backend->stop();
    m_relay.reset();
    m_source.clear();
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
