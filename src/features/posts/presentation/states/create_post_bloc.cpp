/*
 * Turns one submit event into one use case call and reports it through the state: submitting
 * first, then success or failure. An update and a new post share the whole path and differ only in
 * the call made and the success text.
 */
#include "features/posts/presentation/states/create_post_bloc.h"

#include "features/posts/domain/usecases/create_post_use_case.h"
#include "features/posts/domain/usecases/update_post_use_case.h"

namespace kiru {

CreatePostBloc::CreatePostBloc(std::shared_ptr<CreatePostUseCase> createPost,
                               std::shared_ptr<UpdatePostUseCase> updatePost)
    : m_createPost(std::move(createPost)), m_updatePost(std::move(updatePost))
{
}

void CreatePostBloc::handle(CreatePostSubmitRequested event)
{
    onSubmit(std::move(event));
}

QCoro::Task<> CreatePostBloc::onSubmit(CreatePostSubmitRequested request)
{
    // Held until the coroutine ends, because the state and the use cases are used around a wait.
    auto self = keepAlive();
    CreatePostState submitting = state();
    submitting.status = CreatePostStatus::submitting;
    submitting.errorMessage.reset();
    submitting.successMessage.reset();
    emit(submitting);

    // An id of 0 counts as no id: 0 creates a post, 7 updates post 7.
    const bool isUpdate = request.id && *request.id >= 1;
    Result<int> result;
    if (isUpdate)
        result = co_await m_updatePost->call(*request.id, request.title, request.content, request.imagePath,
                                             request.related);
    else
        result = co_await m_createPost->call(request.title, request.content, request.imagePath, request.related);

    // Read again after the wait, so anything emitted meanwhile is carried along.
    CreatePostState done = state();
    if (result.isLeft()) {
        done.status = CreatePostStatus::failure;
        done.errorMessage = result.left().message;
    } else {
        done.status = CreatePostStatus::success;
        done.createdPostId = result.right();
        done.successMessage = isUpdate ? QStringLiteral("Post updated — awaiting admin approval")
                                       : QStringLiteral("Post submitted for review");
    }
    emit(done);
}

} // namespace kiru
