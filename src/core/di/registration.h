#pragma once

#include <memory>

#include "core/di/service_locator.h"

namespace kiru {

// Registrations whose creating function requests each constructor argument
// from the locator by type, in the order of the constructor's arguments.
// (The locator is captured by default: a type without arguments does not use
// it, which clang would warn of for a named capture.)

template <typename T, typename... Arguments> void registerLazySingletonOf(ServiceLocator &locator)
{
    locator.registerLazySingleton<T>([&] { return std::make_shared<T>(locator.get<Arguments>()...); });
}

template <typename T, typename... Arguments> void registerFactoryOf(ServiceLocator &locator)
{
    locator.registerFactory<T>([&] { return std::make_shared<T>(locator.get<Arguments>()...); });
}

} // namespace kiru
