// Decoding a large listing reply and resolving media paths: the work every
// list page does on the GUI thread.

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <benchmark/benchmark.h>

#include "core/constants/app_config.h"
#include "core/network/api_client.h"
#include "core/utils/json_parse.h"
#include "core/utils/media_url.h"

using namespace kiru;

namespace {

// About 1 MB: 2,000 listings with numbers and flags sent as text, the way the
// web service sends them.
QByteArray listingReply()
{
    // The fields deliberately mix types: id, price, is_negotiable and views are text, while
    // seller_id is a number. Prices cycle every 400 listings, from "150.50" at i = 0 to "549.50"
    // at i = 399, then start again.
    QJsonArray books;
    for (int i = 0; i < 2000; ++i) {
        books.append(QJsonObject{
            {"id", QString::number(i + 1)},
            {"title", QStringLiteral("Fikir Eske Mekabir &amp; other stories, volume %1").arg(i)},
            {"author", QStringLiteral("Haddis Alemayehu")},
            {"price", QString::number(150 + i % 400) + QStringLiteral(".50")},
            {"is_negotiable", i % 3 == 0 ? "1" : "0"},
            {"condition", "like_new"},
            {"location_city", "Addis Ababa"},
            {"seller_id", i % 50},
            {"views", QString::number(i * 7)},
            {"primary_image", QStringLiteral("uploads/books/%1/cover.jpg").arg(i)},
            {"images", QJsonArray{QStringLiteral("uploads/books/%1/a.jpg").arg(i),
                                  QStringLiteral("uploads/books/%1/b.jpg").arg(i)}},
            {"description",
             QStringLiteral("A well kept copy with a few notes in pencil; pickup in Bole or delivery on request. ")
                 .repeated(3)},
            {"created_at", "2026-11-30 12:34:56"},
        });
    }
    // The notice line in front means the body as a whole is not valid JSON, so decodeJsonMap has
    // to cope with it and that work is timed too. The total of 2000 is written by hand and must
    // follow the loop bound above.
    return "PHP Notice: something\n" + QJsonDocument(QJsonObject{{"success", true}, {"total", 2000}, {"books", books}})
                                           .toJson(QJsonDocument::Compact);
}

// The body is built once, before the timed loop, so only decoding and field reading are measured.
// Each pass decodes afresh and folds one value from every field it reads into a sum.
void BM_DecodeListingReply(benchmark::State &state)
{
    const QByteArray body = listingReply();
    for (auto _ : state) {
        const QJsonObject map = ApiClient::decodeJsonMap(body);
        const QJsonArray books = map.value(QLatin1String("books")).toArray();
        qint64 sum = 0;
        for (const QJsonValue &value : books) {
            const QJsonObject book = value.toObject();
            sum += asIntOr(book.value(QLatin1String("id")));
            // The cast drops the fraction, so a price of 150.50 adds 150; the sum only has to
            // depend on the parsed value.
            sum += static_cast<qint64>(asDoubleOr(book.value(QLatin1String("price"))));
            sum += asBool(book.value(QLatin1String("is_negotiable"))) ? 1 : 0;
            sum += decodeHtmlEntities(book.value(QLatin1String("title")).toString()).size();
        }
        // Without a use of the sum the compiler could drop the reads above and the loop would time
        // less than it claims.
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * body.size());
    // A plain counter, not divided by time or iterations, so it shows the size of one body next to
    // the throughput.
    state.counters["reply_bytes"] = static_cast<double>(body.size());
}
BENCHMARK(BM_DecodeListingReply)->Unit(benchmark::kMillisecond);

void BM_ResolveMediaUrls(benchmark::State &state)
{
    AppConfig::overrideApiBaseUrl(QStringLiteral("https://kirubooks.com"));
    QStringList paths;
    for (int i = 0; i < 10000; ++i) {
        // The remainder gives 2,500 paths of each shape: relative with a space in the name,
        // climbing out with "..", rooted at "/", and already a full address.
        switch (i % 4) {
        case 0:
            paths.append(QStringLiteral("uploads/books/%1/cover image.jpg").arg(i));
            break;
        case 1:
            paths.append(QStringLiteral("../uploads/avatars/%1.png").arg(i));
            break;
        case 2:
            paths.append(QStringLiteral("/assets/img/%1.webp").arg(i));
            break;
        default:
            paths.append(QStringLiteral("https://cdn.kirubooks.com/%1.jpg").arg(i));
            break;
        }
    }
    for (auto _ : state) {
        // Adding up the lengths makes every resolved address count towards a result that is kept.
        qsizetype total = 0;
        for (const QString &path : paths)
            total += resolveMediaUrl(path).size();
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * paths.size());
}
BENCHMARK(BM_ResolveMediaUrls)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The application object takes argc by reference and must exist before the benchmarks run,
    // which BENCHMARK_MAIN would not arrange. Initialize then removes the benchmark library's own
    // flags from the same argc and argv.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
