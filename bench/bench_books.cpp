// Reading one large listing-search reply into the marketplace's records: the
// work the data layer does on the GUI thread for every page of listings.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <benchmark/benchmark.h>

#include "core/network/api_client.h"
#include "features/books/data/datasources/books_remote_data_source.h"

using namespace kiru;

namespace {

// 2,000 listings shaped like the web service's: numbers and flags as text,
// entity-encoded titles, photo objects and a relative cover path.
QByteArray listingReply()
{
    QJsonArray books;
    for (int i = 0; i < 2000; ++i) {
        books.append(QJsonObject{
            {"book_id", QString::number(i + 1)},
            {"title", QStringLiteral("Fikir Eske Mekabir &amp; other stories, volume %1").arg(i)},
            {"author_name", i % 2 ? QStringLiteral("ሀዲስ ዓለማየሁ") : QStringLiteral("Haddis Alemayehu")},
            {"author_id", i % 5 == 0 ? QJsonValue(i) : QJsonValue(QJsonValue::Null)},
            {"category", "Fiction"},
            {"language", "Amharic"},
            {"publication_year", "1968"},
            {"edition", "1"},
            {"price", QString::number(150 + i % 400) + QStringLiteral(".50")},
            {"is_negotiable", i % 3 == 0 ? "1" : "0"},
            {"condition", "like_new"},
            {"location_city", "Addis Ababa"},
            {"location_area", "Bole"},
            {"seller_id", i % 50},
            {"seller_name", "Abebe Books &amp; Stationery"},
            {"seller_phone", "+251911223344"},
            {"status", "available"},
            {"is_rare", i % 7 == 0},
            {"is_phone_verified", "1"},
            {"author_badge", i % 4 == 0 ? "bookstore" : ""},
            {"primary_image", QStringLiteral("uploads/books/%1/cover.jpg").arg(i)},
            {"images", QJsonArray{QJsonObject{{"image_path", QStringLiteral("uploads/books/%1/cover.jpg").arg(i)}},
                                  QJsonObject{{"image_path", QStringLiteral("uploads/books/%1/back.jpg").arg(i)}}}},
            {"description",
             QStringLiteral("A well kept copy with a few notes in pencil; pickup in Bole or delivery on request. ")
                 .repeated(3)},
            {"created_at", "2026-11-30 12:34:56"},
        });
    }
    return QJsonDocument(QJsonObject{{"success", true}, {"total", 2000}, {"books", books}})
        .toJson(QJsonDocument::Compact);
}

// Decoding the body, reading every listing and turning it into the record the
// pages show.
void BM_ParseBooksReplyIntoEntities(benchmark::State &state)
{
    const QByteArray body = listingReply();
    for (auto _ : state) {
        const QJsonObject map = ApiClient::decodeJsonMap(body);
        const BooksListResult page = BooksRemoteDataSourceImpl::parseBooksPage(map).toEntity();
        benchmark::DoNotOptimize(page.books.size());
    }
    state.SetItemsProcessed(state.iterations() * 2000);
    state.SetBytesProcessed(state.iterations() * body.size());
}
BENCHMARK(BM_ParseBooksReplyIntoEntities)->Unit(benchmark::kMillisecond);

// The same without the JSON decoding: the listing reader alone.
void BM_ReadListingsOnly(benchmark::State &state)
{
    const QJsonObject map = ApiClient::decodeJsonMap(listingReply());
    for (auto _ : state) {
        const BooksListResult page = BooksRemoteDataSourceImpl::parseBooksPage(map).toEntity();
        benchmark::DoNotOptimize(page.books.size());
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_ReadListingsOnly)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
