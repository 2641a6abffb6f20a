#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

#include "core/widgets/images/image_painting.h"

namespace kiru {

// The picture of one view: follows an absolute address through the shared
// image cache, decoded for the box the view shows it in, and tells the view
// when there is something new to draw.
class RemoteImage : public QObject {
    Q_OBJECT
public:
    enum class Status { none, loading, loaded, failed };

    explicit RemoteImage(QObject *parent = nullptr);
    ~RemoteImage() override;

    // An absolute address (empty for none) for a box of `box` device pixels
    // filled with `fit`. The same address and box again do nothing; a new
    // box for the same address keeps the picture shown until the one for
    // the new box arrives; a picture already in memory is taken at once.
    void setSource(const QString &url, QSize box, ImageFit fit);
    // The address while the view does not know its box yet: shows as
    // loading, and nothing is asked for until setSource.
    void expect(const QString &url);
    QString url() const { return m_url; }
    QSize box() const { return m_box; }
    ImageFit fit() const { return m_fit; }
    bool isRequested() const { return m_requested; }

    Status status() const { return m_status; }
    const QImage &image() const { return m_image; }

Q_SIGNALS:
    void changed();

private:
    void releaseRequest();
    void setStatus(Status status, const QImage &image);

    QString m_url;
    QSize m_box;
    ImageFit m_fit = ImageFit::cover;
    bool m_requested = false;
    bool m_waiting = false; // a request is on its way
    Status m_status = Status::none;
    QImage m_image;
    quint64 m_generation = 0;
};

} // namespace kiru
