#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include "core/state/state_holder.h"
#include "features/posts/presentation/states/create_post_state.h"

namespace kiru {

class CreatePostUseCase;
class UpdatePostUseCase;

// Publishes a new post or saves the changes to one; both go back to the
// administrators for approval.
class CreatePostBloc : public Bloc<CreatePostSubmitRequested, CreatePostState> {
public:
    CreatePostBloc(std::shared_ptr<CreatePostUseCase> createPost, std::shared_ptr<UpdatePostUseCase> updatePost);

protected:
    void handle(CreatePostSubmitRequested event) override;

private:
    QCoro::Task<> onSubmit(CreatePostSubmitRequested request);

    std::shared_ptr<CreatePostUseCase> m_createPost;
    std::shared_ptr<UpdatePostUseCase> m_updatePost;
};

} // namespace kiru
