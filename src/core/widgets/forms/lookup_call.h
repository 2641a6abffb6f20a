#pragma once

#include <memory>
#include <qcoro/qcorotask.h>
#include <type_traits>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/network/failure.h"

namespace kiru {

// Runs a lookup use case of the app's container (`appServices()`) with the
// given arguments. Without the lookups in the container (a form shown on
// its own) it answers like a failed request, so the views fall back as
// they do on any failure.
template <typename UseCase, typename... Args>
auto callLookup(Args... args) -> std::invoke_result_t<decltype(&UseCase::call), UseCase &, Args...>
{
    using Answer = typename std::invoke_result_t<decltype(&UseCase::call), UseCase &, Args...>::value_type;
    if (!appServices().isRegistered<UseCase>()) {
        const Failure unavailable(QStringLiteral("Lookups are not available"));
        co_return Answer::left(unavailable);
    }
    const std::shared_ptr<UseCase> useCase = appServices().get<UseCase>();
    co_return co_await useCase->call(std::move(args)...);
}

} // namespace kiru
