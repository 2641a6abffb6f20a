/*
 * Answers with the forced value when one is set, else asks Windows for its animation setting; a
 * failed query or another system counts as animations on.
 */
#include "core/widgets/reduced_motion.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace kiru {

namespace {
std::optional<bool> &forced()
{
    static std::optional<bool> value;
    return value;
}
} // namespace

bool animationsDisabledBySystem()
{
    if (forced())
        return *forced();
#ifdef Q_OS_WIN
    BOOL enabled = TRUE;
    if (SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &enabled, 0))
        return !enabled;
#endif
    return false;
}

void overrideAnimationsDisabled(std::optional<bool> disabled)
{
    // An empty optional brings the system's own answer back.
    forced() = disabled;
}

} // namespace kiru
