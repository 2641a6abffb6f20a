/*
 * Declares the help data source that works through an ApiClient, held by shared pointer so the
 * client lives at least as long as this object.
 */
#pragma once

#include <memory>

#include "features/profile/data/datasources/help_remote_data_source.h"

namespace kiru {

class ApiClient;

class HelpRemoteDataSourceImpl : public HelpRemoteDataSource {
public:
    explicit HelpRemoteDataSourceImpl(std::shared_ptr<ApiClient> api);

    QCoro::Task<QList<HelpFaqItem>> searchFaq(QString text) override;
    QCoro::Task<SupportContactsUpdate> getSupportContacts() override;

private:
    std::shared_ptr<ApiClient> m_api;
};

} // namespace kiru
