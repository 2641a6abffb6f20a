#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include "core/state/latest_request.h"
#include "core/state/state_holder.h"
#include "features/posts/presentation/states/posts_state.h"

namespace kiru {

class GetPostsUseCase;
class ToggleFollowUseCase;
class TogglePostLikeUseCase;

// The posts feed, 20 a page. A reload keeps the posts shown until its answer
// is in, and a failed one keeps them (the state's refresh notice tells it);
// a further page that belongs to an earlier load is dropped. One like and
// one follow at a time for the whole feed.
class PostsBloc : public Bloc<PostsEvent, PostsState> {
public:
    static constexpr int kPageSize = 20;

    PostsBloc(std::shared_ptr<GetPostsUseCase> getPosts, std::shared_ptr<TogglePostLikeUseCase> toggleLike,
              std::shared_ptr<ToggleFollowUseCase> toggleFollow);

protected:
    void handle(PostsEvent event) override;

private:
    QCoro::Task<> onLoad();
    QCoro::Task<> onLoadMore();
    QCoro::Task<> onToggleLike(int postId);
    QCoro::Task<> onToggleFollow(int userId);

    std::shared_ptr<GetPostsUseCase> m_getPosts;
    std::shared_ptr<TogglePostLikeUseCase> m_toggleLike;
    std::shared_ptr<ToggleFollowUseCase> m_toggleFollow;
    // A page of more posts belongs to the load it continues.
    int m_loadGeneration = 0;
    LatestRequest m_latest;
};

} // namespace kiru
