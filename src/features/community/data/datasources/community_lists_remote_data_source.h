#pragma once

#include <QString>
#include <memory>
#include <qcoro/qcorotask.h>

#include "features/community/domain/entities/community_list_entity.h"

namespace kiru {

class ApiClient;

// The community lists of the web service ("bulk_sellers", "donate_books").
// Throws on failure: AppException with the reply text, RequestError from
// the client.
class CommunityListsRemoteDataSource {
public:
    virtual ~CommunityListsRemoteDataSource() = default;

    virtual QCoro::Task<CommunityListFeedEntity> getCommunityList(QString listType) = 0;
};

class CommunityListsRemoteDataSourceImpl : public CommunityListsRemoteDataSource {
public:
    explicit CommunityListsRemoteDataSourceImpl(std::shared_ptr<ApiClient> client);

    QCoro::Task<CommunityListFeedEntity> getCommunityList(QString listType) override;

private:
    std::shared_ptr<ApiClient> m_client;
};

} // namespace kiru
