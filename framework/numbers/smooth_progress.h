#pragma once
// The smoothed progress that the progress-raising triggers hold: with its follow time of 0 it
// jumps onto the number's progress at every frame step; authors may give it a smooth time.
#include "framework/values/smooth_float.h"

namespace wx::detail {

inline SmoothFloat MakeSmoothProgress() { return SmoothFloat(0, 0, 0, 999, 0, SmoothFloat::ValueType::Number); }

// One frame of following the progress, on the scaled or the unscaled frame time; whether the
// smoothed progress changed.
bool FollowProgress(SmoothFloat& smoothProgress, float progress, bool ignoreTimeScale);

}  // namespace wx::detail
