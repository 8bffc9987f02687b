#pragma once
// Colour gradients over 0..1: colour keys give the red, green and blue channels, alpha keys the
// alpha, each either blended between neighbouring keys or held in fixed bands.
#include <vector>

#include "engine/math/color.h"

namespace engine {

struct GradientColorKey {
  Color color;  // its alpha is not used: alpha keys give the alpha
  float time = 0.0f;

  constexpr GradientColorKey() = default;
  constexpr GradientColorKey(Color color_, float time_) : color(color_), time(time_) {}
};

struct GradientAlphaKey {
  float alpha = 1.0f;
  float time = 0.0f;

  constexpr GradientAlphaKey() = default;
  constexpr GradientAlphaKey(float alpha_, float time_) : alpha(alpha_), time(time_) {}
};

enum class GradientMode {
  // Interpolates between the two keys around the time.
  Blend = 0,
  // Takes the first key at or after the time (the last key beyond it), giving hard bands.
  Fixed = 1,
};

class Gradient {
 public:
  GradientMode mode = GradientMode::Blend;

  // The colour at time (clamped to 0..1; NaN reads as 0). Without colour keys the channels are
  // white; without alpha keys the alpha is 1.
  Color Evaluate(float time) const;

  // Keys are kept sorted by time (keys with equal times keep their order); keys whose time is
  // NaN are left out.
  void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
  void SetColorKeys(std::vector<GradientColorKey> colorKeys);
  void SetAlphaKeys(std::vector<GradientAlphaKey> alphaKeys);
  const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
  const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }

 private:
  std::vector<GradientColorKey> colorKeys_;
  std::vector<GradientAlphaKey> alphaKeys_;
};

}  // namespace engine
