#include "core/widgets/images/image_cache.h"

#include <QBuffer>
#include <QDir>
#include <QFutureWatcher>
#include <QImageReader>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>

#include "core/utils/media_url.h"

namespace kiru {

namespace {

constexpr qint64 kMemoryBudgetKb = 128 * 1024;
constexpr qint64 kDiskBudgetBytes = 200LL * 1024 * 1024;
constexpr int kKeepOnDiskDays = 14;
constexpr int kTransferTimeoutMs = 30000;

// The disk cache is addressed by URL; the key becomes one so that two
// addresses of the same picture share an entry.
QUrl diskUrl(const QString &key)
{
    return QUrl(QStringLiteral("kiru-image:") + QString::fromLatin1(QUrl::toPercentEncoding(key)));
}

QImage decodeBytes(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    const int longer = qMax(size.width(), size.height());
    if (longer > ImageCache::kMaxDecodedSide)
        reader.setScaledSize(
            size.scaled(ImageCache::kMaxDecodedSide, ImageCache::kMaxDecodedSide, Qt::KeepAspectRatio));
    return reader.read();
}

} // namespace

ImageCache::ImageCache(const QString &diskFolder, QObject *parent) : QObject(parent)
{
    m_memory.setMaxCost(kMemoryBudgetKb);
    QString folder = diskFolder;
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/images");
    if (!folder.isEmpty() && QDir().mkpath(folder)) {
        m_disk = new QNetworkDiskCache(this);
        m_disk->setCacheDirectory(folder);
        m_disk->setMaximumCacheSize(kDiskBudgetBytes);
    }
    m_network.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

ImageCache::~ImageCache()
{
    for (Pending &pending : m_pending) {
        if (pending.reply)
            pending.reply->abort();
    }
}

ImageCache &ImageCache::instance()
{
    static ImageCache *cache = new ImageCache; // lives for the whole process
    return *cache;
}

QImage ImageCache::cached(const QString &url) const
{
    const QString key = mediaCacheKey(url);
    if (key.isEmpty())
        return {};
    if (const QImage *image = m_memory.object(key))
        return *image;
    return {};
}

bool ImageCache::load(const QString &url, QObject *context, Done done)
{
    const QString key = mediaCacheKey(url);
    if (key.isEmpty())
        return false;
    if (const QImage *image = m_memory.object(key)) {
        done(*image);
        return true;
    }
    const bool started = m_pending.contains(key);
    m_pending[key].waiters.append(Waiter{QPointer<QObject>(context), std::move(done)});
    if (started)
        return true;

    QByteArray stored = readFromDisk(key);
    if (!stored.isEmpty())
        decode(key, std::move(stored), false);
    else
        fetch(key, url.trimmed());
    return true;
}

void ImageCache::release(const QString &url, QObject *context)
{
    const QString key = mediaCacheKey(url);
    auto it = m_pending.find(key);
    if (it == m_pending.end())
        return;
    it->waiters.removeIf([context](const Waiter &w) { return w.context == context || !w.context; });
    if (it->waiters.isEmpty() && it->reply) {
        QPointer<QNetworkReply> reply = it->reply;
        m_pending.erase(it);
        reply->abort();
    }
}

void ImageCache::clearMemory()
{
    m_memory.clear();
}

void ImageCache::fetch(const QString &key, const QString &url)
{
    QNetworkRequest request{QUrl(url)};
    request.setTransferTimeout(kTransferTimeoutMs);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    QNetworkReply *reply = m_network.get(request);
    m_pending[key].reply = reply;
    connect(reply, &QNetworkReply::finished, this, [this, key, reply] { onReplyFinished(key, reply); });
}

void ImageCache::onReplyFinished(const QString &key, QNetworkReply *reply)
{
    reply->deleteLater();
    auto it = m_pending.find(key);
    if (it == m_pending.end() || it->reply != reply)
        return; // cancelled: nobody waits for this download any more
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status < 200 || status >= 300) {
        finish(key, QImage());
        return;
    }
    QByteArray bytes = reply->readAll();
    it->reply = nullptr;
    decode(key, std::move(bytes), true);
}

void ImageCache::storeOnDisk(const QString &key, const QByteArray &bytes)
{
    if (!m_disk)
        return;
    QNetworkCacheMetaData meta;
    meta.setUrl(diskUrl(key));
    meta.setSaveToDisk(true);
    meta.setLastModified(QDateTime::currentDateTimeUtc());
    meta.setExpirationDate(QDateTime::currentDateTimeUtc().addDays(kKeepOnDiskDays));
    if (QIODevice *device = m_disk->prepare(meta)) {
        device->write(bytes);
        m_disk->insert(device);
    }
}

QByteArray ImageCache::readFromDisk(const QString &key)
{
    if (!m_disk)
        return {};
    const QUrl url = diskUrl(key);
    const QNetworkCacheMetaData meta = m_disk->metaData(url);
    if (!meta.isValid())
        return {};
    if (meta.expirationDate().isValid() && meta.expirationDate() < QDateTime::currentDateTimeUtc()) {
        m_disk->remove(url);
        return {};
    }
    std::unique_ptr<QIODevice> device(m_disk->data(url));
    return device ? device->readAll() : QByteArray();
}

void ImageCache::decode(const QString &key, QByteArray bytes, bool downloaded)
{
    auto *watcher = new QFutureWatcher<QImage>(this);
    connect(watcher, &QFutureWatcher<QImage>::finished, this, [this, key, watcher, bytes, downloaded] {
        watcher->deleteLater();
        const QImage image = watcher->result();
        if (!image.isNull()) {
            // Only bytes that decode are kept on disk.
            if (downloaded)
                storeOnDisk(key, bytes);
            m_memory.insert(key, new QImage(image), qMax<qint64>(1, image.sizeInBytes() / 1024));
        } else if (m_disk) {
            m_disk->remove(diskUrl(key));
        }
        finish(key, image);
    });
    watcher->setFuture(QtConcurrent::run(decodeBytes, bytes));
}

void ImageCache::finish(const QString &key, const QImage &image)
{
    const QList<Waiter> waiters = m_pending.take(key).waiters;
    for (const Waiter &waiter : waiters) {
        if (waiter.context)
            waiter.done(image);
    }
}

} // namespace kiru
