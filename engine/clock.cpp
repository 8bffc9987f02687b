#include "engine/clock.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Clock::BeginFrame(float unscaledDelta) {
  if (!(unscaledDelta > 0) || !std::isfinite(unscaledDelta)) unscaledDelta = 0;
  ++frameCount_;
  unscaledDeltaTime_ = unscaledDelta;
  unscaledTime_ += unscaledDelta;
  deltaTime_ = std::min(unscaledDelta, maximumDeltaTime_) * timeScale_;
  time_ += deltaTime_;
}

bool Clock::NextFixedStep() {
  // The physics step is a span of game time: a slower time scale gives fewer steps.
  const double step = fixedDeltaTime_;
  // Small tolerance so that, say, five frames of 0.02 s give five steps despite rounding.
  if (step <= 0 || fixedTime_ + step > time_ + 1e-6) {
    inFixedStep_ = false;
    return false;
  }
  fixedTime_ += step;
  inFixedStep_ = true;
  return true;
}

}  // namespace engine
