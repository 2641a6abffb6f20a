/*
 * Keeps the feed as one growing list: a load replaces it with page 1, a further page is appended,
 * and likes and follows swap single entries in place. Requests overlap, so after each wait the
 * current state is read again instead of the copy made before it. Two guards settle the overlaps:
 * a ticket between loads, and a generation number between a load and the further pages.
 */
#include "features/posts/presentation/states/posts_bloc.h"

#include <algorithm>

#include "core/state/settled_reload.h"

#include "features/posts/domain/usecases/get_posts_use_case.h"
#include "features/posts/domain/usecases/toggle_follow_use_case.h"
#include "features/posts/domain/usecases/toggle_post_like_use_case.h"

namespace kiru {

PostsBloc::PostsBloc(std::shared_ptr<GetPostsUseCase> getPosts, std::shared_ptr<TogglePostLikeUseCase> toggleLike,
                     std::shared_ptr<ToggleFollowUseCase> toggleFollow)
    : m_getPosts(std::move(getPosts)), m_toggleLike(std::move(toggleLike)), m_toggleFollow(std::move(toggleFollow))
{
}

void PostsBloc::handle(PostsEvent event)
{
    std::visit(Overloaded{
                   [this](PostsLoadRequested &) { onLoad(); },
                   [this](PostsLoadMoreRequested &) { onLoadMore(); },
                   [this](PostsToggleLikeRequested &like) { onToggleLike(like.postId); },
                   [this](PostsToggleFollowRequested &follow) { onToggleFollow(follow.userId); },
               },
               event);
}

QCoro::Task<> PostsBloc::onLoad()
{
    auto self = keepAlive();
    // Raised before the wait, so a further page already under way finds another number on its
    // return and is dropped.
    ++m_loadGeneration;
    const LatestRequest::Ticket ticket = m_latest.start();
    // A reload keeps the posts on screen until its answer is in.
    const bool shown = state().status == PostsStatus::success && !state().posts.isEmpty();
    // An empty feed does not count as shown: reloading it goes through the loading state again.
    if (!shown) {
        PostsState loading = state();
        loading.status = PostsStatus::loading;
        loading.page = 1;
        loading.hasMore = true;
        loading.posts.clear();
        loading.isLoadingMore = false;
        loading.errorMessage.reset();
        emit(loading);
    }

    const Result<QList<PostRef>> result = co_await m_getPosts->call(1);
    const PostsState &now = state();
    // The two functions only describe how success and failure change the state; an empty result
    // means there is nothing to emit.
    const auto next = settledReload(
        ticket, result, now, now.status == PostsStatus::success && !now.posts.isEmpty(),
        [](PostsState &done, const QList<PostRef> &posts) {
            done.status = PostsStatus::success;
            done.posts = posts;
            done.page = 1;
            // A full page suggests another: 20 posts keep this true, 7 end the list. With exactly
            // 20 posts in all, page 2 comes back empty and 0 >= 20 ends it.
            done.hasMore = posts.size() >= kPageSize;
            // A further page dropped by the generation check leaves without clearing this flag, so
            // the new first page does.
            done.isLoadingMore = false;
            done.errorMessage.reset();
        },
        [](PostsState &done, const QString &message) {
            done.status = PostsStatus::failure;
            done.errorMessage = message;
        });
    if (next)
        emit(*next);
}

QCoro::Task<> PostsBloc::onLoadMore()
{
    auto self = keepAlive();
    // Tested before the first suspension, so a burst of scrolls asks once.
    if (!state().hasMore || state().isLoadingMore || state().status != PostsStatus::success)
        co_return;
    // Remembered to tell after the wait whether the list being extended is still the same one.
    const int generation = m_loadGeneration;
    const int nextPage = state().page + 1;
    PostsState loading = state();
    loading.isLoadingMore = true;
    emit(loading);

    const Result<QList<PostRef>> result = co_await m_getPosts->call(nextPage);
    if (generation != m_loadGeneration)
        co_return;
    PostsState done = state();
    done.isLoadingMore = false;
    // On failure page and hasMore stay as they were, so the same page is asked for next time:
    // after page 2, a failed page 3 is page 3 again.
    if (result.isRight()) {
        done.posts = done.posts + result.right();
        done.page = nextPage;
        done.hasMore = result.right().size() >= kPageSize;
    }
    emit(done);
}

QCoro::Task<> PostsBloc::onToggleLike(int postId)
{
    auto self = keepAlive();
    const auto isPost = [postId](const PostRef &post) { return post && post->id == postId; };
    // Ends without a request while another like is in flight, or when the post is not in the list.
    if (state().togglingLikePostId || std::none_of(state().posts.cbegin(), state().posts.cend(), isPost))
        co_return;
    PostsState busy = state();
    busy.togglingLikePostId = postId;
    busy.actionMessage.reset();
    emit(busy);

    const Result<bool> result = co_await m_toggleLike->call(postId);
    PostsState done = state();
    done.togglingLikePostId.reset();
    if (result.isLeft()) {
        done.actionMessage = result.left().message;
    } else {
        // Searched again because a reload may have replaced the list during the wait. If the post
        // is gone, only the in-flight mark is cleared.
        const auto found = std::find_if(done.posts.begin(), done.posts.end(), isPost);
        if (found != done.posts.end()) {
            // If a reload already brought the new like, isLiked equals the answer and the count is
            // not raised twice.
            const bool liked = result.right();
            *found = (*found)->copyWith(likesAfterToggle(**found, liked), std::nullopt, liked, std::nullopt);
        }
    }
    emit(done);
}

QCoro::Task<> PostsBloc::onToggleFollow(int userId)
{
    auto self = keepAlive();
    if (state().togglingFollowUserId)
        co_return;
    PostsState busy = state();
    busy.togglingFollowUserId = userId;
    busy.actionMessage.reset();
    emit(busy);

    const Result<FollowToggleResult> result = co_await m_toggleFollow->call(userId);
    PostsState done = state();
    done.togglingFollowUserId.reset();
    if (result.isLeft()) {
        done.actionMessage = result.left().message;
    } else {
        const FollowToggleResult follow = result.right();
        // One author may have several posts in the feed; all of them get the same count and follow
        // mark, so their cards agree.
        for (PostRef &post : done.posts) {
            if (post->userId == userId)
                post = post->copyWith(std::nullopt, follow.followersCount, std::nullopt, follow.isFollowing);
        }
    }
    emit(done);
}

} // namespace kiru
