#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/state/state_holder.h"
#include "features/exchange/domain/entities/exchange_entities.h"

namespace kiru {

class CreateExchangeUseCase;

enum class ExchangeFormStatus { initial, saving, success, failure };

struct ExchangeFormState {
    ExchangeFormStatus status = ExchangeFormStatus::initial;
    std::optional<int> savedExchangeId;
    std::optional<QString> errorMessage;

    // A new status; the saved id stays unless a value is given, the message
    // is the one given.
    ExchangeFormState copyWith(ExchangeFormStatus next, std::optional<int> savedId = std::nullopt,
                               std::optional<QString> error = std::nullopt) const;

    bool operator==(const ExchangeFormState &) const = default;
};

struct ExchangeFormSubmitRequested {
    CreateExchangeParams params;
    bool operator==(const ExchangeFormSubmitRequested &) const = default;
};

// Publishing a new swap listing.
class ExchangeFormBloc : public Bloc<ExchangeFormSubmitRequested, ExchangeFormState> {
public:
    explicit ExchangeFormBloc(std::shared_ptr<CreateExchangeUseCase> create);

protected:
    void handle(ExchangeFormSubmitRequested event) override;

private:
    QCoro::Task<> onSubmit(CreateExchangeParams params);

    std::shared_ptr<CreateExchangeUseCase> m_create;
};

} // namespace kiru
