#pragma once
// A light. Nothing is lit here; the light keeps the settings that code asks about.
#include "engine/component.h"
#include "engine/enum_names.h"
#include "engine/math/color.h"

namespace engine {

// How a light is rendered: chosen by the renderer, or forced per pixel or per vertex.
enum class LightRenderMode { Auto = 0, ForcePixel = 1, ForceVertex = 2 };
ENGINE_NAMESPACE_ENUM_NAMES(LightRenderMode, "LightRenderMode", Auto, ForcePixel, ForceVertex)

class Light : public Behaviour {
 public:
  Light() = default;

  LightRenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(LightRenderMode mode) { renderMode_ = mode; }
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  // How bright it shines; 0 gives no light.
  float intensity() const { return intensity_; }
  void SetIntensity(float intensity) { intensity_ = intensity; }

 private:
  Color color_ = Color::white;
  float intensity_ = 1;
  LightRenderMode renderMode_ = LightRenderMode::Auto;
};

}  // namespace engine
