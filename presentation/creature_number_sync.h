#pragma once
// One value of a creature as a number behaviour, so that bars, texts and triggers show the
// creature's hit points or turns like any other number. Its actor is set in the scene or pushed by
// the creature's interface; the minimum is always 0 and the range cannot be written.
#include "duel/creature.h"
#include "engine/enum_names.h"
#include "framework/agents/agent_number_sync_base.h"

namespace wx {

class CreatureNumberSync : public AgentNumberSyncBase<Creature> {
 public:
  enum class NumberType { Hp = 0, TurnsLeft = 1, Index = 2, Id = 3, HpMax = 4, IsNearDeath = 5, HpLost = 6 };
  ENGINE_ENUM_NAMES(NumberType, "CreatureNumberSync.NumberType", Hp, TurnsLeft, Index, Id, HpMax, IsNearDeath, HpLost)

  NumberType numberType = NumberType::Hp;

  float MaxValueAsFloat() const override;

 protected:
  float SyncValue() override;
  // A new creature is read at once.
  void OnActorChanged(ActorType prevActor) override;
};

}  // namespace wx
