#pragma once

#include <QString>
#include <optional>

#include "core/either.h"

namespace kiru {

// The error value of every repository operation: the text the user reads and
// the HTTP status of the reply that caused it, when there was one.
// Deliberately without value equality: two failures are never "the same".
class Failure {
public:
    Failure() = default;
    explicit Failure(QString message, std::optional<int> statusCode = std::nullopt)
        : message(std::move(message)), statusCode(statusCode) {}
    virtual ~Failure() = default;

    QString message;
    std::optional<int> statusCode;
};

template <typename T>
using Result = Either<Failure, T>;

} // namespace kiru
