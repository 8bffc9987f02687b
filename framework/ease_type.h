#pragma once
// The easing curves of tweens and transitions, numbered as they are stored in scenes and settings.
#include "engine/enum_names.h"
#include "engine/math/easing.h"

namespace wx {

enum class EaseType {
  easeInQuad = 0,
  easeOutQuad = 1,
  easeInOutQuad = 2,
  easeInCubic = 3,
  easeOutCubic = 4,
  easeInOutCubic = 5,
  easeInQuart = 6,
  easeOutQuart = 7,
  easeInOutQuart = 8,
  easeInQuint = 9,
  easeOutQuint = 10,
  easeInOutQuint = 11,
  easeInSine = 12,
  easeOutSine = 13,
  easeInOutSine = 14,
  easeInExpo = 15,
  easeOutExpo = 16,
  easeInOutExpo = 17,
  easeInCirc = 18,
  easeOutCirc = 19,
  easeInOutCirc = 20,
  linear = 21,
  spring = 22,
  easeInBounce = 23,
  easeOutBounce = 24,
  easeInOutBounce = 25,
  easeInBack = 26,
  easeOutBack = 27,
  easeInOutBack = 28,
  easeInElastic = 29,
  easeOutElastic = 30,
  easeInOutElastic = 31,
  punch = 32,
};
ENGINE_NAMESPACE_ENUM_NAMES(EaseType, "EaseType", easeInQuad, easeOutQuad, easeInOutQuad, easeInCubic, easeOutCubic,
                            easeInOutCubic, easeInQuart, easeOutQuart, easeInOutQuart, easeInQuint, easeOutQuint,
                            easeInOutQuint, easeInSine, easeOutSine, easeInOutSine, easeInExpo, easeOutExpo,
                            easeInOutExpo, easeInCirc, easeOutCirc, easeInOutCirc, linear, spring, easeInBounce,
                            easeOutBounce, easeInOutBounce, easeInBack, easeOutBack, easeInOutBack, easeInElastic,
                            easeOutElastic, easeInOutElastic, punch)

// f(start, end, t) for t in 0..1; an unknown value eases linearly. Look it up once per change of
// type and call it every frame.
engine::easing::Function GetEasingFunction(EaseType type);

}  // namespace wx
