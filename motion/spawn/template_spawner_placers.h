#pragma once
// Spawner listeners that move each instance to a random point: on a disc round the placer (at the
// end of the frame, when the frame's instances are all known), or inside a box at once.
#include <vector>

#include "engine/game_object.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "framework/values/clamp_range.h"
#include "motion/spawn/template_spawner_listeners.h"

namespace wx {

class TemplateSpawnerPlacerCircle : public TemplateSpawnerListener {
 public:
  enum class ArcModeTypes { Random = 0, BurstSpread = 3 };

  // The arc the instances go on, in degrees round the placer's up axis from its forward axis.
  ClampRangeFloat angleRange{0, 360};
  float radius = 1;
  // The share of the radius, from the rim inwards, over which the distance varies.
  float radiusThickness = 1;
  ArcModeTypes arcMode = ArcModeTypes::Random;
  // The instances announced since the last placement.
  std::vector<engine::Ref<engine::GameObject>> spawnedInstancesThisFrame;

  void LateUpdate() override;
  void OnDisable() override;

 protected:
  void OnSpawned(TemplateSpawner* spawner, engine::GameObject* instance) override;
};

class TemplateSpawnerPlacerCube : public TemplateSpawnerListener {
 public:
  // The box, in the placer's own units, centred on it and turned with it.
  engine::Vector3 size = engine::Vector3::one;

 protected:
  void OnSpawned(TemplateSpawner* spawner, engine::GameObject* instance) override;
};

}  // namespace wx
