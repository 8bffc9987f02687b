#pragma once
// Small helpers that spell and effect visuals carry beside their particle systems and models:
// a sound that fades with a particle system, particles emitted from the object's mesh, a start
// delay by the object's height (so that a column of systems starts from the bottom up), the copy
// of chosen rotation axes of another transform, and a transition that moves along a path.
#include "engine/component.h"
#include "engine/math/curve.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "framework/values/smooth_rotation.h"
#include "ui/transitions/transition_widget.h"

namespace engine {
class ParticleSystem;
}

namespace wx {

class BezierPath;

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

// Moves its object along a path between two progresses of it: `bezierProgressOut` out, and
// `bezierProgressIn` in.
class BezierMoveTransitionWidget : public TransitionWidget {
 public:
  engine::Ref<BezierPath> bezierPath;
  float bezierProgressIn = 1;
  float bezierProgressOut = 0;

  BezierPath* GetBezierPath() const { return bezierPath.get(); }
  void SetBezierPath(BezierPath* path) { bezierPath = path; }
  float BezierProgressIn() const { return bezierProgressIn; }
  void SetBezierProgressIn(float progress) { bezierProgressIn = progress; }
  float BezierProgressOut() const { return bezierProgressOut; }
  void SetBezierProgressOut(float progress) { bezierProgressOut = progress; }

  void UpdateTransitionProgress(float progress) override;
  void SaveStateProperties(bool) override {}
};

}  // namespace wx
