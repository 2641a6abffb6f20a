#pragma once

#include "core/use_case.h"
#include "features/profile/domain/repositories/help_repository.h"

namespace kiru {

// The help articles matching a search text (all of them for a blank one).
class SearchHelpFaqUseCase : public UseCase<HelpRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<Result<QList<HelpFaqItem>>> call(QString text) { return m_repository->searchFaq(std::move(text)); }
};

// The support contacts the web service names.
class GetSupportContactsUseCase : public UseCase<HelpRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<Result<SupportContactsUpdate>> call() { return m_repository->getSupportContacts(); }
};

} // namespace kiru
