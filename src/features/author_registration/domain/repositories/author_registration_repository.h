#pragma once

#include <qcoro/qcorotask.h>

#include "core/either.h"
#include "core/network/failure.h"
#include "features/author_registration/domain/entities/author_registration_entity.h"

namespace kiru {

// The application to become an author as the state holder sees it: every
// operation gives a Failure or its value, and never throws.
class AuthorRegistrationRepository {
public:
    virtual ~AuthorRegistrationRepository() = default;

    virtual QCoro::Task<Result<AuthorRegistrationStatusResult>> getStatus() = 0;
    virtual QCoro::Task<Result<Unit>> submit(AuthorRegistrationSubmitParams params) = 0;
};

} // namespace kiru
