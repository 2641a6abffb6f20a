#pragma once

#include <optional>

namespace kiru {

// Whether the system asks apps to turn animations off (Windows: "Animation
// effects" off). Tests can force an answer.
bool animationsDisabledBySystem();
void overrideAnimationsDisabled(std::optional<bool> disabled);

} // namespace kiru
