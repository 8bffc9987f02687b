#pragma once
// The lighting and fog of the scenes of a world: the ambient colours (sky, equator, ground) and intensity,
// the reflection intensity and the skybox material. Nothing is lit here; code reads and sets them,
// and asks for the environment lighting to be updated from the skybox.
#include "engine/math/color.h"
#include "engine/object.h"
#include "engine/render/material.h"
#include "engine/world.h"

namespace engine {

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

struct RenderSettings {
  // Fog: off at first; linear fog thickens from the start distance to the end distance.
  bool fog = false;
  FogMode fogMode = FogMode::ExponentialSquared;
  float fogStartDistance = 0;
  float fogEndDistance = 300;
  Color ambientSkyColor{0.212f, 0.227f, 0.259f, 1};
  Color ambientEquatorColor{0.114f, 0.125f, 0.133f, 1};
  Color ambientGroundColor{0.047f, 0.043f, 0.035f, 1};
  float ambientIntensity = 1;
  float reflectionIntensity = 1;
  Ref<Material> skybox;
  // How many times the environment lighting was updated from the skybox.
  int environmentUpdates = 0;

  // The settings of the world.
  static RenderSettings& Of(World& world) { return world.Slot<RenderSettings>(&kSlot); }

 private:
  static inline const char kSlot = 0;
};

}  // namespace engine
