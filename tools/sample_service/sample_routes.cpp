#include "sample_routes.h"

namespace kiru::sample {

void registerAllRoutes(SampleContext &context)
{
    context.server.setReplyDelay(context.options.delayMs);
    registerAppVersionRoutes(context);
    registerAccountRoutes(context);
    registerProfileRoutes(context, registerCatalogRoutes(context));
    registerLookupRoutes(context);
    registerWebviewBridgeRoutes(context);
    registerBooksRoutes(context);
    registerHelpRoutes(context);
    registerWalletRoutes(context);
    registerHomeRoutes(context);
    registerModerationRoutes(context);
    registerAuthorBooksRoutes(context);
    registerDeliveryRoutes(context);
    registerAuthorRegistrationRoutes(context);
    registerReviewsRoutes(context, registerPostsRoutes(context));
    registerRentalsRoutes(context);
    registerExchangeRoutes(context);
    registerPdfRoutes(context);
    registerEventsRoutes(context);
}

} // namespace kiru::sample
