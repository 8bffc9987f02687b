/*
 * Drives the wave and sand storm visuals from engine callbacks. On start a wave group fades in and
 * tells its units to stand, each after its own random delay. When the projectile arrives,
 * WaveGroupsController::OnArrival picks an ending for the groups, and a group then plays the
 * matching transition and starts timed routines that stop its particles. The routines check their
 * object again after waiting, because it may be gone by then. The sand storm part records the
 * particle system's original sizes once and rescales from them in its updates.
 */
#include "presentation/wave_visuals.h"

#include "duel/creature.h"
#include "engine/animation/animator.h"
#include "engine/game_object.h"
#include "engine/particles/particle_system.h"
#include "presentation/spell_projectile.h"
#include "presentation/visual_random.h"
#include "transitions/widget_transition_manager.h"

namespace wx {

namespace {
float Draw(const RandomRangeFloat& range) { return VisualRandom().Range(range.min, range.max); }

void In(TransitionManager* tran) {
  if (tran) tran->TransitionIn();
}
}  // namespace

// --- Wave groups ---------------------------------------------------------------------------------

void WaveGroupsController::Awake() {
  for (WaveGroup* group : gameObject()->GetComponentsInChildren<WaveGroup>()) waveAllGroups.push_back(group);
  // Both flags are read before the loop, because the first push would make a list non-empty and
  // keep the remaining groups out. A list that already has entries is left as it is.
  const bool fillHeads = headGroups.empty();
  const bool fillNormals = normalGroups.empty();
  for (const auto& group : waveAllGroups) {
    if (group->isHeadGroup && fillHeads) headGroups.push_back(group);
    if (!group->isHeadGroup && fillNormals) normalGroups.push_back(group);
  }
}

void WaveGroupsController::Start() {
  if (!myProjectile) myProjectile = GetComponent<SpellProjectile>();
}

// Normal groups fade out whatever the result. For head groups a block is tested before
// invincibility: a block gives Blocked, an unblocked hit on an invincible target gives FadeOut,
// and one on another target gives TouchTarget.
void WaveGroupsController::OnArrival(bool isBlocked) {
  for (const auto& group : normalGroups)
    if (group) group->FadeOut();
  for (const auto& group : headGroups) {
    if (!group) continue;
    if (isBlocked)
      group->Blocked();
    else if (myProjectile && myProjectile->TargetIsInvincible())
      group->FadeOut();
    else if (myProjectile)
      group->TouchTarget();
  }
}

// --- Wave group ----------------------------------------------------------------------------------

void WaveGroup::Awake() {
  for (WaveUnit* unit : gameObject()->GetComponentsInChildren<WaveUnit>()) waveUnits.push_back(unit);
}

void WaveGroup::FadeIn() {
  In(fadeInTran.get());
  for (const auto& unit : waveUnits)
    if (unit) unit->WaveStand();
}

void WaveGroup::CurveUnits() {
  for (const auto& unit : waveUnits)
    if (unit) unit->WaveCurve();
}

// The two delays run side by side from now, not one after the other: with the default values a
// touch stops the foam and sprays at 0.5 s and the base water at 1 s.
void WaveGroup::StopWaterAfter(float baseWaterDelay, float spoonDriftDelay) {
  StartRoutine(DelayToStopBaseWater(baseWaterDelay));
  StartRoutine(DelayToStopSpoonDrift(spoonDriftDelay));
}

void WaveGroup::TouchTarget() {
  CurveUnits();
  In(touchBoomTran.get());
  StopWaterAfter(baseWaterStopDelayWhenTouch, spoonDriftStopDelayWhenTouch);
}

void WaveGroup::Blocked() {
  CurveUnits();
  In(blockedTran.get());
  StartRoutine(DelayToFadeWhenBlocked(delayToFadeOutWhenBlocked));
}

void WaveGroup::FadeOut() {
  In(fadeOutTran.get());
  StopWaterAfter(baseWaterStopDelayWhenFadeOut, spoonDriftStopDelayWhenFadeOut);
}

// The water delays count from the start of the fade, not from the block. With the defaults the
// fade starts at 0.3 s, the base water stops at 0.3 + 0.7 = 1.0 s, and the foam and sprays stop at
// 0.3 + 1 = 1.3 s.
engine::Routine WaveGroup::DelayToFadeWhenBlocked(float delay) {
  engine::Ref<WaveGroup> self = this;
  co_await engine::WaitForSeconds(delay);
  if (!self) co_return;
  if (fadeOutTran) {
    // The duration is replaced only for a WidgetTransitionManager, and before the transition
    // starts; another kind of manager keeps its own timing.
    if (auto* widgets = dynamic_cast<WidgetTransitionManager*>(fadeOutTran.get()))
      widgets->durationIn = fadeOutDurationTimeWhenBlocked;
    fadeOutTran->TransitionIn();
  }
  StopWaterAfter(baseWaterStopDelayWhenBlocked, spoonDriftStopDelayWhenBlocked);
}

engine::Routine WaveGroup::DelayToStopBaseWater(float delay) {
  engine::Ref<WaveGroup> self = this;
  co_await engine::WaitForSeconds(delay);
  if (self && baseWaterParticle) baseWaterParticle->Stop();
}

engine::Routine WaveGroup::DelayToStopSpoonDrift(float delay) {
  engine::Ref<WaveGroup> self = this;
  co_await engine::WaitForSeconds(delay);
  if (!self) co_return;
  if (foamParticle) foamParticle->Stop();
  for (const auto& unit : waveUnits)
    if (unit) unit->StopSpray();
}

// --- Wave unit -----------------------------------------------------------------------------------

void WaveUnit::Start() {
  if (!headAnim) headAnim = GetComponent<engine::Animator>();
  // Both speeds are drawn before the animators are checked, so the number of random draws does not
  // depend on which animators exist.
  const float headSpeed = Draw(headAnimSpeedRanage);
  const float tailSpeed = Draw(tailAnimSpeedRanage);
  if (headAnim) headAnim->speed = headSpeed;
  if (tailAnim) tailAnim->speed = tailSpeed;
  In(tailHeightTran.get());
}

// One drawn delay serves both the Stand trigger and the height scaling, so the two start together;
// the tail expands without that delay.
void WaveUnit::WaveStand() {
  const float delay = Draw(delayToStand);
  StartRoutine(DelayToSetAnimStand(delay));
  if (heightScaleTran) {
    heightScaleTran->SetDelayIn(delay);
    heightScaleTran->TransitionIn();
  }
  In(tailExpandTran.get());
}

engine::Routine WaveUnit::DelayToSetAnimStand(float delayTime) {
  engine::Ref<WaveUnit> self = this;
  co_await engine::WaitForSeconds(delayTime);
  if (self && headAnim) headAnim->SetTrigger("Stand");
}

void WaveUnit::WaveCurve() {
  if (headAnim) headAnim->SetTrigger("Curve");
}

void WaveUnit::StopSpray() {
  if (sprayParticle) sprayParticle->Stop();
}

// --- Sand storm ----------------------------------------------------------------------------------

engine::ParticleSystem* SandStormParticleController::MyParticle() const {
  return GetComponent<engine::ParticleSystem>();
}

float SandStormParticleController::PlayTime() const {
  engine::ParticleSystem* system = MyParticle();
  return system ? system->time() : 0.0f;
}

void SandStormParticleController::Start() {
  // The updates multiply these originals, so they must be taken before the first scaled value is
  // written; taken later, they would already include a weight.
  engine::ParticleSystem* system = MyParticle();
  if (!system) return;
  originStartSizeMin = system->main.startSize.constantMin;
  originStartSizeMax = system->main.startSize.constantMax;
  system->shape.shapeType = engine::ParticleSystemShapeType::Cone;
  originShapeScale = system->shape.scale;
}

void SandStormParticleController::Update() {
  if (setShapeScaleByTime) ParticleShapeScaleByTime();
  if (setStartSizeByTime) ParticleStartSizeByTime();
}

// With weight 2 an original scale of (1, 1, 1) becomes (2, 2, 1), or (2, 2, 2) when
// changeZAxisScale is set. The product starts from the original, so it does not compound from
// frame to frame.
void SandStormParticleController::ParticleShapeScaleByTime() {
  engine::ParticleSystem* system = MyParticle();
  if (!system) return;
  const float w = ShapeScaleWeightByTime.Evaluate(PlayTime());
  system->shape.scale = {w * originShapeScale.x, w * originShapeScale.y,
                         changeZAxisScale ? w * originShapeScale.z : originShapeScale.z};
}

// Both ends of the size range get the same weight: originals 1 and 3 with weight 2 give sizes
// between 2 and 6.
void SandStormParticleController::ParticleStartSizeByTime() {
  engine::ParticleSystem* system = MyParticle();
  if (!system) return;
  const float w = StartSizeScaleWeightByTime.Evaluate(PlayTime());
  system->main.startSize = engine::MinMaxCurve(w * originStartSizeMin, w * originStartSizeMax);
}

}  // namespace wx
