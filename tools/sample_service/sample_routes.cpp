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
    const std::shared_ptr<SampleFollows> follows = registerPostsRoutes(context);
    registerReviewsRoutes(context, follows);
    registerMessagesRoutes(context, follows);
    registerRentalsRoutes(context);
    registerExchangeRoutes(context);
    registerPdfRoutes(context);
}

} // namespace kiru::sample
