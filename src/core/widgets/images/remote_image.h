#pragma once

#include <QImage>
#include <QObject>
#include <QString>

namespace kiru {

// The picture of one view: follows an absolute address through the shared
// image cache and tells the view when there is something new to draw.
class RemoteImage : public QObject {
    Q_OBJECT
public:
    enum class Status { none, loading, loaded, failed };

    explicit RemoteImage(QObject *parent = nullptr);
    ~RemoteImage() override;

    // An absolute address, or empty for none. The same address again does
    // nothing; a picture already in memory is taken at once.
    void setUrl(const QString &url);
    QString url() const { return m_url; }

    Status status() const { return m_status; }
    const QImage &image() const { return m_image; }

Q_SIGNALS:
    void changed();

private:
    void setStatus(Status status, const QImage &image);

    QString m_url;
    Status m_status = Status::none;
    QImage m_image;
    quint64 m_generation = 0;
};

} // namespace kiru
