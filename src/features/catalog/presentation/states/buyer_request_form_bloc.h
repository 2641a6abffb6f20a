/*
 * Declares the states, the single event and the bloc for posting a buyer request. A submit event
 * carries the params into handle(), which hands them to the submit() coroutine, and the outcome
 * comes back only through the emitted state.
 */
#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <variant>

#include "core/state/state_holder.h"
#include "features/catalog/domain/entities/catalog_entities.h"

namespace kiru {

class CreateBuyerRequestUseCase;

enum class BuyerRequestFormStatus { Initial, Saving, Success, Failure };

struct BuyerRequestFormState {
    BuyerRequestFormStatus status = BuyerRequestFormStatus::Initial;
    // Set only together with Failure; Saving and Success are emitted without one.
    std::optional<QString> errorMessage;

    bool operator==(const BuyerRequestFormState &) const = default;
};

struct BuyerRequestFormSubmitRequested {
    BuyerRequestParams params;
    bool operator==(const BuyerRequestFormSubmitRequested &) const = default;
};

using BuyerRequestFormEvent = std::variant<BuyerRequestFormSubmitRequested>;

// Posts one buyer request: saving, then success or failure with the
// web service's message.
class BuyerRequestFormBloc : public Bloc<BuyerRequestFormEvent, BuyerRequestFormState> {
public:
    explicit BuyerRequestFormBloc(std::shared_ptr<CreateBuyerRequestUseCase> create);

protected:
    void handle(BuyerRequestFormEvent event) override;

private:
    // Takes the params by value, since the coroutine can still be waiting after handle() has
    // returned and its event is gone.
    QCoro::Task<> submit(BuyerRequestParams params);

    std::shared_ptr<CreateBuyerRequestUseCase> m_create;
};

} // namespace kiru
