#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/reviews/domain/repositories/reviews_repository.h"

namespace kiru {

// Every review, in the web service's order.
class GetReviewsUseCase : public UseCase<ReviewsRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<QList<ReviewEntity>>> call() { return m_repository->getReviews(); }
};

} // namespace kiru
