#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <qcoro/qcorotask.h>

#include "features/awards/domain/entities/award_entity.h"

namespace kiru {

class ApiClient;

// The book awards of the web service. Every operation throws on failure:
// AppException with the reply text, RequestError from the client.
class AwardsRemoteDataSource {
public:
    virtual ~AwardsRemoteDataSource() = default;

    virtual QCoro::Task<QList<AwardListItemEntity>> getAwardsList() = 0;
    virtual QCoro::Task<AwardDetailEntity> getAwardDetail(int id) = 0;
    // The vote gives the confirmation text.
    virtual QCoro::Task<QString> voteAward(VoteAwardParams params) = 0;
};

class AwardsRemoteDataSourceImpl : public AwardsRemoteDataSource {
public:
    explicit AwardsRemoteDataSourceImpl(std::shared_ptr<ApiClient> client);

    QCoro::Task<QList<AwardListItemEntity>> getAwardsList() override;
    QCoro::Task<AwardDetailEntity> getAwardDetail(int id) override;
    QCoro::Task<QString> voteAward(VoteAwardParams params) override;

private:
    std::shared_ptr<ApiClient> m_client;
};

} // namespace kiru
