#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QRandomGenerator>
#include <QWidget>

#include "core/widgets/ceremony/ceremony_petals.h"
#include "core/widgets/frame_ticker.h"

namespace kiru {

// Copies of one small picture falling slowly and turning over an area, like
// a gentle rain. It lets clicks through, draws nothing until the picture has
// loaded, and nothing at all when the system turns animations off. A picture
// that fails to load is tried once more with a cache-busting parameter.
// Frames only run while the overlay is shown.
class CeremonyRainOverlay : public QWidget {
    Q_OBJECT
public:
    explicit CeremonyRainOverlay(QWidget *parent = nullptr, int petalCount = 10, double minPetalSize = 10,
                                 double maxPetalSize = 18);

    // The picture as the web service gives it. The same address again does
    // nothing; another one forgets the current picture and loads it.
    void setImageUrl(const QString &imageUrl);

    bool hasPicture() const { return !m_picture.isNull(); }
    bool isTicking() const { return m_frames.isActive(); }
    const QList<Petal> &petals() const { return m_petals; }
    // Whether the last paint drew the petals.
    bool drewPetals() const { return m_drewPetals; }

    // Runs one frame as the ticker would, at an elapsed time.
    void tick(qint64 elapsedMs);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void load(bool bustCache);
    void pictureArrived(const QImage &image);
    void ensurePetals();
    void startTicker();

    int m_petalCount;
    double m_minSize;
    double m_maxSize;
    QString m_imageUrl;
    QString m_requestedUrl;
    QImage m_picture;
    QPixmap m_sprite;
    QList<Petal> m_petals;
    QRandomGenerator m_random;
    bool m_generated = false;
    bool m_retried = false;
    bool m_tickerStarted = false;
    bool m_drewPetals = false;
    quint64 m_loadGeneration = 0;
    CeremonyClock m_clock;
    QElapsedTimer m_elapsed;
    FrameSubscription m_frames;
};

} // namespace kiru
