#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/author_registration/domain/repositories/author_registration_repository.h"

namespace kiru {

// The user's current application to become an author, if any.
class GetAuthorRegistrationStatusUseCase : public UseCase<AuthorRegistrationRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<AuthorRegistrationStatusResult>> call() { return m_repository->getStatus(); }
};

} // namespace kiru
