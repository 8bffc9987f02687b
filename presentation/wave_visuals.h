/*
 * Declares components whose references, delays and curves are public fields, while the engine
 * callbacks of the wave classes are protected. A controller sorts the wave groups below it into
 * normal and head groups, and a group passes its commands on to its units. The delays are seconds
 * handed to routines when these start, so a changed value applies from the next routine on.
 */
#pragma once
// The water spell's wave, groups of rising wave units on the wave's projectile that crash on the
// target, break against a block or fade out when it arrives; and the earth spell's sand storm,
// whose emitter and grains swell with the time it has played.
#include <vector>

#include "engine/component.h"
#include "engine/math/curve.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "framework/values/random_range.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

namespace wx {

class SpellProjectile;
class TransitionManager;
class WaveUnit;
class WidgetTransitionManager;

class WaveGroup : public engine::Behaviour {
 public:
  // Decides which list the group joins in WaveGroupsController::Awake, and so whether it reacts to
  // a block or a hit or just fades out.
  bool isHeadGroup = false;
  std::vector<engine::Ref<WaveUnit>> waveUnits;
  engine::Ref<engine::ParticleSystem> baseWaterParticle;
  engine::Ref<engine::ParticleSystem> foamParticle;
  engine::Ref<TransitionManager> fadeInTran;
  engine::Ref<TransitionManager> fadeOutTran;
  engine::Ref<TransitionManager> touchBoomTran;
  engine::Ref<TransitionManager> blockedTran;
  // Replaces durationIn of the fade-out transition after a block, if that transition is a
  // WidgetTransitionManager.
  float fadeOutDurationTimeWhenBlocked = 1.5f;
  float delayToFadeOutWhenBlocked = 0.3f;
  // Counted from the start of the fade, so delayToFadeOutWhenBlocked comes on top of it.
  float baseWaterStopDelayWhenBlocked = 0.7f;
  float spoonDriftStopDelayWhenBlocked = 1;
  float baseWaterStopDelayWhenTouch = 1;
  float spoonDriftStopDelayWhenTouch = 0.5f;
  float baseWaterStopDelayWhenFadeOut = 2;
  float spoonDriftStopDelayWhenFadeOut = 2;

  void FadeIn();
  void TouchTarget();
  void Blocked();
  void FadeOut();
  engine::Routine DelayToStopBaseWater(float delay);
  engine::Routine DelayToStopSpoonDrift(float delay);
  engine::Routine DelayToFadeWhenBlocked(float delay);

 protected:
  void Awake() override;
  void Start() override { FadeIn(); }

 private:
  void CurveUnits();
  void StopWaterAfter(float baseWaterDelay, float spoonDriftDelay);
};

class WaveGroupsController : public engine::Behaviour {
 public:
  engine::Ref<SpellProjectile> myProjectile;
  std::vector<engine::Ref<WaveGroup>> waveAllGroups;
  // Filled from waveAllGroups only if empty at Awake, so a preset list wins; the same holds for
  // headGroups.
  std::vector<engine::Ref<WaveGroup>> normalGroups;
  std::vector<engine::Ref<WaveGroup>> headGroups;

  void OnArrival(bool isBlocked);

 protected:
  void Awake() override;
  void Start() override;
};

class WaveUnit : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> headAnim;
  engine::Ref<engine::Animator> tailAnim;
  engine::Ref<engine::ParticleSystem> sprayParticle;
  engine::Ref<WidgetTransitionManager> tailExpandTran;
  engine::Ref<WidgetTransitionManager> tailHeightTran;
  engine::Ref<WidgetTransitionManager> heightScaleTran;
  // Drawn anew in each WaveStand call, which staggers the units of a group.
  RandomRangeFloat delayToStand{0.1f, 0.3f};
  RandomRangeFloat headAnimSpeedRanage{0.9f, 1.1f};
  RandomRangeFloat tailAnimSpeedRanage{0.8f, 1.1f};

  void WaveStand();
  void WaveCurve();
  void StopSpray();
  engine::Routine DelayToSetAnimStand(float delayTime);

 protected:
  void Start() override;
};

class SandStormParticleController : public engine::Behaviour {
 public:
  // The origin values are overwritten in Start from the particle system; these defaults remain
  // only when there is none.
  engine::Vector3 originShapeScale{1, 1, 1};
  float originStartSizeMin = 1;
  float originStartSizeMax = 1;
  // Evaluated at the particle system's play time; the result multiplies the original scale, so 1
  // keeps it and 2 doubles it.
  engine::AnimationCurve ShapeScaleWeightByTime = engine::AnimationCurve::Linear(0, 1, 3, 4);
  engine::AnimationCurve StartSizeScaleWeightByTime = engine::AnimationCurve::Linear(0, 1, 3, 4);
  bool setShapeScaleByTime = true;
  bool changeZAxisScale = false;
  bool setStartSizeByTime = true;

  engine::ParticleSystem* MyParticle() const;
  float PlayTime() const;
  void ParticleShapeScaleByTime();
  void ParticleStartSizeByTime();

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace wx
