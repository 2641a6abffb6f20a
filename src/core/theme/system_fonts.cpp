#include "core/theme/system_fonts.h"

#if KIRU_HAS_FONTCONFIG
#include <fontconfig/fontconfig.h>

#include <future>
#include <system_error>
#endif

namespace kiru::AppFonts {

#if KIRU_HAS_FONTCONFIG

namespace {

std::future<void> g_reading;

} // namespace

void startReadingSystemFonts()
{
    if (g_reading.valid())
        return;
    // Fontconfig builds its configuration once per process and may be asked
    // for it from any thread: if Qt asks first, the two reads agree on one.
    try {
        g_reading = std::async(std::launch::async, [] { FcInit(); });
    } catch (const std::system_error &) {
        // No thread to spare: the font database reads it when first used.
    }
}

void waitForSystemFonts()
{
    if (g_reading.valid())
        g_reading.get();
}

#else

void startReadingSystemFonts() {}
void waitForSystemFonts() {}

#endif

} // namespace kiru::AppFonts
