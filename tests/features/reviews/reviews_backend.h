/*
 * Wires the reviews' data source, repository, use cases and state holders together for tests that
 * fake only the web service. The base supplies the API client and the reviews repository, and this
 * struct adds the posts repository on the same client, because following a reviewer goes through
 * posts. Each call for a holder builds a new one over the shared repositories.
 */
#pragma once

#include <memory>

#include "features/community/programme_backend.h"
#include "features/posts/data/datasources/posts_remote_data_source.h"
#include "features/posts/data/repositories/posts_repository_impl.h"
#include "features/posts/domain/usecases/toggle_follow_use_case.h"
#include "features/reviews/data/datasources/reviews_remote_data_source.h"
#include "features/reviews/data/repositories/reviews_repository_impl.h"
#include "features/reviews/domain/usecases/add_review_comment_use_case.h"
#include "features/reviews/domain/usecases/create_review_use_case.h"
#include "features/reviews/domain/usecases/get_review_comments_use_case.h"
#include "features/reviews/domain/usecases/get_review_use_case.h"
#include "features/reviews/domain/usecases/get_reviews_use_case.h"
#include "features/reviews/domain/usecases/toggle_review_like_use_case.h"
#include "features/reviews/presentation/states/review_detail_bloc.h"
#include "features/reviews/presentation/states/reviews_bloc.h"

namespace kiru::test {

inline const QString kReviewsApi = QStringLiteral("/api/reviews-api.php");
inline const QString kReviewViewsApi = QStringLiteral("/api/reviewer-monetization-api.php");
inline const QString kToggleFollowApi = QStringLiteral("/api/toggle-follow.php");

// The reviews' data layer and their holders on a fake web service.
struct ReviewsBackend : ProgrammeBackend<ReviewsRemoteDataSourceImpl, ReviewsRepositoryImpl> {
    // Base classes are constructed before members, so api is ready when posts is built from it.
    ReviewsBackend() : posts(std::make_shared<PostsRepositoryImpl>(std::make_shared<PostsRemoteDataSourceImpl>(api))) {}

    std::shared_ptr<ReviewsBloc> reviewsBloc() const
    {
        return std::make_shared<ReviewsBloc>(std::make_shared<GetReviewsUseCase>(repository),
                                             std::make_shared<CreateReviewUseCase>(repository));
    }

    std::shared_ptr<ReviewDetailBloc> detailBloc() const
    {
        // The first four use cases act on the reviews repository; only the follow takes the posts
        // one, which ends at the toggle-follow path rather than the reviews path.
        return std::make_shared<ReviewDetailBloc>(
            std::make_shared<GetReviewUseCase>(repository), std::make_shared<ToggleReviewLikeUseCase>(repository),
            std::make_shared<GetReviewCommentsUseCase>(repository),
            std::make_shared<AddReviewCommentUseCase>(repository), std::make_shared<ToggleFollowUseCase>(posts));
    }

    std::shared_ptr<PostsRepositoryImpl> posts;
};

} // namespace kiru::test
