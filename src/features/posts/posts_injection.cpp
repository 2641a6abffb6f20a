/*
 * Registers the posts feature with the service locator, layer by layer: the data source needs the
 * ApiClient, the repository the data source, the use cases the repository, and the state holders
 * the use cases. Up to the use cases the objects are shared singletons made when first needed; the
 * state holders come from factories.
 */
#include "features/posts/posts_injection.h"

#include "core/di/registration.h"
#include "core/network/api_client.h"
#include "features/posts/data/datasources/posts_remote_data_source.h"
#include "features/posts/data/repositories/posts_repository_impl.h"
#include "features/posts/domain/usecases/add_post_comment_use_case.h"
#include "features/posts/domain/usecases/create_post_use_case.h"
#include "features/posts/domain/usecases/get_post_detail_use_case.h"
#include "features/posts/domain/usecases/get_posts_use_case.h"
#include "features/posts/domain/usecases/toggle_follow_use_case.h"
#include "features/posts/domain/usecases/toggle_post_like_use_case.h"
#include "features/posts/domain/usecases/update_post_use_case.h"
#include "features/posts/presentation/states/create_post_bloc.h"
#include "features/posts/presentation/states/post_detail_bloc.h"
#include "features/posts/presentation/states/posts_bloc.h"

namespace kiru {

void registerPostsDependencies(ServiceLocator &locator)
{
    registerLazySingletonOf<PostsRemoteDataSourceImpl, ApiClient>(locator);
    // Registered under the interface, so the use cases do not name the implementation. The lambda
    // keeps a reference to the locator, which must still exist when the repository is first asked
    // for.
    locator.registerLazySingleton<PostsRepository>(
        [&locator] { return std::make_shared<PostsRepositoryImpl>(locator.get<PostsRemoteDataSourceImpl>()); });
    registerLazySingletonOf<GetPostsUseCase, PostsRepository>(locator);
    registerLazySingletonOf<GetPostDetailUseCase, PostsRepository>(locator);
    registerLazySingletonOf<TogglePostLikeUseCase, PostsRepository>(locator);
    registerLazySingletonOf<ToggleFollowUseCase, PostsRepository>(locator);
    registerLazySingletonOf<AddPostCommentUseCase, PostsRepository>(locator);
    registerLazySingletonOf<CreatePostUseCase, PostsRepository>(locator);
    registerLazySingletonOf<UpdatePostUseCase, PostsRepository>(locator);
    // A factory gives each page its own holder, so two open pages do not share their state.
    registerFactoryOf<PostsBloc, GetPostsUseCase, TogglePostLikeUseCase, ToggleFollowUseCase>(locator);
    registerFactoryOf<PostDetailBloc, GetPostDetailUseCase, TogglePostLikeUseCase, AddPostCommentUseCase,
                      ToggleFollowUseCase>(locator);
    // Takes both use cases because one form creates and edits posts.
    registerFactoryOf<CreatePostBloc, CreatePostUseCase, UpdatePostUseCase>(locator);
}

} // namespace kiru
