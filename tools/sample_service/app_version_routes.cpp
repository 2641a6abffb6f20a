/*
 * Answers the app's version check with a fixed update policy that one start option switches
 * between harmless and blocking.
 */
#include <QJsonObject>

#include "sample_routes.h"

namespace kiru::sample {

void registerAppVersionRoutes(SampleContext &context)
{
    // Copied, so the handler does not depend on the context after registration.
    const bool requireUpdate = context.options.requireUpdate;
    context.server.on(QStringLiteral("/api/app-version.php"), [requireUpdate](const httpkit::HttpRequest &) {
        // With --require-update the policy asks for a build far above any
        // installed one, so the update gate blocks the app.
        const int latestBuild = requireUpdate ? 9999 : 1;
        // force_update is true in both modes, and min_version stays "1.0.0". The minimum build
        // makes the difference: 1 normally, 9999 when an update is required.
        return ok(
            {{QStringLiteral("windows"),
              QJsonObject{
                  {QStringLiteral("latest_version"), requireUpdate ? QStringLiteral("9.9.9") : QStringLiteral("1.0.0")},
                  {QStringLiteral("latest_build"), latestBuild},
                  {QStringLiteral("min_version"), QStringLiteral("1.0.0")},
                  {QStringLiteral("min_build"), requireUpdate ? latestBuild : 1},
                  {QStringLiteral("force_update"), true},
                  {QStringLiteral("store_url"), QStringLiteral("https://kirubooks.com/download/windows")},
                  {QStringLiteral("message"),
                   QStringLiteral("A new version of Kiru Books is available. Please update to continue.")},
              }}});
    });
}

} // namespace kiru::sample
