/*
 * Drives the look of a plant's parts from an effect's power. A body unit compares the power with
 * its smallest level and tells its elements through events, while flowers go through bare, bud and
 * open stages by growing and shrinking leaves used as petals. Flags such as isActive,
 * hasFlowerBone and flowered record the stage last asked for, not the end of its animation, and
 * they decide which transitions a later call plays. Waits between stages run as routines on the
 * flower.
 */
#include "presentation/plant_parts.h"

#include "duel/creature.h"
#include "engine/game_object.h"
#include "engine/particles/particle_system.h"
#include "engine/render/mesh.h"
#include "engine/transform.h"
#include "motion/spawn/auto_destruct.h"
#include "presentation/effect_power_visuals.h"
#include "transitions/look_transitions.h"
#include "transitions/widget_transition_manager.h"

namespace wx {

namespace {
void Show(engine::Renderer* renderer, bool shown) {
  if (renderer) renderer->SetEnabled(shown);
}

// The size is set before Play because particles take their start size when they are emitted.
void PlayWithSize(engine::ParticleSystem* system, float size) {
  if (!system) return;
  system->main.startSize = size;
  system->Play();
}
}  // namespace

// --- Body unit -----------------------------------------------------------------------------------

EffectNumberSync* BodyUnitController::EffectPower() const { return GetComponent<EffectNumberSync>(); }
TransitionManager* BodyUnitController::MyTran() const { return GetComponent<TransitionManager>(); }
Creature* BodyUnitController::GetCreature() const { return GetComponentInParent<Creature>(); }
std::vector<BodyUnitElement*> BodyUnitController::Elements() const {
  return gameObject()->GetComponentsInChildren<BodyUnitElement>();
}

void BodyUnitController::Start() {
  // Shows the power as it stands now; the listener added in OnEnable reports only later changes.
  if (EffectNumberSync* power = EffectPower()) DisplayUnitByEffectNumber(power->ValueAsFloat());
}

void BodyUnitController::OnEnable() {
  if (EffectNumberSync* power = EffectPower())
    ListenWhileEnabled(power->ValueAsFloatChanged, this, &BodyUnitController::HandleEffectNumberChange);
}

void BodyUnitController::HandleEffectNumberChange(NumberBehaviour* number, float) {
  if (number) DisplayUnitByEffectNumber(number->ValueAsFloat());
}

// The level itself counts as shown: with minDisplayLevel 3, a power of 2 hides the unit and 3
// shows it.
void BodyUnitController::DisplayUnitByEffectNumber(float amount) {
  if (amount >= static_cast<float>(minDisplayLevel))
    Active();
  else
    InActive();
}

void BodyUnitController::Active() {
  // A power rising from 3 to 4 above the level must not replay the transition or raise the event
  // again. The flag changes only after the event, so listeners still read the old isActive.
  if (isActive) return;
  if (TransitionManager* tran = MyTran()) tran->TransitionIn();
  onUnitActived.Invoke();
  isActive = true;
}

void BodyUnitController::InActive() {
  if (!isActive) return;
  if (TransitionManager* tran = MyTran()) tran->TransitionOut();
  onUnitInActived.Invoke();
  isActive = false;
}

BodyUnitController* BodyUnitElement::Controller() const { return GetComponentInParent<BodyUnitController>(); }

// The mesh starts hidden, and the handlers only raise events, so showing it is up to whatever is
// bound to onElementActive.
void BodyUnitElement::Awake() { Show(meshRenderer.get(), false); }

void BodyUnitElement::OnEnable() {
  BodyUnitController* controller = Controller();
  if (!controller) return;
  ListenWhileEnabled(controller->onUnitActived, this, &BodyUnitElement::ElementActivedHandler);
  ListenWhileEnabled(controller->onUnitInActived, this, &BodyUnitElement::ElementInActivedHandler);
}

// --- Leaf ----------------------------------------------------------------------------------------

WidgetTransitionManager* TreeLeaf::TransitionManager() const { return GetComponent<WidgetTransitionManager>(); }
AutoDestruct* TreeLeaf::Destruct() const { return GetComponent<AutoDestruct>(); }

void TreeLeaf::Awake() {
  if (hideMeshOnAwake) Show(myMeshRenderer.get(), false);
}

// World scale, so the scaling of all parents is included; 0 without a renderer.
float TreeLeaf::MeshScaleX() const { return myMeshRenderer ? myMeshRenderer->transform()->lossyScale().x : 0.0f; }

void TreeLeaf::LeafGrow() {
  Show(myMeshRenderer.get(), true);
  if (WidgetTransitionManager* tran = TransitionManager()) tran->TransitionIn();
  isGrown = true;
}

// The renderer stays enabled so that the out transition can be seen.
void TreeLeaf::LeafShrink() {
  if (WidgetTransitionManager* tran = TransitionManager()) tran->TransitionOut();
  isGrown = false;
}

// Bursts the leaf's particles, dressed in the leaf's own material. Their size is the recorded
// scaleOnGrown rather than the present scale, so a leaf caught while shrinking still bursts at
// full size; RecordScaleOnGrown or the setter must have run before, as the value starts at 0.
// Without disableRenderer the mesh stays in view.
void TreeLeaf::LeafBreak(bool disableRenderer) {
  if (disableRenderer) Show(myMeshRenderer.get(), false);
  if (!myParticle) return;
  if (auto* renderer = myParticle->GetComponent<engine::ParticleSystemRenderer>(); renderer && myMeshRenderer)
    renderer->SetSharedMaterial(myMeshRenderer->sharedMaterial());
  PlayWithSize(myParticle.get(), scaleOnGrown);
}

void TreeLeaf::LeafWither() {
  LeafBreak(true);
  AutoDestruct* destruct = Destruct();
  if (!destruct) return;
  // The delay must be set before the component is enabled, so that the burst has its particle
  // lifetime to play out before the leaf goes.
  if (myParticle) destruct->delay = myParticle->main.startLifetime.constant();
  destruct->SetEnabled(true);
}

void TreeLeaf::LeafTureYellow() {
  if (colorTransition) colorTransition->TransitionIn();
}

void TreeLeaf::HealLeafBreakOut() {
  if (isGrown && healAdditionParticle) PlayWithSize(healAdditionParticle.get(), MeshScaleX());
}

void TreeLeaf::RecordScaleOnGrown() { scaleOnGrown = MeshScaleX(); }

// --- Flower --------------------------------------------------------------------------------------

float FlowerController::GrowFlowerBoneWaitTime() const {
  // 0 without a transition, as there is no bud animation to wait for.
  return FlowerTransition ? FlowerTransition->durationIn : 0.0f;
}
AutoDestruct* FlowerController::Destructor() const { return GetComponent<AutoDestruct>(); }

void FlowerController::Awake() {
  // Petals found below the flower are added after those already listed. The first one sets the
  // timing for the whole flower, so petals are expected to share durations; if it has no
  // transition manager, the default half seconds stay.
  for (TreeLeaf* leaf : gameObject()->GetComponentsInChildren<TreeLeaf>()) FlowerPetals.push_back(leaf);
  if (FlowerPetals.empty() || !FlowerPetals.front()) return;
  if (auto* tran = FlowerPetals.front()->TransitionManager()) {
    FloweringWaitTime = tran->durationIn;
    BackFloweringWaitTime = tran->durationOut;
  }
}

void FlowerController::ShrinkPetals() {
  for (const auto& petal : FlowerPetals)
    if (petal) petal->LeafShrink();
}

// Brings the flower to the bud stage from either side: an open flower closes its petals and keeps
// its bud, a bare one plays the bud's transition, and one already in bud is left alone.
void FlowerController::GrowFlowerBone() {
  if (flowered) {
    if (hasFlowerBone) ShrinkPetals();
    flowered = false;
  } else if (!hasFlowerBone && FlowerTransition) {
    FlowerTransition->TransitionIn();
  }
  hasFlowerBone = true;
}

engine::Routine FlowerController::Flowering() {
  // The wait applies only when this call grew the bud itself; a flower already marked as having
  // one opens its petals straight away.
  if (!hasFlowerBone) {
    GrowFlowerBone();
    co_await engine::WaitForSeconds(GrowFlowerBoneWaitTime());
  }
  if (!flowered && hasFlowerBone)
    for (const auto& petal : FlowerPetals)
      if (petal) petal->LeafGrow();
  flowered = true;
}

// Undoes the stages in reverse order, petals first and then the bud. Each flag is cleared as its
// step begins, so a second run started during the wait does not shrink the petals twice. On a bare
// flower nothing happens, which lets it run at every low power.
engine::Routine FlowerController::BackToOriginState() {
  if (flowered) {
    ShrinkPetals();
    flowered = false;
    co_await engine::WaitForSeconds(BackFloweringWaitTime);
  }
  if (hasFlowerBone) {
    if (FlowerTransition) FlowerTransition->TransitionOut();
    hasFlowerBone = false;
  }
}

engine::Routine FlowerController::Wither() {
  // A flower that is not open blooms first, so its petals are grown when they break. The blooming
  // runs as a routine of its own, and this one waits a fixed time beside it.
  if (!flowered) {
    StartRoutine(Flowering());
    co_await engine::WaitForSeconds(FloweringWaitTime);
  }
  for (const auto& petal : FlowerPetals)
    if (petal) petal->LeafWither();
  if (AutoDestruct* destruct = Destructor()) destruct->SetEnabled(true);
}

// Power 7 gives neither, 8.5 gives a bud that stays closed, and 9 gives both, so open never comes
// without budGrown.
FlowerStage FlowerStageAt(float power) { return {power >= 8, power >= 9}; }

void ApplyFlowerState(const std::vector<FlowerController*>& flowers, float power) {
  const FlowerStage stage = FlowerStageAt(power);
  for (FlowerController* flower : flowers) {
    if (!flower) continue;
    if (stage.budGrown)
      flower->GrowFlowerBone();
    else
      flower->StartRoutine(flower->BackToOriginState());
    if (stage.open) flower->StartRoutine(flower->Flowering());
  }
}

// --- Fruit ---------------------------------------------------------------------------------------

engine::MeshRenderer* FruitController::MeshRenderer() const { return GetComponentInChildren<engine::MeshRenderer>(); }

// Hiding only disables the renderer, so the mesh's transform can still be read for the burst's
// size. Without a mesh the particles play at size 0.
void FruitController::Mature() {
  engine::MeshRenderer* mesh = MeshRenderer();
  Show(mesh, false);
  PlayWithSize(fruitParticle.get(), mesh ? mesh->transform()->lossyScale().x : 0.0f);
}

void FruitController::SetCreature(Creature* creature) { creature_ = creature; }

}  // namespace wx
