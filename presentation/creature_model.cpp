/*
 * Switches a creature between its default model and a spawned replacement, destroying the previous
 * replacement before it makes another.
 */
#include "presentation/creature_model.h"

#include "engine/world.h"
#include "motion/spawn/template_spawner.h"

namespace wx {

void CreatureModel::OverrideModel(engine::Object* modelTemplate) {
  // Asks whether the object is alive, so a destroyed template counts as none.
  const bool hasTemplate = engine::IsAlive(modelTemplate);
  if (defaultModel) defaultModel->SetActive(!hasTemplate);
  if (overrideModelInstance) engine::Destroy(overrideModelInstance.get());
  overrideModelInstance = nullptr;
  if (!hasTemplate) return;
  TemplateSpawner* spawner = GetComponent<TemplateSpawner>();
  if (!spawner) return;
  spawner->template_ = modelTemplate;
  overrideModelInstance = spawner->Spawn();
}

}  // namespace wx
