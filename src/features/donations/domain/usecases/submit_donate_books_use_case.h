/*
 * Gives callers one entry point for sending a donation: the request is moved on to the repository
 * and its Result comes back unchanged.
 */
#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/donations/domain/repositories/donations_repository.h"

namespace kiru {

// Sends a book donation request.
class SubmitDonateBooksUseCase : public UseCase<DonationsRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<Unit>> call(DonateBookParams params)
    {
        return m_repository->submitDonateBooks(std::move(params));
    }
};

} // namespace kiru
