#pragma once

#include "core/state/submit_form_bloc.h"
#include "features/profile/domain/usecases/profile_use_cases.h"

namespace kiru {

// The state holders of the three account forms: profile, password, payout.
// Each page gets its own from the container and closes it when it goes away.

struct EditProfileSubmitRequested {
    UpdateProfileParams params;
    bool operator==(const EditProfileSubmitRequested &) const = default;
};
using EditProfileEvent = EditProfileSubmitRequested;
using EditProfileStatus = SubmitFormStatus;
using EditProfileState = SubmitFormState;

class EditProfileBloc : public SubmitFormBloc<EditProfileEvent, UpdateProfileUseCase> {
public:
    using SubmitFormBloc::SubmitFormBloc;
};

struct AccountSecuritySubmitRequested {
    ChangePasswordParams params;
    bool operator==(const AccountSecuritySubmitRequested &) const = default;
};
using AccountSecurityEvent = AccountSecuritySubmitRequested;
using AccountSecurityStatus = SubmitFormStatus;
using AccountSecurityState = SubmitFormState;

class AccountSecurityBloc : public SubmitFormBloc<AccountSecurityEvent, ChangePasswordUseCase> {
public:
    using SubmitFormBloc::SubmitFormBloc;
};

struct PayoutMethodsSubmitRequested {
    SavePayoutParams params;
    bool operator==(const PayoutMethodsSubmitRequested &) const = default;
};
using PayoutMethodsEvent = PayoutMethodsSubmitRequested;
using PayoutMethodsStatus = SubmitFormStatus;
using PayoutMethodsState = SubmitFormState;

class PayoutMethodsBloc : public SubmitFormBloc<PayoutMethodsEvent, SavePayoutUseCase> {
public:
    using SubmitFormBloc::SubmitFormBloc;
};

} // namespace kiru
