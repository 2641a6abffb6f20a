#pragma once

#include <QString>
#include <optional>
#include <variant>

#include "features/donations/domain/entities/donation_entity.h"

namespace kiru {

enum class DonateFormStatus { idle, submitting, success, failure };

// The donation request on its way; the message belongs to a failure only.
struct DonateFormState {
    DonateFormStatus status = DonateFormStatus::idle;
    std::optional<QString> errorMessage;

    bool operator==(const DonateFormState &) const = default;
};

struct DonateFormSubmitRequested {
    DonateBookParams params;
    bool operator==(const DonateFormSubmitRequested &) const = default;
};

using DonateFormEvent = std::variant<DonateFormSubmitRequested>;

} // namespace kiru
