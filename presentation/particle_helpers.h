#pragma once
// Small helpers that spell and effect visuals carry beside their particle systems and models:
// a sound that fades with a particle system, particles emitted from the object's mesh, a start
// delay by the object's height (so that a column of systems starts from the bottom up), a
// constraint onto a point of the creature's body, the copy of chosen rotation axes of another
// transform, the creature of the surrounding display handed on, a transition that moves along a
// path, and one ring of a tube swelling over time.
#include <string>

#include "duel/creature.h"
#include "duel/creature_event.h"
#include "engine/component.h"
#include "engine/math/curve.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "framework/values/smooth_rotation.h"
#include "transitions/transition_widget.h"

namespace engine {
class ParticleSystem;
class PositionConstraint;
}  // namespace engine

namespace wx {

class BezierPath;
class BezierPathTubeRenderer;
class FloatBehaviour;

// Plays the sound of the audio transition beside it in with the particles, holds it while they
// are emitted and fades it out over their lifetime (through the transition command beside it).
class ParticleAudioPlayerSync : public engine::Behaviour {
 public:
  // The first system on the object or above it when none is set.
  engine::Ref<engine::ParticleSystem> sourceParticle;
  bool autoSetTransitionDuration = true;

 protected:
  void Awake() override;
};

class ParticleShapeMeshSetter : public engine::Behaviour {
 protected:
  void Awake() override;
};

class ParticleStartDelayByHeight : public engine::Behaviour {
 public:
  // Seconds of delay by world height.
  engine::AnimationCurve DelayByHeight{{0, 0}, {2, 0.5f}};

 protected:
  void Awake() override;
};

// Pins the position constraint beside it to a body point of its creature, at the start.
class ConstraintOnBodyPart : public engine::Behaviour {
 public:
  std::string bodypartName;
  engine::Ref<Creature> owner;

  // `owner` when set, else the creature above the object.
  Creature* Owner() const;
  void SetOwner(Creature* creature) {
    if (owner.get() != creature) owner = creature;
  }
  engine::PositionConstraint* Constraint() const;

 protected:
  void Start() override;
};

class CopyRotationValue : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> target;
  // Takes each target value at once.
  SmoothRotation smoothRotation{0, 0, engine::Vector3::zero, 99999, 0};
  bool copyLocalValues = false;
  bool copyX = false;
  bool copyY = false;
  bool copyZ = false;

  engine::Transform* Target() const { return target.get(); }
  void SetTarget(engine::Transform* value) { target = value; }

 protected:
  void OnEnable() override;
  void LateUpdate() override;
};

// Hands on the creature of the creature display around it, when enabled.
class AutoCreatureSetter : public engine::Behaviour {
 public:
  CreatureEvent onCreatureSyncFound;

 protected:
  void OnEnable() override;
};

// Moves its object along a path between two progresses of it: `bezierProgressOut` out, and
// `bezierProgressIn` in.
class BezierMoveTransitionWidget : public TransitionWidget {
 public:
  engine::Ref<BezierPath> bezierPath;
  float bezierProgressIn = 1;
  float bezierProgressOut = 0;

  BezierPath* GetBezierPath() const { return bezierPath.get(); }
  void SetBezierPath(BezierPath* path);
  float BezierProgressIn() const { return bezierProgressIn; }
  void SetBezierProgressIn(float progress) { bezierProgressIn = progress; }
  float BezierProgressOut() const { return bezierProgressOut; }
  void SetBezierProgressOut(float progress) { bezierProgressOut = progress; }

  void UpdateTransitionProgress(float progress) override;
  void SaveStateProperties(bool) override {}
};

// Each frame, runs a timer on and sets one key of a tube's ring-scale curve from `ScaleByTime` at
// the timer's place in its range.
class BezierPathTubeRingScaleSetter : public engine::Behaviour {
 public:
  engine::Ref<BezierPathTubeRenderer> pathTubeRenderer;
  engine::Ref<FloatBehaviour> timer;
  int scaleCurvePointIndex = 0;
  engine::AnimationCurve ScaleByTime = engine::AnimationCurve::Linear(0, 1, 1, 1);

  // The tube's ring scale along its length (none without a tube).
  engine::AnimationCurve* ScaleCurve() const;

 protected:
  void Update() override;
};

}  // namespace wx
