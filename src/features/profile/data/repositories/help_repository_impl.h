/*
 * Declares the help repository, which holds a shared remote data source and answers in Result
 * values.
 */
#pragma once

#include <memory>

#include "features/profile/domain/repositories/help_repository.h"

namespace kiru {

// Only held by pointer here, so its header stays out.
class HelpRemoteDataSource;

class HelpRepositoryImpl : public HelpRepository {
public:
    explicit HelpRepositoryImpl(std::shared_ptr<HelpRemoteDataSource> remote);

    QCoro::Task<Result<QList<HelpFaqItem>>> searchFaq(QString text) override;
    QCoro::Task<Result<SupportContactsUpdate>> getSupportContacts() override;

private:
    std::shared_ptr<HelpRemoteDataSource> m_remote;
};

} // namespace kiru
