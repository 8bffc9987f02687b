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

namespace engine {
class Mesh;
class MeshFilter;
}  // namespace engine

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

// The colour of the first thing found on its object, in this order: a user-interface graphic (a
// text of the interface included), a sprite renderer, a text placed in the scene, a renderer's
// material (when it has the named property), the vertex colours of a mesh filter's mesh, a light,
// a particle system's start colour, a lens flare, a camera's background. Chosen on first use and
// kept; with nothing found it reads transparent black, warns on every write and looks again next
// time.
//
// Vertex colours are written to the object's own copy of its mesh, made at the first write (the
// shared mesh stays as it is), in 8-bit channels: each clamped to 0..1, times 255, rounded half
// to even.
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
  // The object's own copy of its mesh; none until vertex colours were first written.
  engine::Mesh* MeshInstance() const { return meshInstance_.get(); }

  engine::Color GetDisplayingColor() override;
  void Display(engine::Color color) override;

 private:
  bool Choose();

  // Takes the mesh filter's own copy of its shared mesh.
  void MakeMeshInstance(engine::MeshFilter& filter);

  ColorType chosen_ = ColorType::Unkown;
  engine::Ref<engine::Object> target_;
  engine::Ref<engine::Mesh> meshInstance_;
};

// Writes every displayer of its list; reads the first one (opaque white without any).
class MultiColorDisplayer : public ColorDisplayer {
 public:
  std::vector<engine::Ref<ColorDisplayer>> colorDisplayers;

  engine::Color GetDisplayingColor() override;
  void Display(engine::Color color) override;
};

}  // namespace wx
