#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

#include "core/network/api_client.h"
#include "features/author_registration/data/datasources/author_registration_remote_data_source.h"
#include "features/author_registration/data/repositories/author_registration_repository_impl.h"
#include "support/fake_web_service.h"
#include "support/in_memory_secure_store.h"

namespace kiru::test {

inline const QString kAuthorRegistrationApi = QStringLiteral("/api/author-registration-api.php");

// The author registration's data layer wired to a fake web service.
struct AuthorRegistrationBackend {
    AuthorRegistrationBackend()
        : store(std::make_shared<InMemorySecureStore>()), api(std::make_shared<ApiClient>(service.url(), store)),
          source(std::make_shared<AuthorRegistrationRemoteDataSourceImpl>(api)),
          repository(std::make_shared<AuthorRegistrationRepositoryImpl>(source))
    {
    }

    // Every request gets this body as JSON text.
    void answer(const QByteArray &body, int status = 200)
    {
        service.on(kAuthorRegistrationApi,
                   [body, status](const HttpRequest &) { return HttpReply::text(body, status, "application/json"); });
    }

    FakeWebService service;
    std::shared_ptr<InMemorySecureStore> store;
    std::shared_ptr<ApiClient> api;
    std::shared_ptr<AuthorRegistrationRemoteDataSourceImpl> source;
    std::shared_ptr<AuthorRegistrationRepositoryImpl> repository;
};

// JSON written with single quotes, so it reads in the source.
inline QByteArray registrationJson(const char *text)
{
    return QByteArray(text).replace('\'', '"');
}

} // namespace kiru::test
