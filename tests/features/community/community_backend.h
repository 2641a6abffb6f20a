/*
 * Assembles the community review blocs for tests on top of the real data layer, with a fake web
 * service at the far end. A bloc calls its use cases, these call a repository, and the
 * repository's data source sends requests through the shared ApiClient. Each factory call returns
 * a new bloc with new use cases, but the repositories are shared, so blocs from one backend reach
 * the same service.
 */
#pragma once

#include <memory>

#include "features/community/data/datasources/community_remote_data_source.h"
#include "features/community/data/repositories/community_repository_impl.h"
#include "features/community/domain/usecases/add_review_comment_use_case.h"
#include "features/community/domain/usecases/create_review_use_case.h"
#include "features/community/domain/usecases/get_review_comments_use_case.h"
#include "features/community/domain/usecases/get_review_use_case.h"
#include "features/community/domain/usecases/get_reviews_use_case.h"
#include "features/community/domain/usecases/toggle_review_like_use_case.h"
#include "features/community/presentation/states/review_detail_bloc.h"
#include "features/community/presentation/states/reviews_bloc.h"
#include "features/community/programme_backend.h"
#include "features/posts/data/datasources/posts_remote_data_source.h"
#include "features/posts/data/repositories/posts_repository_impl.h"
#include "features/posts/domain/usecases/toggle_follow_use_case.h"

namespace kiru::test {

inline const QString kReviewsApi = QStringLiteral("/api/reviews-api.php");
inline const QString kReviewViewsApi = QStringLiteral("/api/reviewer-monetization-api.php");
inline const QString kToggleFollowApi = QStringLiteral("/api/toggle-follow.php");

// The community data layer and its review holders on a fake web service.
struct CommunityBackend : ProgrammeBackend<CommunityRemoteDataSourceImpl, CommunityRepositoryImpl> {
    // The base class is constructed first, so api is already set here. Reusing it sends follow
    // requests to the same fake service as the review requests.
    CommunityBackend() : posts(std::make_shared<PostsRepositoryImpl>(std::make_shared<PostsRemoteDataSourceImpl>(api)))
    {
    }

    std::shared_ptr<ReviewsBloc> reviewsBloc() const
    {
        return std::make_shared<ReviewsBloc>(std::make_shared<GetReviewsUseCase>(repository),
                                             std::make_shared<CreateReviewUseCase>(repository));
    }

    // Following goes through posts, while the other four use cases go through the community
    // repository, so a test of following has to serve kToggleFollowApi.
    std::shared_ptr<ReviewDetailBloc> detailBloc() const
    {
        return std::make_shared<ReviewDetailBloc>(
            std::make_shared<GetReviewUseCase>(repository), std::make_shared<ToggleReviewLikeUseCase>(repository),
            std::make_shared<GetReviewCommentsUseCase>(repository),
            std::make_shared<AddReviewCommentUseCase>(repository), std::make_shared<ToggleFollowUseCase>(posts));
    }

    std::shared_ptr<PostsRepositoryImpl> posts;
};

} // namespace kiru::test
