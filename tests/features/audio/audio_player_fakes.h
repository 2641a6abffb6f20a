/*
 * Replaces the player's engine, media controls and position store with in-memory fakes that record
 * what they are given. FakeAudioPlatform installs them on construction and withdraws them on
 * destruction, so it must exist before the player page is built. Tests then steer playback through
 * the engine pointer it keeps and read back the log, sources, seeks, items and writes.
 */
#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <stdexcept>

#include "features/audio/presentation/player/audio_engine.h"
#include "features/audio/presentation/player/audio_playback_platform.h"

namespace kiru::test {

// An audio engine that plays nothing: it records what the page asks of it
// in a log shared with the other fakes, and the test moves its position.
class FakeAudioEngine : public AudioEngine {
public:
    explicit FakeAudioEngine(std::shared_ptr<QStringList> log) : m_log(std::move(log)) {}

    struct Source {
        QUrl url;
        qint64 startMs = 0;
    };

    // A non-empty failSource throws before anything is recorded, so a failed attempt leaves the
    // log, the sources and the position as they were.
    void setSource(const QUrl &url, qint64 startMs) override
    {
        if (!failSource.isEmpty())
            throw std::runtime_error(failSource.toStdString());
        *m_log << QStringLiteral("source ") + url.toString();
        sources.append({url, startMs});
        m_position = startMs;
    }
    void play() override
    {
        *m_log << QStringLiteral("play");
        m_playing = true;
        Q_EMIT playerStateChanged();
    }
    void pause() override
    {
        *m_log << QStringLiteral("pause");
        m_playing = false;
        Q_EMIT playerStateChanged();
    }
    // The position returns to 0 without a positionChanged signal; listeners hear just the state
    // change.
    void stop() override
    {
        *m_log << QStringLiteral("stop");
        m_playing = false;
        m_position = 0;
        Q_EMIT playerStateChanged();
    }
    // Seeks go into their own list and not into the shared log, then move the position and signal
    // it as playback would.
    void seek(qint64 ms) override
    {
        seeks.append(ms);
        moveTo(ms);
    }
    void setSpeed(double speed) override { m_speed = speed; }

    qint64 position() const override { return m_position; }
    std::optional<qint64> duration() const override { return m_duration; }
    double speed() const override { return m_speed; }
    bool isPlaying() const override { return m_playing; }
    // The fake never reports loading or completion.
    AudioProcessing processing() const override { return AudioProcessing::ready; }

    // Playback reached this position.
    void moveTo(qint64 ms)
    {
        m_position = ms;
        Q_EMIT positionChanged(ms);
    }
    void setDuration(std::optional<qint64> ms)
    {
        m_duration = ms;
        Q_EMIT durationChanged();
    }

    QList<Source> sources;
    QList<qint64> seeks;
    QString failSource;

private:
    std::shared_ptr<QStringList> m_log;
    qint64 m_position = 0;
    std::optional<qint64> m_duration;
    double m_speed = 1.0;
    bool m_playing = false;
};

// Keeps every item in order, so a test can see repeated updates as well as the latest.
class FakeMediaControls : public AudioMediaControls {
public:
    void setItem(const AudioMediaItem &item) override { items.append(item); }
    QList<AudioMediaItem> items;
};

// Positions in memory; `failing` makes every read and write fail.
class FakePositionStore : public AudioPositionStore {
public:
    std::optional<int> read(const QString &key) override
    {
        if (failing || !values.contains(key))
            return std::nullopt;
        return values.value(key);
    }
    void write(const QString &key, int seconds) override
    {
        if (failing)
            return;
        writes.append({key, seconds});
        values.insert(key, seconds);
    }

    // A test can fill these to act as positions saved earlier. Writing 10 and then 20 under one
    // key leaves 20 here, while the writes list keeps both.
    QHash<QString, int> values;
    QList<QPair<QString, int>> writes;
    bool failing = false;
};

// Installs the fakes for the player pages built while it lives.
struct FakeAudioPlatform {
    FakeAudioPlatform()
    {
        AudioPlaybackPlatform platform;
        // The caller owns the new engine; this object keeps a plain view of the latest one. The
        // captured this means the factory must not run after this object is gone, which is why the
        // destructor uninstalls it.
        platform.makeEngine = [this] {
            auto made = std::make_unique<FakeAudioEngine>(log);
            engine = made.get();
            return made;
        };
        platform.controls = controls;
        platform.positions = positions;
        AudioPlaybackPlatform::install(platform);
    }
    ~FakeAudioPlatform() { AudioPlaybackPlatform::install(std::nullopt); }

    std::shared_ptr<QStringList> log = std::make_shared<QStringList>();
    std::shared_ptr<FakeMediaControls> controls = std::make_shared<FakeMediaControls>();
    std::shared_ptr<FakePositionStore> positions = std::make_shared<FakePositionStore>();
    // Null until an engine is made, and null again once its owner deletes it.
    QPointer<FakeAudioEngine> engine;
};

} // namespace kiru::test
