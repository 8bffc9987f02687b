#pragma once
// The glare of a bright light seen through a lens, drawn around its object: its tint, brightness
// and fade. Nothing is drawn here; the flare keeps the settings that code asks about.
#include "engine/component.h"
#include "engine/math/color.h"

namespace engine {

class LensFlare : public Behaviour {
 public:
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  float brightness() const { return brightness_; }
  void SetBrightness(float brightness) { brightness_ = brightness; }
  // Seconds the flare takes to fade in or out.
  float fadeSpeed() const { return fadeSpeed_; }
  void SetFadeSpeed(float speed) { fadeSpeed_ = speed; }

 private:
  Color color_ = Color::white;
  float brightness_ = 1;
  float fadeSpeed_ = 3;
};

}  // namespace engine
