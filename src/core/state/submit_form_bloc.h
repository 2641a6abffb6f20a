#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/network/failure.h"
#include "core/state/state_holder.h"

namespace kiru {

enum class SubmitFormStatus { Initial, Saving, Success, Failure };

// The state of a form page that saves with one request.
struct SubmitFormState {
    SubmitFormStatus status = SubmitFormStatus::Initial;
    std::optional<QString> successMessage;
    std::optional<QString> errorMessage;

    bool operator==(const SubmitFormState &) const = default;
};

// A form's state holder: each submit event carries the parameters of one
// request to its use case; the state says how the last one went.
// `Event` has a `params` field; `UseCase::call(params)` returns Result<QString>.
template <typename Event, typename UseCase> class SubmitFormBloc : public Bloc<Event, SubmitFormState> {
public:
    explicit SubmitFormBloc(std::shared_ptr<UseCase> useCase) : m_useCase(std::move(useCase)) {}

protected:
    void handle(Event event) override
    {
        this->emit(SubmitFormState{SubmitFormStatus::Saving, std::nullopt, std::nullopt});
        submit(std::move(event));
    }

private:
    QCoro::Task<> submit(Event event)
    {
        auto self = this->keepAlive();
        const Result<QString> result = co_await m_useCase->call(event.params);
        if (result.isLeft())
            this->emit(SubmitFormState{SubmitFormStatus::Failure, std::nullopt, result.left().message});
        else
            this->emit(SubmitFormState{SubmitFormStatus::Success, result.right(), std::nullopt});
    }

    std::shared_ptr<UseCase> m_useCase;
};

} // namespace kiru
