#include "game/plant_visuals_content.h"

#include "duel/creature.h"
#include "engine/game_object.h"
#include "engine/particles/particle_system.h"
#include "engine/render/tube_mesh.h"
#include "engine/world.h"
#include "framework/numbers/number_behaviour.h"
#include "media/paths/bezier_path.h"
#include "motion/spawn/template_spawner.h"
#include "presentation/particle_helpers.h"
#include "presentation/spell_projectile.h"
#include "presentation/vine.h"
#include "presentation/wave_visuals.h"
#include "ui/transitions/widget_transition_manager.h"

namespace wx {

namespace {
constexpr int kVinePoints = 6;

engine::GameObject* Child(const char* name, engine::GameObject& parent) {
  return engine::World::Current().CreateGameObject(name, &parent);
}
}  // namespace

void AddVineVisual(engine::GameObject& root, NumberBehaviour* power) {
  engine::GameObject* object = Child("vine", root);
  object->transform()->SetLocalPosition({0, -1.2f, 0.3f});
  auto* vine = object->AddComponent<VineController>();
  vine->vineGrowProgressByEffectPower = true;
  vine->randomAxis = {1, 0, 1};
  vine->effectPower = power;

  engine::GameObject* boneObject = Child("bone", *object);
  auto* bone = boneObject->AddComponent<BezierPathOfTransformPoints>();
  for (int i = 0; i < kVinePoints; ++i)
    Child("bone point", *boneObject)->transform()->SetLocalPosition({0, 0.4f * static_cast<float>(i), 0});
  vine->vineBone = bone;

  engine::GameObject* meshObject = Child("mesh", *object);
  auto* tube = meshObject->AddComponent<engine::TubeRenderer>();
  tube->ringRadius = 0.06f;
  tube->ringScale = engine::AnimationCurve::Linear(0, 1, 1, 0.3f);
  vine->vineMesh = tube;
  meshObject->AddComponent<BezierPathOfTransformPoints>();

  // The mesh point template: it slides along the bone.
  engine::GameObject* point = Child("mesh point", *object);
  point->SetActive(false);
  point->AddComponent<BezierMoveTransitionWidget>();
  point->AddComponent<WidgetTransitionManager>()->autoActivate = false;
  auto* spawner = meshObject->AddComponent<TemplateSpawner>();
  spawner->template_ = point;
  spawner->activateInstance = true;
}

void AddWaveGroups(engine::GameObject& root, SpellProjectile* flight, engine::ParticleSystem* water) {
  auto* waves = root.AddComponent<WaveGroupsController>();
  waves->myProjectile = flight;
  engine::GameObject* groupObject = Child("wave group", root);
  auto* group = groupObject->AddComponent<WaveGroup>();
  group->isHeadGroup = true;
  group->baseWaterParticle = water;
  if (flight) flight->onArrival.AddListener(waves, &WaveGroupsController::OnArrival);
}

void AddSandStorm(engine::GameObject& particles) { particles.AddComponent<SandStormParticleController>(); }

}  // namespace wx
