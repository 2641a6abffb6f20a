// Mapping one large home reply into the feed the home page shows: the work
// the data layer does on the GUI thread for every load (and for the kept
// copy when the web service cannot be reached).

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <benchmark/benchmark.h>

#include "features/home/data/mappers/home_feed_mapper.h"

using namespace kiru;

namespace {

// Returns one of two shapes, chosen by i alone, so the same index always yields the same book.
QJsonObject homeBenchBook(int i)
{
    // Every tenth entry is a new release: its book_id is 0 and its identity sits in
    // new_released_id, as text. For i = 9 that is "9".
    if (i % 10 == 9)
        return {{"book_id", 0},
                {"new_released_id", QString::number(i)},
                {"title", QStringLiteral("New release %1").arg(i)},
                {"is_new_released", 1},
                {"primary_image", QStringLiteral("uploads/new/%1.jpg").arg(i)}};
    // Ordinary books carry i + 1 as a text id, so i = 0 does not collide with the 0 that marks the
    // other shape. Odd entries have an author name in Ethiopic script, which puts multi-byte UTF-8
    // into the body.
    return {{"book_id", QString::number(i + 1)},
            {"title", QStringLiteral("Fikir Eske Mekabir &amp; other stories, volume %1").arg(i)},
            {"author_name", i % 2 ? QStringLiteral("ሀዲስ ዓለማየሁ") : QStringLiteral("Haddis Alemayehu")},
            {"category", "Fiction"},
            {"price", QString::number(150 + i % 400) + QStringLiteral(".50")},
            {"is_negotiable", i % 3 == 0 ? "1" : "0"},
            {"location_city", "Addis Ababa"},
            {"author_badge", i % 4 == 0 ? "bookstore" : ""},
            {"primary_image", QStringLiteral("uploads/books/%1/cover.jpg").arg(i)}};
}

// 300 featured books, 20 slides of three, and a handful of each teaser.
QByteArray homeBenchReply()
{
    QJsonArray featured;
    // Thirty of these 300 take the new release shape.
    for (int i = 0; i < 300; ++i)
        featured.append(homeBenchBook(i));
    QJsonArray slides;
    // Slide s takes three consecutive indexes from 1000 + 3s, so slide 0 holds 1000 to 1002 and
    // slide 19 holds 1057 to 1059. Starting at 1000 keeps them clear of the featured indexes 0 to
    // 299.
    for (int s = 0; s < 20; ++s)
        slides.append(
            QJsonArray{homeBenchBook(1000 + 3 * s), homeBenchBook(1001 + 3 * s), homeBenchBook(1002 + 3 * s)});
    QJsonArray categories, authors, posts, events, reviews;
    // Counting starts at 0, so the first author, post, event and review each have the id 0. Some
    // numbers are sent as text, such as book_count and rating, and others as JSON numbers.
    for (int i = 0; i < 12; ++i) {
        categories.append(
            QJsonObject{{"name", QStringLiteral("Category %1").arg(i)}, {"count", i * 7}, {"color", "#E67E22"}});
        authors.append(
            QJsonObject{{"author_id", i}, {"name", QStringLiteral("Author %1").arg(i)}, {"book_count", "4"}});
        posts.append(
            QJsonObject{{"post_id", i}, {"title", "A post"}, {"excerpt", "Short"}, {"image_path", "uploads/p.jpg"}});
        events.append(QJsonObject{{"event_id", i}, {"title", "A fair"}, {"event_date", "2026-12-01 18:30:00"}});
        reviews.append(QJsonObject{{"review_id", i}, {"title", "Great"}, {"rating", "4.5"}});
    }
    return QJsonDocument(QJsonObject{{"success", true},
                                     {"hero", QJsonObject{{"title", "Where Every Book Finds Its Next Reader"},
                                                          {"slides", slides}}},
                                     {"featured", featured},
                                     {"categories", categories},
                                     {"authors", authors},
                                     {"posts", posts},
                                     {"events", events},
                                     {"reviews", reviews},
                                     {"available_books_count", 12345}})
        .toJson(QJsonDocument::Compact);
}

// Decoding the body and mapping the whole feed.
void BM_MapHomeReply(benchmark::State &state)
{
    const QByteArray body = homeBenchReply();
    for (auto _ : state) {
        // Parsing happens inside the loop because it is part of the measured work. A body that
        // failed to parse would give an empty object here without an error, and the run would time
        // the mapping of an empty reply.
        const QJsonObject reply = QJsonDocument::fromJson(body).object();
        // The feed is local to the pass, so destroying it is timed along with building it.
        HomeFeedEntity feed = HomeFeedMapper::fromJson(reply);
        benchmark::DoNotOptimize(feed);
    }
    state.SetBytesProcessed(state.iterations() * body.size());
}
BENCHMARK(BM_MapHomeReply)->Unit(benchmark::kMillisecond);

} // namespace

// This main creates no Qt application object, so the mapping measured here must not come to depend
// on one.
BENCHMARK_MAIN();
