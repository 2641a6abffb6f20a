#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QNetworkDiskCache;
class QNetworkReply;

namespace kiru {

// The one cache of pictures from the web service. Entries are keyed by
// mediaCacheKey, so one protected upload reached through different addresses
// is downloaded and stored once. Decoded pictures stay in memory (bounded by
// size); the downloaded bytes stay on disk in the cache location. While a key
// is being fetched, every further request for it waits for that one download.
// Requests carry no bearer token.
class ImageCache : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(const QImage &image)>;

    // diskFolder empty: "<cache location>/images".
    explicit ImageCache(const QString &diskFolder = QString(), QObject *parent = nullptr);
    ~ImageCache() override;

    // The app's shared cache, made on first use.
    static ImageCache &instance();

    // The picture of an address when it is decoded in memory, else null.
    QImage cached(const QString &url) const;

    // Loads the picture of an absolute address. `done` runs on the GUI thread
    // with the picture, or a null image when it could not be loaded, unless
    // `context` is gone by then; a picture already in memory is handed over
    // before load returns. An address without a cache key does nothing and
    // returns false.
    bool load(const QString &url, QObject *context, Done done);

    // Forgets what `context` asked for under the address's key; a download
    // that nobody waits for any more is cancelled.
    void release(const QString &url, QObject *context);

    void clearMemory();
    int pendingCount() const { return int(m_pending.size()); }

    // Pictures larger than this on their longer side are scaled down while
    // decoding; covers are never shown larger.
    static constexpr int kMaxDecodedSide = 1600;

private:
    struct Waiter {
        QPointer<QObject> context;
        Done done;
    };
    struct Pending {
        QList<Waiter> waiters;
        QPointer<QNetworkReply> reply;
    };

    void fetch(const QString &key, const QString &url);
    void onReplyFinished(const QString &key, QNetworkReply *reply);
    void storeOnDisk(const QString &key, const QByteArray &bytes);
    QByteArray readFromDisk(const QString &key);
    void decode(const QString &key, QByteArray bytes, bool downloaded);
    void finish(const QString &key, const QImage &image);

    QNetworkAccessManager m_network;
    QNetworkDiskCache *m_disk = nullptr;
    QCache<QString, QImage> m_memory;
    QHash<QString, Pending> m_pending;
};

} // namespace kiru
