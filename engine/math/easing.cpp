/*
 * Implements the easing formulas and the numbered table that Get and Name read. The formulas keep
 * no state, and the table holds each one wrapped in Exact, which returns the given start and end
 * untouched at t = 0 and t = 1. Apart from Spring they do not clamp t, so callers should keep it
 * in 0..1. A curve's position in the table is its public number.
 */
#include "engine/math/easing.h"

#include <array>
#include <cmath>

#include "engine/math/mathf.h"

namespace engine::easing {

namespace {

constexpr float kPi = Mathf::PI;
// The usual overshoot of the back curves (about 10%).
constexpr float kBack = 1.70158f;
// The in-out back curve scales the overshoot so each half overshoots by the same share.
constexpr float kBackInOut = kBack * 1.525f;
// Elastic period, as a fraction of the tween; the in-out form spreads it over both halves.
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticInOutPeriod = 0.3f * 1.5f;

// The curves below work on the change (end - start) and add start back, the textbook way.

float InQuad(float s, float e, float t) { return (e - s) * t * t + s; }
// t * (t - 2) runs from 0 to -1, hence the minus sign. Halfway the curve has covered 0.75 of the
// change.
float OutQuad(float s, float e, float t) { return -(e - s) * t * (t - 2.0f) + s; }
// Doubling t gives each half its own 0..1 run over half of the change. At t = 0.75 the second half
// sees 0.5 and the result is 0.875 of the change.
float InOutQuad(float s, float e, float t) {
  const float c = e - s;
  t *= 2.0f;
  if (t < 1.0f) return c / 2.0f * t * t + s;
  t -= 1.0f;
  return -c / 2.0f * (t * (t - 2.0f) - 1.0f) + s;
}

float InCubic(float s, float e, float t) { return (e - s) * t * t * t + s; }
// Shifting t to -1..0 turns the ease-in shape around so that it slows into the end: t = 0.5 gives
// 1 - 0.125 = 0.875 of the change.
float OutCubic(float s, float e, float t) {
  t -= 1.0f;
  return (e - s) * (t * t * t + 1.0f) + s;
}
float InOutCubic(float s, float e, float t) {
  const float c = e - s;
  t *= 2.0f;
  if (t < 1.0f) return c / 2.0f * t * t * t + s;
  // The second half now runs from -1 to 0, so the bracket below goes from 1 to 2 and meets the
  // first half at the midpoint.
  t -= 2.0f;
  return c / 2.0f * (t * t * t + 2.0f) + s;
}

float InQuart(float s, float e, float t) { return (e - s) * t * t * t * t + s; }
// An even power loses the sign of the shifted t, so this subtracts 1 and negates where the cubic
// and quintic versions add 1. The in-out version differs in the same way.
float OutQuart(float s, float e, float t) {
  t -= 1.0f;
  return -(e - s) * (t * t * t * t - 1.0f) + s;
}
float InOutQuart(float s, float e, float t) {
  const float c = e - s;
  t *= 2.0f;
  if (t < 1.0f) return c / 2.0f * t * t * t * t + s;
  t -= 2.0f;
  return -c / 2.0f * (t * t * t * t - 2.0f) + s;
}

float InQuint(float s, float e, float t) { return (e - s) * t * t * t * t * t + s; }
float OutQuint(float s, float e, float t) {
  t -= 1.0f;
  return (e - s) * (t * t * t * t * t + 1.0f) + s;
}
float InOutQuint(float s, float e, float t) {
  const float c = e - s;
  t *= 2.0f;
  if (t < 1.0f) return c / 2.0f * t * t * t * t * t + s;
  t -= 2.0f;
  return c / 2.0f * (t * t * t * t * t + 2.0f) + s;
}

float InSine(float s, float e, float t) { return -(e - s) * std::cos(t * kPi / 2.0f) + (e - s) + s; }
float OutSine(float s, float e, float t) { return (e - s) * std::sin(t * kPi / 2.0f) + s; }
float InOutSine(float s, float e, float t) { return -(e - s) / 2.0f * (std::cos(kPi * t) - 1.0f) + s; }

// At t = 0 the raw formula is still 2^-10, about 0.001 of the change, away from start. OutExpo
// misses the end by the same share, and Exact hides both.
float InExpo(float s, float e, float t) { return (e - s) * std::pow(2.0f, 10.0f * (t - 1.0f)) + s; }
float OutExpo(float s, float e, float t) { return (e - s) * (1.0f - std::pow(2.0f, -10.0f * t)) + s; }
// Both halves give exactly half of the change where they meet, so there is no jump in the middle.
float InOutExpo(float s, float e, float t) {
  const float c = e - s;
  t *= 2.0f;
  if (t < 1.0f) return c / 2.0f * std::pow(2.0f, 10.0f * (t - 1.0f)) + s;
  t -= 1.0f;
  return c / 2.0f * (2.0f - std::pow(2.0f, -10.0f * t)) + s;
}

// The circular curves need the value under the root to stay non-negative. A t beyond 1 gives NaN
// here.
float InCirc(float s, float e, float t) { return -(e - s) * (std::sqrt(1.0f - t * t) - 1.0f) + s; }
float OutCirc(float s, float e, float t) {
  t -= 1.0f;
  return (e - s) * std::sqrt(1.0f - t * t) + s;
}
float InOutCirc(float s, float e, float t) {
  const float c = e - s;
  t *= 2.0f;
  if (t < 1.0f) return -c / 2.0f * (std::sqrt(1.0f - t * t) - 1.0f) + s;
  t -= 2.0f;
  return c / 2.0f * (std::sqrt(1.0f - t * t) + 1.0f) + s;
}

float Linear(float s, float e, float t) { return Mathf::LerpUnclamped(s, e, t); }

float Spring(float s, float e, float t) {
  // The clamp is required: a t above 1 would raise a negative base to a fractional power below,
  // which is NaN.
  t = Mathf::Clamp01(t);
  const float shaped =
      (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f) + t) * (1.0f + 1.2f * (1.0f - t));
  return s + (e - s) * shaped;
}

// Four parabolas of the same steepness, where 7.5625 is 2.75 squared. Each one reaches the full
// change at its joints, so the pieces connect: the first ends at 7.5625 / 7.5625 = 1, and the
// second starts at 0.25 + 0.75 = 1. The added constants are the low points of the later bounces.
float OutBounce(float s, float e, float t) {
  const float c = e - s;
  if (t < 1.0f / 2.75f) return c * (7.5625f * t * t) + s;
  if (t < 2.0f / 2.75f) {
    t -= 1.5f / 2.75f;
    return c * (7.5625f * t * t + 0.75f) + s;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return c * (7.5625f * t * t + 0.9375f) + s;
  }
  t -= 2.625f / 2.75f;
  return c * (7.5625f * t * t + 0.984375f) + s;
}
// OutBounce played backwards and flipped. It is called with a start of 0, so s is added only once,
// here.
float InBounce(float s, float e, float t) {
  const float c = e - s;
  return c - OutBounce(0.0f, c, 1.0f - t) + s;
}
// Each half is a whole bounce curve scaled to half of the change, and the second is raised by the
// other half.
float InOutBounce(float s, float e, float t) {
  const float c = e - s;
  if (t < 0.5f) return InBounce(0.0f, c, t * 2.0f) * 0.5f + s;
  return OutBounce(0.0f, c, t * 2.0f - 1.0f) * 0.5f + c * 0.5f + s;
}

// The bracket is negative until t is about 0.63 (kBack / (kBack + 1)), so the value first moves
// away from end, to the far side of start.
float InBack(float s, float e, float t) { return (e - s) * t * t * ((kBack + 1.0f) * t - kBack) + s; }
float OutBack(float s, float e, float t) {
  t -= 1.0f;
  return (e - s) * (t * t * ((kBack + 1.0f) * t + kBack) + 1.0f) + s;
}
float InOutBack(float s, float e, float t) {
  const float c = e - s;
  t *= 2.0f;
  if (t < 1.0f) return c / 2.0f * (t * t * ((kBackInOut + 1.0f) * t - kBackInOut)) + s;
  t -= 2.0f;
  return c / 2.0f * (t * t * ((kBackInOut + 1.0f) * t + kBackInOut) + 2.0f) + s;
}

// Elastic curves: a sine of the given period under an exponential envelope, with the amplitude
// equal to the change, so the phase shift is a quarter period.
float ElasticWave(float amplitude, float t, float period) {
  // The quarter-period shift makes the wave equal -amplitude at t = 0. The three elastic curves
  // rely on this to land on start, end or the midpoint there.
  const float shift = period / 4.0f;
  return amplitude * std::sin((t - shift) * (2.0f * kPi) / period);
}
float InElastic(float s, float e, float t) {
  // Time now runs from -1 to 0, so the envelope grows to 1 at the end, where the negated wave adds
  // the full change.
  t -= 1.0f;
  return -(std::pow(2.0f, 10.0f * t) * ElasticWave(e - s, t, kElasticPeriod)) + s;
}
float OutElastic(float s, float e, float t) {
  return std::pow(2.0f, -10.0f * t) * ElasticWave(e - s, t, kElasticPeriod) + e;
}
float InOutElastic(float s, float e, float t) {
  const float c = e - s;
  // Time now runs from -1 to 1. At 0 the wave is -c, so both branches give the midpoint between
  // start and end.
  t = t * 2.0f - 1.0f;
  if (t < 0.0f) return -0.5f * std::pow(2.0f, 10.0f * t) * ElasticWave(c, t, kElasticInOutPeriod) + s;
  return 0.5f * std::pow(2.0f, -10.0f * t) * ElasticWave(c, t, kElasticInOutPeriod) + e;
}

// A hit that swings past end and settles on it: a cosine wave under an exponential envelope
// that also fades linearly to nothing at t = 1.
float Punch(float s, float e, float t) {
  // The swing is 1 at t = 0, which gives start. Half a period later, at t = 0.15, it is about
  // -0.3, so a punch from 0 to 1 reaches about 1.3.
  const float swing = std::pow(2.0f, -10.0f * t) * (1.0f - t) * std::cos(t * (2.0f * kPi) / kElasticPeriod);
  return e - (e - s) * swing;
}

// Pins the two ends, where the textbook formulas are off by rounding (or, for the exponential
// and elastic ones, by design).
template <Function F>
float Exact(float start, float end, float t) {
  // Only the exact values 0 and 1 are pinned. Any other t, even outside 0..1, goes to the formula.
  if (t == 0.0f) return start;
  if (t == 1.0f) return end;
  return F(start, end, t);
}

struct Entry {
  std::string_view name;
  Function function;
};

// Reordering entries would change the meaning of saved numbers. Add new curves at the end and
// raise kCount with them: too many entries do not compile, but too few leave null functions at the
// end. kLinear must stay the index of the linear entry, as Get falls back to it.
constexpr std::array<Entry, kCount> kCurves = {{
    {"easeInQuad", Exact<InQuad>},
    {"easeOutQuad", Exact<OutQuad>},
    {"easeInOutQuad", Exact<InOutQuad>},
    {"easeInCubic", Exact<InCubic>},
    {"easeOutCubic", Exact<OutCubic>},
    {"easeInOutCubic", Exact<InOutCubic>},
    {"easeInQuart", Exact<InQuart>},
    {"easeOutQuart", Exact<OutQuart>},
    {"easeInOutQuart", Exact<InOutQuart>},
    {"easeInQuint", Exact<InQuint>},
    {"easeOutQuint", Exact<OutQuint>},
    {"easeInOutQuint", Exact<InOutQuint>},
    {"easeInSine", Exact<InSine>},
    {"easeOutSine", Exact<OutSine>},
    {"easeInOutSine", Exact<InOutSine>},
    {"easeInExpo", Exact<InExpo>},
    {"easeOutExpo", Exact<OutExpo>},
    {"easeInOutExpo", Exact<InOutExpo>},
    {"easeInCirc", Exact<InCirc>},
    {"easeOutCirc", Exact<OutCirc>},
    {"easeInOutCirc", Exact<InOutCirc>},
    {"linear", Exact<Linear>},
    {"spring", Exact<Spring>},
    {"easeInBounce", Exact<InBounce>},
    {"easeOutBounce", Exact<OutBounce>},
    {"easeInOutBounce", Exact<InOutBounce>},
    {"easeInBack", Exact<InBack>},
    {"easeOutBack", Exact<OutBack>},
    {"easeInOutBack", Exact<InOutBack>},
    {"easeInElastic", Exact<InElastic>},
    {"easeOutElastic", Exact<OutElastic>},
    {"easeInOutElastic", Exact<InOutElastic>},
    {"punch", Exact<Punch>},
}};

bool InRange(int index) { return index >= 0 && index < kCount; }

}  // namespace

Function Get(int index) { return kCurves[static_cast<std::size_t>(InRange(index) ? index : kLinear)].function; }

// The names are string literals, so the returned view stays valid for the whole run.
std::string_view Name(int index) {
  return InRange(index) ? kCurves[static_cast<std::size_t>(index)].name : std::string_view{};
}

}  // namespace engine::easing
