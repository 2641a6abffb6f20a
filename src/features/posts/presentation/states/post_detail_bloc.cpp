/*
 * Runs the post page's four events as coroutines over one shared state. Loads may overlap and are
 * sorted out by a ticket, while like, follow and comment share the busy flag, so only one of those
 * three runs at a time. Each action goes through startAction, then its use case, and ends either
 * in failAction or in a state with the flag cleared.
 */
#include "features/posts/presentation/states/post_detail_bloc.h"

#include "features/posts/domain/usecases/add_post_comment_use_case.h"
#include "features/posts/domain/usecases/get_post_detail_use_case.h"
#include "features/posts/domain/usecases/toggle_follow_use_case.h"
#include "features/posts/domain/usecases/toggle_post_like_use_case.h"
#include "features/posts/presentation/states/posts_state.h"

namespace kiru {

PostDetailBloc::PostDetailBloc(std::shared_ptr<GetPostDetailUseCase> getDetail,
                               std::shared_ptr<TogglePostLikeUseCase> toggleLike,
                               std::shared_ptr<AddPostCommentUseCase> addComment,
                               std::shared_ptr<ToggleFollowUseCase> toggleFollow)
    : m_getDetail(std::move(getDetail)), m_toggleLike(std::move(toggleLike)), m_addComment(std::move(addComment)),
      m_toggleFollow(std::move(toggleFollow))
{
}

void PostDetailBloc::handle(PostDetailEvent event)
{
    // The tasks returned are not awaited: each coroutine runs up to its first wait and goes on by
    // itself later. The comment text is moved out of the event, which is this method's own copy.
    std::visit(Overloaded{
                   [this](PostDetailLoadRequested &load) { onLoad(load.postId); },
                   [this](PostDetailToggleLikeRequested &) { onToggleLike(); },
                   [this](PostDetailToggleFollowRequested &) { onToggleFollow(); },
                   [this](PostDetailAddCommentRequested &add) { onAddComment(add.postId, std::move(add.comment)); },
               },
               event);
}

QCoro::Task<> PostDetailBloc::onLoad(int postId)
{
    auto self = keepAlive();
    // Taken before the wait, so a load started later can outdate this one.
    const LatestRequest::Ticket ticket = m_latest.start();
    // A reload keeps the post on screen until its answer is in.
    if (!state().post) {
        PostDetailState loading = state();
        loading.status = PostDetailStatus::loading;
        loading.actionMessage.reset();
        loading.errorMessage.reset();
        emit(loading);
    }

    const Result<PostDetailResult> result = co_await m_getDetail->call(postId);
    PostDetailState done = state();
    // The second argument says whether there is a post worth keeping, judged on the state after
    // the wait, not before it.
    switch (ticket.settle(result.isRight(), done.status == PostDetailStatus::success && done.post)) {
    case LatestRequest::Outcome::Drop:
        co_return;
    case LatestRequest::Outcome::ShowContent:
        done.status = PostDetailStatus::success;
        done.errorMessage.reset();
        done.post = result.right().post;
        done.comments = result.right().comments;
        break;
    // The failure takes over the status, whereas the message case below leaves status, post and
    // comments alone and only adds a notice.
    case LatestRequest::Outcome::ShowError:
        done.status = PostDetailStatus::failure;
        done.errorMessage = result.left().message;
        break;
    case LatestRequest::Outcome::ShowMessage:
        done.actionMessage = result.left().message;
        break;
    }
    emit(done);
}

// The test and the set have no wait between them, so two quick clicks cannot both get true. A
// caller that gets true must later emit a state with isBusy false, or every further action is
// refused.
bool PostDetailBloc::startAction()
{
    if (state().isBusy)
        return false;
    PostDetailState busy = state();
    busy.isBusy = true;
    busy.actionMessage.reset();
    emit(busy);
    return true;
}

// The failure end of an action begun with startAction: it frees the flag and leaves the post and
// comments as they are.
void PostDetailBloc::failAction(const QString &message)
{
    PostDetailState failed = state();
    failed.isBusy = false;
    failed.actionMessage = message;
    emit(failed);
}

QCoro::Task<> PostDetailBloc::onToggleLike()
{
    auto self = keepAlive();
    const PostRef post = state().post;
    // startAction comes last in the test because it sets the flag; without a post the flag must
    // stay untouched.
    if (!post || !startAction())
        co_return;
    const int postId = post->id;
    const Result<bool> result = co_await m_toggleLike->call(postId);
    if (result.isLeft()) {
        failAction(result.left().message);
        co_return;
    }
    const bool liked = result.right();
    PostDetailState done = state();
    done.isBusy = false;
    // The arguments stand for likes, followers, liked and following; a like fills the first and
    // third. With 5 likes and no like yet, an answer of true gives 6.
    done.post = post->copyWith(likesAfterToggle(*post, liked), std::nullopt, liked, std::nullopt);
    emit(done);
}

QCoro::Task<> PostDetailBloc::onToggleFollow()
{
    auto self = keepAlive();
    const PostRef post = state().post;
    // An author id of 0 or less, or the user's own post, ends here before the busy flag is set.
    if (!post || post->userId <= 0 || post->isOwnPost || !startAction())
        co_return;
    const int userId = post->userId;
    const Result<FollowToggleResult> result = co_await m_toggleFollow->call(userId);
    if (result.isLeft()) {
        failAction(result.left().message);
        co_return;
    }
    PostDetailState done = state();
    done.isBusy = false;
    // The follower count is taken from the answer, not worked out here as the likes are.
    done.post = post->copyWith(std::nullopt, result.right().followersCount, std::nullopt, result.right().isFollowing);
    emit(done);
}

QCoro::Task<> PostDetailBloc::onAddComment(int postId, QString comment)
{
    auto self = keepAlive();
    if (!startAction())
        co_return;
    const Result<Unit> result = co_await m_addComment->call(postId, std::move(comment));
    if (result.isLeft()) {
        failAction(result.left().message);
        co_return;
    }
    PostDetailState done = state();
    done.isBusy = false;
    emit(done);
    // The comment is not put into the list by hand; the load brings it. With a post on screen that
    // load emits no loading state, so the page does not blink.
    add(PostDetailLoadRequested{postId});
}

} // namespace kiru
