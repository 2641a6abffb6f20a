#pragma once

#include <QJsonObject>
#include <memory>
#include <qcoro/qcorotask.h>

namespace kiru {

class ApiClient;

// The home feed's one endpoint. Returns the whole reply when its `success`
// is true; throws otherwise (RequestError from the client, AppException with
// the reply's message, FormatError for a body that is no JSON object).
class HomeRemoteDataSource {
public:
    virtual ~HomeRemoteDataSource() = default;
    virtual QCoro::Task<QJsonObject> fetchHomeFeed() = 0;
};

class HomeRemoteDataSourceImpl : public HomeRemoteDataSource {
public:
    explicit HomeRemoteDataSourceImpl(std::shared_ptr<ApiClient> client);

    QCoro::Task<QJsonObject> fetchHomeFeed() override;

private:
    std::shared_ptr<ApiClient> m_client;
};

} // namespace kiru
