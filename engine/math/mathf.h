#pragma once
// Scalar maths for game code: constants, clamping and interpolation in degrees-based game terms,
// damped springs, noise, and float-to-integer conversions that never hit undefined behaviour.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>

namespace engine {

struct Mathf {
  static constexpr float PI = 3.14159274f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  // The smallest positive float (a denormal), not the machine epsilon.
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

  static float Abs(float f) { return std::fabs(f); }
  // Wraps for INT_MIN like two's complement hardware does, instead of overflowing.
  static int Abs(int value) { return value < 0 ? static_cast<int>(0u - static_cast<unsigned>(value)) : value; }
  static constexpr float Min(float a, float b) { return a < b ? a : b; }
  static constexpr float Max(float a, float b) { return a > b ? a : b; }
  static constexpr int Min(int a, int b) { return a < b ? a : b; }
  static constexpr int Max(int a, int b) { return a > b ? a : b; }
  // An empty list gives 0.
  static float Min(std::initializer_list<float> values);
  static float Max(std::initializer_list<float> values);
  static int Min(std::initializer_list<int> values);
  static int Max(std::initializer_list<int> values);

  static constexpr float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
  }
  static constexpr int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
  static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
  // 1 for zero and positive values, -1 for negative ones.
  static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

  static float Sqrt(float f) { return std::sqrt(f); }
  static float Pow(float f, float p) { return std::pow(f, p); }
  static float Exp(float power) { return std::exp(power); }
  static float Log(float f) { return std::log(f); }
  static float Log(float f, float base) { return std::log(f) / std::log(base); }
  static float Log10(float f) { return std::log10(f); }
  static float Floor(float f) { return std::floor(f); }
  static float Ceil(float f) { return std::ceil(f); }
  // Halves go to the even neighbour: 2.5 -> 2, 3.5 -> 4.
  static float Round(float f) { return std::nearbyint(f); }
  static float Sin(float f) { return std::sin(f); }
  static float Cos(float f) { return std::cos(f); }
  static float Tan(float f) { return std::tan(f); }
  static float Asin(float f) { return std::asin(f); }
  static float Acos(float f) { return std::acos(f); }
  static float Atan(float f) { return std::atan(f); }
  static float Atan2(float y, float x) { return std::atan2(y, x); }

  // Saturating conversions: out-of-range values and infinities give INT_MIN/INT_MAX, NaN gives 0.
  static int ToIntSaturating(float f);  // truncates towards zero
  static int RoundToInt(float f);       // halves to even
  static int FloorToInt(float f);
  static int CeilToInt(float f);
  static std::int64_t ToInt64Saturating(double d);  // truncates towards zero

  static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Interpolates along the shorter way round the circle (degrees).
  static float LerpAngle(float a, float b, float t);
  // Where value lies between a and b, clamped to 0..1; 0 when a equals b.
  static constexpr float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
  }
  static float MoveTowards(float current, float target, float maxDelta);
  static float MoveTowardsAngle(float current, float target, float maxDelta);
  // t wrapped into [0, length); 0 when length is not positive.
  static float Repeat(float t, float length);
  // t bouncing between 0 and length.
  static float PingPong(float t, float length);
  // The shortest signed difference from current to target, in [-180, 180] degrees.
  static float DeltaAngle(float current, float target);
  static float SmoothStep(float from, float to, float t);
  static bool Approximately(float a, float b);

  // One step of a critically damped spring from current towards target. currentVelocity is the
  // spring's state, kept by the caller between steps. The result never passes the target, and a
  // deltaTime of zero (or less) changes neither the value nor the velocity.
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                          float deltaTime);
  // SmoothDamp on angles in degrees, taking the shorter way round.
  static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                               float deltaTime);

  // Smooth 2D gradient noise in 0..1; the same (x, y) always gives the same value.
  static float PerlinNoise(float x, float y);
};

}  // namespace engine
