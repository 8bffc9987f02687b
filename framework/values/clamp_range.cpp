/*
 * Implements interpolation and random draws for the float and int ranges. The int range converts
 * its bounds to a float range, reuses the float methods and converts back where an int is wanted.
 */
#include "framework/values/clamp_range.h"

#include "engine/math/mathf.h"
#include "engine/world.h"
#include "framework/math/math_addons.h"

namespace wx {

using engine::Mathf;

float ClampRangeFloat::Lerp(float t) const { return Mathf::Lerp(min, max, t); }

float ClampRangeFloat::LerpUnclamped(float t) const { return Mathf::LerpUnclamped(min, max, t); }

float ClampRangeFloat::InverseLerp(float value) const { return Mathf::InverseLerp(min, max, value); }

float ClampRangeFloat::InverseLerpUnclamped(float value) const {
  return MathAddons::InverseLerpUnclamped(min, max, value);
}

float ClampRangeFloat::RandomValue() const { return engine::World::Current().random().Range(min, max); }

namespace {
// Floats hold every integer only up to 16777216 in magnitude, so larger bounds may be rounded
// here.
ClampRangeFloat AsFloats(const ClampRange<int>& range) {
  return {static_cast<float>(range.min), static_cast<float>(range.max)};
}
}  // namespace

// Truncation drops the fraction: from 0 to 10 at 0.29 gives 2, and from -3 to 0 at 0.5 gives -1.
int ClampRangeInt::Lerp(float t) const { return Mathf::ToIntSaturating(AsFloats(*this).Lerp(t)); }

int ClampRangeInt::LerpUnclamped(float t) const { return Mathf::ToIntSaturating(AsFloats(*this).LerpUnclamped(t)); }

float ClampRangeInt::InverseLerp(int value) const { return AsFloats(*this).InverseLerp(static_cast<float>(value)); }

float ClampRangeInt::InverseLerpUnclamped(int value) const {
  return AsFloats(*this).InverseLerpUnclamped(static_cast<float>(value));
}

// The int arguments select the integer draw, which excludes max, unlike the float one above.
int ClampRangeInt::RandomValue() const { return engine::World::Current().random().Range(min, max); }

}  // namespace wx
