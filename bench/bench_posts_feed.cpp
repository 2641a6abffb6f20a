// The posts feed with 200 loaded posts, each with a picture box and link
// chips: building and laying out the cards of a page and of the whole feed
// in a new window, adding the batch the page builds at a time (as the cards
// come into view) to a feed on screen, a painted frame while scrolling, and
// the process's peak memory. The
// pictures point at a closed loopback port, so their boxes are laid out and
// painted as placeholders; no picture is decoded.

#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "features/posts/presentation/pages/posts_list_page.h"
#include "features/posts/presentation/pages/posts_visible.h"
#include "features/posts/presentation/widgets/post_feed_card.h"
#include "widget_bench_main.h"

using namespace kiru;

namespace {

QList<PostRef> feedPosts(int count)
{
    QList<PostRef> posts;
    for (int i = 0; i < count; ++i) {
        auto post = std::make_shared<PostEntity>();
        post->id = i + 1;
        post->userId = 100 + i % 9;
        post->title = QStringLiteral("Ten classics every reader should own, part %1").arg(i + 1);
        post->content = QStringLiteral("A short list of the novels that shaped modern literature, with a line or two "
                                       "on each and where to find a good copy without paying collector prices.");
        post->authorName = QStringLiteral("Reader %1").arg(i % 9);
        post->imageUrl = QStringLiteral("http://127.0.0.1:9/post-%1.jpg").arg(i);
        post->likesCount = i % 13;
        post->commentsCount = i % 5;
        ContentLink author;
        author.kind = QStringLiteral("author");
        author.label = QStringLiteral("Haddis Alemayehu");
        author.location = QStringLiteral("/authors/1");
        ContentLink book;
        book.kind = QStringLiteral("book");
        book.label = QStringLiteral("Cutting for Stone");
        book.location = QStringLiteral("/books/8");
        post->related = {author, book};
        posts.append(post);
    }
    return posts;
}

double peakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

struct FeedColumn {
    explicit FeedColumn(const QList<PostRef> &posts)
    {
        scroll.resize(640, 800);
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->setSpacing(10);
        for (const PostRef &post : posts)
            column->addWidget(new PostFeedCard(post));
        scroll.setWidgetResizable(true);
        scroll.setWidget(content);
        scroll.show();
        QCoreApplication::processEvents();
    }

    QScrollArea scroll;
};

// Building the cards of `range(0)` posts, laying them out and painting the
// first frame.
void BM_PostsFeedBuild(benchmark::State &state)
{
    const QList<PostRef> posts = feedPosts(int(state.range(0)));
    for (auto _ : state) {
        FeedColumn feed(posts);
        QImage frame(feed.scroll.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&frame);
        feed.scroll.viewport()->render(&painter);
    }
    state.counters["peak_MiB"] = peakMiB();
}
BENCHMARK(BM_PostsFeedBuild)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

// The frame in which `range(0)` more cards join a feed on screen, built,
// laid out and painted, as the page adds them near the end of the list.
void BM_PostsFeedAddCards(benchmark::State &state)
{
    const QList<PostRef> posts = feedPosts(int(state.range(0)));
    FeedColumn feed(feedPosts(8));
    auto *column = static_cast<QVBoxLayout *>(feed.scroll.widget()->layout());
    QImage frame(feed.scroll.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QList<PostFeedCard *> added;
        for (const PostRef &post : posts) {
            auto *card = new PostFeedCard(post, column->parentWidget());
            insertFeedCard(column, column->count(), card);
            added.append(card);
        }
        QCoreApplication::processEvents();
        feed.scroll.verticalScrollBar()->setValue(feed.scroll.verticalScrollBar()->maximum());
        QPainter painter(&frame);
        feed.scroll.viewport()->render(&painter);
        state.PauseTiming();
        qDeleteAll(added);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PostsFeedAddCards)->Arg(PostsListPage::kCardBatch)->Arg(20)->Unit(benchmark::kMillisecond);

// One frame while scrolling through 200 built cards.
void BM_PostsFeedFrame(benchmark::State &state)
{
    FeedColumn feed(feedPosts(200));
    QImage frame(feed.scroll.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    QScrollBar *bar = feed.scroll.verticalScrollBar();
    int value = 0;
    for (auto _ : state) {
        value = (value + 90) % qMax(1, bar->maximum());
        bar->setValue(value);
        QPainter painter(&frame);
        feed.scroll.viewport()->render(&painter);
    }
    state.counters["peak_MiB"] = peakMiB();
}
BENCHMARK(BM_PostsFeedFrame)->Unit(benchmark::kMillisecond);

// A keystroke's search and sort over 200 loaded posts.
void BM_PostsFeedSearch(benchmark::State &state)
{
    const QList<PostRef> posts = feedPosts(200);
    ListFilter filter;
    filter.query = QStringLiteral("part 1");
    filter.sort = ListSortOption::mostLiked;
    for (auto _ : state)
        benchmark::DoNotOptimize(visiblePosts(posts, filter));
}
BENCHMARK(BM_PostsFeedSearch)->Unit(benchmark::kMicrosecond);

} // namespace

KIRU_WIDGET_BENCHMARK_MAIN()
