#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <variant>

#include "core/state/state_holder.h"
#include "features/presales/domain/entities/presale_entities.h"

namespace kiru {

class AcceptTermsUseCase;
class CreatePresaleUseCase;
class GetAuthorStatusUseCase;
class GetTermsStatusUseCase;

enum class PresaleCreateInitStatus { initial, loading, ready };
enum class PresaleCreateSubmitStatus { idle, submitting, success, failure };

// Has no equality on purpose: every published state reaches the page, so two
// equal refusals in a row show two snack bars.
struct PresaleCreateState {
    PresaleCreateInitStatus initStatus = PresaleCreateInitStatus::initial;
    PresaleCreateSubmitStatus submitStatus = PresaleCreateSubmitStatus::idle;
    bool isAuthor = false;
    bool termsAccepted = false;
    std::optional<int> createdPresaleId;
    std::optional<QString> errorMessage;
    bool requiresAuthorRegistration = false;
    // Counts the failed terms acceptances, so the page tells a new one from
    // a state published for another reason.
    int acceptFailures = 0;

    // The statuses and flags stay; the new id and the message are the ones
    // given (none otherwise).
    PresaleCreateState copyWith(std::optional<int> createdId = std::nullopt,
                                std::optional<QString> message = std::nullopt) const;
};

struct PresaleCreateInitRequested {};
struct PresaleCreateAcceptTermsRequested {};
struct PresaleCreateSubmitRequested {
    CreatePresaleParams params;
};

using PresaleCreateEvent =
    std::variant<PresaleCreateInitRequested, PresaleCreateAcceptTermsRequested, PresaleCreateSubmitRequested>;

// The author's new campaign: checks the two gates (an approved author, the
// author terms accepted), accepts the terms and sends the campaign. A failed
// check counts as "no" and never shows an error.
class PresaleCreateBloc : public Bloc<PresaleCreateEvent, PresaleCreateState> {
public:
    PresaleCreateBloc(std::shared_ptr<GetAuthorStatusUseCase> authorStatus,
                      std::shared_ptr<GetTermsStatusUseCase> termsStatus, std::shared_ptr<AcceptTermsUseCase> accept,
                      std::shared_ptr<CreatePresaleUseCase> create);

    // Whether the terms acceptance is being asked for (the page disables its
    // button meanwhile).
    bool isAccepting() const { return m_accepting; }

protected:
    void handle(PresaleCreateEvent event) override;

private:
    QCoro::Task<> init();
    QCoro::Task<> acceptTerms();
    QCoro::Task<> submit(CreatePresaleParams params);

    std::shared_ptr<GetAuthorStatusUseCase> m_authorStatus;
    std::shared_ptr<GetTermsStatusUseCase> m_termsStatus;
    std::shared_ptr<AcceptTermsUseCase> m_accept;
    std::shared_ptr<CreatePresaleUseCase> m_create;
    bool m_accepting = false;
};

} // namespace kiru
