#pragma once

#include <QString>
#include <optional>

#include "core/either.h"

namespace kiru {

// Why a request went wrong, so a state can react (offer a retry, send the
// user to sign-in, show "not found") without reading the text, which is for
// the user alone.
enum class FailureKind {
    Network,      // no connection, refused or dropped, cancelled, bad certificate
    Timeout,      // the connect or receive time-out ran out
    Unauthorized, // status 401, or no session to send
    NotFound,     // status 404
    Client,       // the web service refused the request (another 4xx, or a reply that said no)
    Server,       // status 500 or above, or a reply that broke off the protocol
    Parse,        // a reply that could not be read
};

// The error value of every repository operation: the text the user reads,
// the HTTP status of the reply that caused it, when there was one, and its
// kind. `ErrorHandler` sets all three for anything thrown.
// Deliberately without value equality: two failures are never "the same".
class Failure {
public:
    Failure() = default;
    explicit Failure(QString message, std::optional<int> statusCode = std::nullopt,
                     FailureKind kind = FailureKind::Client)
        : message(std::move(message)), statusCode(statusCode), kind(kind)
    {
    }
    virtual ~Failure() = default;

    QString message;
    std::optional<int> statusCode;
    FailureKind kind = FailureKind::Client;
};

template <typename T> using Result = Either<Failure, T>;

} // namespace kiru
