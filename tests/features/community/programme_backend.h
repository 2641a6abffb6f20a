#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <memory>

#include "core/network/api_client.h"
#include "support/fake_web_service.h"
#include "support/in_memory_secure_store.h"

namespace kiru::test {

// JSON written with single quotes, so it reads in the source.
inline QJsonObject communityJson(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text).replace('\'', '"')).object();
}

// A programme's data source and repository on a fake web service.
template <typename Source, typename Repository> struct ProgrammeBackend {
    ProgrammeBackend()
        : api(std::make_shared<ApiClient>(service.url(), std::make_shared<InMemorySecureStore>())),
          source(std::make_shared<Source>(api)), repository(std::make_shared<Repository>(source))
    {
    }

    FakeWebService service;
    std::shared_ptr<ApiClient> api;
    std::shared_ptr<Source> source;
    std::shared_ptr<Repository> repository;
};

} // namespace kiru::test
