#include <QJsonObject>

#include "sample_routes.h"

namespace kiru::sample {

void registerAccountRoutes(SampleContext &context)
{
    SampleStore &store = context.store;
    context.server.on(QStringLiteral("/api/me.php"), [&store](const httpkit::HttpRequest &request) {
        SampleStore::Account *account = store.signedIn(request);
        if (!account)
            return fail(QStringLiteral("Unauthorized"), 401);
        return ok({{QStringLiteral("user"), account->user}});
    });
}

} // namespace kiru::sample
