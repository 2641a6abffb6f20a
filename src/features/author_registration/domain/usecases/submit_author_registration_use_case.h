#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/author_registration/domain/repositories/author_registration_repository.h"

namespace kiru {

// Sends a new application with its identity document and book covers.
class SubmitAuthorRegistrationUseCase : public UseCase<AuthorRegistrationRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<Unit>> call(AuthorRegistrationSubmitParams params)
    {
        return m_repository->submit(std::move(params));
    }
};

} // namespace kiru
