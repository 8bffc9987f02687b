/*
 * Looks up the curve by the enumerator's integer value, so EaseType's numbers must match the
 * engine's.
 */
#include "framework/ease_type.h"

namespace wx {

engine::easing::Function GetEasingFunction(EaseType type) { return engine::easing::Get(static_cast<int>(type)); }

}  // namespace wx
