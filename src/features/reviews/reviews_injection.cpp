/*
 * Wires the reviews feature into a service locator in layers: a data source over the API client, a
 * repository over the data source, use cases over the repository, and state holders over the use
 * cases. Data source and repository are registered under the type the next layer asks for, so an
 * implementation class is named in one place.
 */
#include "features/reviews/reviews_injection.h"

#include "core/di/registration.h"
#include "core/network/api_client.h"
#include "features/posts/domain/usecases/toggle_follow_use_case.h"
#include "features/reviews/data/datasources/reviews_remote_data_source.h"
#include "features/reviews/data/repositories/reviews_repository_impl.h"
#include "features/reviews/domain/usecases/add_review_comment_use_case.h"
#include "features/reviews/domain/usecases/create_review_use_case.h"
#include "features/reviews/domain/usecases/get_review_comments_use_case.h"
#include "features/reviews/domain/usecases/get_review_use_case.h"
#include "features/reviews/domain/usecases/get_reviewer_studio_use_case.h"
#include "features/reviews/domain/usecases/get_reviews_use_case.h"
#include "features/reviews/domain/usecases/get_top_reviews_for_book_use_case.h"
#include "features/reviews/domain/usecases/toggle_review_like_use_case.h"
#include "features/reviews/presentation/states/review_detail_bloc.h"
#include "features/reviews/presentation/states/reviewer_studio_bloc.h"
#include "features/reviews/presentation/states/reviews_bloc.h"

namespace kiru {

void registerReviewsDependencies(ServiceLocator &locator)
{
    // The lambda captures the locator by reference and looks up ApiClient only when it runs. The
    // locator must therefore outlive the registration, and ApiClient, which this function does not
    // register, must be known to it by then.
    locator.registerLazySingleton<ReviewsRemoteDataSource>(
        [&locator] { return std::make_shared<ReviewsRemoteDataSourceImpl>(locator.get<ApiClient>()); });
    locator.registerLazySingleton<ReviewsRepository>(
        [&locator] { return std::make_shared<ReviewsRepositoryImpl>(locator.get<ReviewsRemoteDataSource>()); });
    registerLazySingletonOf<GetReviewsUseCase, ReviewsRepository>(locator);
    registerLazySingletonOf<GetTopReviewsForBookUseCase, ReviewsRepository>(locator);
    registerLazySingletonOf<GetReviewUseCase, ReviewsRepository>(locator);
    registerLazySingletonOf<CreateReviewUseCase, ReviewsRepository>(locator);
    registerLazySingletonOf<ToggleReviewLikeUseCase, ReviewsRepository>(locator);
    registerLazySingletonOf<GetReviewCommentsUseCase, ReviewsRepository>(locator);
    registerLazySingletonOf<AddReviewCommentUseCase, ReviewsRepository>(locator);
    registerLazySingletonOf<GetReviewerStudioUseCase, ReviewsRepository>(locator);
    // State holders go through the factory helper, not the singleton one, so that separate lookups
    // do not share one holder's state.
    registerFactoryOf<ReviewsBloc, GetReviewsUseCase, CreateReviewUseCase>(locator);
    // ToggleFollowUseCase belongs to the posts feature and is not registered here, so it must be
    // in the locator before a ReviewDetailBloc is requested.
    registerFactoryOf<ReviewDetailBloc, GetReviewUseCase, ToggleReviewLikeUseCase, GetReviewCommentsUseCase,
                      AddReviewCommentUseCase, ToggleFollowUseCase>(locator);
    registerFactoryOf<ReviewerStudioBloc, GetReviewerStudioUseCase>(locator);
}

} // namespace kiru
