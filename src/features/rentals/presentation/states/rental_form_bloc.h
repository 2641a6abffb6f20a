#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <variant>

#include "core/state/state_holder.h"
#include "features/rentals/domain/entities/rental_entities.h"

namespace kiru {

class CreateOrUpdateRentalUseCase;

enum class RentalFormStatus { initial, saving, success, failure };

struct RentalFormState {
    RentalFormStatus status = RentalFormStatus::initial;
    // The offer the last successful save created or changed.
    std::optional<int> savedRentalBookId;
    // Of the last failed save.
    std::optional<QString> errorMessage;

    bool operator==(const RentalFormState &) const = default;
};

struct RentalFormSubmitRequested {
    RentalFormParams params;
    bool operator==(const RentalFormSubmitRequested &) const = default;
};

using RentalFormEvent = std::variant<RentalFormSubmitRequested>;

// Publishes a new rental offer or saves the changes to one.
class RentalFormBloc : public Bloc<RentalFormEvent, RentalFormState> {
public:
    explicit RentalFormBloc(std::shared_ptr<CreateOrUpdateRentalUseCase> save);

protected:
    void handle(RentalFormEvent event) override;

private:
    QCoro::Task<> submit(RentalFormParams params);

    std::shared_ptr<CreateOrUpdateRentalUseCase> m_save;
};

} // namespace kiru
