/*
 * Holds the web service's origin in one process-wide string that starts as the compiled-in value
 * and can be replaced at run time.
 */
#include "core/constants/app_config.h"

#ifndef KIRU_API_BASE_URL
#error "KIRU_API_BASE_URL must be defined by the build"
#endif

namespace kiru::AppConfig {

namespace {
QString &baseUrlStorage()
{
    static QString value = QStringLiteral(KIRU_API_BASE_URL);
    return value;
}
} // namespace

QString apiBaseUrl()
{
    return baseUrlStorage();
}

void overrideApiBaseUrl(const QString &origin)
{
    QString value = origin.trimmed();
    // Removes repeated slashes too: "host//" becomes "host".
    while (value.endsWith(QLatin1Char('/')))
        value.chop(1);
    baseUrlStorage() = value;
}

} // namespace kiru::AppConfig
