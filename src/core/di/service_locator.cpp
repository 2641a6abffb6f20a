/*
 * Keeps the one shared locator, created at the first request.
 */
#include "core/di/service_locator.h"

namespace kiru {

ServiceLocator &ServiceLocator::instance()
{
    static ServiceLocator locator;
    return locator;
}

} // namespace kiru
