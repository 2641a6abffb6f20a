/*
 * Runs the two requests behind a profile page and publishes their progress as states. `handle`
 * sends each event to its coroutine, which emits once before waiting and once with the outcome.
 * Only a load changes `status`; a toggle signals itself through `followBusy`, so the page can keep
 * its content in place.
 */
#include "features/users/presentation/states/public_user_profile_bloc.h"

#include "features/posts/domain/usecases/toggle_follow_use_case.h"
#include "features/users/domain/usecases/get_public_user_profile_use_case.h"

namespace kiru {

PublicUserProfileBloc::PublicUserProfileBloc(std::shared_ptr<GetPublicUserProfileUseCase> getProfile,
                                             std::shared_ptr<ToggleFollowUseCase> toggleFollow)
    : m_getProfile(std::move(getProfile)), m_toggleFollow(std::move(toggleFollow))
{
}

void PublicUserProfileBloc::handle(PublicUserProfileEvent event)
{
    std::visit(Overloaded{[this](PublicUserProfileLoadRequested &request) { load(request.userId); },
                          [this](PublicUserProfileToggleFollowRequested &) { toggleFollow(); }},
               event);
}

QCoro::Task<> PublicUserProfileBloc::load(int userId)
{
    if (userId <= 0) {
        PublicUserProfileState missing = state();
        missing.status = PublicUserProfileStatus::Failure;
        missing.errorMessage = QStringLiteral("This profile could not be found");
        emit(std::move(missing));
        co_return;
    }
    // Taken before the wait: the page may close meanwhile, and the coroutine uses its members
    // again when it resumes.
    auto self = keepAlive();
    PublicUserProfileState loading = state();
    loading.status = PublicUserProfileStatus::Loading;
    loading.errorMessage.reset();
    emit(std::move(loading));

    const Result<PublicUserProfileEntity> result = co_await m_getProfile->call(userId);
    // Read afresh after the wait, so that fields this load does not set, such as `followBusy`,
    // keep what was emitted meanwhile.
    PublicUserProfileState next = state();
    if (result.isLeft()) {
        next.status = PublicUserProfileStatus::Failure;
        next.errorMessage = result.left().message;
    } else {
        next.status = PublicUserProfileStatus::Success;
        next.profile = result.right();
        next.errorMessage.reset();
    }
    emit(std::move(next));
}

QCoro::Task<> PublicUserProfileBloc::toggleFollow()
{
    // A copy, because the emits below replace the state it comes from while the id and the profile
    // are still needed.
    const std::optional<PublicUserProfileEntity> profile = state().profile;
    if (!profile || profile->isOwnProfile || profile->userId <= 0)
        co_return;
    auto self = keepAlive();
    PublicUserProfileState busy = state();
    busy.followBusy = true;
    emit(std::move(busy));

    const Result<FollowToggleResult> result = co_await m_toggleFollow->call(profile->userId);
    PublicUserProfileState next = state();
    next.followBusy = false;
    if (result.isLeft()) {
        // `status` is left alone, so a failed toggle does not swap a shown profile for the failure
        // view.
        next.errorMessage = result.left().message;
    } else {
        next.errorMessage.reset();
        next.profile = profile->copyWith(result.right().followersCount, result.right().isFollowing);
    }
    emit(std::move(next));
}

} // namespace kiru
