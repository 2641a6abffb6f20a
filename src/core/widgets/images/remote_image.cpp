/*
 * Holds one view's request to the shared cache and the picture that came of it. A new address or
 * box gives up the waiting request and raises m_generation, which the callback compares with its
 * own copy before it touches the state.
 */
#include "core/widgets/images/remote_image.h"

#include "core/widgets/images/image_cache.h"

namespace kiru {

RemoteImage::RemoteImage(QObject *parent) : QObject(parent) {}

RemoteImage::~RemoteImage()
{
    releaseRequest();
}

void RemoteImage::releaseRequest()
{
    // Released under m_url, so callers do this before they store a new address.
    if (m_waiting)
        ImageCache::instance().release(m_url, this);
    m_waiting = false;
}

void RemoteImage::expect(const QString &url)
{
    if (url == m_url && m_status != Status::none)
        return;
    releaseRequest();
    ++m_generation;
    m_url = url;
    m_requested = false;
    m_box = QSize();
    if (url.trimmed().isEmpty())
        setStatus(Status::none, QImage());
    else
        setStatus(Status::loading, QImage());
}

void RemoteImage::setSource(const QString &url, QSize box, ImageFit fit)
{
    const bool sameUrl = url == m_url && m_status != Status::none;
    // After expect the address matches but m_requested is false, so the first real request still
    // goes through.
    if (sameUrl && m_requested && box == m_box && fit == m_fit)
        return;
    releaseRequest();
    const bool keepPicture = sameUrl && m_status == Status::loaded;
    m_url = url;
    m_box = box;
    m_fit = fit;
    m_requested = true;
    const quint64 generation = ++m_generation;
    if (!keepPicture) {
        m_status = Status::loading;
        m_image = QImage();
    }
    // Set before load, because the callback may run inside it and clear the flag; set afterwards,
    // it would stay true with nothing on its way.
    m_waiting = true;
    const bool requested = ImageCache::instance().load(url, box, fit, this, [this, generation](const QImage &image) {
        // A view recycled for another address (or box) ignores the old answer.
        if (generation != m_generation)
            return;
        m_waiting = false;
        setStatus(image.isNull() ? Status::failed : Status::loaded, image);
    });
    if (!requested) {
        m_waiting = false;
        setStatus(Status::none, QImage());
    } else if (m_waiting && !keepPicture) {
        Q_EMIT changed();
    }
}

void RemoteImage::setStatus(Status status, const QImage &image)
{
    // Both are stored before the signal, as its receivers read them back.
    m_status = status;
    m_image = image;
    Q_EMIT changed();
}

} // namespace kiru

#include "moc_remote_image.cpp"
