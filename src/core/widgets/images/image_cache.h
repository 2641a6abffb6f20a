#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>

#include "core/widgets/images/image_painting.h"

class QNetworkReply;

namespace kiru {

class ImageDiskStore;

// The one cache of pictures from the web service. Entries are keyed by
// mediaCacheKey, so one protected upload reached through different addresses
// is downloaded and stored once. The downloaded bytes stay on disk in the
// cache location; each view asks for the picture decoded at the size it
// shows it (its box in device pixels and how the picture fills it), so a
// photo of 1200x1680 shown on a card of 200x280 costs the memory of
// 200x280. The decoded pictures stay in memory per size, within a budget
// that counts what the views hold: when it is exceeded, the pictures no view
// holds any more go first, least recently used first. While a key is being
// fetched, every further request for it (at any size) waits for that one
// download. Requests carry no bearer token.
class ImageCache : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(const QImage &image)>;

    // diskFolder empty: "<cache location>/images".
    explicit ImageCache(const QString &diskFolder = QString(), QObject *parent = nullptr);
    ~ImageCache() override;

    // The app's shared cache, made on first use.
    static ImageCache &instance();

    // Loads the picture decoders on a worker thread. The first picture read
    // otherwise loads every image plugin installed, with their libraries, on
    // the GUI thread while the first screen is being shown; called at start,
    // that happens beside the window's set-up instead.
    static void preloadDecoders();

    // Loads the picture of an absolute address, decoded to fill a box of
    // `box` device pixels with `fit` (never larger than the picture itself;
    // an empty box: the picture's own size, at most kMaxDecodedSide on its
    // longer side). `done` runs on the GUI thread with the picture, or a
    // null image when it could not be loaded, unless `context` is gone by
    // then; a picture already in memory is handed over before load returns.
    // An address without a cache key does nothing and returns false.
    bool load(const QString &url, QSize box, ImageFit fit, QObject *context, Done done);

    // Forgets what `context` asked for under the address's key; a download
    // that nobody waits for any more is cancelled, unless it is asked for
    // again (at any size) before the event loop turns.
    void release(const QString &url, QObject *context);

    // Drops every decoded picture (the views keep theirs).
    void clearMemory();
    int pendingCount() const { return int(m_pending.size()); }
    // The decoded pictures in memory, those the views hold included.
    qint64 memoryBytes() const { return m_memoryBytes; }
    qint64 memoryBudget() const { return m_budget; }
    void setMemoryBudget(qint64 bytes);

    // Pictures asked for without a box are scaled down to this while
    // decoding.
    static constexpr int kMaxDecodedSide = 1600;
    static constexpr qint64 kDefaultMemoryBudget = 32LL * 1024 * 1024;

private:
    struct Waiter {
        QPointer<QObject> context;
        QSize box;
        ImageFit fit;
        Done done;
    };
    struct Pending {
        QList<Waiter> waiters;
        QPointer<QNetworkReply> reply;
        QByteArray bytes;       // once downloaded or read from disk
        QSet<QString> decoding; // sized keys on the thread pool
        quint64 diskRead = 0;   // the read from disk under way, if any
    };
    struct Entry {
        QImage image;
        quint64 lastUse = 0;
    };
    // What the decoder needs to know of a picture before decoding it.
    struct Header {
        QSize size; // as shown, after the orientation it carries
        bool transposed = false;
    };

    QString sizedKey(const QString &key, QSize box, ImageFit fit) const;
    const QImage *lookup(const QString &sized);
    void insert(const QString &sized, const QImage &image);
    void trim();
    void cancelUnlessAskedAgain(const QString &key);
    void fetch(const QString &key, const QString &url);
    void onReplyFinished(const QString &key, QNetworkReply *reply);
    void bytesArrived(const QString &key, const QByteArray &bytes);
    void startDecodes(const QString &key);
    void onDecoded(const QString &key, const QString &sized, const QImage &image);
    void failAll(const QString &key);
    // Looks for the bytes on disk first, then downloads them.
    void readFromDiskOrFetch(const QString &key, const QString &url);

    QNetworkAccessManager m_network;
    std::unique_ptr<ImageDiskStore> m_disk;
    quint64 m_diskReads = 0;
    QHash<QString, Entry> m_memory; // by sized key
    QHash<QString, Header> m_headers;
    QHash<QString, Pending> m_pending;
    qint64 m_memoryBytes = 0;
    qint64 m_budget = kDefaultMemoryBudget;
    quint64 m_useClock = 0;
};

} // namespace kiru
