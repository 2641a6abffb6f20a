/*
 * Keeps a process-wide pointer to the container in use, null meaning sl(). Each scope puts back
 * the pointer it found, so nested scopes must end in reverse order.
 */
#include "core/di/service_locator_scope.h"

#include "core/di/service_locator.h"

namespace kiru {

namespace {
ServiceLocator *&current()
{
    static ServiceLocator *locator = nullptr;
    return locator;
}
} // namespace

ServiceLocator &appServices()
{
    ServiceLocator *locator = current();
    return locator ? *locator : sl();
}

AppServicesScope::AppServicesScope(ServiceLocator &locator) : m_previous(current())
{
    current() = &locator;
}

AppServicesScope::~AppServicesScope()
{
    current() = m_previous;
}

} // namespace kiru
