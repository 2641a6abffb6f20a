#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <memory>

#include "core/network/api_client.h"
#include "features/books/data/datasources/books_remote_data_source.h"
#include "features/books/data/repositories/books_repository_impl.h"
#include "features/books/presentation/states/books_state.h"
#include "support/fake_web_service.h"
#include "support/in_memory_secure_store.h"

namespace kiru::test {

// The web service's paths these tests talk to.
inline const QString kBooks = QStringLiteral("/api/books.php");
inline const QString kDetails = QStringLiteral("/api/get_book_details.php");
inline const QString kInterest = QStringLiteral("/api/express-interest.php");

// The marketplace's data layer wired to a fake web service.
struct BooksBackend {
    BooksBackend()
        : store(std::make_shared<InMemorySecureStore>()), api(std::make_shared<ApiClient>(service.url(), store)),
          source(std::make_shared<BooksRemoteDataSourceImpl>(api)),
          repository(std::make_shared<BooksRepositoryImpl>(source))
    {
    }

    FakeWebService service;
    std::shared_ptr<InMemorySecureStore> store;
    std::shared_ptr<ApiClient> api;
    std::shared_ptr<BooksRemoteDataSourceImpl> source;
    std::shared_ptr<BooksRepositoryImpl> repository;
};

// A listing object as the web service sends it.
inline QJsonObject listingJson(int id, const QString &title = {})
{
    return {{"book_id", id},
            {"title", title.isEmpty() ? QStringLiteral("Book %1").arg(id) : title},
            {"price", 100 + id},
            {"author_name", "Author"},
            {"location_city", "Addis Ababa"},
            {"category", "Fiction"}};
}

inline QJsonArray listingsJson(int firstId, int count)
{
    QJsonArray books;
    for (int id = firstId; id < firstId + count; ++id)
        books.append(listingJson(id));
    return books;
}

// The query of a request as "key=value" pairs joined by "&", decoded.
inline QString queryText(const HttpRequest &request)
{
    QStringList pairs;
    for (const auto &[key, value] : request.query)
        pairs.append(key + QLatin1Char('=') + value);
    return pairs.join(QLatin1Char('&'));
}

} // namespace kiru::test

// Rows of the list tests carry a criteria value.
Q_DECLARE_METATYPE(kiru::BooksCriteria)
