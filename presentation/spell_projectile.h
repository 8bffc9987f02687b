#pragma once
// The flying part of one cast of a spell, on the root of the spell's projectile template: the
// cast action spawns it at the caster and tells it where it starts, where it flies, for how
// long, at whom, and whether a shield blocks the cast.
#include "engine/component.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace wx {

class Creature;

class SpellProjectile : public engine::Behaviour {
 public:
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
  void SetTargetCreature(Creature* value) { targetCreature_ = value; }

 private:
  engine::Ref<engine::Transform> source_;
  engine::Ref<engine::Transform> target_;
  float duration_ = 1;
  engine::Ref<Creature> targetCreature_;
};

}  // namespace wx
