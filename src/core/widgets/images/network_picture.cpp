#include "core/widgets/images/network_picture.h"

#include "core/utils/media_url.h"

namespace kiru {

NetworkPicture::NetworkPicture(QWidget *parent) : QWidget(parent)
{
    connect(&m_picture, &RemoteImage::changed, this, [this] {
        if (m_picture.status() != RemoteImage::Status::loaded)
            m_fitted.clear();
        updateAnimation();
        pictureChanged();
        update();
    });
}

void NetworkPicture::setPath(const QString &path)
{
    if (path == m_path && m_picture.status() != RemoteImage::Status::none)
        return;
    m_path = path;
    m_picture.setUrl(resolveMediaUrl(path));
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
        m_frames.start(this, [this] { update(); });
    else if (!wanted)
        m_frames.stop();
}

} // namespace kiru
