#pragma once
// Carried by a spell's impact effect: the casting and the hit creature, which the cast action
// hands it when it spawns the effect. A change of either is announced to the scene.
#include "duel/creature.h"
#include "duel/creature_event.h"
#include "engine/component.h"
#include "engine/object.h"

namespace wx {

class SpellHitVFXInfo : public engine::Behaviour {
 public:
  CreatureEvent onSourceChanged;
  CreatureEvent onTargetChanged;
  engine::Ref<Creature> source;
  engine::Ref<Creature> target;

  // The casting creature; setting a different one raises onSourceChanged with it.
  Creature* Source() const { return source.get(); }
  void SetSource(Creature* value);
  // The hit creature; setting a different one raises onTargetChanged with it.
  Creature* Target() const { return target.get(); }
  void SetTarget(Creature* value);
};

}  // namespace wx
