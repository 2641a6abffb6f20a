// A new swap sends its photos base64 inside one JSON body. This measures,
// for five JPEG photos of about MB megabytes, the path of a publish: the
// photos checked (and scaled down) as the form does it, then the request
// written and sent by the data source to a loopback server that reads and
// drops the body. It prints the time of each step and the process's peak
// memory after it. Photos above 2 MB are 4000x3000, as a phone takes them,
// and are scaled down; smaller ones are 1600x1200 and travel as they are on
// disk. The photos are written by a child process, so drawing them does not
// count. With --whole the photos go the earlier way, for comparison: each
// turned into a whole data URL in memory, the body written into one buffer.
// The app no longer has that way: wholeDataUrls below keeps it for this
// comparison only.
// Run from the bench build: bench/bench_exchange_photos [--whole] [MB, 8 by default]

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <cstdio>
#include <qcoro/qcorotask.h>
#include <sys/resource.h>

#include "core/network/api_client.h"
#include "core/platform/secure_store.h"
#include "features/exchange/data/datasources/exchange_remote_data_source.h"
#include "features/exchange/data/models/exchange_models.h"
#include "features/exchange/presentation/exchange_photos.h"

using namespace kiru;

namespace {

double peakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// A photo-like picture (a gradient under fine noise) saved as JPEG, its
// quality raised until the file has about the size asked for.
bool writePhoto(const QString &path, qint64 bytes, quint32 seed)
{
    QImage image(bytes > 2 * 1024 * 1024 ? QSize(4000, 3000) : QSize(1600, 1200), QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int noise = int(random.bounded(96u)) - 48;
            line[x] = qRgb(qBound(0, x / 16 + noise, 255), qBound(0, y / 12 + noise, 255),
                           qBound(0, (x + y) / 28 - noise, 255));
        }
    }
    // The largest quality whose file still fits.
    for (int quality = 100; quality >= 10; quality -= 5) {
        QImageWriter writer(path, "jpeg");
        writer.setQuality(quality);
        if (!writer.write(image))
            return false;
        if (QFile(path).size() <= bytes)
            return true;
    }
    return false;
}

// The earlier way: the photos checked as the form does it, then each held
// whole as a data URL (standard padded Base64) in memory. Empty when a photo
// was refused or could not be read.
QStringList wholeDataUrls(const QStringList &paths)
{
    const ExchangePreparedPhotos prepared = prepareExchangePhotos(paths);
    if (prepared.unreadablePath || prepared.notPicturePath)
        return {};
    QStringList urls;
    for (const CreateExchangePhoto &photo : prepared.photos) {
        QBuffer url;
        url.open(QIODevice::WriteOnly);
        if (!ExchangeModels::writePhotoDataUrl(photo, url))
            return {};
        urls.append(QString::fromLatin1(url.data()));
    }
    return urls;
}

class NoSecureStore : public SecureStore {
public:
    QCoro::Task<std::optional<QString>> read(QString) override { co_return std::nullopt; }
    QCoro::Task<> write(QString, QString) override { co_return; }
    QCoro::Task<> remove(QString) override { co_return; }
};

// Reads each request whole, dropping its body as it comes, and answers a
// created swap.
class DroppingServer : public QTcpServer {
public:
    DroppingServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection())
                serve(socket);
        });
    }
    qint64 received = 0;

private:
    void serve(QTcpSocket *socket)
    {
        auto header = std::make_shared<QByteArray>();
        auto remaining = std::make_shared<qint64>(-1);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, header, remaining] {
            if (*remaining < 0) {
                header->append(socket->readAll());
                const qsizetype end = header->indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                const qsizetype at = header->toLower().indexOf("content-length:");
                const qsizetype lineEnd = header->indexOf("\r\n", at);
                *remaining = header->mid(at + 15, lineEnd - at - 15).trimmed().toLongLong();
                const qint64 already = header->size() - end - 4;
                *remaining -= already;
                received += already;
                header->clear();
            } else {
                const qint64 read = socket->skip(socket->bytesAvailable());
                *remaining -= read;
                received += read;
            }
            if (*remaining == 0) {
                const QByteArray reply = "{\"success\":true,\"exchange_id\":7}";
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n"
                              "Content-Length: " +
                              QByteArray::number(reply.size()) + "\r\n\r\n" + reply);
                socket->disconnectFromHost();
            }
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 3 && QByteArray(argv[1]) == "--write") {
        const qint64 bytes = qint64(QByteArray(argv[3]).toDouble() * 1024 * 1024);
        for (int i = 0; i < 5; ++i) {
            if (!writePhoto(QString::fromLocal8Bit(argv[2]) + QStringLiteral("/photo-%1.jpg").arg(i + 1), bytes,
                            quint32(i + 1)))
                return 1;
        }
        return 0;
    }
    QStringList arguments = QCoreApplication::arguments().mid(1);
    const bool whole = arguments.removeAll(QStringLiteral("--whole")) > 0;
    const double megabytes = arguments.isEmpty() ? 8 : arguments.first().toDouble();
    QTemporaryDir dir;
    if (QProcess::execute(QCoreApplication::applicationFilePath(),
                          {QStringLiteral("--write"), dir.path(), QString::number(megabytes)}) != 0) {
        std::fprintf(stderr, "could not write the photos\n");
        return 1;
    }
    QStringList paths;
    qint64 onDisk = 0;
    for (int i = 0; i < 5; ++i) {
        paths.append(dir.filePath(QStringLiteral("photo-%1.jpg").arg(i + 1)));
        onDisk += QFile(paths.last()).size();
    }
    DroppingServer server;
    server.listen(QHostAddress::LocalHost);
    auto client = std::make_shared<ApiClient>(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort())),
                                              std::make_shared<NoSecureStore>());
    ExchangeRemoteDataSourceImpl source(client);
    const double before = peakMiB();

    QElapsedTimer timer;
    timer.start();
    CreateExchangeParams params;
    params.title = QStringLiteral("Oromay");
    params.category = QStringLiteral("Fiction");
    params.matches = {CreateExchangeMatchParams{QStringLiteral("Tobiya")}};
    if (whole) {
        QStringList urls = wholeDataUrls(paths);
        if (urls.size() != 5) {
            std::fprintf(stderr, "the photos were refused\n");
            return 1;
        }
        params.imagesBase64 = std::move(urls);
    } else {
        ExchangePreparedPhotos photos = prepareExchangePhotos(paths);
        if (photos.unreadablePath || photos.notPicturePath || photos.photos.size() != 5) {
            std::fprintf(stderr, "the photos were refused\n");
            return 1;
        }
        params.photos = std::move(photos.photos);
    }
    const qint64 prepareMs = timer.elapsed();
    const double afterPrepare = peakMiB();

    timer.restart();
    const CreateExchangeResult created = QCoro::waitFor(source.createExchange(std::move(params)));
    const qint64 sendMs = timer.elapsed();
    const double afterSend = peakMiB();
    if (created.exchangeId != 7) {
        std::fprintf(stderr, "the swap was not created\n");
        return 1;
    }

    std::printf("photos: 5 JPEG files, %.2f MiB each, %s\n", double(onDisk) / 5 / 1024 / 1024,
                whole ? "whole data URLs in memory" : "written into a file");
    std::printf("checked and scaled down: %lld ms, peak %.1f MiB (+%.1f)\n", static_cast<long long>(prepareMs),
                afterPrepare, afterPrepare - before);
    std::printf("written and sent: %lld ms, %.1f MB, peak %.1f MiB (+%.1f)\n", static_cast<long long>(sendMs),
                double(server.received) / 1e6, afterSend, afterSend - afterPrepare);
    std::printf("whole publish: +%.1f MiB over the %.1f MiB before it\n", afterSend - before, before);
    return 0;
}
