#pragma once

#include <QString>
#include <optional>

#include "features/presales/domain/entities/presale_entities.h"
#include "support/task_runner.h"

namespace kiru::test {

// The value of a presale repository call, or nothing (with the reason
// logged) when it failed: callers QVERIFY it.
template <typename T> std::optional<T> valueOf(const Outcome<PresaleResult<T>> &outcome)
{
    if (!outcome.finished || outcome.failed() || outcome.value->isLeft()) {
        qWarning("expected a value, got %s",
                 outcome.finished && !outcome.failed() ? qPrintable(outcome.value->left().message) : "no outcome");
        return std::nullopt;
    }
    return outcome.value->right();
}

// The failure's message of a presale repository call, or "<no failure>".
template <typename T> QString failureOf(const Outcome<PresaleResult<T>> &outcome)
{
    if (!outcome.finished || outcome.failed() || !outcome.value->isLeft())
        return QStringLiteral("<no failure>");
    return outcome.value->left().message;
}

} // namespace kiru::test
