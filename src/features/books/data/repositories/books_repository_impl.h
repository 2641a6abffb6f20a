#pragma once

#include <memory>

#include "features/books/domain/repositories/books_repository.h"

namespace kiru {

class BooksRemoteDataSource;

class BooksRepositoryImpl : public BooksRepository {
public:
    explicit BooksRepositoryImpl(std::shared_ptr<BooksRemoteDataSource> remote);

    QCoro::Task<Result<BooksListResult>> getBooks(BooksQuery query) override;
    QCoro::Task<Result<BookEntity>> getBookDetails(int id) override;
    QCoro::Task<Result<QString>> expressInterest(ExpressInterestParams params) override;
    QCoro::Task<Result<QList<SellerListingEntity>>> getMyListings() override;
    QCoro::Task<Result<Unit>> markSold(int bookId) override;
    QCoro::Task<Result<QList<BuyerInterestEntity>>> getMyInterests() override;
    QCoro::Task<Result<Unit>> removeInterest(int bookId) override;
    QCoro::Task<Result<QList<InterestedBuyerEntity>>> getInterestedBuyers(std::optional<int> bookId) override;
    QCoro::Task<Result<SellerDashboardCounts>> getDashboardCounts() override;
    QCoro::Task<Result<int>> createOrUpdateListing(SellBookParams params) override;

private:
    std::shared_ptr<BooksRemoteDataSource> m_remote;
};

} // namespace kiru
