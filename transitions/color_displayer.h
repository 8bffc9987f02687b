#pragma once
// Colour outputs in the manner of the text displayers: a component that finds what its object
// draws with and reads or writes its colour, so that transitions and tweens drive colours without
// knowing the renderer.
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/math/color.h"
#include "engine/object.h"

namespace wx {

class ColorDisplayer : public engine::Behaviour {
 public:
  virtual engine::Color GetDisplayingColor() = 0;
  virtual void Display(engine::Color color) = 0;

  engine::Color Color() { return GetDisplayingColor(); }
  void SetColor(engine::Color color) { Display(color); }
  // Shows the colour an html text names ("#FF8000", "orange"); logs anything else.
  void DisplayHtmlColor(std::string_view htmlString);
};

// The colour of the first thing found on its object: a user-interface graphic, a sprite renderer,
// a renderer's material, a light. Chosen on first use and kept; with nothing found it reads
// transparent black, warns on every write and looks again next time.
class GenericColorDisplayer : public ColorDisplayer {
 public:
  enum class ColorType {
    Unkown = 0,
    GraphicColor = 1,
    UiTextColor = 2,
    SpriteColor = 3,
    TextMeshColor = 4,
    RendererMaterialColor = 5,
    MeshVertexColor = 6,
    LightColor = 7,
    ParticleSystemStartColor = 8,
    LensFlareColor = 9,
    CameraBackgroundColor = 10,
  };

  // Writes the renderer's shared material rather than its own copy.
  bool tintSharedMaterial = false;
  // The material's colour property; empty for its main colour.
  std::string materialPropertyName;

  // What is on the object now, in the order of preference.
  ColorType MyColorType() const;

  engine::Color GetDisplayingColor() override;
  void Display(engine::Color color) override;

 private:
  bool Choose();

  ColorType chosen_ = ColorType::Unkown;
  engine::Ref<engine::Object> target_;
};

// Writes every displayer of its list; reads the first one (opaque white without any).
class MultiColorDisplayer : public ColorDisplayer {
 public:
  std::vector<engine::Ref<ColorDisplayer>> colorDisplayers;

  engine::Color GetDisplayingColor() override;
  void Display(engine::Color color) override;
};

}  // namespace wx
