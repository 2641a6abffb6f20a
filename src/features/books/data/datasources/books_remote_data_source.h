#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <qcoro/qcorotask.h>

#include "core/utils/key_values.h"
#include "features/books/data/models/book_model.h"
#include "features/books/data/models/books_list_model.h"
#include "features/books/domain/entities/books_query.h"
#include "features/books/domain/entities/express_interest_params.h"

namespace kiru {

class ApiClient;

// The marketplace's endpoints: the listings, one listing and a buyer's
// interest in it (the seller tools' endpoint is features/selling's). Every
// operation returns its value or throws: RequestError from the client,
// AppException with the reply's message, or FormatError for a reply of the
// wrong shape.
class BooksRemoteDataSource {
public:
    virtual ~BooksRemoteDataSource() = default;

    virtual QCoro::Task<BooksListModel> getBooks(BooksQuery query) = 0;
    virtual QCoro::Task<BookModel> getBookDetails(int id) = 0;
    // The confirmation text to show.
    virtual QCoro::Task<QString> expressInterest(ExpressInterestParams params) = 0;
};

class BooksRemoteDataSourceImpl : public BooksRemoteDataSource {
public:
    explicit BooksRemoteDataSourceImpl(std::shared_ptr<ApiClient> client);

    QCoro::Task<BooksListModel> getBooks(BooksQuery query) override;
    QCoro::Task<BookModel> getBookDetails(int id) override;
    QCoro::Task<QString> expressInterest(ExpressInterestParams params) override;

    // The query string of a listing search, in the order the web service
    // documents it (public for the tests of the exact request).
    static KeyValues booksQueryParameters(const BooksQuery &query);
    // The listings and total of a successful search reply.
    static BooksListModel parseBooksPage(const QJsonObject &map);

private:
    std::shared_ptr<ApiClient> m_client;
};

} // namespace kiru
