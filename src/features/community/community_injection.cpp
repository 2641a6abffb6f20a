#include "features/community/community_injection.h"

#include "core/di/registration.h"
#include "core/network/api_client.h"
#include "features/community/data/datasources/community_remote_data_source.h"
#include "features/community/data/repositories/community_repository_impl.h"
#include "features/community/domain/usecases/add_review_comment_use_case.h"
#include "features/community/domain/usecases/create_review_use_case.h"
#include "features/community/domain/usecases/get_community_list_use_case.h"
#include "features/community/domain/usecases/get_review_comments_use_case.h"
#include "features/community/domain/usecases/get_review_use_case.h"
#include "features/community/domain/usecases/get_reviewer_studio_use_case.h"
#include "features/community/domain/usecases/get_reviews_use_case.h"
#include "features/community/domain/usecases/get_top_reviews_for_book_use_case.h"
#include "features/community/domain/usecases/toggle_review_like_use_case.h"
#include "features/community/presentation/states/community_lists_bloc.h"
#include "features/community/presentation/states/review_detail_bloc.h"
#include "features/community/presentation/states/reviewer_studio_bloc.h"
#include "features/community/presentation/states/reviews_bloc.h"
#include "features/posts/domain/usecases/toggle_follow_use_case.h"

namespace kiru {

void registerCommunityDependencies(ServiceLocator &locator)
{
    locator.registerLazySingleton<CommunityRemoteDataSource>(
        [&locator] { return std::make_shared<CommunityRemoteDataSourceImpl>(locator.get<ApiClient>()); });
    locator.registerLazySingleton<CommunityRepository>(
        [&locator] { return std::make_shared<CommunityRepositoryImpl>(locator.get<CommunityRemoteDataSource>()); });
    registerLazySingletonOf<GetReviewsUseCase, CommunityRepository>(locator);
    registerLazySingletonOf<GetTopReviewsForBookUseCase, CommunityRepository>(locator);
    registerLazySingletonOf<GetReviewUseCase, CommunityRepository>(locator);
    registerLazySingletonOf<CreateReviewUseCase, CommunityRepository>(locator);
    registerLazySingletonOf<ToggleReviewLikeUseCase, CommunityRepository>(locator);
    registerLazySingletonOf<GetReviewCommentsUseCase, CommunityRepository>(locator);
    registerLazySingletonOf<AddReviewCommentUseCase, CommunityRepository>(locator);
    registerLazySingletonOf<GetReviewerStudioUseCase, CommunityRepository>(locator);
    registerLazySingletonOf<GetCommunityListUseCase, CommunityRepository>(locator);
    registerFactoryOf<ReviewsBloc, GetReviewsUseCase, CreateReviewUseCase>(locator);
    registerFactoryOf<ReviewDetailBloc, GetReviewUseCase, ToggleReviewLikeUseCase, GetReviewCommentsUseCase,
                      AddReviewCommentUseCase, ToggleFollowUseCase>(locator);
    registerFactoryOf<ReviewerStudioBloc, GetReviewerStudioUseCase>(locator);
    registerFactoryOf<CommunityListsBloc, GetCommunityListUseCase>(locator);
}

} // namespace kiru
