#include "core/widgets/images/remote_image.h"

#include "core/widgets/images/image_cache.h"

namespace kiru {

RemoteImage::RemoteImage(QObject *parent) : QObject(parent) {}

RemoteImage::~RemoteImage()
{
    if (m_status == Status::loading)
        ImageCache::instance().release(m_url, this);
}

void RemoteImage::setUrl(const QString &url)
{
    if (url == m_url && m_status != Status::none)
        return;
    ImageCache &cache = ImageCache::instance();
    if (m_status == Status::loading)
        cache.release(m_url, this);
    m_url = url;
    const quint64 generation = ++m_generation;
    m_status = Status::loading;
    m_image = QImage();
    const bool requested = cache.load(url, this, [this, generation](const QImage &image) {
        // A view recycled for another address ignores the old answer.
        if (generation == m_generation)
            setStatus(image.isNull() ? Status::failed : Status::loaded, image);
    });
    if (!requested)
        setStatus(Status::none, QImage());
    else if (m_status == Status::loading)
        Q_EMIT changed();
}

void RemoteImage::setStatus(Status status, const QImage &image)
{
    m_status = status;
    m_image = image;
    Q_EMIT changed();
}

} // namespace kiru
