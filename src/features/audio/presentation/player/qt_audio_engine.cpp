#include "features/audio/presentation/player/qt_audio_engine.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QStringList>
#include <utility>

#include "core/utils/logging.h"
#include "features/audio/presentation/player/audio_backend.h"

namespace kiru {

namespace {

// Looks for the module beside the program, and in a build tree where it was
// built (never in a release build, whose module lies beside the program).
MakeAudioBackend audioModuleEntry()
{
    static const MakeAudioBackend entry = []() -> MakeAudioBackend {
        QStringList folders{QCoreApplication::applicationDirPath()};
#ifdef KIRU_AUDIO_MODULE_DIR
        folders.append(QStringLiteral(KIRU_AUDIO_MODULE_DIR));
#endif
        for (const QString &folder : folders) {
            QLibrary module(folder + QStringLiteral("/kiru_audio_module"));
            if (auto make = reinterpret_cast<MakeAudioBackend>(module.resolve(kMakeAudioBackendSymbol)))
                return make;
        }
        qCWarning(lcUi, "the audio module was not found beside the program: no audio plays");
        return nullptr;
    }();
    return entry;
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
