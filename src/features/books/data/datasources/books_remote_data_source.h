#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <qcoro/qcorotask.h>

#include "core/utils/key_values.h"
#include "features/books/data/models/book_model.h"
#include "features/books/data/models/books_list_model.h"
#include "features/books/domain/entities/books_query.h"
#include "features/books/domain/entities/buyer_interest_entity.h"
#include "features/books/domain/entities/express_interest_params.h"
#include "features/books/domain/entities/interested_buyer_entity.h"
#include "features/books/domain/entities/sell_book_params.h"
#include "features/books/domain/entities/seller_dashboard_counts.h"
#include "features/books/domain/entities/seller_listing_entity.h"

namespace kiru {

class ApiClient;

// The marketplace's endpoints. Every operation returns its value or throws:
// RequestError from the client, AppException with the reply's message, or
// FormatError for a reply of the wrong shape.
class BooksRemoteDataSource {
public:
    virtual ~BooksRemoteDataSource() = default;

    virtual QCoro::Task<BooksListModel> getBooks(BooksQuery query) = 0;
    virtual QCoro::Task<BookModel> getBookDetails(int id) = 0;
    // The confirmation text to show.
    virtual QCoro::Task<QString> expressInterest(ExpressInterestParams params) = 0;
    virtual QCoro::Task<QList<SellerListingEntity>> getMyListings() = 0;
    virtual QCoro::Task<> markSold(int bookId) = 0;
    virtual QCoro::Task<QList<BuyerInterestEntity>> getMyInterests() = 0;
    virtual QCoro::Task<> removeInterest(int bookId) = 0;
    virtual QCoro::Task<QList<InterestedBuyerEntity>> getInterestedBuyers(std::optional<int> bookId) = 0;
    virtual QCoro::Task<SellerDashboardCounts> getDashboardCounts() = 0;
    // The id of the saved listing.
    virtual QCoro::Task<int> createOrUpdateListing(SellBookParams params) = 0;
};

class BooksRemoteDataSourceImpl : public BooksRemoteDataSource {
public:
    explicit BooksRemoteDataSourceImpl(std::shared_ptr<ApiClient> client);

    QCoro::Task<BooksListModel> getBooks(BooksQuery query) override;
    QCoro::Task<BookModel> getBookDetails(int id) override;
    QCoro::Task<QString> expressInterest(ExpressInterestParams params) override;
    QCoro::Task<QList<SellerListingEntity>> getMyListings() override;
    QCoro::Task<> markSold(int bookId) override;
    QCoro::Task<QList<BuyerInterestEntity>> getMyInterests() override;
    QCoro::Task<> removeInterest(int bookId) override;
    QCoro::Task<QList<InterestedBuyerEntity>> getInterestedBuyers(std::optional<int> bookId) override;
    QCoro::Task<SellerDashboardCounts> getDashboardCounts() override;
    QCoro::Task<int> createOrUpdateListing(SellBookParams params) override;

    // The query string of a listing search, in the order the web service
    // documents it (public for the tests of the exact request).
    static KeyValues booksQueryParameters(const BooksQuery &query);
    // The listings and total of a successful search reply.
    static BooksListModel parseBooksPage(const QJsonObject &map);

private:
    // A GET of the seller tools with `action` (and `book_id` when above 0).
    QCoro::Task<QJsonObject> sellerAction(QLatin1String action, QLatin1String defaultError,
                                          std::optional<int> bookId = std::nullopt);
    // A POST of the seller tools whose body is the single member `book_id`.
    QCoro::Task<> sellerPost(QLatin1String action, int bookId, QLatin1String defaultError);

    std::shared_ptr<ApiClient> m_client;
};

} // namespace kiru
