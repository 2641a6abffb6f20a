#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include "features/donations/domain/entities/donation_entity.h"

namespace kiru {

class ApiClient;

// Book donations to the web service. Every operation throws on failure:
// AppException with the reply text, RequestError from the client.
class DonationsRemoteDataSource {
public:
    virtual ~DonationsRemoteDataSource() = default;

    virtual QCoro::Task<> submitDonateBooks(DonateBookParams params) = 0;
};

class DonationsRemoteDataSourceImpl : public DonationsRemoteDataSource {
public:
    explicit DonationsRemoteDataSourceImpl(std::shared_ptr<ApiClient> client);

    QCoro::Task<> submitDonateBooks(DonateBookParams params) override;

private:
    std::shared_ptr<ApiClient> m_client;
};

} // namespace kiru
