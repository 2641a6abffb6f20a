// The posts feed with 200 loaded posts, each with a picture box and link
// chips: building and laying out the cards of a page and of the whole feed
// in a new window, adding the batch the page builds at a time (as the cards
// come into view) to a feed on screen, a painted frame while scrolling, and
// the process's peak memory. The
// pictures point at a loopback port that takes connections and never
// answers, so their boxes stay laid out and painted as placeholders, as they
// are in the frame a batch joins the feed; no picture is decoded, and no
// failed request hides a box in the middle of a timed frame.

#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include "core/theme/spacing.h"
#include "core/widgets/forms/account_page_scaffold.h"
#include "features/posts/presentation/pages/posts_list_page.h"
#include "features/posts/presentation/pages/posts_visible.h"
#include "features/posts/presentation/widgets/post_feed_card.h"
#include "widget_bench_main.h"

using namespace kiru;

namespace {

// A loopback port whose connections the kernel completes and nobody reads:
// a picture asked from it stays loading while the benchmark runs.
int silentPicturePort()
{
    static const int port = [] {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&address), length) != 0 || ::listen(fd, 1024) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            qFatal("bench_posts_feed: no loopback port for the pictures");
        return int(ntohs(address.sin_port));
    }();
    return port;
}

QList<PostRef> feedPosts(int count)
{
    const int picturePort = silentPicturePort();
    QList<PostRef> posts;
    for (int i = 0; i < count; ++i) {
        auto post = std::make_shared<PostEntity>();
        post->id = i + 1;
        post->userId = 100 + i % 9;
        post->title = QStringLiteral("Ten classics every reader should own, part %1").arg(i + 1);
        post->content = QStringLiteral("A short list of the novels that shaped modern literature, with a line or two "
                                       "on each and where to find a good copy without paying collector prices.");
        post->authorName = QStringLiteral("Reader %1").arg(i % 9);
        post->imageUrl = QStringLiteral("http://127.0.0.1:%1/post-%2.jpg").arg(picturePort).arg(i);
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

// The feed's column as the page builds it, in a window 1280 px wide.
struct FeedColumn {
    explicit FeedColumn(const QList<PostRef> &posts)
        : list(makeScrollColumn(QMargins(Spacing::kLg, Spacing::kMd, Spacing::kLg, Spacing::kLg),
                                PostsListPage::kFeedMaxWidth)),
          scroll(*list.scroll), column(list.column)
    {
        scroll.resize(1280, 800);
        column->setSpacing(PostsListPage::kCardGap);
        for (const PostRef &post : posts)
            insertFeedCard(column, column->count(), new PostFeedCard(post, column->parentWidget()));
        scroll.show();
        QCoreApplication::processEvents();
    }
    ~FeedColumn() { delete list.scroll; }
    FeedColumn(const FeedColumn &) = delete;
    FeedColumn &operator=(const FeedColumn &) = delete;

    ScrollColumn list;
    QScrollArea &scroll;
    QVBoxLayout *column;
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

// The timed part of BM_PostsFeedAddCards, apart so a profiler can count it
// alone (valgrind --toggle-collect='*addFeedBatch*').
[[gnu::noinline]] QList<PostFeedCard *> addFeedBatch(FeedColumn &feed, const QList<PostRef> &posts, QImage &frame)
{
    QVBoxLayout *column = feed.column;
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
    return added;
}

// The frame in which `range(0)` more cards join a feed on screen, built,
// laid out and painted, as the page adds them near the end of the list.
void BM_PostsFeedAddCards(benchmark::State &state)
{
    const QList<PostRef> posts = feedPosts(int(state.range(0)));
    FeedColumn feed(feedPosts(8));
    QImage frame(feed.scroll.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        const QList<PostFeedCard *> added = addFeedBatch(feed, posts, frame);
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
