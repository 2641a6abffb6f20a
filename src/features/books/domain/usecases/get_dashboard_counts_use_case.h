/*
 * Holds no state of its own: the repository comes from BooksUseCase through the inherited
 * constructor, and its task is handed back unchanged.
 */
#pragma once

#include <qcoro/qcorotask.h>

#include "features/books/domain/entities/seller_dashboard_counts.h"
#include "features/books/domain/usecases/books_use_case.h"

namespace kiru {

// The seller dashboard's figures.
class GetDashboardCountsUseCase : public BooksUseCase {
public:
    using BooksUseCase::BooksUseCase;

    QCoro::Task<Result<SellerDashboardCounts>> call() { return m_repository->getDashboardCounts(); }
};

} // namespace kiru
