#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <variant>

#include "core/state/state_holder.h"

namespace kiru {

class AcceptTermsUseCase;
class GetTermsStatusUseCase;

enum class PresaleTermsStatus { initial, loading, ready, accepting, accepted, failure };

struct PresaleTermsState {
    PresaleTermsStatus status = PresaleTermsStatus::initial;
    QString type = QStringLiteral("buyer");
    bool accepted = false;
    std::optional<QString> errorMessage;

    // A new status; `accepted` stays unless given, the message is the one
    // given, the type stays "buyer".
    PresaleTermsState copyWith(PresaleTermsStatus next, std::optional<bool> nextAccepted = std::nullopt,
                               std::optional<QString> message = std::nullopt) const;

    bool operator==(const PresaleTermsState &) const = default;
};

struct PresaleTermsCheckRequested {
    QString type = QStringLiteral("buyer");
    bool operator==(const PresaleTermsCheckRequested &) const = default;
};

struct PresaleTermsAcceptRequested {
    QString type = QStringLiteral("buyer");
    bool operator==(const PresaleTermsAcceptRequested &) const = default;
};

using PresaleTermsEvent = std::variant<PresaleTermsCheckRequested, PresaleTermsAcceptRequested>;

// The buyer's acceptance of the presale terms: checks it, and accepts it.
// The two may run side by side; each handler publishes a busy state and
// then its outcome.
class PresaleTermsBloc : public Bloc<PresaleTermsEvent, PresaleTermsState> {
public:
    PresaleTermsBloc(std::shared_ptr<GetTermsStatusUseCase> getStatus, std::shared_ptr<AcceptTermsUseCase> accept);

protected:
    void handle(PresaleTermsEvent event) override;

private:
    QCoro::Task<> check(QString type);
    QCoro::Task<> accept(QString type);

    std::shared_ptr<GetTermsStatusUseCase> m_getStatus;
    std::shared_ptr<AcceptTermsUseCase> m_accept;
};

} // namespace kiru
