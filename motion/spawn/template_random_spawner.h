#pragma once
// Spawns one of several weighted templates through a template spawner.
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/scene_event.h"
#include "framework/numbers/number_stack.h"
#include "framework/random/weighted_randomizer.h"
#include "motion/spawn/template_spawner.h"

namespace wx {

class TemplateRandomSpawner : public engine::Behaviour {
 public:
  // One weighted choice.
  class RandomSpawn {
   public:
    // What this choice spawns (see TemplateSpawner::template_).
    engine::Ref<engine::Object> template_;
    int count = 1;
    // A run-time factor on the weight.
    NumberScaler weightScale;
    // Spawns this choice instead of the default spawner.
    engine::Ref<TemplateSpawner> overrideSpawner;

    float Weight() const { return weight_; }
    // 0 for any value of 0 or less.
    void SetWeight(float weight) { weight_ = weight > 0 ? weight : 0.f; }
    float ScaledWeight() const { return weight_ * weightScale.Value(); }
    bool HasTemplatesToSpawn() const { return template_ && count > 0; }

   private:
    float weight_ = 1;
  };

  engine::Ref<TemplateSpawner> defaultSpawner;
  std::vector<RandomSpawn> randomSpawns{RandomSpawn()};
  bool spawnWhenEnabled = false;
  // After a choice was spawned.
  engine::SceneEvent<void> onSpawnTemplates;
  // When the drawn choice has nothing to spawn, or there is no choice at all.
  engine::SceneEvent<void> onSpawnNothing;

  // Draws a choice by the scaled weights (the first when they are all 0) and spawns its count of
  // its template through its spawner, which keeps that template afterwards.
  void SpawnRandomly();
  // The chance that SpawnRandomly draws this entry of the list now; 0 for another record.
  float GetPossibilityOf(const RandomSpawn* randomSpawn) const;

  void OnEnable() override;

 private:
  // Every choice in list order, by its index; no memory.
  WeightedRandomizer<int> Randomizer() const;
};

}  // namespace wx
