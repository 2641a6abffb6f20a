/*
 * Turns two build-time string macros into a PackageInfo value.
 */
#include "core/platform/package_info.h"

namespace kiru {

PackageInfo PackageInfo::installed()
{
    return {QStringLiteral(KIRU_APP_VERSION), QStringLiteral(KIRU_BUILD_NUMBER)};
}

} // namespace kiru
