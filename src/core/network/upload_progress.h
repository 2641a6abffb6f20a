#pragma once

#include <QObject>

namespace kiru {

// How far the request bodies being sent have gone: the web service client
// reports every upload here, and a form that waits for its upload shows it.
// Lives with the application object.
class UploadProgress : public QObject {
    Q_OBJECT
public:
    static UploadProgress &instance();

    void report(qint64 sent, qint64 total) { Q_EMIT progressed(sent, total); }

Q_SIGNALS:
    // `total` is 0 or below when the size is not known.
    void progressed(qint64 sent, qint64 total);

private:
    using QObject::QObject;
};

} // namespace kiru
