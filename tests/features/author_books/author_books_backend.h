#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

#include "core/network/api_client.h"
#include "features/author_books/data/datasources/author_book_remote_data_source.h"
#include "features/author_books/data/repositories/author_book_repository_impl.h"
#include "support/fake_web_service.h"
#include "support/in_memory_secure_store.h"

namespace kiru::test {

inline const QString kAuthorBookApi = QStringLiteral("/api/author-book-api.php");

// The author catalogue's data layer wired to a fake web service.
struct AuthorBooksBackend {
    AuthorBooksBackend()
        : store(std::make_shared<InMemorySecureStore>()), api(std::make_shared<ApiClient>(service.url(), store)),
          source(std::make_shared<AuthorBookRemoteDataSourceImpl>(api)),
          repository(std::make_shared<AuthorBookRepositoryImpl>(source))
    {
    }

    // Every request gets this body as JSON text.
    void answer(const QByteArray &body, int status = 200)
    {
        service.on(kAuthorBookApi,
                   [body, status](const HttpRequest &) { return HttpReply::text(body, status, "application/json"); });
    }

    FakeWebService service;
    std::shared_ptr<InMemorySecureStore> store;
    std::shared_ptr<ApiClient> api;
    std::shared_ptr<AuthorBookRemoteDataSourceImpl> source;
    std::shared_ptr<AuthorBookRepositoryImpl> repository;
};

// JSON written with single quotes, so it reads in the source.
inline QByteArray authorJson(const char *text)
{
    return QByteArray(text).replace('\'', '"');
}

} // namespace kiru::test
