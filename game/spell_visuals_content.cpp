#include "game/spell_visuals_content.h"

#include <array>
#include <cmath>
#include <string>

#include "duel/creature.h"
#include "engine/constraint.h"
#include "engine/game_object.h"
#include "engine/math/mathf.h"
#include "engine/particles/particle_system.h"
#include "engine/render/material.h"
#include "engine/world.h"
#include "game/plant_visuals_content.h"
#include "game/scene_building.h"
#include "game/visual_particles.h"
#include "motion/spawn/auto_destruct.h"
#include "motion/spawn/template_spawner.h"
#include "presentation/creature_body_parts.h"
#include "presentation/display_syncs.h"
#include "presentation/effect_power_visuals.h"
#include "presentation/particle_helpers.h"
#include "presentation/spell_bonus_visuals.h"
#include "presentation/spell_hit_vfx_info.h"
#include "presentation/spell_projectile.h"
#include "rules/effects/effect_setting.h"
#include "rules/spells/spell_cast_info.h"
#include "rules/spells/spell_setting.h"
#include "ui/agents/agents_spawner.h"

namespace wx {

namespace {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Vector3;
using Shape = engine::ParticleSystemShapeType;

constexpr std::string_view kEffectDisplayPath = "Visuals/effect display";
constexpr float kUnit = kVisualUnit;

// How one spell looks.
struct SpellLook {
  const char* spell;
  Color core;
  Color spark;
  // World units across a particle of the core.
  float size;
  EaseType ease;
  // Particles of the hit's burst, their speed and their fall.
  int burst;
  float burstSpeed;
  float gravity;
  Shape burstShape;
};

constexpr Color kMetal{1.0f, 0.86f, 0.4f, 1}, kMetalSpark{1, 1, 0.85f, 1};
constexpr Color kWood{0.35f, 0.9f, 0.3f, 1}, kWoodSpark{0.75f, 1, 0.45f, 1};
constexpr Color kWater{0.3f, 0.62f, 1.0f, 1}, kWaterSpark{0.75f, 0.9f, 1, 1};
constexpr Color kFire{1.0f, 0.42f, 0.1f, 1}, kFireSpark{1, 0.85f, 0.3f, 1};
constexpr Color kEarth{0.82f, 0.6f, 0.3f, 1}, kEarthSpark{0.95f, 0.85f, 0.6f, 1};

const SpellLook kSpellLooks[] = {
    {"metal_out_sword", kMetal, kMetalSpark, 0.35f, EaseType::easeInCubic, 40, 4.0f, 0, Shape::Cone},
    {"metal_in_shield", kMetal, kMetalSpark, 0.45f, EaseType::easeOutCubic, 30, 2.0f, 0, Shape::Circle},
    {"metal_shield_throw", kMetal, kMetalSpark, 0.55f, EaseType::easeInQuad, 50, 4.5f, 0, Shape::Sphere},
    {"wood_out_thorn", kWood, kWoodSpark, 0.3f, EaseType::easeInQuart, 36, 3.0f, 1, Shape::Sphere},
    {"wood_in_tree", kWood, kWoodSpark, 0.4f, EaseType::easeInOutSine, 40, 2.0f, -0.3f, Shape::Circle},
    {"water_out_wave", kWater, kWaterSpark, 0.45f, EaseType::easeInOutQuad, 44, 3.5f, 1.2f, Shape::Sphere},
    {"water_in_rain", kWater, kWaterSpark, 0.3f, EaseType::easeInSine, 50, 1.5f, 2.5f, Shape::Box},
    {"fire_out_flame", kFire, kFireSpark, 0.5f, EaseType::easeInCubic, 60, 4.0f, -0.8f, Shape::Sphere},
    {"fire_in_haste", kFire, kFireSpark, 0.35f, EaseType::easeOutQuad, 40, 2.5f, -1.5f, Shape::Circle},
    {"earth_out_sandstorm", kEarth, kEarthSpark, 0.5f, EaseType::easeInOutCubic, 56, 3.0f, 0.6f, Shape::Box},
    {"earth_in_barrier", kEarth, kEarthSpark, 0.45f, EaseType::easeOutCubic, 40, 2.0f, 0.4f, Shape::Circle},
};

// How one lasting effect looks.
struct EffectLook {
  const char* effect;
  Color dim;
  Color bright;
};

const EffectLook kEffectLooks[] = {
    {"effect_shield", {0.6f, 0.5f, 0.2f, 0.35f}, kMetalSpark},
    {"effect_barrier", {0.5f, 0.35f, 0.15f, 0.35f}, kEarthSpark},
    {"effect_blazing_speed", {0.6f, 0.2f, 0.05f, 0.35f}, kFireSpark},
    {"effect_heal_vine", {0.15f, 0.45f, 0.15f, 0.35f}, kWoodSpark},
    {"effect_spiky_vine", {0.3f, 0.4f, 0.1f, 0.35f}, {0.7f, 0.9f, 0.2f, 1}},
    {"effect_frozen", {0.35f, 0.5f, 0.7f, 0.35f}, kWaterSpark},
};

// A child with its own cast number, so that bonus visuals beside it follow the cast.
GameObject* CastChild(const std::string& name, GameObject& parent) {
  GameObject* child = engine::World::Current().CreateGameObject(name, &parent);
  child->AddComponent<SpellCastInfoNumberSync>();
  return child;
}

void BuildProjectile(GameObject& root, const SpellLook& look) {
  auto* flight = root.AddComponent<SpellProjectile>();
  flight->easeType = look.ease;
  // The trail fades after the landing.
  flight->delayToDestory = 0.6f;
  root.AddComponent<SpellCastInfoNumberSync>();
  root.AddComponent<ScaleBySpellBonus>();

  GameObject* core = CastChild("core", root);
  ParticleSystem* glow = AddParticles(*core, look.core, look.size, 0.3f);
  glow->emission.rateOverTime = 60.0f;
  auto* glowRate = core->AddComponent<ParticleEmissionBySpellBonus>();
  glowRate->particleEmissionRateOverTimeBySpellBonus = engine::AnimationCurve({{0, 50}, {4, 110}});
  core->AddComponent<ParticleStartSizeBySpellBonus>()->particleStartSizeBySpellBonus =
      engine::AnimationCurve({{0, look.size * kUnit}, {4, look.size * 1.6f * kUnit}});

  GameObject* trail = CastChild("trail", root);
  ParticleSystem* sparks = AddParticles(*trail, look.spark, look.size * 0.55f, 0.55f);
  sparks->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
  sparks->main.gravityModifier = look.gravity * 0.2f * kUnit;
  sparks->emission.rateOverTime = 0.0f;
  sparks->emission.rateOverDistance = 12.0f / kUnit;
  auto* trailRate = trail->AddComponent<ParticleEmissionBySpellBonus>();
  trailRate->rateOverTime = false;
  trailRate->rateOverDistance = true;
  trailRate->particleEmissionRateOverDistanceBySpellBonus = engine::AnimationCurve({{0, 10 / kUnit}, {4, 24 / kUnit}});
  trail->AddComponent<ParticleRotationByProjectileDirection>();

  const std::string_view spell = look.spell;
  if (spell == "water_out_wave") AddWaveGroups(root, flight, glow);
  if (spell == "earth_out_sandstorm") AddSandStorm(*core);
}

void BuildImpact(GameObject& root, const SpellLook& look) {
  root.AddComponent<SpellHitVFXInfo>();
  root.AddComponent<AutoDestruct>()->delay = 1.6f;
  root.AddComponent<SpellCastInfoNumberSync>();
  root.AddComponent<ScaleBySpellBonus>();

  GameObject* burst = CastChild("burst", root);
  ParticleSystem* system = AddParticles(*burst, look.spark, look.size * 0.6f, 0.8f);
  system->main.loop = false;
  system->main.duration = 0.2f;
  system->main.startSpeed = engine::MinMaxCurve(look.burstSpeed * 0.5f * kUnit, look.burstSpeed * kUnit);
  system->main.gravityModifier = look.gravity * kUnit;
  system->emission.rateOverTime = 0.0f;
  system->emission.bursts = {{0.0f, look.burst}};
  system->shape.shapeType = look.burstShape;
  system->shape.radius = 0.3f * kUnit;
  system->shape.angle = 40;
  burst->AddComponent<ParticleStartSpeedBySpellBonus>();

  // Rings of sparks around the hit: four at bonus 0, all eight at bonus 4.
  GameObject* rings = CastChild("rings", root);
  rings->AddComponent<ActiveChildNumberBySpellBonus>();
  for (int i = 0; i < 8; ++i) {
    GameObject* ring = engine::World::Current().CreateGameObject("ring " + std::to_string(i), rings);
    const float angle = static_cast<float>(i) * engine::Mathf::PI / 4;
    ring->transform()->SetLocalPosition(Vector3{std::cos(angle), std::sin(angle), 0} * (0.9f * kUnit));
    ParticleSystem* ringSparks = AddParticles(*ring, look.core, look.size * 0.45f, 0.5f);
    ringSparks->main.loop = false;
    ringSparks->main.duration = 0.3f;
    ringSparks->main.startDelay = 0.05f * static_cast<float>(i);
    ringSparks->emission.rateOverTime = 0.0f;
    ringSparks->emission.bursts = {{0.0f, 6}};
  }
}

void BuildEffectVisual(GameObject& root, const EffectLook& look) {
  auto* power = root.AddComponent<EffectNumberSync>();
  ParticleSystem* aura = AddParticles(root, look.bright, 0.3f, 1.2f);
  aura->shape.shapeType = Shape::Sphere;
  aura->shape.radius = 0.7f * kUnit;
  aura->main.startSpeed = 0.3f * kUnit;
  aura->emission.rateOverTime = 14.0f;
  auto* rate = root.AddComponent<ParticleEmissionRateByEffectPower>();
  rate->EffectPower = power;
  auto* size = root.AddComponent<ParticleStartSizeByEffectPower>();
  size->EffectPower = power;
  auto* color = root.AddComponent<ParticleStartColorByEffectPower>();
  color->EffectPower = power;
  color->colorMin = look.dim;
  color->colorMax = look.bright;

  const std::string_view name = look.effect;
  auto* effect = engine::World::Current().resources().Load<EffectSetting>(std::string(EffectSetting::kResourcesFolder) +
                                                                          "/" + look.effect);
  if (name == "effect_heal_vine" || name == "effect_spiky_vine")
    AddVineVisual(root, power, effect, name == "effect_spiky_vine", aura);
  if (name == "effect_heal_vine") AddTreeVisual(root, power, effect);
  if (name == "effect_shield") AddShieldVisual(root, power, effect, aura);
}

// One display per lasting effect of the creature: its facts, its power, and the visual of its kind.
void BuildEffectDisplay(GameObject& root) {
  auto* info = root.AddComponent<EffectInfoSync>();
  root.AddComponent<EffectNumberSync>();
  const engine::Ref<GameObject> self(&root);
  const engine::Ref<EffectInfoSync> facts(info);
  info->fxTemplate.AddListener([self, facts](const engine::Ref<engine::Object>& visualTemplate) {
    if (!self || !facts) return;
    for (engine::Transform* child : self->transform()->children()) engine::Destroy(child->gameObject());
    if (!visualTemplate) return;
    // With the template's own placement on the display.
    const auto* prefab = dynamic_cast<const engine::Prefab*>(visualTemplate.get());
    GameObject* visual = prefab ? engine::Instantiate(prefab, self->transform()) : nullptr;
    if (visual) IAgent<Effect>::SetActorToChildren(visual->transform(), facts->Actor(), true);
  });
}

engine::Transform* Point(GameObject* model, const char* name, Vector3 local) {
  GameObject* point = engine::World::Current().CreateGameObject(name, model);
  point->transform()->SetLocalPosition(local * kUnit);
  return point->transform();
}

// A model with the points the casts use, standing where the creature stands.
void AddBodyPoints(SceneBuilding& scene, Creature* creature) {
  GameObject* model = scene.Make("stage model", creature->gameObject());
  auto* parts = model->AddComponent<CreatureBodyParts>();
  parts->root = parts->standCenter = model->transform();
  parts->chest = Point(model, "chest", {0, 1.5f, 0});
  parts->belly = Point(model, "belly", {0, 1.1f, 0});
  parts->head = parts->headHole = Point(model, "head", {0, 2.1f, 0});
  parts->handRight = Point(model, "handRight", {0.4f, 1.4f, 0.5f});
  parts->handLeft = Point(model, "handLeft", {-0.4f, 1.4f, 0.5f});
  parts->footLeft = Point(model, "footLeft", {-0.2f, 0, 0});
  parts->footRight = Point(model, "footRight", {0.2f, 0, 0});
}

}  // namespace

void RegisterSpellVisuals(engine::Resources& resources) {
  resources.CreateAt<engine::Material>(std::string(kGlowMaterialPath), "particle glow")
      ->SetBlendMode(engine::Material::BlendMode::Additive);
  resources.CreateAt<engine::Material>(std::string(kThornMaterialPath), "thorn")
      ->SetColor(Color{0.75f, 0.85f, 0.3f, 1});
  RegisterPlantVisuals(resources);
  resources.CreateAt<engine::Material>(std::string(kVineMaterialPath), "vine")->SetColor(Color{0.25f, 0.5f, 0.2f, 1});
  for (const SpellLook& look : kSpellLooks) {
    auto* spell = resources.Load<SpellSetting>(std::string("Spells/") + look.spell);
    if (!spell) continue;
    const std::string name = look.spell;
    spell->projectileTemplate = resources.Create<engine::Prefab>(
        name + " projectile", [look](GameObject& root) { BuildProjectile(root, look); });
    spell->impactVFX =
        resources.Create<engine::Prefab>(name + " hit", [look](GameObject& root) { BuildImpact(root, look); });
    // At the target's chest, wherever its model stands.
    spell->setImpactVFSPosition = true;
    spell->impactSpawnBodyPartName = "chest";
  }
  for (const EffectLook& look : kEffectLooks) {
    auto* effect = resources.Load<EffectSetting>(std::string(EffectSetting::kResourcesFolder) + "/" + look.effect);
    if (!effect) continue;
    effect->fxTemplate = resources.Create<engine::Prefab>(std::string(look.effect) + " visual",
                                                          [look](GameObject& root) { BuildEffectVisual(root, look); });
  }
  resources.CreateAt<engine::Prefab>(std::string(kEffectDisplayPath), "effect display", BuildEffectDisplay);
}

void AddSpellStage(SceneBuilding& scene, Creature* player, Creature* opponent) {
  struct Side {
    Creature* creature;
    Vector3 at;
    float turn;
  };
  auto* display = engine::World::Current().resources().Load<engine::Prefab>(kEffectDisplayPath);
  for (const Side& side :
       {Side{player, Vector3{-4.5f, -1.5f, 0} * kUnit, 90}, Side{opponent, Vector3{4.5f, 0, 0} * kUnit, -90}}) {
    if (!side.creature) continue;
    // A mage's model (switched on later, with the scene) brings its own points.
    auto* parts = side.creature->gameObject()->GetComponentInChildren<CreatureBodyParts>(true);
    if (!parts) {
      side.creature->transform()->SetPositionAndRotation(side.at, engine::Quaternion::Euler(0, side.turn, 0));
      AddBodyPoints(scene, side.creature);
      parts = side.creature->gameObject()->GetComponentInChildren<CreatureBodyParts>(true);
    }
    // The lasting effects show on the mage's chest, and follow it as the mage moves.
    GameObject* effects = scene.Make("effect visuals", side.creature->gameObject());
    if (parts && parts->chest) effects->transform()->SetPosition(parts->chest->position());
    effects->AddComponent<engine::PositionConstraint>();
    effects->AddComponent<ConstraintOnBodyPart>()->bodypartName = "chest";
    effects->AddComponent<TemplateSpawner>()->template_ = display;
    // A visual stays a moment after its effect has gone, to play its end.
    effects->AddComponent<AgentsSpawner>()->destroyMethod.delay = 1.5f;
    effects->AddComponent<CreatureEffectsDisplayer>()->SetActor(side.creature);
  }
}

}  // namespace wx
