// The audio module: QMediaPlayer on the default audio output behind
// AudioBackend. It is loaded on the first player (QtAudioEngine), so it links
// Qt alone and keeps no state of the app's.

#include <QAudioOutput>
#include <QMediaPlayer>
#include <memory>
#include <utility>

#include "features/audio/presentation/player/audio_backend.h"

namespace kiru {

namespace {

QString mediaErrorText(QMediaPlayer::Error error)
{
    switch (error) {
    case QMediaPlayer::FormatError:
        return QStringLiteral("This audio format is not supported.");
    case QMediaPlayer::NetworkError:
        return QStringLiteral("The audio stream could not be reached. Check your internet.");
    case QMediaPlayer::AccessDeniedError:
        return QStringLiteral("Access to this audio stream was refused.");
    default:
        return audioReadFailedText();
    }
}

// Qt 6.4 cannot start a source at a position, and with GStreamer a seek
// before the media is seekable is dropped (the media reports "loaded" before
// that), so the start position waits for the media to become seekable.
class QtMediaBackend : public AudioBackend {
public:
    explicit QtMediaBackend(AudioBackendListener listener)
        : m_listener(std::move(listener)), m_output(std::make_unique<QAudioOutput>()),
          m_player(std::make_unique<QMediaPlayer>())
    {
        m_player->setAudioOutput(m_output.get());
        QMediaPlayer *player = m_player.get();
        QObject::connect(player, &QMediaPlayer::positionChanged, player, [this](qint64 ms) {
            // Until the start has been applied the player counts from 0.
            if (!m_pendingStartMs)
                m_listener.positionChanged(ms);
        });
        QObject::connect(player, &QMediaPlayer::durationChanged, player, [this] { m_listener.durationChanged(); });
        QObject::connect(player, &QMediaPlayer::playbackStateChanged, player,
                         [this] { m_listener.playerStateChanged(); });
        QObject::connect(player, &QMediaPlayer::mediaStatusChanged, player, [this] {
            applyPendingStart();
            m_listener.playerStateChanged();
        });
        QObject::connect(player, &QMediaPlayer::seekableChanged, player, [this] { applyPendingStart(); });
        QObject::connect(player, &QMediaPlayer::errorOccurred, player,
                         [this](QMediaPlayer::Error error, const QString &text) {
                             if (error == QMediaPlayer::NoError)
                                 return;
                             m_listener.failed(mediaErrorText(error),
                                               QStringLiteral("(%1) %2").arg(static_cast<int>(error)).arg(text));
                         });
    }

    ~QtMediaBackend() override
    {
        m_player->disconnect();
        m_player->stop();
    }

    void setSource(const QUrl &url, qint64 startMs) override
    {
        m_pendingStartMs.reset();
        if (startMs > 0)
            m_pendingStartMs = startMs;
        m_player->setSource(url);
        applyPendingStart();
    }

    void play() override { m_player->play(); }
    void pause() override { m_player->pause(); }

    void stop() override
    {
        m_pendingStartMs.reset();
        m_player->setSource(QUrl());
    }

    void seek(qint64 ms) override
    {
        // A seek before the media can take it replaces the start position.
        if (m_pendingStartMs) {
            m_pendingStartMs = ms;
            applyPendingStart();
            return;
        }
        m_player->setPosition(ms);
    }

    void setSpeed(double speed) override { m_player->setPlaybackRate(speed); }

    qint64 position() const override { return m_pendingStartMs.value_or(m_player->position()); }

    std::optional<qint64> duration() const override
    {
        const qint64 length = m_player->duration();
        return length > 0 ? std::optional<qint64>(length) : std::nullopt;
    }

    double speed() const override { return m_player->playbackRate(); }
    bool isPlaying() const override { return m_player->playbackState() == QMediaPlayer::PlayingState; }

    AudioProcessing processing() const override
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

private:
    void applyPendingStart()
    {
        if (!m_pendingStartMs || !m_player->isSeekable())
            return;
        const qint64 start = *std::exchange(m_pendingStartMs, std::nullopt);
        m_player->setPosition(start);
        // The player skips a seek to where it already is, and sends no position.
        m_listener.positionChanged(m_player->position());
    }

    AudioBackendListener m_listener;
    // The output outlives the player that plays into it.
    std::unique_ptr<QAudioOutput> m_output;
    std::unique_ptr<QMediaPlayer> m_player;
    // The start position (or a seek asked for meanwhile) that the media has
    // not taken yet.
    std::optional<qint64> m_pendingStartMs;
};

} // namespace

} // namespace kiru

extern "C" Q_DECL_EXPORT kiru::AudioBackend *kiruMakeAudioBackend(kiru::AudioBackendListener listener)
{
    return new kiru::QtMediaBackend(std::move(listener));
}
