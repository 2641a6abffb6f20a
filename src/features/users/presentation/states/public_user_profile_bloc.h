#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <variant>

#include "core/state/state_holder.h"
#include "features/users/domain/entities/public_user_profile_entity.h"

namespace kiru {

class GetPublicUserProfileUseCase;
class ToggleFollowUseCase;

enum class PublicUserProfileStatus { Initial, Loading, Success, Failure };

struct PublicUserProfileState {
    PublicUserProfileStatus status = PublicUserProfileStatus::Initial;
    std::optional<PublicUserProfileEntity> profile; // the last loaded one
    std::optional<QString> errorMessage;
    bool followBusy = false; // a follow toggle is in flight

    bool operator==(const PublicUserProfileState &) const = default;
};

struct PublicUserProfileLoadRequested {
    int userId = 0;
    bool operator==(const PublicUserProfileLoadRequested &) const = default;
};
struct PublicUserProfileToggleFollowRequested {
    bool operator==(const PublicUserProfileToggleFollowRequested &) const = default;
};
using PublicUserProfileEvent = std::variant<PublicUserProfileLoadRequested, PublicUserProfileToggleFollowRequested>;

// One user's public profile and the visitor's follow of that user. An id of
// 0 or below fails at once without a request. A reload keeps the profile it
// had while it runs. A toggle shows exactly the counts the web service
// returns; a failed one keeps the profile and sets `errorMessage` (the
// page shows nothing). Toggling one's own profile does nothing.
class PublicUserProfileBloc : public Bloc<PublicUserProfileEvent, PublicUserProfileState> {
public:
    PublicUserProfileBloc(std::shared_ptr<GetPublicUserProfileUseCase> getProfile,
                          std::shared_ptr<ToggleFollowUseCase> toggleFollow);

protected:
    void handle(PublicUserProfileEvent event) override;

private:
    QCoro::Task<> load(int userId);
    QCoro::Task<> toggleFollow();

    std::shared_ptr<GetPublicUserProfileUseCase> m_getProfile;
    std::shared_ptr<ToggleFollowUseCase> m_toggleFollow;
};

} // namespace kiru
