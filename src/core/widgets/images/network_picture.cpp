#include "core/widgets/images/network_picture.h"

#include "core/utils/media_url.h"

namespace kiru {

namespace {

// How long after the last change of size a shown picture is asked for at
// the new size (a window being dragged larger changes it on every frame).
constexpr int kResizeSettleMs = 150;

} // namespace

NetworkPicture::NetworkPicture(QWidget *parent) : QWidget(parent)
{
    connect(&m_picture, &RemoteImage::changed, this, [this] {
        if (m_picture.status() != RemoteImage::Status::loaded)
            m_fitted.clear();
        updateAnimation();
        pictureChanged();
        update();
    });
    m_resized.setSingleShot(true);
    m_resized.setInterval(kResizeSettleMs);
    connect(&m_resized, &QTimer::timeout, this, &NetworkPicture::request);
}

void NetworkPicture::setPath(const QString &path)
{
    if (path == m_path && m_picture.status() != RemoteImage::Status::none)
        return;
    m_path = path;
    const QString url = resolveMediaUrl(path);
    m_picture.expect(url);
    if (url.isEmpty())
        return;
    // The box is known once the view has been laid out or sized; a view
    // that has not been is asked for on the next turn of the event loop,
    // when its layout has placed it.
    if (hasOwnSize()) {
        request();
    } else if (!m_requestQueued) {
        m_requestQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_requestQueued = false;
            if (!m_picture.isRequested())
                request();
        });
    }
}

bool NetworkPicture::hasOwnSize() const
{
    return isVisible() || testAttribute(Qt::WA_Resized);
}

QSize NetworkPicture::targetBox() const
{
    return devicePixels(pictureBoxSize(hasOwnSize() ? size() : sizeHint()), devicePixelRatioF());
}

void NetworkPicture::request()
{
    m_resized.stop();
    const QString url = m_picture.url();
    if (!url.isEmpty())
        m_picture.setSource(url, targetBox(), pictureFit());
}

void NetworkPicture::pictureBoxChanged()
{
    if (m_picture.url().isEmpty() || !m_picture.isRequested())
        return;
    if (targetBox() == m_picture.box() && pictureFit() == m_picture.fit()) {
        m_resized.stop();
        return;
    }
    // A picture on screen stays (scaled) until the size settles; one still
    // on its way, or not on screen yet, is asked for at the new size at once.
    if (isVisible() && m_picture.status() == RemoteImage::Status::loaded)
        m_resized.start();
    else
        request();
}

void NetworkPicture::setOverlayView(QWidget *view)
{
    delete m_overlay;
    m_overlay = view;
    if (view) {
        view->setParent(this);
        view->setGeometry(rect());
    }
    pictureChanged();
}

void NetworkPicture::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_overlay)
        m_overlay->setGeometry(rect());
    pictureBoxChanged();
}

void NetworkPicture::paintPicture(QPainter &painter, const QRectF &box, ImageFit fit)
{
    m_fitted.paint(painter, box, m_picture.image(), fit);
}

void NetworkPicture::setAnimatesWhileLoading(bool on)
{
    m_animatesWhileLoading = on;
    updateAnimation();
}

void NetworkPicture::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Shown, the view has its size: no need to wait for the queued request.
    if (!m_picture.url().isEmpty() && !m_picture.isRequested())
        request();
    updateAnimation();
}

void NetworkPicture::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    updateAnimation();
}

void NetworkPicture::updateAnimation()
{
    const bool wanted = m_animatesWhileLoading && isVisible() && m_picture.status() == RemoteImage::Status::loading;
    if (wanted && !m_frames.isActive())
        m_frames.start(this, [this] { update(loadingFrameRect()); });
    else if (!wanted)
        m_frames.stop();
}

} // namespace kiru

#include "moc_network_picture.cpp"
