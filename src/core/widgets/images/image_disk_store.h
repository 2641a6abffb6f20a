#pragma once

#include <QByteArray>
#include <QFuture>
#include <QSet>
#include <QString>
#include <QThreadPool>
#include <memory>

class QNetworkDiskCache;

namespace kiru {

// The downloaded pictures kept on disk, by cache key, for a number of days
// and within a size budget. Every file operation runs on a worker thread of
// the store's own, one at a time and in the order asked, so the GUI thread
// never waits on the disk (the first store also measures the whole folder)
// and a read asked after a store or a removal of the same key sees it. Asked
// from one thread (the GUI thread).
class ImageDiskStore {
public:
    explicit ImageDiskStore(const QString &folder);
    ~ImageDiskStore(); // finishes first
    ImageDiskStore(const ImageDiskStore &) = delete;
    ImageDiskStore &operator=(const ImageDiskStore &) = delete;

    // Waits for the operations already asked for.
    void finish();

    void store(const QString &key, const QByteArray &bytes);
    void remove(const QString &key);
    // False when the key cannot be on disk: the folder held no picture when
    // the store was made and the key was not stored since. Such a picture
    // is downloaded at once, without a turn through the worker.
    bool mightHave(const QString &key) const;
    // The bytes kept under the key; empty when there are none, or they are
    // out of date (they are removed then).
    QFuture<QByteArray> read(const QString &key);

private:
    // Used on the worker only.
    std::unique_ptr<QNetworkDiskCache> m_cache;
    QThreadPool m_worker;
    bool m_startedEmpty = false;
    QSet<QString> m_storedSinceStart; // kept only when it started empty
};

} // namespace kiru
