#include "game/plant_visuals_content.h"

#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "duel/creature.h"
#include "engine/constraint.h"
#include "engine/game_object.h"
#include "engine/math/mathf.h"
#include "engine/particles/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "flow/commands/transition_command.h"
#include "framework/numbers/number_behaviour.h"
#include "framework/numbers/number_behaviour_change_event_trigger.h"
#include "game/visual_particles.h"
#include "media/paths/bezier_path.h"
#include "media/paths/bezier_path_tube_renderer.h"
#include "motion/layout/transform_layout.h"
#include "motion/spawn/auto_destruct.h"
#include "motion/spawn/template_spawner.h"
#include "presentation/creature_body_parts.h"
#include "presentation/effect_event_triggers.h"
#include "presentation/effect_power_visuals.h"
#include "presentation/particle_helpers.h"
#include "presentation/plant_parts.h"
#include "presentation/shield_sword_movers.h"
#include "presentation/spell_projectile.h"
#include "presentation/tree_branch.h"
#include "presentation/vine.h"
#include "presentation/wave_visuals.h"
#include "rules/effects/effect_change_reason.h"
#include "rules/effects/effect_setting.h"
#include "rules/spells/spell_setting.h"
#include "transitions/color_displayer.h"
#include "transitions/look_transitions.h"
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
  ring->ringLayout = ringObject->AddComponent<TransformRingLayout>(false);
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

// --- The Tree of Life ---------------------------------------------------------------------------

constexpr std::string_view kLeafMesh = "Visuals/Meshes/leaf", kPetalMesh = "Visuals/Meshes/petal",
                           kRoundMesh = "Visuals/Meshes/round";
constexpr std::string_view kLeafMaterial = "Visuals/leaf", kLightLeafMaterial = "Visuals/leaf light",
                           kPetalMaterial = "Visuals/petal", kBudMaterial = "Visuals/bud",
                           kFruitMaterial = "Visuals/fruit", kBarkMaterial = "Visuals/bark";
constexpr engine::Color kLeafGreen{0.2f, 0.62f, 0.22f, 1}, kLightGreen{0.45f, 0.82f, 0.3f, 1},
    kAutumn{0.85f, 0.72f, 0.2f, 1}, kPetalPink{1.0f, 0.62f, 0.78f, 1}, kBudCream{1.0f, 0.93f, 0.7f, 1},
    kFruitRed{0.95f, 0.35f, 0.22f, 1}, kBark{0.45f, 0.3f, 0.16f, 1}, kHealGlow{0.55f, 1.0f, 0.55f, 1};

// A flat shape facing the viewer, a fan from its first point.
void RegisterFlatMesh(engine::Resources& resources, std::string_view path, std::vector<engine::Vector3> outline) {
  auto* mesh = resources.CreateAt<engine::Mesh>(std::string(path), std::string(path.substr(path.rfind('/') + 1)));
  mesh->vertices = std::move(outline);
  for (int i = 1; i + 1 < static_cast<int>(mesh->vertices.size()); ++i)
    mesh->triangles.insert(mesh->triangles.end(), {0, i + 1, i});
  mesh->normals.assign(mesh->vertices.size(), engine::Vector3::back);
  mesh->RecalculateBounds();
}

engine::Material* Look(std::string_view path) {
  return engine::World::Current().resources().Load<engine::Material>(path);
}

// A part drawn as one of the flat meshes, `size` pixels across, turned about the view axis.
engine::MeshRenderer* FlatPart(engine::GameObject& parent, const char* name, std::string_view mesh,
                               std::string_view material, engine::Vector3 at, float size, float turn = 0) {
  engine::GameObject* part = Child(name, parent);
  part->transform()->SetLocalPosition(at);
  part->transform()->SetLocalEulerAngles({0, 0, turn});
  part->transform()->SetLocalScale(engine::Vector3::one * size);
  part->AddComponent<engine::MeshFilter>()->mesh = engine::World::Current().resources().Load<engine::Mesh>(mesh);
  auto* renderer = part->AddComponent<engine::MeshRenderer>();
  renderer->SetSharedMaterial(Look(material));
  return renderer;
}

// Grows from nothing to its own size when transitioned in, and back when out; it leaves its object
// on, so that a hidden part can still burst.
WidgetTransitionManager* AddGrowth(engine::GameObject& object, float durationIn, float durationOut) {
  auto* grow = object.AddComponent<ScaleTransitionWidget>();
  grow->SetScaleIn(object.transform()->localScale());
  grow->SetScaleOut(engine::Vector3::zero);
  auto* growth = object.AddComponent<WidgetTransitionManager>();
  growth->autoActivate = false;
  growth->durationIn = durationIn;
  growth->durationOut = durationOut;
  growth->easeIn = EaseType::easeOutBack;
  return growth;
}

// A burst of bits in the colour, played when asked.
engine::ParticleSystem* AddBurst(engine::GameObject& parent, const char* name, engine::Color color, int count) {
  engine::ParticleSystem* burst = AddParticles(*Child(name, parent), color, 0.1f, 0.7f);
  burst->main.loop = false;
  burst->main.playOnAwake = false;
  burst->main.duration = 0.2f;
  burst->main.startSpeed = engine::MinMaxCurve(0.4f * kUnit, 1.0f * kUnit);
  burst->main.gravityModifier = 0.6f * kUnit;
  burst->emission.rateOverTime = 0.0f;
  burst->emission.bursts = {{0.0f, count}};
  return burst;
}

// A leaf (or a petal): it grows from nothing, turns yellow, breaks into bits, withers away; a
// healing leaf sheds a glow.
TreeLeaf* BuildLeaf(engine::GameObject& leafObject, std::string_view mesh, std::string_view material, float size,
                    engine::Color autumn, bool heals) {
  auto* leaf = leafObject.AddComponent<TreeLeaf>();
  leaf->myMeshRenderer = FlatPart(leafObject, "blade", mesh, material, engine::Vector3::zero, size);
  engine::GameObject* blade = leaf->myMeshRenderer->gameObject();
  blade->AddComponent<GenericColorDisplayer>();
  auto* yellowing = blade->AddComponent<ColorTransitionManager>();
  yellowing->autoActivate = false;
  yellowing->colorOut = Look(material)->color();
  yellowing->colorIn = autumn;
  yellowing->durationIn = 1.2f;
  leaf->colorTransition = yellowing;
  leaf->myParticle = AddBurst(leafObject, "bits", Look(material)->color(), 8);
  if (heals) {
    engine::ParticleSystem* glow = AddBurst(leafObject, "heal", kHealGlow, 6);
    glow->main.gravityModifier = -0.3f * kUnit;
    leaf->healAdditionParticle = glow;
  }
  WidgetTransitionManager* growth = AddGrowth(leafObject, 0.6f, 0.4f);
  // Its size once grown is what its burst starts from.
  const engine::Ref<TreeLeaf> grown(leaf);
  growth->TransitionInCompleted.Add(
      [grown](TransitionManager*, bool, TransitionManager::StateTypes) {
        if (grown) grown->RecordScaleOnGrown();
      },
      leaf);
  leafObject.AddComponent<AutoDestruct>()->SetEnabled(false);
  return leaf;
}

// A flower: a bud that grows, and five petals round it that open and close. Made switched on,
// under a holder that is not, so that its copies are on.
engine::GameObject* MakeFlowerTemplate(engine::GameObject& holder) {
  engine::GameObject* object = Child("flower", holder);
  engine::MeshRenderer* bud = FlatPart(*object, "bud", kRoundMesh, kBudMaterial, engine::Vector3::zero, 14);
  auto* flower = object->AddComponent<FlowerController>();
  flower->FlowerTransition = AddGrowth(*bud->gameObject(), 0.5f, 0.3f);
  for (int k = 0; k < 5; ++k) {
    engine::GameObject* petal = Child("petal", *object);
    petal->transform()->SetLocalEulerAngles({0, 0, 72.0f * static_cast<float>(k)});
    BuildLeaf(*petal, kPetalMesh, kPetalMaterial, 26, kAutumn, false);
  }
  object->AddComponent<AutoDestruct>()->SetEnabled(false);
  return object;
}

// A fruit, hanging below its root, that grows when it comes; it bursts into the creature's light
// when it matures. Made as the flower is.
engine::GameObject* MakeFruitTemplate(engine::GameObject& holder) {
  engine::GameObject* object = Child("fruit", holder);
  object->transform()->SetLocalPosition(engine::Vector3{0, -0.16f, 0} * kUnit);
  FlatPart(*object, "skin", kRoundMesh, kFruitMaterial, engine::Vector3::zero, 22);
  auto* fruit = object->AddComponent<FruitController>();
  engine::ParticleSystem* juice = AddBurst(*object, "juice", kHealGlow, 14);
  juice->main.gravityModifier = -0.4f * kUnit;
  fruit->fruitParticle = juice;
  AddGrowth(*object, 0.5f, 0.2f);
  return object;
}

// Where a branch runs, from the chest, in metres: out to one side and up above the head.
struct BranchShape {
  engine::Vector3 middle;
  engine::Vector3 tip;
};
constexpr BranchShape kBranches[] = {
    {{-0.45f, 0.9f, 0}, {-0.95f, 1.45f, 0}},
    {{0.05f, 1.0f, 0}, {-0.05f, 1.95f, 0}},
    {{0.45f, 0.85f, 0}, {0.9f, 1.4f, 0}},
};

TreeBranch* AddBranch(engine::GameObject& root, const BranchShape& shape, NumberBehaviour* power) {
  engine::GameObject* object = Child("branch", root);
  // The wood: a tube through the branch's three points, narrowing to its tip.
  auto* path = object->AddComponent<BezierPathOfTransformPoints>();
  path->pointsByChildren = false;
  for (engine::Vector3 at : {engine::Vector3::zero, shape.middle * kUnit, shape.tip * kUnit}) {
    engine::GameObject* point = Child("point", *object);
    point->transform()->SetLocalPosition(at);
    path->transformPoints.emplace_back(point->transform());
  }
  BezierPathTubeRenderer* wood = AddTube(*object, Look(kBarkMaterial), 12, 6);
  wood->ringRadius = 0.07f * kUnit;
  wood->ringScaleByPathProgress = engine::AnimationCurve::Linear(0, 1, 1, 0.3f);

  // Its size follows the power: a sapling at power 1, full at 9.
  auto* size = object->AddComponent<ScaleByEffectPower>();
  size->EffectPower = power;
  size->scaleByEffectPower = engine::AnimationCurve({{0, 0}, {1, 0.45f}, {9, 1}, {16, 1.15f}});
  object->AddComponent<ScaleTransitionWidget>();
  auto* growth = object->AddComponent<WidgetTransitionManager>();
  growth->autoActivate = false;
  growth->outWhenAwake = false;
  growth->durationIn = 0.8f;
  growth->durationOut = 0.5f;
  object->AddComponent<engine::ParticleSystem>();
  auto* branch = object->AddComponent<TreeBranch>();
  branch->effectPower = power;
  // Its splinters when it breaks.
  engine::ParticleSystem* splinters = object->GetComponent<engine::ParticleSystem>();
  splinters->main.playOnAwake = false;
  splinters->main.loop = false;
  splinters->main.startColor = kBark;
  splinters->main.startSpeed = 0.8f * kUnit;
  splinters->main.startLifetime = 0.6f;
  splinters->emission.rateOverTime = 0.0f;
  splinters->emission.bursts = {{0.0f, 12}};
  object->AddComponent<engine::ParticleSystemRenderer>();

  // Leaves round its tip and along its middle, of two greens.
  engine::GameObject* leaves = Child("leaves", *object);
  leaves->transform()->SetLocalPosition(shape.tip * kUnit);
  branch->leavesRoot = leaves->transform();
  engine::GameObject* templates = TemplateChild("leaf templates", *object);
  const struct {
    engine::Vector3 at;
    float turn;
    bool light;
  } kLeaves[] = {{{0, 0, 0}, 20, false},         {{0, 0, 0}, -40, true},          {{-0.1f, -0.05f, 0}, 75, false},
                 {{0.1f, -0.08f, 0}, -95, true}, {{-0.05f, 0.1f, 0}, 150, false}, {{0.05f, -0.12f, 0}, 200, true}};
  for (const auto& at : kLeaves) {
    engine::GameObject* leafObject = Child("leaf", *templates);
    leafObject->transform()->SetLocalPosition(at.at * kUnit);
    leafObject->transform()->SetLocalEulerAngles({0, 0, at.turn});
    branch->LeavesTemplates.emplace_back(
        BuildLeaf(*leafObject, kLeafMesh, at.light ? kLightLeafMaterial : kLeafMaterial, 34, kAutumn, true));
  }
  branch->leavesCount = 5;

  // A flower and fruit at its tip; the more power, the likelier the fruit.
  branch->fruitRoot = leaves->transform();
  branch->flowerAndFruit = true;
  branch->flowerTemplate = MakeFlowerTemplate(*templates)->GetComponent<FlowerController>();
  branch->fruitTemplate = MakeFruitTemplate(*templates);
  // A tree's power tops out below 10: from power 6 on fruit is likely, at 9 certain.
  branch->changeFruitRateByEffect = true;
  branch->fruitRateByEffect = engine::AnimationCurve({{0, 0}, {6, 0.5f}, {9, 1}});
  return branch;
}

// Every branch of the tree, once for each.
void ForEachBranch(const std::vector<engine::Ref<TreeBranch>>& branches, void (TreeBranch::*act)()) {
  for (const engine::Ref<TreeBranch>& branch : branches)
    if (branch) (branch.get()->*act)();
}

// A fruit that has just come grows on its branch.
void BearFruit(const std::vector<engine::Ref<TreeBranch>>& branches) {
  for (const engine::Ref<TreeBranch>& branch : branches) {
    if (!branch) continue;
    const engine::Ref<engine::GameObject> before = branch->fruitBranch;
    branch->Fruition();
    if (!branch->fruitBranch || branch->fruitBranch == before) continue;
    if (auto* growth = branch->fruitBranch->GetComponent<WidgetTransitionManager>()) growth->TransitionIn();
  }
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
  // On its vine's bone already as it wakes (a copied vine's points on the copy's bone).
  point->AddComponent<BezierMoveTransitionWidget>()->SetBezierPath(bone);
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

  // The healing vine flowers from power 8 (the tree's branches bear the fruit).
  if (!thorny) {
    vine->flowerTemplate = MakeFlowerTemplate(*TemplateChild("flower templates", *object));
    vine->flowerNumber = 2;
  }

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

void AddTreeVisual(engine::GameObject& root, NumberBehaviour* power, EffectSetting* effect) {
  engine::GameObject* crown = Child("tree", root);
  // Its creature, for the fruit: the unit shows from power 1.
  crown->AddComponent<BodyUnitController>();
  std::vector<engine::Ref<TreeBranch>> branches;
  for (const BranchShape& shape : kBranches) branches.emplace_back(AddBranch(*crown, shape, power));

  // A spell that raises the power grows the leaves a small tree kept hidden, and may bear fruit;
  // one that lowers it breaks the branches down to their new size.
  auto* changed = crown->AddComponent<EffectPowerChangedBySpellEventTrigger>();
  changed->targetEffectSetting = effect;
  changed->isOnlyResponseByTargetSpells = false;
  changed->OnPowerIncreased.AddListener([branches](int) {
    ForEachBranch(branches, &TreeBranch::LeavesGrow);
    BearFruit(branches);
  });
  changed->OnPowerDecreased.AddListener([branches](int) { ForEachBranch(branches, &TreeBranch::BranchBreak); });
  // Each heal: the leaves shed their glow and the fruit goes into the creature.
  auto* heals = crown->AddComponent<EffectWorkedEventTrigger>();
  heals->interestedWorkingEffects = {effect};
  heals->targetEffects = {effect};
  heals->onWorkedToTarget.AddListener([branches] {
    ForEachBranch(branches, &TreeBranch::HealLeafBreakOut);
    ForEachBranch(branches, &TreeBranch::FruitFall);
  });

  // Its end, by the reason: fire burns it, any other spell or effect breaks its branches off, and
  // time turns its leaves yellow and withers them and its flowers.
  using Reason = EffectChangeReason::ReasonType;
  auto* blazing = engine::World::Current().resources().Load<EffectSetting>(
      std::string(EffectSetting::kResourcesFolder) + "/effect_blazing_speed");
  const auto burn = [branches] { ForEachBranch(branches, &TreeBranch::BranchBurn); };
  const auto breakOff = [branches] {
    ForEachBranch(branches, &TreeBranch::LeavesBreak);
    ForEachBranch(branches, &TreeBranch::BranchBreakOff);
  };
  OnRemoved(*crown, effect, Reason::Spell, nullptr, Spells(true))->onRemovedByTargetReason.AddListener(burn);
  OnRemoved(*crown, effect, Reason::OtherEffect, nullptr, {}, {blazing})->onRemovedByTargetReason.AddListener(burn);
  OnRemoved(*crown, effect, Reason::Spell, nullptr, Spells(false))->onRemovedByTargetReason.AddListener(breakOff);
  OnRemoved(*crown, effect, Reason::OtherEffect, nullptr, {}, EffectsBut(blazing))
      ->onRemovedByTargetReason.AddListener(breakOff);
  for (Reason reason : {Reason::TimeElapse, Reason::PowerMax})
    OnRemoved(*crown, effect, reason, nullptr)->onRemovedByTargetReason.AddListener([branches] {
      ForEachBranch(branches, &TreeBranch::LeavesTurnYellow);
      ForEachBranch(branches, &TreeBranch::LeavesWither);
      ForEachBranch(branches, &TreeBranch::FlowerWither);
    });
  // The burning: flames that keep the creature's turn.
  engine::GameObject* fire = TemplateChild("fire", *crown);
  engine::ParticleSystem* flames = AddParticles(*fire, kFlame, 0.35f, 0.9f);
  flames->main.startSpeed = engine::MinMaxCurve(0.2f * kUnit, 0.5f * kUnit);
  flames->main.gravityModifier = -0.5f * kUnit;
  flames->main.duration = 1.0f;
  flames->main.loop = false;
  flames->shape.radius = 0.25f * kUnit;
  flames->emission.rateOverTime = 40.0f;
  fire->AddComponent<CopyRotationValue>();
  for (const engine::Ref<TreeBranch>& branch : branches) {
    branch->canBurn = true;
    branch->fireTemplate = fire;
  }
}

void RegisterPlantVisuals(engine::Resources& resources) {
  RegisterFlatMesh(resources, kLeafMesh, {{0, 0, 0}, {0.35f, 0.4f, 0}, {0, 1, 0}, {-0.35f, 0.4f, 0}});
  RegisterFlatMesh(resources, kPetalMesh, {{0, 0, 0}, {0.28f, 0.5f, 0}, {0, 1, 0}, {-0.28f, 0.5f, 0}});
  std::vector<engine::Vector3> round{engine::Vector3::zero};
  for (int k = 0; k <= 8; ++k) {
    const float a = static_cast<float>(k) * engine::Mathf::PI / 4;
    round.push_back({0.5f * std::cos(a), 0.5f * std::sin(a), 0});
  }
  RegisterFlatMesh(resources, kRoundMesh, std::move(round));
  const struct {
    std::string_view path;
    engine::Color color;
  } looks[] = {{kLeafMaterial, kLeafGreen}, {kLightLeafMaterial, kLightGreen}, {kPetalMaterial, kPetalPink},
               {kBudMaterial, kBudCream},   {kFruitMaterial, kFruitRed},       {kBarkMaterial, kBark}};
  for (const auto& look : looks)
    resources.CreateAt<engine::Material>(std::string(look.path), std::string(look.path.substr(8)))
        ->SetColor(look.color);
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
