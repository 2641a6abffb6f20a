#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "features/community/domain/entities/community_list_entity.h"
#include "features/community/domain/entities/review_entity.h"
#include "features/community/domain/entities/reviewer_studio_entity.h"

namespace kiru {

class ApiClient;

// The one data source of the community programmes. Every operation throws
// on failure: AppException with the reply text (`message`, else `error`,
// else the operation's own text), RequestError from the client.
class CommunityRemoteDataSource {
public:
    virtual ~CommunityRemoteDataSource() = default;

    // Reviews.
    virtual QCoro::Task<QList<ReviewEntity>> getReviews() = 0;
    virtual QCoro::Task<ReviewEntity> getReview(int id) = 0;
    virtual QCoro::Task<QList<ReviewCommentEntity>> getReviewComments(int reviewId) = 0;
    virtual QCoro::Task<WriteReviewResult> createReview(WriteReviewParams params) = 0;
    virtual QCoro::Task<ReviewLikeResult> toggleReviewLike(int reviewId) = 0;
    virtual QCoro::Task<ReviewCommentEntity> addReviewComment(QString text, int reviewId) = 0;
    // Records a view of each review it returns, without waiting for that.
    virtual QCoro::Task<QList<ReviewEntity>> getTopReviewsForBook(std::optional<QString> author, int bookId, int limit,
                                                                  QString title) = 0;
    // Best effort: never throws, and finishes on its own when nobody waits.
    virtual QCoro::Task<> recordReviewViews(QList<int> ids) = 0;

    // Reviewer studio.
    virtual QCoro::Task<ReviewerStudioEntity> getReviewerStudio() = 0;

    virtual QCoro::Task<CommunityListFeedEntity> getCommunityList(QString listType) = 0;
};

class CommunityRemoteDataSourceImpl : public CommunityRemoteDataSource {
public:
    explicit CommunityRemoteDataSourceImpl(std::shared_ptr<ApiClient> client);

    QCoro::Task<QList<ReviewEntity>> getReviews() override;
    QCoro::Task<ReviewEntity> getReview(int id) override;
    QCoro::Task<QList<ReviewCommentEntity>> getReviewComments(int reviewId) override;
    QCoro::Task<WriteReviewResult> createReview(WriteReviewParams params) override;
    QCoro::Task<ReviewLikeResult> toggleReviewLike(int reviewId) override;
    QCoro::Task<ReviewCommentEntity> addReviewComment(QString text, int reviewId) override;
    QCoro::Task<QList<ReviewEntity>> getTopReviewsForBook(std::optional<QString> author, int bookId, int limit,
                                                          QString title) override;
    QCoro::Task<> recordReviewViews(QList<int> ids) override;
    QCoro::Task<ReviewerStudioEntity> getReviewerStudio() override;

    QCoro::Task<CommunityListFeedEntity> getCommunityList(QString listType) override;

    // The ids a view is recorded for: those above 0, each once, in the order
    // they first appear.
    static QList<int> distinctViewIds(const QList<int> &ids);

private:
    std::shared_ptr<ApiClient> m_client;
};

} // namespace kiru
