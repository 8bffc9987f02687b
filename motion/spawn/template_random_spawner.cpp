/*
 * Draws a list index by weight, then hands that entry's template and count to its own spawner or
 * the default one. Draws and reported chances use the same freshly built randomizer, so a changed
 * weight or scale counts at the next call.
 */
#include "motion/spawn/template_random_spawner.h"

#include "engine/log.h"

namespace wx {

WeightedRandomizer<int> TemplateRandomSpawner::Randomizer() const {
  WeightedRandomizer<int> randomizer;
  for (size_t i = 0; i < randomSpawns.size(); ++i)
    randomizer.Add(static_cast<int>(i), randomSpawns[i].ScaledWeight(), std::string());
  return randomizer;
}

void TemplateRandomSpawner::SpawnRandomly() {
  if (randomSpawns.empty()) {
    onSpawnNothing.Invoke();
    return;
  }
  // When every weight is 0 nothing is drawn, and the default index is the first entry.
  const int drawn = Randomizer().GetRandomElement();
  RandomSpawn& choice = randomSpawns[static_cast<size_t>(drawn)];
  // An entry without a template still takes part in the draw, so its weight is the chance of
  // spawning nothing.
  if (!choice.HasTemplatesToSpawn()) {
    onSpawnNothing.Invoke();
    return;
  }
  TemplateSpawner* spawner = choice.overrideSpawner ? choice.overrideSpawner.get() : defaultSpawner.get();
  if (!spawner) {
    engine::Log::WarningFormat(this, "No defaultSpawner for {0}, spawn failed.", ToString());
    return;
  }
  spawner->SetTemplate(choice.template_.get());
  spawner->Spawn(choice.count);
  onSpawnTemplates.Invoke();
}

float TemplateRandomSpawner::GetPossibilityOf(const RandomSpawn* randomSpawn) const {
  // Entries are matched by address, so a copy with equal fields gives 0.
  for (size_t i = 0; i < randomSpawns.size(); ++i)
    if (&randomSpawns[i] == randomSpawn) return Randomizer().GetPossibilityOf(static_cast<int>(i));
  return 0;
}

void TemplateRandomSpawner::OnEnable() {
  if (spawnWhenEnabled) SpawnRandomly();
}

}  // namespace wx
