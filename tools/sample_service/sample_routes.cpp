#include "sample_routes.h"

namespace kiru::sample {

void registerAllRoutes(SampleContext &context)
{
    registerAppVersionRoutes(context);
    registerAccountRoutes(context);
    registerProfileRoutes(context);
    registerWebviewBridgeRoutes(context);
    registerBooksRoutes(context);
    registerHelpRoutes(context);
}

} // namespace kiru::sample
