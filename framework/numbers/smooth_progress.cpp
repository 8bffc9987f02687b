/*
 * Advances the given smoother by one frame and compares its value before and after exactly, so
 * even a tiny step counts as a change.
 */
#include "framework/numbers/smooth_progress.h"

#include "engine/world.h"

namespace wx::detail {

bool FollowProgress(SmoothFloat& smoothProgress, float progress, bool ignoreTimeScale) {
  const engine::Clock& clock = engine::Time();
  const float before = smoothProgress.Value();
  smoothProgress.FollowToTargetValue(progress, ignoreTimeScale ? clock.unscaledDeltaTime() : clock.deltaTime());
  return smoothProgress.Value() != before;
}

}  // namespace wx::detail
