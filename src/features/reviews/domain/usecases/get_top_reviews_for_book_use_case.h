#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/reviews/domain/repositories/reviews_repository.h"

namespace kiru {

// Up to three reviews of a book for its detail page, in the web service's
// order; a view of each is recorded for its reviewer.
class GetTopReviewsForBookUseCase : public UseCase<ReviewsRepository> {
public:
    using UseCase::UseCase;

    static constexpr int kLimit = 3;

    QCoro::Task<Result<QList<ReviewEntity>>> call(std::optional<QString> author, int bookId, QString title)
    {
        return m_repository->getTopReviewsForBook(std::move(author), bookId, kLimit, std::move(title));
    }
};

} // namespace kiru
