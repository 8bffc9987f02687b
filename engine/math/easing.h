#pragma once
// The standard easing curves of tweens. Each takes (start, end, t) with t in 0..1 and gives
// exactly start at t = 0 and exactly end at t = 1. They are numbered in a fixed order, which
// settings and saved tweens use:
//   0 easeInQuad, 1 easeOutQuad, 2 easeInOutQuad, 3 easeInCubic, 4 easeOutCubic,
//   5 easeInOutCubic, 6 easeInQuart, 7 easeOutQuart, 8 easeInOutQuart, 9 easeInQuint,
//   10 easeOutQuint, 11 easeInOutQuint, 12 easeInSine, 13 easeOutSine, 14 easeInOutSine,
//   15 easeInExpo, 16 easeOutExpo, 17 easeInOutExpo, 18 easeInCirc, 19 easeOutCirc,
//   20 easeInOutCirc, 21 linear, 22 spring, 23 easeInBounce, 24 easeOutBounce,
//   25 easeInOutBounce, 26 easeInBack, 27 easeOutBack, 28 easeInOutBack, 29 easeInElastic,
//   30 easeOutElastic, 31 easeInOutElastic, 32 punch.
// Back, elastic, spring and punch leave the start..end range on the way.
#include <string_view>

namespace engine::easing {

using Function = float (*)(float start, float end, float t);

constexpr int kCount = 33;
constexpr int kLinear = 21;

// The curve with that number; linear for a number out of range. Look it up once per change of
// curve, then call it every frame.
Function Get(int index);
// The curve's name ("easeInQuad"); empty for a number out of range.
std::string_view Name(int index);

}  // namespace engine::easing
