#include "core/widgets/images/image_cache.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFutureWatcher>
#include <QImageReader>
#include <QNetworkReply>
#include <QStandardPaths>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

#include "core/utils/media_url.h"
#include "core/widgets/images/image_disk_store.h"

namespace kiru {

namespace {

constexpr int kTransferTimeoutMs = 30000;

char fitLetter(ImageFit fit)
{
    switch (fit) {
    case ImageFit::cover:
        return 'c';
    case ImageFit::contain:
        return 'n';
    case ImageFit::fill:
        return 'f';
    }
    return 'c';
}

QSize capped(QSize size)
{
    if (qMax(size.width(), size.height()) <= ImageCache::kMaxDecodedSide)
        return size;
    return size.scaled(ImageCache::kMaxDecodedSide, ImageCache::kMaxDecodedSide, Qt::KeepAspectRatio);
}

// The size a picture of `natural` pixels is decoded at for a box: just
// large enough to fill it with the fit, never larger than the picture.
QSize decodedSize(QSize natural, QSize box, ImageFit fit)
{
    if (box.isEmpty())
        return capped(natural);
    if (fit == ImageFit::fill)
        return capped(box.boundedTo(natural).expandedTo(QSize(1, 1)));
    const QSize target = fittedImageSize(natural, box, fit);
    if (target.width() > natural.width() || target.height() > natural.height())
        return capped(natural);
    return capped(target.expandedTo(QSize(1, 1)));
}

QImage decodeBytes(const QByteArray &bytes, QSize target, bool transposed, QSize box, ImageFit fit)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    // The reader scales before it turns the picture upright.
    if (target.isValid())
        reader.setScaledSize(transposed ? target.transposed() : target);
    QImage image = reader.read();
    if (image.isNull())
        return image;
    if (!target.isValid()) {
        // No size in the header: scale what was decoded.
        const QSize wanted = decodedSize(image.size(), box, fit);
        if (wanted != image.size())
            image = image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // The formats the painter copies without converting.
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}

} // namespace

ImageCache::ImageCache(const QString &diskFolder, QObject *parent) : QObject(parent)
{
    QString folder = diskFolder;
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/images");
    if (!folder.isEmpty() && QDir().mkpath(folder)) {
        m_disk = std::make_unique<ImageDiskStore>(folder);
        // The shared cache is never destroyed: the pictures still being
        // written are finished when the app quits.
        if (QCoreApplication *app = QCoreApplication::instance())
            connect(app, &QCoreApplication::aboutToQuit, this, [this] { m_disk->finish(); });
    }
    m_network.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

ImageCache::~ImageCache()
{
    for (Pending &pending : m_pending)
        delete pending.reply.data();
}

ImageCache &ImageCache::instance()
{
    static ImageCache *cache = new ImageCache; // lives for the whole process
    return *cache;
}

void ImageCache::preloadDecoders()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    // Asking whether a JPEG signature can be read goes through every plugin
    // once; the loaded plugins stay for the process.
    QThreadPool::globalInstance()->start([] {
        QByteArray signature("\xFF\xD8\xFF", 3);
        QBuffer buffer(&signature);
        buffer.open(QIODevice::ReadOnly);
        QImageReader(&buffer).canRead();
    });
}

QString ImageCache::sizedKey(const QString &key, QSize box, ImageFit fit) const
{
    const auto header = m_headers.constFind(key);
    if (header == m_headers.cend())
        return {};
    if (!header->size.isValid()) {
        return QStringLiteral("%1|box %2x%3%4")
            .arg(key)
            .arg(box.width())
            .arg(box.height())
            .arg(QLatin1Char(fitLetter(fit)));
    }
    const QSize size = decodedSize(header->size, box, fit);
    return QStringLiteral("%1|%2x%3").arg(key).arg(size.width()).arg(size.height());
}

bool ImageCache::load(const QString &url, QSize box, ImageFit fit, QObject *context, Done done)
{
    const QString key = mediaCacheKey(url);
    if (key.isEmpty())
        return false;
    if (const QImage *image = lookup(sizedKey(key, box, fit))) {
        done(*image);
        return true;
    }
    const bool started = m_pending.contains(key);
    Pending &pending = m_pending[key];
    pending.waiters.append(Waiter{QPointer<QObject>(context), box, fit, std::move(done)});
    if (!pending.bytes.isEmpty()) {
        startDecodes(key);
    } else if (!started) {
        if (m_disk && m_disk->mightHave(key))
            readFromDiskOrFetch(key, url.trimmed());
        else
            fetch(key, url.trimmed());
    }
    return true;
}

void ImageCache::readFromDiskOrFetch(const QString &key, const QString &url)
{
    const quint64 ticket = ++m_diskReads;
    m_pending[key].diskRead = ticket;
    auto *watcher = new QFutureWatcher<QByteArray>(this);
    connect(watcher, &QFutureWatcher<QByteArray>::finished, this, [this, key, url, ticket, watcher] {
        watcher->deleteLater();
        auto it = m_pending.find(key);
        if (it == m_pending.end() || it->diskRead != ticket)
            return; // given up meanwhile
        it->diskRead = 0;
        const QByteArray stored = watcher->result();
        if (!stored.isEmpty())
            bytesArrived(key, stored);
        else
            fetch(key, url);
    });
    watcher->setFuture(m_disk->read(key));
}

void ImageCache::release(const QString &url, QObject *context)
{
    const QString key = mediaCacheKey(url);
    auto it = m_pending.find(key);
    if (it == m_pending.end())
        return;
    it->waiters.removeIf([context](const Waiter &w) { return w.context == context || !w.context; });
    if (it->waiters.isEmpty() && it->decoding.isEmpty())
        cancelUnlessAskedAgain(key);
}

void ImageCache::cancelUnlessAskedAgain(const QString &key)
{
    // A view that changes size asks again at the new size right after giving
    // up the old one, and a list that rebuilds its cards asks again for the
    // same pictures in the same turn: the download under way serves them.
    QTimer::singleShot(0, this, [this, key] {
        auto it = m_pending.find(key);
        if (it == m_pending.end())
            return;
        it->waiters.removeIf([](const Waiter &w) { return !w.context; });
        if (!it->waiters.isEmpty() || !it->decoding.isEmpty())
            return;
        QPointer<QNetworkReply> reply = it->reply;
        m_pending.erase(it);
        // Deleted, not aborted: deleting ends the request without failing
        // the reply, while an abort fails a second time a reply whose failed
        // connection (a closed port) is already being reported.
        delete reply.data();
    });
}

void ImageCache::clearMemory()
{
    m_memory.clear();
    m_memoryBytes = 0;
}

void ImageCache::setMemoryBudget(qint64 bytes)
{
    m_budget = qMax<qint64>(0, bytes);
    trim();
}

const QImage *ImageCache::lookup(const QString &sized)
{
    if (sized.isEmpty())
        return nullptr;
    auto it = m_memory.find(sized);
    if (it == m_memory.end())
        return nullptr;
    it->lastUse = ++m_useClock;
    return &it->image;
}

void ImageCache::insert(const QString &sized, const QImage &image)
{
    auto it = m_memory.find(sized);
    if (it != m_memory.end())
        m_memoryBytes -= it->image.sizeInBytes();
    m_memory.insert(sized, Entry{image, ++m_useClock});
    m_memoryBytes += image.sizeInBytes();
}

void ImageCache::trim()
{
    if (m_memoryBytes <= m_budget)
        return;
    // Only pictures no view holds can go: a picture a view still shows would
    // stay in memory anyway.
    QList<std::pair<quint64, QString>> unheld;
    for (auto it = m_memory.cbegin(); it != m_memory.cend(); ++it) {
        if (it->image.isDetached())
            unheld.append({it->lastUse, it.key()});
    }
    std::sort(unheld.begin(), unheld.end());
    for (const auto &[lastUse, sized] : std::as_const(unheld)) {
        if (m_memoryBytes <= m_budget)
            break;
        m_memoryBytes -= m_memory.value(sized).image.sizeInBytes();
        m_memory.remove(sized);
    }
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
    it->reply = nullptr;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray bytes = reply->readAll();
    if (reply->error() != QNetworkReply::NoError || status < 200 || status >= 300 || bytes.isEmpty()) {
        failAll(key);
        return;
    }
    // Stored at once, so a view that gave up before its picture was decoded
    // finds it there later; bytes that do not decode are removed again.
    if (m_disk)
        m_disk->store(key, bytes);
    bytesArrived(key, bytes);
}

void ImageCache::bytesArrived(const QString &key, const QByteArray &bytes)
{
    if (!m_headers.contains(key)) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        Header header;
        header.transposed = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
        header.size = header.transposed ? reader.size().transposed() : reader.size();
        m_headers.insert(key, header);
    }
    m_pending[key].bytes = bytes;
    startDecodes(key);
}

void ImageCache::startDecodes(const QString &key)
{
    // Waiters whose size is already in memory are answered first; the rest
    // get one decode per size.
    QList<std::pair<Waiter, QImage>> ready;
    Pending &pending = m_pending[key];
    pending.waiters.removeIf([](const Waiter &w) { return !w.context; });
    const Header header = m_headers.value(key);
    for (auto it = pending.waiters.begin(); it != pending.waiters.end();) {
        const QString sized = sizedKey(key, it->box, it->fit);
        if (const QImage *image = lookup(sized)) {
            ready.append({std::move(*it), *image});
            it = pending.waiters.erase(it);
            continue;
        }
        if (!pending.decoding.contains(sized)) {
            pending.decoding.insert(sized);
            const QSize target = header.size.isValid() ? decodedSize(header.size, it->box, it->fit) : QSize();
            auto *watcher = new QFutureWatcher<QImage>(this);
            connect(watcher, &QFutureWatcher<QImage>::finished, this, [this, key, sized, watcher] {
                watcher->deleteLater();
                onDecoded(key, sized, watcher->result());
            });
            watcher->setFuture(
                QtConcurrent::run(decodeBytes, pending.bytes, target, header.transposed, it->box, it->fit));
        }
        ++it;
    }
    if (pending.waiters.isEmpty() && pending.decoding.isEmpty())
        m_pending.remove(key);
    for (const auto &[waiter, image] : std::as_const(ready)) {
        if (waiter.context)
            waiter.done(image);
    }
}

void ImageCache::onDecoded(const QString &key, const QString &sized, const QImage &image)
{
    if (!image.isNull())
        insert(sized, image);
    else if (m_disk)
        m_disk->remove(key); // only bytes that decode are kept
    QList<Waiter> ready;
    auto it = m_pending.find(key);
    if (it != m_pending.end()) {
        it->decoding.remove(sized);
        for (auto w = it->waiters.begin(); w != it->waiters.end();) {
            if (sizedKey(key, w->box, w->fit) != sized) {
                ++w;
                continue;
            }
            ready.append(std::move(*w));
            w = it->waiters.erase(w);
        }
        if (it->waiters.isEmpty() && it->decoding.isEmpty())
            m_pending.erase(it);
    }
    // Answers may ask for more (another size): nothing above is held across
    // them.
    for (const Waiter &waiter : std::as_const(ready)) {
        if (waiter.context)
            waiter.done(image);
    }
    trim();
}

void ImageCache::failAll(const QString &key)
{
    const QList<Waiter> waiters = m_pending.take(key).waiters;
    for (const Waiter &waiter : waiters) {
        if (waiter.context)
            waiter.done(QImage());
    }
}

} // namespace kiru

#include "moc_image_cache.cpp"
