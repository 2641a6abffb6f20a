#include "core/widgets/images/image_disk_store.h"

#include <QDateTime>
#include <QDirIterator>
#include <QIODevice>
#include <QNetworkCacheMetaData>
#include <QNetworkDiskCache>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

namespace kiru {

namespace {

constexpr qint64 kDiskBudgetBytes = 200LL * 1024 * 1024;
constexpr int kKeepOnDiskDays = 14;

// The disk cache is addressed by URL; the key becomes one so that two
// addresses of the same picture share an entry.
QUrl diskUrl(const QString &key)
{
    return QUrl(QStringLiteral("kiru-image:") + QString::fromLatin1(QUrl::toPercentEncoding(key)));
}

} // namespace

ImageDiskStore::ImageDiskStore(const QString &folder) : m_cache(std::make_unique<QNetworkDiskCache>())
{
    // A first run, or one after the cache was emptied, finds no file at all.
    m_startedEmpty = !QDirIterator(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories).hasNext();
    // One thread: the operations run one at a time, first asked first run.
    m_worker.setMaxThreadCount(1);
    m_cache->setCacheDirectory(folder);
    m_cache->setMaximumCacheSize(kDiskBudgetBytes);
}

ImageDiskStore::~ImageDiskStore()
{
    finish();
}

void ImageDiskStore::finish()
{
    m_worker.waitForDone();
}

void ImageDiskStore::store(const QString &key, const QByteArray &bytes)
{
    if (m_startedEmpty)
        m_storedSinceStart.insert(key);
    m_worker.start([cache = m_cache.get(), key, bytes] {
        QNetworkCacheMetaData meta;
        meta.setUrl(diskUrl(key));
        meta.setSaveToDisk(true);
        meta.setLastModified(QDateTime::currentDateTimeUtc());
        meta.setExpirationDate(QDateTime::currentDateTimeUtc().addDays(kKeepOnDiskDays));
        if (QIODevice *device = cache->prepare(meta)) {
            device->write(bytes);
            cache->insert(device);
        }
    });
}

void ImageDiskStore::remove(const QString &key)
{
    m_storedSinceStart.remove(key);
    m_worker.start([cache = m_cache.get(), key] { cache->remove(diskUrl(key)); });
}

bool ImageDiskStore::mightHave(const QString &key) const
{
    return !m_startedEmpty || m_storedSinceStart.contains(key);
}

QFuture<QByteArray> ImageDiskStore::read(const QString &key)
{
    return QtConcurrent::run(&m_worker, [cache = m_cache.get(), key]() -> QByteArray {
        const QUrl url = diskUrl(key);
        const QNetworkCacheMetaData meta = cache->metaData(url);
        if (!meta.isValid())
            return {};
        if (meta.expirationDate().isValid() && meta.expirationDate() < QDateTime::currentDateTimeUtc()) {
            cache->remove(url);
            return {};
        }
        std::unique_ptr<QIODevice> device(cache->data(url));
        return device ? device->readAll() : QByteArray();
    });
}

} // namespace kiru
