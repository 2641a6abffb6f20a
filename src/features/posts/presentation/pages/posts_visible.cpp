/*
 * Works in two passes over posts already in memory: a matching pass that keeps the posts in feed
 * order, then a sort over those left. No request is made, so a post on a page not yet loaded
 * cannot turn up here.
 */
#include "features/posts/presentation/pages/posts_visible.h"

#include <QDateTime>
#include <QStringList>

#include "core/widgets/filters/list_sort.h"

namespace kiru {

QList<PostRef> visiblePosts(const QList<PostRef> &posts, const ListFilter &filter)
{
    // A default filter skips both passes, so the feed's own order comes back as it was.
    if (filter == ListFilter{})
        return posts;
    // Read once, so one clock reading serves the whole pass.
    const QDateTime now = QDateTime::currentDateTime();
    QList<PostRef> kept;
    kept.reserve(posts.size());
    for (const PostRef &post : posts) {
        const QStringList texts{post->title, post->content, post->authorName.value_or(QString()),
                                post->category.value_or(QString())};
        // A post without a category goes into the search as empty text but into the facts as
        // missing.
        ListItemFacts facts;
        facts.category = post->category;
        facts.imageUrl = post->imageUrl;
        facts.likesCount = post->likesCount;
        facts.commentsCount = post->commentsCount;
        if (listFilterMatches(filter, texts, facts, now))
            kept.append(post);
    }
    ListSortAccessors<PostRef> read;
    read.titleOf = [](const PostRef &post) { return std::optional<QString>(post->title); };
    read.likesOf = [](const PostRef &post) { return std::optional<int>(post->likesCount); };
    read.commentsOf = [](const PostRef &post) { return std::optional<int>(post->commentsCount); };
    return applyListSort(kept, filter.sort, read);
}

} // namespace kiru
