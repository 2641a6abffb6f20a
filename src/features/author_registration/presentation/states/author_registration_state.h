/*
 * Defines what the bloc publishes and the two events it accepts. Loading and submitting have
 * separate statuses, so a submit can run or fail while the loaded application remains ready.
 */
#pragma once

#include <QString>
#include <optional>
#include <variant>

#include "features/author_registration/domain/entities/author_registration_entity.h"

namespace kiru {

// The page treats `initial` like `loading`.
enum class AuthorRegistrationLoadStatus { initial, loading, ready, failure };
enum class AuthorRegistrationSubmitStatus { idle, submitting, success, failure };

struct AuthorRegistrationState {
    AuthorRegistrationLoadStatus loadStatus = AuthorRegistrationLoadStatus::initial;
    AuthorRegistrationSubmitStatus submitStatus = AuthorRegistrationSubmitStatus::idle;
    std::optional<AuthorRegistrationEntity> registration;
    // Whether the web service takes a new application (the page does not
    // read it: what it shows follows the registration's status).
    bool canSubmit = true;
    // Shared by both kinds of work: the status that stands at `failure` tells which one it belongs
    // to.
    std::optional<QString> errorMessage;

    bool operator==(const AuthorRegistrationState &) const = default;
};

struct AuthorRegistrationLoadRequested {
    bool operator==(const AuthorRegistrationLoadRequested &) const = default;
};

// Carries the whole application, so the bloc never has to ask the form for it.
struct AuthorRegistrationSubmitRequested {
    AuthorRegistrationSubmitParams params;
    bool operator==(const AuthorRegistrationSubmitRequested &) const = default;
};

using AuthorRegistrationEvent = std::variant<AuthorRegistrationLoadRequested, AuthorRegistrationSubmitRequested>;

} // namespace kiru
