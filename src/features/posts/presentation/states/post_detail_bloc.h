#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include "core/state/latest_request.h"
#include "core/state/state_holder.h"
#include "features/posts/presentation/states/post_detail_state.h"

namespace kiru {

class AddPostCommentUseCase;
class GetPostDetailUseCase;
class ToggleFollowUseCase;
class TogglePostLikeUseCase;

// One post: loading it, liking it, following its author and commenting (a
// successful comment loads the post again). The newest load wins.
class PostDetailBloc : public Bloc<PostDetailEvent, PostDetailState> {
public:
    PostDetailBloc(std::shared_ptr<GetPostDetailUseCase> getDetail, std::shared_ptr<TogglePostLikeUseCase> toggleLike,
                   std::shared_ptr<AddPostCommentUseCase> addComment,
                   std::shared_ptr<ToggleFollowUseCase> toggleFollow);

protected:
    void handle(PostDetailEvent event) override;

private:
    QCoro::Task<> onLoad(int postId);
    QCoro::Task<> onToggleLike();
    QCoro::Task<> onToggleFollow();
    QCoro::Task<> onAddComment(int postId, QString comment);
    // Marks an action as started; false when one already runs.
    bool startAction();
    void failAction(const QString &message);

    std::shared_ptr<GetPostDetailUseCase> m_getDetail;
    std::shared_ptr<TogglePostLikeUseCase> m_toggleLike;
    std::shared_ptr<AddPostCommentUseCase> m_addComment;
    std::shared_ptr<ToggleFollowUseCase> m_toggleFollow;
    LatestRequest m_latest;
};

} // namespace kiru
