/*
 * Writes an update policy as ordered pairs and as JSON text, which AppUpdateService stores,
 * compares and decodes again. The installed version and build stay out, because decoding supplies
 * them afresh.
 */
#include "core/updates/app_update_info.h"

#include "core/utils/value_text.h"

namespace kiru {

KeyValues AppUpdateInfo::policy() const
{
    return {
        {QStringLiteral("latest_version"), latestVersion},
        {QStringLiteral("latest_build"), latestBuild},
        {QStringLiteral("min_version"), minVersion},
        {QStringLiteral("min_build"), minBuild},
        {QStringLiteral("force_update"), true},
        {QStringLiteral("store_url"), storeUrl},
        {QStringLiteral("message"), message},
    };
}

QByteArray AppUpdateInfo::policyJson() const
{
    return writeOrderedJson(policy());
}

} // namespace kiru
