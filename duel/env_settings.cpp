/*
 * Pushes one environment's data into the running scene: element weights first, then the arena,
 * then the auras. The weights need only the round controller and the rest only the environment
 * controller, so either part works without the other. Each parent transform is emptied before
 * something new is built under it, which makes a repeated setup replace the earlier one.
 */
#include "duel/env_settings.h"

#include <memory>

#include "duel/creature.h"
#include "duel/creature_finder.h"
#include "duel/env.h"
#include "duel/env_area_aura.h"
#include "duel/env_settings_controller.h"
#include "duel/round_controller.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "motion/spawn/template_spawner.h"

namespace wx {

namespace {

// Destroys every child object of the transform, at once, so that what is built next stands alone.
void DestroyChildren(engine::Transform& parent) {
  // Gathered before anything is destroyed, because removing a child at once shifts the indexes of
  // those after it and a loop over the live children would skip some.
  std::vector<engine::Ref<engine::GameObject>> children;
  for (int i = 0; i < parent.childCount(); ++i) children.emplace_back(parent.GetChild(i)->gameObject());
  for (const auto& child : children) engine::DestroyImmediate(child.get());
}

}  // namespace

void EnvSettings::RenameTextAssets() {
  title.ChangeTextAssetName(name());
  description.ChangeTextAssetName(name() + "_d");
}

void EnvSettings::SetAsActive() const {
  if (EnvSettingsController* controller = EnvSettingsController::Instance()) controller->SetActiveEnvType(envType);
}

void EnvSettings::Setup() const {
  if (VsGameRoundController* rounds = VsGameRoundController::Instance())
    for (const engine::Ref<Creature>& creature : rounds->CreatureSequence()) {
      if (!creature) continue;
      // A copy each: a change made through one board's source must not reach the settings asset
      // or the other boards.
      if (ElementsSource* source = creature->ElementsSource())
        source->bonusElementWeights = std::make_shared<ElementsSource::WeightedElementTypes>(bonusElementWeights);
    }
  EnvSettingsController* controller = EnvSettingsController::Instance();
  if (!controller) return;
  engine::Transform* arenaParent = controller->transform();
  if (envTemplate) {
    DestroyChildren(*arenaParent);
    engine::GameObject* arena = InstantiateTemplate(envTemplate.get(), arenaParent, arenaParent->position());
    // The overrides go to the new instance, not to the template, and need an Env on its root
    // object; without one the arena keeps what the template gave it.
    if (Env* env = arena ? arena->GetComponent<Env>() : nullptr) {
      if (overrideBgm && overrideBgm->Clip()) env->SetBackgroundMusic(*overrideBgm);
      if (overrideGroundColor) env->SetGroundColor(groundColor);
    }
  }
  const auto& points = controller->effectEnvAreaAuraPoints;
  // An unset point is skipped but keeps its place: with the points A, none, B, the aura at B gets
  // the creature of index 2. Old auras are removed even when this environment has no aura
  // template.
  for (std::size_t i = 0; i < points.size(); ++i) {
    engine::Transform* point = points[i].get();
    if (!point) continue;
    DestroyChildren(*point);
    if (!auraTemplate) continue;
    engine::GameObject* instance = InstantiateTemplate(auraTemplate.get(), point, point->position());
    if (auto* aura = instance ? instance->GetComponent<EnvAreaAura>() : nullptr)
      aura->SetActor(CreatureFinder::FindCreatureByIndex(static_cast<int>(i)));
  }
}

}  // namespace wx
