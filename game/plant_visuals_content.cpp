#include "game/plant_visuals_content.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "duel/creature.h"
#include "engine/constraint.h"
#include "engine/game_object.h"
#include "engine/math/mathf.h"
#include "engine/particles/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/world.h"
#include "flow/commands/transition_command.h"
#include "framework/numbers/number_behaviour.h"
#include "framework/numbers/number_behaviour_change_event_trigger.h"
#include "game/visual_particles.h"
#include "media/paths/bezier_path.h"
#include "media/paths/bezier_path_tube_renderer.h"
#include "motion/layout/transform_layout.h"
#include "motion/spawn/template_spawner.h"
#include "presentation/creature_body_parts.h"
#include "presentation/effect_event_triggers.h"
#include "presentation/particle_helpers.h"
#include "presentation/shield_sword_movers.h"
#include "presentation/spell_projectile.h"
#include "presentation/vine.h"
#include "presentation/wave_visuals.h"
#include "rules/effects/effect_change_reason.h"
#include "rules/effects/effect_setting.h"
#include "rules/spells/spell_setting.h"
#include "transitions/transform_transitions.h"
#include "transitions/widget_transition_manager.h"

namespace wx {

namespace {
constexpr int kVinePoints = 6;
constexpr float kUnit = kVisualUnit;
constexpr engine::Color kWoodChips{0.45f, 0.8f, 0.25f, 1};
constexpr engine::Color kFlame{1.0f, 0.45f, 0.1f, 1};
constexpr engine::Color kShieldMetal{1.0f, 0.86f, 0.45f, 1};

engine::GameObject* Child(const char* name, engine::GameObject& parent) {
  return engine::World::Current().CreateGameObject(name, &parent);
}

// A switched-off child that other parts copy.
engine::GameObject* TemplateChild(const char* name, engine::GameObject& parent) {
  engine::GameObject* object = Child(name, parent);
  object->SetActive(false);
  return object;
}

// A thorn is a short tube that narrows to its tip, standing out along its forward axis, as long
// and as thick as its scale says: its path runs from its base to its tip.
class ThornShape : public engine::Behaviour {
 public:
  float length = 0.28f * kUnit;
  float baseRadius = 0.05f * kUnit;

 protected:
  void Update() override {
    auto* path = GetComponent<BezierPathOfArrayPoints>();
    auto* tube = GetComponent<BezierPathTubeRenderer>();
    if (!path || !tube) return;
    const engine::Vector3 base = transform()->position();
    const float scale = transform()->lossyScale().z;
    path->points = {base, base + transform()->forward() * (length * scale)};
    // The tube is drawn in the thorn's own space, which the scale shrinks already.
    tube->ringRadius = baseRadius;
  }
};

// A tube along the path on its object, drawn there in the material.
BezierPathTubeRenderer* AddTube(engine::GameObject& object, engine::Material* material, int segments, int around) {
  object.AddComponent<engine::MeshFilter>();
  object.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
  auto* tube = object.AddComponent<BezierPathTubeRenderer>();
  tube->segments = segments;
  tube->ringVerticesCount = around;
  return tube;
}

// The spells that can take an effect away: the fire ones burn a vine, the others break it.
std::vector<engine::Ref<SpellSetting>> Spells(bool fire) {
  std::vector<engine::Ref<SpellSetting>> spells;
  for (SpellSetting* spell : engine::World::Current().resources().LoadAll<SpellSetting>("Spells"))
    if ((spell->elementType == ElementType::Fire) == fire) spells.push_back(spell);
  return spells;
}

// Every lasting effect but `except`.
std::vector<engine::Ref<EffectSetting>> EffectsBut(const EffectSetting* except) {
  std::vector<engine::Ref<EffectSetting>> effects;
  for (EffectSetting* other :
       engine::World::Current().resources().LoadAll<EffectSetting>(EffectSetting::kResourcesFolder))
    if (other != except) effects.push_back(other);
  return effects;
}

// A trigger raised when `effect` leaves its creature for `reason` (by one of `spells` or
// `effects` when the reason is a spell or another effect); it stops `aura` too.
EffectRemovedEventTrigger* OnRemoved(engine::GameObject& object, EffectSetting* effect,
                                     EffectChangeReason::ReasonType reason, engine::ParticleSystem* aura,
                                     std::vector<engine::Ref<SpellSetting>> spells = {},
                                     std::vector<engine::Ref<EffectSetting>> effects = {}) {
  auto* trigger = object.AddComponent<EffectRemovedEventTrigger>();
  trigger->interestedWorkingEffects = {effect};
  trigger->targetReasonType = reason;
  trigger->targetSpells = std::move(spells);
  trigger->targetEffects = std::move(effects);
  if (aura) {
    const engine::Ref<engine::ParticleSystem> stopped(aura);
    trigger->onRemovedByTargetReason.AddListener([stopped] {
      // Its own particles only: the ones below play the end.
      if (stopped) stopped->Stop(false);
    });
  }
  return trigger;
}

// Rings of three thorns along the vine, each ring shown once the vine has grown past it.
void AddThorns(engine::GameObject& object, VineController* vine) {
  engine::GameObject* thorn = TemplateChild("thorn", object);
  thorn->AddComponent<ThornShape>();
  thorn->AddComponent<BezierPathOfArrayPoints>();
  BezierPathTubeRenderer* spine =
      AddTube(*thorn, engine::World::Current().resources().Load<engine::Material>(kThornMaterialPath), 2, 6);
  spine->ringScaleByPathProgress = engine::AnimationCurve::Linear(0, 1, 1, 0);
  thorn->AddComponent<ScaleTransitionWidget>();
  auto* swell = thorn->AddComponent<WidgetTransitionManager>();
  swell->autoActivate = false;
  swell->durationIn = 0.12f;
  swell->durationOut = 0.25f;
  auto* prick = thorn->AddComponent<TransitionCommand>();
  prick->transition = swell;
  prick->transitionType = TransitionCommandBase::TransitionTypes::InAndOut;
  prick->SetInAndOutWaitTime(0.1f);

  engine::GameObject* ringObject = TemplateChild("thorn ring", object);
  auto* ring = ringObject->AddComponent<SpikyRing>();
  ring->ringLayout = ringObject->AddComponent<TransformRingLayout>();
  ring->standardRadius = vine->VineMesh()->ringRadius;
  auto* spawner = ringObject->AddComponent<TemplateSpawner>();
  spawner->template_ = thorn;
  spawner->activateInstance = true;
  auto* show = ringObject->AddComponent<WidgetTransitionManager>();
  show->durationIn = 0.3f;
  show->durationOut = 0.2f;
  auto* grow = ringObject->AddComponent<ScaleTransitionWidget>();
  grow->SetScaleIn(engine::Vector3::one);
  grow->SetScaleOut(engine::Vector3::zero);
  ring->transitionManager = show;

  auto* spikes = Child("thorns", object)->AddComponent<VineSpikeController>();
  spikes->spikeParent = object.transform();
  spikes->SpikeRingTemplate = ring;
  spikes->interval = 0.2f;
  spikes->circleSpikeCount = 3;
  spikes->autoActiveSpike = false;
  vine->spikeControllers.push_back(spikes);
}

}  // namespace

void AddVineVisual(engine::GameObject& root, NumberBehaviour* power, EffectSetting* effect, bool thorny,
                   engine::ParticleSystem* aura) {
  engine::GameObject* object = Child("vine", root);
  // From the creature's feet, the visual standing on its chest.
  object->transform()->SetLocalPosition(engine::Vector3{0, -1.3f, 0} * kUnit);
  auto* vine = object->AddComponent<VineController>();
  vine->vineGrowProgressByEffectPower = true;
  // A vine of power 1 is already seen; at 9 it reaches the creature's head.
  vine->progressByEffectPower = engine::AnimationCurve({{0, 0}, {1, 0.3f}, {9, 1}});
  vine->vineGrowDuration = 0.8f;
  vine->randomAxis = {1, 0, 1};
  vine->pointRandomRange = engine::AnimationCurve::Linear(0, 0.05f * kUnit, 1, 0.15f * kUnit);
  vine->effectPower = power;

  // The bone winds round the creature; each point but the root can sink to the root's height.
  engine::GameObject* boneObject = Child("bone", *object);
  auto* bone = boneObject->AddComponent<BezierPathOfTransformPoints>();
  bone->selfAsRootPoint = false;
  for (int i = 0; i < kVinePoints; ++i) {
    const float turn = static_cast<float>(i) * 110 * engine::Mathf::Deg2Rad;
    const engine::Vector3 at =
        engine::Vector3{0.35f * std::sin(turn), 0.38f * static_cast<float>(i), 0.35f * std::cos(turn)} * kUnit;
    engine::GameObject* point = Child("bone point", *boneObject);
    point->transform()->SetLocalPosition(at);
    if (i == 0) continue;
    auto* sink = point->AddComponent<MoveTransitionWidget>();
    sink->SetPosOut(at);
    sink->SetPosIn({at.x, 0, at.z});
    auto* sinking = point->AddComponent<WidgetTransitionManager>();
    sinking->autoActivate = false;
    sinking->outWhenAwake = false;
    sinking->durationIn = 0.9f;
  }
  vine->vineBone = bone;

  // The tube runs through the mesh points, the mesh object's children.
  engine::GameObject* meshObject = Child("mesh", *object);
  meshObject->AddComponent<BezierPathOfTransformPoints>()->selfAsRootPoint = false;
  BezierPathTubeRenderer* tube =
      AddTube(*meshObject, engine::World::Current().resources().Load<engine::Material>(kVineMaterialPath), 24, 8);
  tube->ringRadius = 0.09f * kUnit;
  tube->ringScaleByPathProgress = engine::AnimationCurve::Linear(0, 1, 1, 0.35f);
  vine->vineMesh = tube;

  // The mesh point template: it slides along the bone, or follows its bone point, and bursts
  // into chips (its first child) or catches fire (its second).
  engine::GameObject* point = TemplateChild("mesh point", *object);
  point->AddComponent<BezierMoveTransitionWidget>();
  point->AddComponent<WidgetTransitionManager>()->autoActivate = false;
  point->AddComponent<engine::ParentConstraint>();
  engine::ParticleSystem* chips = AddParticles(*Child("burst", *point), kWoodChips, 0.12f, 0.7f);
  chips->main.loop = false;
  chips->main.playOnAwake = false;
  chips->main.duration = 0.2f;
  chips->main.startSpeed = engine::MinMaxCurve(0.8f * kUnit, 1.6f * kUnit);
  chips->main.gravityModifier = 0.8f * kUnit;
  chips->emission.rateOverTime = 0.0f;
  chips->emission.bursts = {{0.0f, 14}};
  engine::GameObject* fire = Child("fire", *point);
  fire->SetActive(false);
  engine::ParticleSystem* flames = AddParticles(*fire, kFlame, 0.4f, 1.0f);
  flames->main.startSpeed = engine::MinMaxCurve(0.2f * kUnit, 0.6f * kUnit);
  flames->main.gravityModifier = -0.5f * kUnit;
  flames->main.duration = 1.2f;
  flames->main.loop = false;
  flames->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
  flames->shape.radius = 0.15f * kUnit;
  flames->emission.rateOverTime = 45.0f;
  flames->emission.bursts = {{0.0f, 20}};
  auto* spawner = meshObject->AddComponent<TemplateSpawner>();
  spawner->template_ = point;
  spawner->activateInstance = true;

  if (thorny) {
    AddThorns(*object, vine);
    // Its thorns swell at every prick.
    auto* pricks = object->AddComponent<EffectWorkedEventTrigger>();
    pricks->interestedWorkingEffects = {effect};
    pricks->targetEffects = {effect};
    pricks->onWorkedToTarget.AddBinding(vine->spikeControllers.front().get(), "SpikesHit");
  }

  // A spell's power change grows it or breaks it to its new length; a fall to nothing is left to
  // the removal that follows, which shows how the vine went.
  auto* changed = object->AddComponent<EffectPowerChangedBySpellEventTrigger>();
  changed->targetEffectSetting = effect;
  changed->isOnlyResponseByTargetSpells = false;
  changed->OnPowerIncreased.AddBinding(vine, "SetVineByGrowProgress");
  const engine::Ref<VineController> held(vine);
  changed->OnPowerDecreased.AddListener([held](int) {
    if (held && held->VineGrowProgress() > 0) held->VineBreak();
  });

  // Its end, by the reason: fire burns it where it stands, any other spell or effect breaks it,
  // time withers it back to its root, and spent at its full power it lies down into the ground.
  using Reason = EffectChangeReason::ReasonType;
  auto* blazing = engine::World::Current().resources().Load<EffectSetting>(
      std::string(EffectSetting::kResourcesFolder) + "/effect_blazing_speed");
  OnRemoved(*object, effect, Reason::Spell, aura, Spells(true))->onRemovedByTargetReason.AddBinding(vine, "VineBurn");
  OnRemoved(*object, effect, Reason::OtherEffect, aura, {}, {blazing})
      ->onRemovedByTargetReason.AddBinding(vine, "VineBurn");
  OnRemoved(*object, effect, Reason::Spell, aura, Spells(false))->onRemovedByTargetReason.AddBinding(vine, "VineBreak");
  OnRemoved(*object, effect, Reason::OtherEffect, aura, {}, EffectsBut(blazing))
      ->onRemovedByTargetReason.AddBinding(vine, "VineBreak");
  OnRemoved(*object, effect, Reason::TimeElapse, aura)
      ->onRemovedByTargetReason.AddBinding(vine, "SetVineByGrowProgress");
  EffectRemovedEventTrigger* spent = OnRemoved(*object, effect, Reason::PowerMax, aura);
  spent->onRemovedByTargetReason.AddBinding(vine, "ConstraintOnBone");
  spent->onRemovedByTargetReason.AddBinding(vine, "VineSink");
}

void AddShieldVisual(engine::GameObject& root, NumberBehaviour* power, EffectSetting* effect,
                     engine::ParticleSystem* aura) {
  engine::GameObject* shield = Child("shield", root);
  shield->AddComponent<MoveTransitionWidget>();
  shield->AddComponent<RotateTransitionWidget>();
  auto* slide = shield->AddComponent<WidgetTransitionManager>();
  slide->autoActivate = false;
  slide->outWhenAwake = false;
  slide->durationIn = 0.45f;
  slide->durationOut = 0.35f;
  slide->easeIn = EaseType::easeOutBack;
  // A tall plate of metal light.
  engine::ParticleSystem* plate = AddParticles(*shield, kShieldMetal, 0.3f, 0.5f);
  plate->shape.shapeType = engine::ParticleSystemShapeType::Box;
  plate->shape.boxSize = engine::Vector3{0.7f, 1.1f, 0.08f} * kUnit;
  plate->main.startSpeed = 0.02f * kUnit;
  plate->emission.rateOverTime = 160.0f;

  auto* mover = root.AddComponent<ShieldMover>();
  mover->targetTransform = shield->transform();
  mover->effectPower = power;
  // Before the owner's chest, towards its opponent.
  mover->shieldSpawnPosition = engine::Vector3{0, -0.1f, 0.9f} * kUnit;
  mover->adjustSmoothByDistance = false;

  // It takes its place as it comes (at the first change to a power above 0 that finds it back in
  // its owner): before its owner's chest, towards the opponent's.
  auto* placed = root.AddComponent<NumberBehaviourChangeEventTrigger>();
  placed->SetNumber(power);
  const engine::Ref<ShieldMover> held(mover);
  placed->onChange.AddListener([held](float value) {
    if (value <= 0 || !held || !held->GetTransitionManager() || held->GetTransitionManager()->IsInOrTransitionIn())
      return;
    Creature* owner = held->Owner();
    CreatureBodyParts* other = owner && owner->opponent ? owner->opponent->BodyParts() : nullptr;
    engine::Transform* chest = other ? other->GetBodyPartByName("chest") : nullptr;
    engine::Transform* at = held->transform();
    const engine::Vector3 towards = chest ? chest->position() - at->position() : engine::Vector3::zero;
    if (towards.magnitude() > 1)
      held->shieldSpawnPosition = at->InverseTransformPoint(at->position() + towards.normalized() * (1.15f * kUnit));
    held->MoveShieldToSpawnPoint();
  });
  // Gone for any reason (for a spell, whichever), it slides back into its owner.
  using Reason = EffectChangeReason::ReasonType;
  std::vector<engine::Ref<SpellSetting>> everySpell = Spells(true);
  for (const auto& spell : Spells(false)) everySpell.push_back(spell);
  for (Reason reason : {Reason::Spell, Reason::TimeElapse, Reason::OtherEffect, Reason::PowerMax})
    OnRemoved(root, effect, reason, aura, everySpell, EffectsBut(nullptr))
        ->onRemovedByTargetReason.AddBinding(mover, "ShieldReset");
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
