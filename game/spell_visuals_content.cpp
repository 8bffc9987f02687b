/*
 * Builds what spells and lasting effects look like, and sets up both sides of the duel to show it.
 * RegisterSpellVisuals walks two tables of looks and writes into each spell's or effect's setting
 * a template whose builder carries its own copy of the row. AddSpellStage then gives each creature
 * body points if its model has none, a ground for shards, and a spawner of effect displays. A
 * display listens for the visual named by its effect's setting and puts it up beneath itself. The
 * settings must be loaded before registration, and registration must come before the stage, which
 * loads the display by its path.
 */
#include "game/spell_visuals_content.h"

#include <array>
#include <cmath>
#include <string>

#include "duel/creature.h"
#include "engine/constraint.h"
#include "engine/game_object.h"
#include "engine/math/mathf.h"
#include "engine/particles/particle_system.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/world.h"
#include "game/hit_shards.h"
#include "game/mage_content.h"
#include "game/plant_visuals_content.h"
#include "game/scene_building.h"
#include "game/spell_looks_content.h"
#include "game/visual_particles.h"
#include "media/paths/bezier_path.h"
#include "media/paths/bezier_path_of_particle_trail.h"
#include "media/paths/bezier_path_tube_renderer.h"
#include "media/render/particle_system_helpers.h"
#include "motion/movement/constant_motion.h"
#include "motion/spawn/auto_destruct.h"
#include "motion/spawn/template_spawner.h"
#include "presentation/creature_body_parts.h"
#include "presentation/display_syncs.h"
#include "presentation/effect_power_visuals.h"
#include "presentation/particle_helpers.h"
#include "presentation/shield_sword_movers.h"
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
constexpr std::string_view kSparkTrailPath = "Visuals/spark trail";
constexpr std::string_view kSwordPath = "Visuals/sword";
constexpr std::string_view kSteelMaterialPath = "Visuals/steel", kHiltMaterialPath = "Visuals/hilt",
                           kFireTrailMaterialPath = "Visuals/fire trail";
// Lengths here are written in metres and multiplied by this where they go straight into a
// component. Rates per distance are divided by it instead. Sizes given to AddParticles are passed
// unscaled.
constexpr float kUnit = kVisualUnit;

// How one spell looks.
struct SpellLook {
  // The setting's name under "Spells/", which also begins the names of the spell's templates.
  // BuildProjectile compares it to choose the extras of single spells, so renaming a spell means
  // changing those tests too.
  const char* spell;
  Color core;
  Color spark;
  // World units across a particle of the core.
  float size;
  // The curve by which the projectile's flight runs.
  EaseType ease;
  // Particles of the hit's burst, their speed and their fall.
  int burst;
  // The fastest a burst particle starts; the slowest is half of it, so 4 gives 2 to 4 metres a
  // second.
  float burstSpeed;
  // A negative value makes the particles rise. The hit takes it whole and the projectile's trail a
  // fifth of it: -1.5 for fire_in_haste becomes -0.3 on its trail.
  float gravity;
  // Besides shaping the burst, Box makes the projectile's shards spread as a box; the other shapes
  // all give a ring.
  Shape burstShape;
};

// Colours go in pairs, one for each element. The first colours a spell's core, tube and hit rings,
// the second its trail, burst and shards. The spark colours are also the bright end of five of the
// six effect looks, so changing one changes both.
constexpr Color kMetal{1.0f, 0.86f, 0.4f, 1}, kMetalSpark{1, 1, 0.85f, 1};
constexpr Color kWood{0.35f, 0.9f, 0.3f, 1}, kWoodSpark{0.75f, 1, 0.45f, 1};
constexpr Color kWater{0.3f, 0.62f, 1.0f, 1}, kWaterSpark{0.75f, 0.9f, 1, 1};
constexpr Color kFire{1.0f, 0.42f, 0.1f, 1}, kFireSpark{1, 0.85f, 0.3f, 1};
constexpr Color kEarth{0.82f, 0.6f, 0.3f, 1}, kEarthSpark{0.95f, 0.85f, 0.6f, 1};

// For example, water_in_rain bursts into 50 particles from a box, starting at 0.75 to 1.5 metres a
// second and pulled down by 2.5. A row whose setting can't be loaded is skipped at registration.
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
  // The setting's name in the effects' resource folder. BuildEffectVisual loads the setting again
  // by it and picks the vine, tree or shield by it.
  const char* effect;
  // The low end both of the colour by effect power and of the glow's pulse.
  Color dim;
  Color bright;
};

// Every dim colour has an alpha of 0.35 and every bright one an alpha of 1, so the pulse changes
// how solid the glow is as well as its hue.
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

// Streaks behind a projectile: a line along the way each of the first sparks has flown, as wide
// as the spark is, in the material.
void AddSparkTrails(GameObject& root, ParticleSystem* sparks, std::string_view material) {
  GameObject* trails = engine::World::Current().CreateGameObject("trails", &root);
  auto* spawner = trails->AddComponent<TemplateSpawner>();
  spawner->template_ = engine::World::Current().resources().Load<engine::Prefab>(kSparkTrailPath);
  spawner->activateInstance = true;
  // The handler below runs later, whenever a streak is spawned, so it keeps references of its own
  // instead of this function's pointers.
  const engine::Ref<ParticleSystem> followed(sparks);
  const engine::Ref<engine::Material> streak(engine::World::Current().resources().Load<engine::Material>(material));
  // Hooked up before the component that drives the spawner is added, so that no streak can appear
  // without its particle system and material.
  spawner->Spawned.Add(
      [followed, streak](TemplateSpawner*, GameObject* instance) {
        if (auto* trail = instance ? instance->GetComponent<BezierPathOfParticleTrail>() : nullptr)
          trail->targetParticleSystem = followed;
        if (auto* line = instance ? instance->GetComponent<engine::LineRenderer>() : nullptr)
          line->SetSharedMaterial(streak.get());
      },
      trails);
  // Ten streaks, for the first ten sparks. It works through the spawner made above, which is why
  // that is fully set up by now.
  trails->AddComponent<BezierPathOfParticleTrailsSpawner>()->spawner = spawner;
  trails->GetComponent<BezierPathOfParticleTrailsSpawner>()->count = 10;
}

// One streak: its line follows the spark's trail, as wide as the spark.
void BuildSparkTrail(GameObject& root) {
  auto* trail = root.AddComponent<BezierPathOfParticleTrail>();
  // Points closer together than this are left out of the path, which keeps a slow spark from
  // piling up vertices.
  trail->minimumVertexDistance = 0.08f * kUnit;
  trail->particleSizeToTubeSize = 0.4f;
  auto* line = root.AddComponent<engine::LineRenderer>();
  auto* sampler = root.AddComponent<BezierPathLineRenderer>();
  sampler->segementLength = 0.06f * kUnit;
  // The path grows as long as its spark flies, so a line sampled just once would stay at its first
  // shape.
  sampler->updateEachFrame = true;
  const engine::Ref<engine::LineRenderer> drawn(line);
  trail->onTubeSizeChanged.AddListener(
      [drawn](float size) {
        // The size can still change after the line has been destroyed.
        if (!drawn) return;
        // The line begins at a fifth of its end width, so the streak tapers: a size of 0.1 gives
        // 0.02 at the start and 0.1 at the end.
        drawn->SetStartWidth(size * 0.2f);
        drawn->SetEndWidth(size);
      },
      line);
}

// --- The sword ---------------------------------------------------------------------------------

constexpr Color kSteel{0.85f, 0.88f, 0.95f, 1}, kHilt{0.55f, 0.38f, 0.15f, 1};

// A shape along two points of its object, from `from` to `to` (metres, in the object's space).
template <class Tube>
Tube* Along(GameObject& parent, const char* name, Vector3 from, Vector3 to, std::string_view material) {
  GameObject* object = engine::World::Current().CreateGameObject(name, &parent);
  auto* path = object->AddComponent<BezierPathOfTransformPoints>();
  // The points are listed one by one in the loop below, in the order from start to end.
  path->pointsByChildren = false;
  for (Vector3 at : {from, to}) {
    // The points are children of the shape's object, so the path moves and turns with it.
    GameObject* point = engine::World::Current().CreateGameObject("point", object);
    point->transform()->SetLocalPosition(at * kUnit);
    path->transformPoints.emplace_back(point->transform());
  }
  object->AddComponent<engine::MeshFilter>();
  object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
      engine::World::Current().resources().Load<engine::Material>(material));
  // Added last, when the path, the mesh filter and the renderer it relies on are already there.
  // The caller sets its segments and radii afterwards.
  return object->AddComponent<Tube>();
}

void BuildSword(GameObject& root) {
  auto* mover = root.AddComponent<SwordMover>();
  GameObject* blade = engine::World::Current().CreateGameObject("blade", &root);
  // Follows the sword point of its owner's hand (first, so that the shapes follow where it is).
  // The blade follows the hand's place; its turn is the projectile's.
  auto* copier = blade->AddComponent<CopyTransformValues>();
  copier->copyRotation = false;
  // Added switched off, so the blade keeps its place under the root until the copier is enabled.
  copier->SetEnabled(false);
  // The mover is given the blade and not the root, so the two can part. That is why the landing
  // below deals with each of them separately.
  mover->targetTransform = blade->transform();
  // A flat blade narrowing to its point, a guard across it and a hilt below: the sword points
  // along the blade's up axis, which the projectile turns towards the target.
  auto* steel = Along<BezierPathCapsuleTubeRenderer>(*blade, "steel", {0, 0, 0}, {0, 0.95f, 0}, kSteelMaterialPath);
  // The blade is straight, but its width changes along the way, so it needs segments in between.
  // The guard and hilt keep one width and manage with two.
  steel->segments = 6;
  steel->ringVerticesCount = 6;
  steel->ringRadius = 0.012f * kUnit;
  steel->extent = 0.045f * kUnit;
  // Scales the extent along the blade: 0.045 m at the guard, 0.036 m at four fifths of the length,
  // and nothing at the point.
  steel->extentScaleByPathProgress = engine::AnimationCurve({{0, 1}, {0.8f, 0.8f}, {1, 0}});
  auto* guard = Along<BezierPathCapsuleTubeRenderer>(*blade, "guard", {-0.13f, 0, 0}, {0.13f, 0, 0}, kHiltMaterialPath);
  guard->segments = 2;
  guard->ringVerticesCount = 6;
  guard->ringRadius = 0.02f * kUnit;
  guard->extent = 0.015f * kUnit;
  auto* hilt = Along<BezierPathTubeRenderer>(*blade, "hilt", {0, -0.2f, 0}, {0, 0, 0}, kHiltMaterialPath);
  hilt->segments = 2;
  hilt->ringVerticesCount = 6;
  hilt->ringRadius = 0.022f * kUnit;
  // It shatters into sparks where it lands, blocked or not.
  ParticleSystem* shards =
      AddParticles(*engine::World::Current().CreateGameObject("shards", blade), kMetalSpark, 0.12f, 0.6f);
  shards->main.loop = false;
  // The system waits for the shatter handler to play it; otherwise the sparks would fly as soon as
  // the sword appeared.
  shards->main.playOnAwake = false;
  shards->main.duration = 0.2f;
  shards->main.startSpeed = engine::MinMaxCurve(1.0f * kUnit, 2.5f * kUnit);
  // In world space the sparks stay where the sword broke, even if the blade is still moving.
  shards->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
  shards->emission.rateOverTime = 0.0f;
  // With the rate at zero, these 24 at the very start are all the sparks there are.
  shards->emission.bursts = {{0.0f, 24}};
  const engine::Ref<GameObject> sword(blade);
  const engine::Ref<ParticleSystemsPlayer> burst(shards->gameObject()->AddComponent<ParticleSystemsPlayer>());
  const engine::Ref<GameObject> held(&root);
  // The blade goes with its projectile; what stayed in the hand goes now.
  const auto shatter = [sword, burst, held] {
    // Only the meshes are hidden. The blade's object has to stay active, because the shards'
    // particle system hangs under it and is about to play.
    if (sword)
      for (engine::MeshRenderer* shape : sword->GetComponentsInChildren<engine::MeshRenderer>())
        shape->SetEnabled(false);
    if (burst) burst->Play();
    // This destroys everything still under the root, so the sparks are seen only if the blade has
    // moved over to its projectile by then.
    if (held) engine::Destroy(held.get());
  };
  mover->onProjectileArrival.AddListener(shatter, &root);
  mover->onProjectileArrivalWithBlocked.AddListener(shatter, &root);
}

void BuildProjectile(GameObject& root, const SpellLook& look, engine::Prefab* shard) {
  auto* flight = root.AddComponent<SpellProjectile>();
  flight->easeType = look.ease;
  // The trail fades after the landing.
  flight->delayToDestory = 0.6f;
  // The bonus visuals on this object follow the cast through this number, as they do on each child
  // made by CastChild.
  root.AddComponent<SpellCastInfoNumberSync>();
  root.AddComponent<ScaleBySpellBonus>();

  GameObject* core = CastChild("core", root);
  ParticleSystem* glow = AddParticles(*core, look.core, look.size, 0.3f);
  glow->emission.rateOverTime = 60.0f;
  auto* glowRate = core->AddComponent<ParticleEmissionBySpellBonus>();
  // The key is the cast's bonus and the value the particles a second: 50 at bonus 0, 110 at bonus
  // 4.
  glowRate->particleEmissionRateOverTimeBySpellBonus = engine::AnimationCurve({{0, 50}, {4, 110}});
  // Grows the core by six tenths up to bonus 4: for metal_out_sword from 0.35 m to 0.56 m. The
  // curve's values go straight to the particles, so they are scaled here.
  core->AddComponent<ParticleStartSizeBySpellBonus>()->particleStartSizeBySpellBonus =
      engine::AnimationCurve({{0, look.size * kUnit}, {4, look.size * 1.6f * kUnit}});

  GameObject* trail = CastChild("trail", root);
  ParticleSystem* sparks = AddParticles(*trail, look.spark, look.size * 0.55f, 0.55f);
  // The sparks must stay where they were shed; in local space they would travel along with the
  // projectile and leave no trail.
  sparks->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
  sparks->main.gravityModifier = look.gravity * 0.2f * kUnit;
  sparks->emission.rateOverTime = 0.0f;
  // Shed by distance and not by time, so an easing flight leaves an even trail. Dividing keeps 12
  // a metre at any scale: with a unit of 2 it would be 6 a world unit.
  sparks->emission.rateOverDistance = 12.0f / kUnit;
  auto* trailRate = trail->AddComponent<ParticleEmissionBySpellBonus>();
  // Matches the emission above: the bonus must drive the rate over distance and leave the rate
  // over time at zero.
  trailRate->rateOverTime = false;
  trailRate->rateOverDistance = true;
  trailRate->particleEmissionRateOverDistanceBySpellBonus = engine::AnimationCurve({{0, 10 / kUnit}, {4, 24 / kUnit}});
  trail->AddComponent<ParticleRotationByProjectileDirection>();
  // A tube along the path of the sparks, behind the projectile.
  AddTrailTube(*trail, look.core, look.size * 0.3f);

  // Where it lands it scatters shards of its sparks' colour and size (0.4 m sparks make shards of
  // the template's size), spread as its hit bursts.
  AddHitShards(root, shard, look.burstShape == Shape::Box ? HitShardSpread::Box : HitShardSpread::Ring,
               look.size / 0.4f);

  // A view, so that the tests below compare the text and not the pointers. The extras come last
  // because they take the flight, glow and sparks built above.
  const std::string_view spell = look.spell;
  // Holds for both water spells: a surface of about 2 m for the wave and 1.35 m for the rain.
  if (spell.starts_with("water_")) AddWaterSurface(*core, look.size * 4.5f);
  if (spell == "fire_out_flame") AddSparkTrails(root, sparks, kFireTrailMaterialPath);
  if (spell == "water_out_wave") AddWaveGroups(root, flight, glow);
  if (spell == "earth_out_sandstorm") AddSandStorm(*core);
}

void BuildImpact(GameObject& root, const SpellLook& look) {
  root.AddComponent<SpellHitVFXInfo>();
  // Has to outlast every particle of the hit. The last ring starts 0.35 s in, so longer delays or
  // lifetimes below may need a longer wait here.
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
  // Matters for a cone, which in the table is the burst of metal_out_sword alone.
  system->shape.angle = 40;
  burst->AddComponent<ParticleStartSpeedBySpellBonus>();
  // Each spark flies point first.
  burst->AddComponent<ParticleRotationByVelocity>();

  // Rings of sparks around the hit: four at bonus 0, all eight at bonus 4.
  GameObject* rings = CastChild("rings", root);
  rings->AddComponent<ActiveChildNumberBySpellBonus>();
  for (int i = 0; i < 8; ++i) {
    GameObject* ring = engine::World::Current().CreateGameObject("ring " + std::to_string(i), rings);
    const float angle = static_cast<float>(i) * engine::Mathf::PI / 4;
    // Steps of 45 degrees on a circle of 0.9 m in the hit's own XY plane: ring 0 at (0.9, 0), ring
    // 2 at (0, 0.9).
    ring->transform()->SetLocalPosition(Vector3{std::cos(angle), std::sin(angle), 0} * (0.9f * kUnit));
    ParticleSystem* ringSparks = AddParticles(*ring, look.core, look.size * 0.45f, 0.5f);
    ringSparks->main.loop = false;
    ringSparks->main.duration = 0.3f;
    // Each ring goes off 0.05 s after the one before, so the sparks run round the circle.
    ringSparks->main.startDelay = 0.05f * static_cast<float>(i);
    ringSparks->emission.rateOverTime = 0.0f;
    ringSparks->emission.bursts = {{0.0f, 6}};
  }
}

void BuildEffectVisual(GameObject& root, const EffectLook& look) {
  // The one source of the effect's power for this visual: the emission rate, size and colour below
  // read it, and so do the vines, tree and shield.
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
  // A glow behind it, pulsing between the two.
  AddEffectGlow(root, look.dim, look.bright, &root);

  const std::string_view name = look.effect;
  // The look holds only the effect's name, so the setting is loaded here by the same path that
  // registration uses.
  auto* effect = engine::World::Current().resources().Load<EffectSetting>(std::string(EffectSetting::kResourcesFolder) +
                                                                          "/" + look.effect);
  if (name == "effect_heal_vine" || name == "effect_spiky_vine")
    AddVineVisual(root, power, effect, name == "effect_spiky_vine", aura);
  // The healing vine gets both the vines and a tree, the spiky one just vines. Barrier, blazing
  // speed and frozen have no more than the aura and glow.
  if (name == "effect_heal_vine") AddTreeVisual(root, power, effect);
  if (name == "effect_shield") AddShieldVisual(root, power, effect, aura);
}

// One display per lasting effect of the creature: its facts, its power, and the visual of its kind.
void BuildEffectDisplay(GameObject& root) {
  auto* info = root.AddComponent<EffectInfoSync>();
  root.AddComponent<EffectNumberSync>();
  // The template can arrive or change long after this builder has returned, so the listener holds
  // references and checks them first.
  const engine::Ref<GameObject> self(&root);
  const engine::Ref<EffectInfoSync> facts(info);
  info->fxTemplate.AddListener([self, facts](const engine::Ref<engine::Object>& visualTemplate) {
    if (!self || !facts) return;
    // Clears the earlier visual before anything else, so a display never stacks two, and an empty
    // template leaves it bare.
    for (engine::Transform* child : self->transform()->children()) engine::Destroy(child->gameObject());
    if (!visualTemplate) return;
    // With the template's own placement on the display.
    const auto* prefab = dynamic_cast<const engine::Prefab*>(visualTemplate.get());
    // Something other than a prefab gives null here, and the display then shows nothing.
    GameObject* visual = prefab ? engine::Instantiate(prefab, self->transform()) : nullptr;
    // The template can't know which effect it will show, so the display passes its own on to the
    // agents inside the new visual.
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
  // The model's origin is the ground under the creature: the feet lie at height 0 and the other
  // heights count from there.
  parts->root = parts->standCenter = model->transform();
  parts->chest = Point(model, "chest", {0, 1.5f, 0});
  parts->belly = Point(model, "belly", {0, 1.1f, 0});
  // One point serves as both, so moving it moves both.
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
    // Without a setting there is nowhere to hang the templates, so none are made for the spell.
    if (!spell) continue;
    const std::string name = look.spell;
    // Made before the projectile's template, whose builder keeps this pointer for the shards of
    // each landing.
    engine::Prefab* shard = MakeHitShardTemplate(resources, name, look.spark);
    // The row is captured by value, so the builder doesn't depend on the loop's reference.
    spell->projectileTemplate = resources.Create<engine::Prefab>(
        name + " projectile", [look, shard](GameObject& root) { BuildProjectile(root, look, shard); });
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
  // Stored under a fixed path, because AddSpellStage finds it by that path and not through a
  // setting.
  resources.CreateAt<engine::Prefab>(std::string(kEffectDisplayPath), "effect display", BuildEffectDisplay);
  resources.CreateAt<engine::Material>(std::string(kSteelMaterialPath), "steel")->SetColor(kSteel);
  resources.CreateAt<engine::Material>(std::string(kHiltMaterialPath), "hilt")->SetColor(kHilt);
  // The fire sparks' own colour, a little see-through at an alpha of 0.8.
  resources.CreateAt<engine::Material>(std::string(kFireTrailMaterialPath), "fire trail")
      ->SetColor(Color(kFireSpark.r, kFireSpark.g, kFireSpark.b, 0.8f));
  resources.CreateAt<engine::Prefab>(std::string(kSparkTrailPath), "spark trail", BuildSparkTrail);
  resources.CreateAt<engine::Prefab>(std::string(kSwordPath), "sword", BuildSword);
  RegisterSpellLooks(resources);
}

// Looks in the current world's resources, so RegisterSpellVisuals must have run on those first.
engine::Prefab* SwordTemplate() { return engine::World::Current().resources().Load<engine::Prefab>(kSwordPath); }

void AddSpellStage(SceneBuilding& scene, Creature* player, Creature* opponent) {
  struct Side {
    Creature* creature;
    Vector3 at;
    // Degrees about the vertical axis, opposite for the two sides so that they face each other.
    float turn;
  };
  auto* display = engine::World::Current().resources().Load<engine::Prefab>(kEffectDisplayPath);
  for (const Side& side :
       {Side{player, Vector3{-4.5f, -1.5f, 0} * kUnit, 90}, Side{opponent, Vector3{4.5f, 0, 0} * kUnit, -90}}) {
    // Either side may be absent; the other is still set up.
    if (!side.creature) continue;
    // A mage's model (switched on later, with the scene) brings its own points.
    auto* parts = side.creature->gameObject()->GetComponentInChildren<CreatureBodyParts>(true);
    // Only a creature without body points is placed and turned here. One whose model brings its
    // own stays where it is.
    if (!parts) {
      side.creature->transform()->SetPositionAndRotation(side.at, engine::Quaternion::Euler(0, side.turn, 0));
      AddBodyPoints(scene, side.creature);
      // Searched again to pick up the points just added, which the shard ground and the effects
      // below need.
      parts = side.creature->gameObject()->GetComponentInChildren<CreatureBodyParts>(true);
    }
    // The shards of the spells that land on this side fall to the ground the mage stands on.
    const bool stands = parts && parts->standCenter;
    AddShardGround(scene, side.creature->gameObject(),
                   stands ? parts->standCenter->position() : MageStandPosition(side.creature));
    // The lasting effects show on the mage's chest, and follow it as the mage moves.
    GameObject* effects = scene.Make("effect visuals", side.creature->gameObject());
    // Starts at the chest straight away, before the constraint takes over.
    if (parts && parts->chest) effects->transform()->SetPosition(parts->chest->position());
    // Holds the position alone, so the visuals follow the chest without turning with it. It is
    // added before the component that ties it to a body part.
    effects->AddComponent<engine::PositionConstraint>();
    effects->AddComponent<ConstraintOnBodyPart>()->bodypartName = "chest";
    effects->AddComponent<TemplateSpawner>()->template_ = display;
    // A visual stays a moment after its effect has gone, to play its end.
    effects->AddComponent<AgentsSpawner>()->destroyMethod.delay = 1.5f;
    // Given its creature last, once the template and spawner it shows effects through are in
    // place.
    effects->AddComponent<CreatureEffectsDisplayer>()->SetActor(side.creature);
  }
}

}  // namespace wx
