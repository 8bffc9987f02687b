/*
 * Drives one branch through its life: leaves and a flower are set up over the first frames, then
 * outside calls make it fruit, break, burn or wither. Size comes from the ScaleByEffectPower on
 * the same object, which the branch asks to refresh its display after a break or burn. The flower
 * follows effectPower through UpdateFlowerState, which stays idle until StepByStepStart has
 * finished. Leaves and flower are held by references that are checked before use, since they can
 * vanish on their own.
 */
#include "presentation/tree_branch.h"

#include "duel/creature.h"
#include "engine/particles/particle_system.h"
#include "engine/render/mesh.h"
#include "engine/resources.h"
#include "framework/numbers/number_behaviour.h"
#include "media/paths/bezier_path.h"
#include "presentation/effect_power_visuals.h"
#include "presentation/particle_helpers.h"
#include "presentation/plant_parts.h"
#include "presentation/visual_random.h"
#include "transitions/look_transitions.h"
#include "transitions/transform_transitions.h"
#include "transitions/widget_transition_manager.h"

namespace wx {

BodyUnitController* TreeBranch::BodyUnit() const { return GetComponentInParent<BodyUnitController>(); }
ScaleByEffectPower* TreeBranch::ScaleByEffect() const { return GetComponent<ScaleByEffectPower>(); }
WidgetTransitionManager* TreeBranch::TransitionManager() const { return GetComponent<WidgetTransitionManager>(); }
ScaleTransitionWidget* TreeBranch::ScaleWidget() const { return GetComponent<ScaleTransitionWidget>(); }
engine::ParticleSystem* TreeBranch::MyParticle() const { return GetComponent<engine::ParticleSystem>(); }

// With changeFruitRateByEffect set, the chance is read off the curve at the visual's power, taken
// as 0 without a visual. With the default keys a power of 9 gives 0.5 and 16 gives 1.
float TreeBranch::FruitRate() const {
  if (!changeFruitRateByEffect) return fruitRate;
  ScaleByEffectPower* visual = ScaleByEffect();
  return fruitRateByEffect.Evaluate(visual ? visual->Power() : 0.0f);
}

void TreeBranch::Awake() {
  // The visual gets the manager and scale widget of this same object, so that its size changes run
  // as transitions.
  if (ScaleByEffectPower* visual = ScaleByEffect()) {
    visual->useTransition = true;
    visual->transitionManager = TransitionManager();
    visual->scaleWidget = ScaleWidget();
  }
}

void TreeBranch::Start() { StartRoutine(StepByStepStart()); }

void TreeBranch::OnEnable() {
  if (effectPower) ListenWhileEnabled(effectPower->ValueAsFloatChanged, this, &TreeBranch::HandleEffectPowerChanged);
}

void TreeBranch::HandleEffectPowerChanged(NumberBehaviour*, float) { UpdateFlowerState(); }

// Spreads the setup over three frame ends, leaves first and the flower last. hasInitialized must
// be set before the final UpdateFlowerState, which would otherwise return at once; power changes
// that came earlier are caught up by that call.
engine::Routine TreeBranch::StepByStepStart() {
  co_await engine::WaitForEndOfFrame();
  SetLeaves(leavesCount);
  co_await engine::WaitForEndOfFrame();
  CheckIfLeavesGrow();
  co_await engine::WaitForEndOfFrame();
  SetFlowerBone();
  hasInitialized = true;
  UpdateFlowerState();
}

void TreeBranch::UpdateFlowerState() {
  if (!hasInitialized || !effectPower || !flower_) return;
  ApplyFlowerState({flower_.get()}, effectPower->ValueAsFloat());
}

// --- Leaves --------------------------------------------------------------------------------------

void TreeBranch::SetLeaves(int count) {
  if (LeavesTemplates.empty()) return;
  for (int i = 0; i < count; ++i) {
    const auto& leafTemplate =
        LeavesTemplates[static_cast<size_t>(VisualRandom().Range(0, static_cast<int>(LeavesTemplates.size())))];
    // An empty template slot costs the branch that leaf, so fewer than `count` may grow.
    if (!leafTemplate) continue;
    engine::GameObject* instance = engine::Instantiate(leafTemplate->gameObject(), leavesRoot.get());
    if (auto* leaf = instance ? instance->GetComponent<TreeLeaf>() : nullptr) Leaves.push_back(leaf);
  }
}

void TreeBranch::CheckIfLeavesGrow() {
  if (transform()->localScale().y >= GrowLeavesThresholdScale) LeavesGrow();
}

void TreeBranch::LeavesGrow() {
  for (const auto& leaf : Leaves)
    if (leaf) leaf->LeafGrow();
}

void TreeBranch::HealLeafBreakOut() {
  for (const auto& leaf : Leaves)
    if (leaf) leaf->HealLeafBreakOut();
}

void TreeBranch::LeavesTurnYellow() {
  for (const auto& leaf : Leaves)
    if (leaf) leaf->LeafTureYellow();
}

void TreeBranch::LeavesBreak() {
  for (const auto& leaf : Leaves)
    if (leaf) leaf->LeafBreak(true);
}

void TreeBranch::LeavesWither() {
  for (const auto& leaf : Leaves)
    if (leaf) leaf->LeafWither();
  // Withered leaves are forgotten, so later calls to grow, heal or break no longer reach them;
  // LeavesBreak, by contrast, keeps its list.
  Leaves.clear();
}

// --- Flower and fruit ----------------------------------------------------------------------------

void TreeBranch::SetFlowerBone() {
  if (!flowerAndFruit || !flowerTemplate) return;
  engine::GameObject* instance = engine::Instantiate(flowerTemplate->gameObject(), fruitRoot.get());
  flower_ = instance ? instance->GetComponent<FlowerController>() : nullptr;
}

void TreeBranch::GrowFlowerBone() {
  if (flower_) flower_->GrowFlowerBone();
}

void TreeBranch::FlowerBackToOrigin() {
  if (flower_) StartRoutine(flower_->BackToOriginState());
}

void TreeBranch::Flowering() {
  if (flower_) StartRoutine(flower_->Flowering());
}

void TreeBranch::FlowerWither() {
  if (flower_) StartRoutine(flower_->Wither());
}

void TreeBranch::Fruition() {
  // The draw comes before the other checks, so one random value is used up whether or not the
  // branch can bear fruit. A rate of 0.5 bears when the draw is at most 0.5.
  const float draw = VisualRandom().value();
  if (draw > FruitRate() || !fruitTemplate || !fruitRoot || !flowerAndFruit) return;
  engine::GameObject* fruit = engine::Instantiate(fruitTemplate.get(), fruitRoot.get());
  if (!fruit) return;
  fruit->transform()->SetLocalEulerAngles({0, 0, 0});
  fruitBranch = fruit;
}

void TreeBranch::FruitFall() {
  if (!flowerAndFruit || !fruitRoot) return;
  BodyUnitController* unit = BodyUnit();
  Creature* creature = unit ? unit->GetCreature() : nullptr;
  // Searches beneath fruitRoot instead of using fruitBranch, which holds just the latest fruit.
  // Each fruit is given its creature, possibly null, before it matures.
  for (FruitController* fruit : fruitRoot->gameObject()->GetComponentsInChildren<FruitController>()) {
    fruit->SetCreature(creature);
    fruit->Mature();
  }
}

// --- Breaking and burning ------------------------------------------------------------------------

void TreeBranch::PlayBurst() {
  engine::ParticleSystem* burst = MyParticle();
  if (!burst) return;
  // Sizes the particles by the branch's present world scale, so the burst has to come before the
  // branch is shrunk.
  burst->main.startSize = transform()->lossyScale().x;
  burst->Play(false);
}

void TreeBranch::BranchBreakOff() {
  // Only the renderer is switched off: the burst sits on this same object and must still play.
  if (auto* mesh = GetComponent<engine::MeshRenderer>()) mesh->SetEnabled(false);
  if (fruitBranch)
    if (auto* tran = fruitBranch->GetComponentInChildren<WidgetTransitionManager>()) tran->TransitionOut(true);
  PlayBurst();
}

void TreeBranch::UpdateDisplayInstantly() {
  engine::Ref<ScaleByEffectPower> visual = ScaleByEffect();
  if (!visual) return;
  const bool before = visual->instantTranWhenValueDecrease;
  visual->instantTranWhenValueDecrease = true;
  visual->UpdateDisplay();
  // The reference is checked again because the display update may have ended the visual.
  if (visual) visual->instantTranWhenValueDecrease = before;
}

void TreeBranch::BranchBreak() {
  ScaleByEffectPower* visual = ScaleByEffect();
  if (!visual) return;
  // The power now calls for no size, yet the branch still has some: it breaks here, leaves and
  // burst first, while its scale can still size the burst. A branch already at zero skips this and
  // does not burst twice.
  if (visual->scaleByEffectPower.Evaluate(visual->Power()) == 0 && transform()->localScale() != engine::Vector3::zero) {
    LeavesBreak();
    PlayBurst();
    UpdateDisplayInstantly();
    return;
  }
  visual->UpdateDisplay();
}

void TreeBranch::BranchBurn() {
  if (canBurn && fireTemplate) {
    engine::GameObject* fire = engine::Instantiate(fireTemplate.get(), transform());
    BodyUnitController* unit = BodyUnit();
    Creature* creature = unit ? unit->GetCreature() : nullptr;
    // The fire hangs on the branch but copies the creature's rotation on all three axes, so the
    // branch's own tilt does not turn it.
    if (auto* turn = fire ? fire->GetComponent<CopyRotationValue>() : nullptr; turn && creature) {
      turn->copyX = turn->copyY = turn->copyZ = true;
      turn->SetTarget(creature->transform());
    }
  }
  // Runs even for a branch that cannot burn, so its size still catches up with the power after one
  // second.
  StartRoutine(DelayUpdateTreeDisplay(1, false));
}

engine::Routine TreeBranch::DelayUpdateTreeDisplay(float delayTime, bool instance) {
  engine::Ref<TreeBranch> self = this;
  co_await engine::WaitForSeconds(delayTime);
  // The branch may have been destroyed during the wait.
  if (!self) co_return;
  if (instance) {
    UpdateDisplayInstantly();
  } else if (ScaleByEffectPower* visual = ScaleByEffect()) {
    visual->UpdateDisplay();
  }
}

void TreeBranch::SetFlowerController(FlowerController* flower) { flower_ = flower; }

}  // namespace wx
