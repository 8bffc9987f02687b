#pragma once
// The flying part of one cast of a spell, on the root of the spell's projectile template: the
// cast action spawns it at the caster and tells it where it starts, where it flies, for how
// long, at whom, and whether a shield blocks the cast. From its first frame it flies from its
// source point to its target point (both followed as they move), eased or along a curve, and on
// arrival says whether it was blocked and whether the target could not be hurt, then leaves.
#include "engine/component.h"
#include "engine/math/curve.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene_event.h"
#include "engine/transform.h"
#include "framework/ease_type.h"
#include "framework/typed_events.h"

namespace wx {

class Creature;

class SpellProjectile : public engine::Behaviour {
 public:
  enum class MovementType { EaseFunction = 0, AnimationCurve = 1 };

  MovementType movementType = MovementType::EaseFunction;
  EaseType easeType = EaseType::easeInCubic;
  // Time 0..1 to progress 0..1, for the curve movement.
  engine::AnimationCurve movementCurve{{0, 0}, {1, 1}};
  // Seconds it stays after arrival.
  float delayToDestory = 0;
  // Raised on arrival with willBeBlocked.
  BoolEvent onArrival;
  engine::SceneEvent<void> onBlockedWhenArrival;
  engine::SceneEvent<void> onArrivalToInvincibleTarget;
  // Whether a shield blocks this cast.
  bool willBeBlocked = false;

  // The point it starts from and keeps following.
  engine::Transform* Source() const { return source_.get(); }
  void SetSource(engine::Transform* value) { source_ = value; }
  // The point it flies to.
  engine::Transform* Target() const { return target_.get(); }
  void SetTarget(engine::Transform* value) { target_ = value; }
  // Seconds of flight.
  float Duration() const { return duration_; }
  void SetDuration(float value) { duration_ = value; }
  // The creature aimed at.
  Creature* TargetCreature() const { return targetCreature_.get(); }
  void SetTargetCreature(Creature* value);
  // Whether the creature aimed at cannot be hurt now.
  bool TargetIsInvincible() const;

 protected:
  void Start() override;

 private:
  engine::Routine Fly();
  // Between the source and the target, both where they are now.
  void PlaceAt(float progress);
  void Arrive();

  engine::Ref<engine::Transform> source_;
  engine::Ref<engine::Transform> target_;
  float duration_ = 1;
  engine::Ref<Creature> targetCreature_;
};

}  // namespace wx
