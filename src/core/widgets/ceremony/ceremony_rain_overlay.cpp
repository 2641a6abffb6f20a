/*
 * Loads one picture and rains copies of it over the widget. setImageUrl starts a load through the
 * shared image cache, whose callback hands the image to pictureArrived; that builds the sprite and
 * starts the ticker. Each tick then moves the petals and asks for a repaint, and paintEvent draws
 * them. The petals are made by the first paint that has a picture, so ticks before it move an
 * empty list.
 */
#include "core/widgets/ceremony/ceremony_rain_overlay.h"

#include <QDateTime>
#include <QPainter>
#include <QPointer>
#include <QtMath>

#include "core/widgets/images/image_cache.h"
#include "core/widgets/reduced_motion.h"

namespace kiru {

CeremonyRainOverlay::CeremonyRainOverlay(QWidget *parent, int petalCount, double minPetalSize, double maxPetalSize)
    : QWidget(parent), m_petalCount(petalCount), m_minSize(minPetalSize), m_maxSize(maxPetalSize),
      m_random(QRandomGenerator::securelySeeded())
{
    setObjectName(QStringLiteral("ceremonyRainOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

void CeremonyRainOverlay::setImageUrl(const QString &imageUrl)
{
    // While no request is recorded, as when the address resolved to nothing, the same address is
    // let through and tried again.
    if (imageUrl == m_imageUrl && !m_requestedUrl.isEmpty())
        return;
    m_imageUrl = imageUrl;
    m_picture = QImage();
    m_sprite = QPixmap();
    m_retried = false;
    update();
    load(false);
}

void CeremonyRainOverlay::load(bool bustCache)
{
    ImageCache &cache = ImageCache::instance();
    if (!m_requestedUrl.isEmpty())
        cache.release(m_requestedUrl, this);
    const QString url = ceremonyImageUrl(m_imageUrl, bustCache, QDateTime::currentMSecsSinceEpoch());
    m_requestedUrl = url;
    if (url.isEmpty())
        return;
    // Each load takes a new number, and the callback compares the one it captured with the latest,
    // so a late answer for an earlier picture is dropped.
    const quint64 generation = ++m_loadGeneration;
    // Decoded at the largest size a petal is drawn.
    const int side = qMax(1, qCeil(m_maxSize * devicePixelRatioF()));
    cache.load(url, QSize(side, side), ImageFit::fill, this, [this, generation](const QImage &image) {
        if (generation != m_loadGeneration)
            return;
        if (!image.isNull()) {
            pictureArrived(image);
        } else if (!m_retried) {
            // Set before the second load, so a second failure ends the attempts; only another
            // address clears it.
            m_retried = true;
            // Queued: the cache is still finishing the failed request.
            QMetaObject::invokeMethod(
                this, [this] { load(true); }, Qt::QueuedConnection);
        }
    });
}

void CeremonyRainOverlay::pictureArrived(const QImage &image)
{
    m_picture = image;
    // One sprite at the largest drawn size (for this screen), so each frame
    // only copies pixels.
    const qreal ratio = devicePixelRatioF();
    const int side = qMax(1, qCeil(m_maxSize * ratio));
    m_sprite = QPixmap::fromImage(image.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    m_sprite.setDevicePixelRatio(ratio);
    startTicker();
    update();
}

void CeremonyRainOverlay::startTicker()
{
    // The timer starts once and runs on while the overlay is hidden. The first frame after a hide
    // longer than 0.08 s therefore moves nothing, because the clock refuses so large a step.
    if (!m_tickerStarted) {
        m_tickerStarted = true;
        m_elapsed.start();
    }
    // A picture that arrives while the overlay is hidden only sets the flag above; showEvent calls
    // here again and the frames begin then.
    if (isVisible() && !m_frames.isActive())
        m_frames.start(this, [this] { tick(m_elapsed.elapsed()); });
}

void CeremonyRainOverlay::tick(qint64 elapsedMs)
{
    if (m_picture.isNull())
        return;
    const double dt = m_clock.step(elapsedMs);
    if (dt > 0) {
        for (Petal &petal : m_petals)
            advancePetal(petal, dt);
    }
    update();
}

void CeremonyRainOverlay::ensurePetals()
{
    // The petals outlive a change of picture, so the new one carries on from the places the old
    // one had reached.
    if (m_generated && m_petals.size() == m_petalCount)
        return;
    m_generated = true;
    m_petals.clear();
    const auto uniform = [this] { return m_random.generateDouble(); };
    for (int i = 0; i < m_petalCount; ++i)
        m_petals.append(randomPetal(uniform, m_minSize, m_maxSize));
}

void CeremonyRainOverlay::paintEvent(QPaintEvent *)
{
    // Cleared first, so each early return below reports that nothing was drawn.
    m_drewPetals = false;
    if (animationsDisabledBySystem() || m_picture.isNull() || width() <= 0 || height() <= 0)
        return;
    ensurePetals();
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    for (const Petal &petal : std::as_const(m_petals)) {
        painter.save();
        painter.translate(petal.x * width(), petal.y * height());
        painter.rotate(qRadiansToDegrees(petal.angle));
        // The whole picture scaled into the petal's square, centred on its place.
        const qreal side = petal.size;
        // The source rectangle counts the sprite's device pixels, not logical ones: a largest size
        // of 18 at ratio 2 gives a 36 by 36 source.
        painter.drawPixmap(QRectF(-side / 2, -side / 2, side, side), m_sprite,
                           QRectF(QPointF(0, 0), QSizeF(m_sprite.size())));
        painter.restore();
    }
    m_drewPetals = true;
}

void CeremonyRainOverlay::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_tickerStarted)
        startTicker();
}

void CeremonyRainOverlay::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_frames.stop();
}

} // namespace kiru

#include "moc_ceremony_rain_overlay.cpp"
