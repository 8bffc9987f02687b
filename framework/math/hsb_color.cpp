/*
 * Converts between RGB and hue, saturation and brightness, and blends colours in that form.
 * LerpColorByHsb converts both ends, lets Lerp choose hue and saturation, and converts back
 * through the implicit operator. Alpha passes through the conversions untouched and is
 * interpolated linearly.
 */
#include "framework/math/hsb_color.h"

#include <cmath>

#include "engine/format.h"
#include "engine/math/mathf.h"
#include "framework/math/math_addons.h"

namespace wx {

using engine::Color;
using engine::Mathf;

HsbColor::HsbColor(const Color& color) : a(color.a) {
  const float max = Mathf::Max({color.r, color.g, color.b});
  const float min = Mathf::Min({color.r, color.g, color.b});
  const float d = max - min;
  float hue = 0.0f;
  // Greys keep hue 0; skipping them also avoids dividing by a zero d.
  if (max != min) {
    // Green wins a tie with red, and blue a tie with red: yellow is 60 degrees, not 0.
    if (color.g == max) {
      hue = (color.b - color.r) / d * 60.0f + 120.0f;
    } else if (color.b == max) {
      // Magenta (1, 0, 1) lands here: (1 - 0) / 1 * 60 + 240 = 300 degrees.
      hue = (color.r - color.g) / d * 60.0f + 240.0f;
    } else {
      hue = (color.g - color.b) / d * 60.0f;
      if (color.g < color.b) hue += 360.0f;
    }
    if (hue < 0.0f) hue += 360.0f;
  }
  h = hue / 360.0f;
  // Black has no maximum to divide by, so its saturation is set to 0.
  s = max == 0.0f ? 0.0f : d / max;
  b = max;
}

HsbColor::operator Color() const {
  const float hh = h * 6.0f;
  const int i = Mathf::ToIntSaturating(hh);
  // The remainder brings a hue of exactly 1 back to sector 0, the same red as hue 0. For h = 0.25
  // with s = b = 1, hh is 1.5, so sector 1 and f = 0.5 give (0.5, 1, 0).
  const int sector = i % 6;
  const float f = hh - static_cast<float>(i);
  const float p = b * (1.0f - s);
  const float q = b * (1.0f - s * f);
  const float t = b * (1.0f - s * (1.0f - f));
  switch (sector) {
    case 0:
      return {b, t, p, a};
    case 1:
      return {q, b, p, a};
    case 2:
      return {p, b, t, a};
    case 3:
      return {p, q, b, a};
    case 4:
      return {t, p, b, a};
    case 5:
      return {b, p, q, a};
    default:
      return {0.0f, 0.0f, 0.0f, a};  // a hue below zero has no sector
  }
}

HsbColor HsbColor::Lerp(HsbColor colorFrom, HsbColor colorTo, float t) {
  t = Mathf::Clamp01(t);
  const float saturation = Mathf::LerpUnclamped(colorFrom.s, colorTo.s, t);
  float hue = 0.0f;
  float sat = 0.0f;
  // An end without brightness or saturation has no meaningful hue: use the other end's.
  if (colorFrom.b == 0.0f) {
    // A black end gives up its saturation as well as its hue, so only brightness and alpha fade;
    // the grey cases below still blend saturation.
    hue = colorTo.h;
    sat = colorTo.s;
  } else if (colorTo.b == 0.0f) {
    hue = colorFrom.h;
    sat = colorFrom.s;
  } else if (colorFrom.s == 0.0f) {
    hue = colorTo.h;
    sat = saturation;
  } else if (colorTo.s == 0.0f) {
    hue = colorFrom.h;
    sat = saturation;
  } else {
    const float h1 = colorFrom.h * 360.0f;
    const float d = detail::ShorterSignedAngleDegrees(h1, colorTo.h * 360.0f);
    // From hue 0.9 to 0.1, h1 is 324 and d is +72; at t = 0.75 the sum 378 wraps to 18 degrees,
    // hue 0.05.
    float degrees = std::fmod(h1 + t * d, 360.0f);
    if (degrees < 0.0f) degrees += 360.0f;
    hue = degrees / 360.0f;
    sat = saturation;
  }
  return {hue, sat, Mathf::LerpUnclamped(colorFrom.b, colorTo.b, t), Mathf::LerpUnclamped(colorFrom.a, colorTo.a, t)};
}

Color HsbColor::LerpColorByHsb(Color colorFrom, Color colorTo, float t) {
  return Lerp(HsbColor(colorFrom), HsbColor(colorTo), t);
}

std::string HsbColor::ToString() const { return engine::Format("[HsbColor{{H:{0} S:{1} B:{2} A:{3}]", h, s, b, a); }

}  // namespace wx
