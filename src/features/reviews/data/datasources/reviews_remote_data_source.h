#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "features/reviews/domain/entities/review_entity.h"
#include "features/reviews/domain/entities/reviewer_studio_entity.h"

namespace kiru {

class ApiClient;

// The reviews and the reviewer studio of the web service. Every operation
// throws on failure: AppException with the reply text (`message`, else `error`,
// else the operation's own text), RequestError from the client.
class ReviewsRemoteDataSource {
public:
    virtual ~ReviewsRemoteDataSource() = default;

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
};

class ReviewsRemoteDataSourceImpl : public ReviewsRemoteDataSource {
public:
    explicit ReviewsRemoteDataSourceImpl(std::shared_ptr<ApiClient> client);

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

    // The ids a view is recorded for: those above 0, each once, in the order
    // they first appear.
    static QList<int> distinctViewIds(const QList<int> &ids);

private:
    std::shared_ptr<ApiClient> m_client;
};

} // namespace kiru
