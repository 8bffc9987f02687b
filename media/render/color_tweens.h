#pragma once
// Colours and textures that move on their own every frame: a colour displayer cycled through a
// list of colours, one displayer's colour copied to another, a material's texture offset (and a
// raw image's texture rectangle) scrolled at a constant speed, and a mesh's own texture
// coordinates scrolled.
//
// Scrollers of a shared material scroll it once: the first one to start takes the material, and
// the others remove themselves. The table of who scrolls which material holds both by handle and
// drops the entries of destroyed materials and scrollers, so a long session does not grow it.
#include <vector>

#include "engine/component.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/ui/raw_image.h"
#include "framework/finders/component_getter.h"
#include "transitions/color_displayer.h"

namespace wx {

class ColorTweenEffect : public engine::Behaviour {
 public:
  std::vector<engine::Color> colors{{1, 1, 1, 1}, {1, 1, 1, 0}};
  // Progress per second: one step of the cycle takes 1 / speed seconds.
  float speed = 1;
  // Blends in hue, saturation and brightness rather than per channel.
  bool usHsbColorLerp = false;
  bool ignoreTimeScale = false;
  int startColorIndex = 0;
  float progress = 0;
  float lastUpdateRealTime = 0;
  RequiredComponentGetter<ColorDisplayer> colorDisplayerGetter;

  engine::Color StartColor() const;
  engine::Color TargetColor() const;
  int StartColorIndex() const { return startColorIndex; }
  // Brought into 0..count - 1 (kept as given without colours).
  void SetStartColorIndex(int index);
  // The displayer on the object; while the game runs one is added when there is none.
  ColorDisplayer* GetColorDisplayer();
  void TintColorAt(int index);
  void TintColor(engine::Color color);

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
};

class SyncColorDisplayers : public engine::Behaviour {
 public:
  engine::Ref<ColorDisplayer> sourceColorDisplayer;
  engine::Ref<ColorDisplayer> destColorDisplayer;

  void Reset();

 protected:
  void Update() override;
};

class UVScroller : public engine::Behaviour {
 public:
  int materialIndex = 0;
  bool scrollSharedMaterial = false;
  bool singleton = true;
  // Empty: the main texture.
  std::string propertyName;
  engine::Vector2 speed{1, 0};
  bool ignoreTimeScale = false;

  // The scroller that scrolls a shared material now; none when none does (or it is gone).
  static UVScroller* ScrollerOf(const engine::Material* material);
  // The entries held in this world's table (those of gone materials or scrollers are dropped
  // whenever a scroller starts).
  static int SingletonEntryCount();

  // The slot clamped to the list, of the shared or the own materials; none without a renderer or
  // materials.
  engine::Material* TargetMaterial();
  engine::Vector2 Speed() const { return speed; }
  void SetSpeed(engine::Vector2 value) { speed = value; }
  float SpeedX() const { return speed.x; }
  void SetSpeedX(float value) { speed.x = value; }
  float SpeedY() const { return speed.y; }
  void SetSpeedY(float value) { speed.y = value; }

  virtual void ScrollMaterial(engine::Material* material);
  void ScrollRawImage(engine::RawImage* rawImage);

 protected:
  void Start() override;
  void Update() override;

 private:
  float DeltaTime() const;
};

class MeshUvScroller : public engine::Behaviour {
 public:
  engine::Vector2 speed{0, 0};
  // The first set of texture coordinates, or the second.
  bool uvSet0 = true;
  bool ignoreTimeScale = false;
  bool scrollSharedMesh = false;
  bool randomInitialOffset = false;
  std::vector<engine::Vector2> defaultUvs;
  std::vector<engine::Vector2> uvs;
  engine::Vector2 uvTotalOffset{0, 0};
  engine::Ref<engine::Mesh> targetMesh;

  // Works on targetMesh, which is what every caller passes.
  virtual void ScrollMeshUv(engine::Mesh* mesh, float deltaTime);

 protected:
  void Awake() override;
  void Update() override;
  void OnApplicationQuit() override;

 private:
  std::vector<engine::Vector2>& Set(engine::Mesh& mesh) const { return uvSet0 ? mesh.uv : mesh.uv2; }
};

}  // namespace wx
