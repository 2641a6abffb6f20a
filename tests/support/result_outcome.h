#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

#include "core/network/failure.h"
#include "support/task_runner.h"

namespace kiru::test {

// The value of a repository call, or nothing (with the reason logged) when
// it failed: callers QVERIFY it, so a failure fails the test, not the run.
template <typename T> std::optional<T> valueOf(const Outcome<Result<T>> &outcome)
{
    if (!outcome.finished || outcome.failed() || outcome.value->isLeft()) {
        qWarning("expected a value, got %s",
                 outcome.finished && !outcome.failed() ? qPrintable(outcome.value->left().message) : "no outcome");
        return std::nullopt;
    }
    return outcome.value->right();
}

// The failure's message of a repository call, or "<no failure>".
template <typename T> QString failureOf(const Outcome<Result<T>> &outcome)
{
    if (!outcome.finished || outcome.failed() || !outcome.value->isLeft())
        return QStringLiteral("<no failure>");
    return outcome.value->left().message;
}

} // namespace kiru::test
