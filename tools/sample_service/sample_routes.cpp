/*
 * Puts all the service's endpoints on one server by calling each area's register function with the
 * same context. Some areas hand back something a later call takes, so those calls must keep their
 * order: the presale actions go to the catalogue, the catalogue and storefront actions to the
 * profile routes, and the follows to reviews and messages.
 */
#include "sample_routes.h"

namespace kiru::sample {

void registerAllRoutes(SampleContext &context)
{
    context.server.setReplyDelay(context.options.delayMs);
    registerAppVersionRoutes(context);
    registerAccountRoutes(context);
    SharedPathActions catalog = registerCatalogRoutes(context, registerPresaleRoutes(context));
    SharedPathActions storefront = registerAuthorStorefrontRoutes(context);
    // Captures both actions by copy, because the handler runs after this function has returned.
    // The storefront is asked only when the catalogue gives no reply.
    registerProfileRoutes(context, [catalog, storefront](const httpkit::HttpRequest &request) {
        std::optional<httpkit::HttpReply> reply = catalog(request);
        return reply ? reply : storefront(request);
    });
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
    registerAudioRoutes(context);
    registerProgrammesRoutes(context);
    registerEventsRoutes(context);
    registerResourcesRoutes(context);
    registerConnectionsRoutes(context);
}

} // namespace kiru::sample
