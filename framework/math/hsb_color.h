#pragma once
// A colour as hue, saturation and brightness, for colour tweens that turn the hue along the
// shorter arc instead of passing through the channels in between.
#include <string>

#include "engine/math/color.h"

namespace wx {

struct HsbColor {
  float h = 0.0f;  // hue as a fraction of a full turn, 0..1
  float s = 0.0f;  // saturation, 0..1
  float b = 0.0f;  // brightness, 0..1
  float a = 0.0f;  // alpha

  constexpr HsbColor() = default;
  constexpr HsbColor(float h_, float s_, float b_) : h(h_), s(s_), b(b_), a(1.0f) {}
  constexpr HsbColor(float h_, float s_, float b_, float a_) : h(h_), s(s_), b(b_), a(a_) {}
  // Colours and their HSB form mix freely in colour code, hence both conversions are implicit.
  HsbColor(const engine::Color& color);  // NOLINT
  operator engine::Color() const;         // NOLINT

  // Interpolates with t clamped to 0..1; black and grey ends take the hue of the other end.
  static HsbColor Lerp(HsbColor colorFrom, HsbColor colorTo, float t);
  static engine::Color LerpColorByHsb(engine::Color colorFrom, engine::Color colorTo, float t);

  // "[HsbColor{H:h S:s B:b A:a]".
  std::string ToString() const;
};

}  // namespace wx
