// A new swap sends its photos base64 inside one JSON body. This measures,
// for five photo files of 8 MB, the time to read and encode them as data
// URLs and to write the request body, and the process's peak memory after
// each step (the files themselves are written before the first reading).
// Run from the bench (or ci) build: bench/bench_exchange_photos [MB]

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

#include "core/network/api_client.h"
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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int megabytes = argc > 1 ? QByteArray(argv[1]).toInt() : 8;
    const qsizetype fileSize = qsizetype(megabytes) * 1024 * 1024;
    QTemporaryDir dir;
    QStringList paths;
    {
        QByteArray bytes(fileSize, Qt::Uninitialized);
        for (int i = 0; i < 5; ++i) {
            QRandomGenerator(i + 1).fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
            const QString path = dir.filePath(QStringLiteral("photo-%1.jpg").arg(i + 1));
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                return 1;
            paths.append(path);
        }
    }
    const double before = peakMiB();

    QElapsedTimer timer;
    timer.start();
    ExchangePhotoUrls photos = exchangePhotosAsDataUrls(paths);
    const qint64 encodeMs = timer.elapsed();
    const double afterEncode = peakMiB();
    if (photos.unreadablePath || photos.dataUrls.size() != 5)
        return 1;
    qsizetype urlChars = 0;
    for (const QString &url : photos.dataUrls)
        urlChars += url.size();

    CreateExchangeParams params;
    params.title = QStringLiteral("Oromay");
    params.category = QStringLiteral("Fiction");
    params.imagesBase64 = std::move(photos.dataUrls);
    params.matches = {CreateExchangeMatchParams{QStringLiteral("Tobiya")}};
    timer.restart();
    const JsonBody body(ExchangeModels::createBody(params));
    const qint64 bodyMs = timer.elapsed();
    const double afterBody = peakMiB();

    std::printf("photos: 5 x %d MB\n", megabytes);
    std::printf("read + base64 data URLs: %lld ms, peak %.1f MiB (+%.1f; the URLs hold %.1f M characters)\n",
                static_cast<long long>(encodeMs), afterEncode, afterEncode - before, double(urlChars) / 1e6);
    std::printf("request body: %lld ms, %.1f MB, peak %.1f MiB (+%.1f)\n", static_cast<long long>(bodyMs),
                double(body.bytes().size()) / 1e6, afterBody, afterBody - afterEncode);
    return 0;
}
