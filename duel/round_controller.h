#pragma once
// The match driver: holds the creatures in factions, passes the round from one creature to the
// next through a timed round change, and counts rounds.
#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "framework/numbers/int_behaviour.h"
#include "framework/typed_events.h"

namespace wx {

class Creature;

class VsGameRoundController : public engine::Behaviour {
 public:
  using BasicEventHandler = std::function<void(VsGameRoundController* controller)>;

  // One side of the match.
  struct Faction {
    std::vector<engine::Ref<Creature>> creatures;
    // No present creature of the list is alive; an empty faction is all dead.
    bool AllDead() const;
  };

  engine::Event<VsGameRoundController*> RoundChanged;
  // Seconds after the previous creature's behaviour stopped, and before the next round begins.
  float roundEndDelay = 1;
  float roundChangeDelay = 2;
  // In turn order.
  std::vector<Faction> factions;
  engine::Ref<IntBehaviour> roundNumber;
  bool logInfo = false;
  // With the index of the new creature in the creature sequence.
  IntEvent onRoundChanged;
  // Every round change runs at once, without any wait.
  bool Instant = false;

  // The round controller of the scene's game controller, or none.
  static VsGameRoundController* Instance();

  // The creatures of all factions, faction by faction: the turn order.
  const std::vector<engine::Ref<Creature>>& CreatureSequence();
  Creature* CurrentCreature() const { return currentCreature_.get(); }
  Creature* ChangingRoundPrevCreature() const { return changingRoundPrevCreature_.get(); }
  Creature* ChangingRoundTargetCreature() const { return changingRoundTargetCreature_.get(); }
  bool IsChangingRound() const { return static_cast<bool>(changingRoundTargetCreature_); }
  bool IsPlaying() const { return currentCreature_ || IsChangingRound(); }
  // Some faction is all dead.
  bool HasGameResult() const;

  // Gives the round to the creature through a full round change.
  void StartRoundFor(Creature* creature);

 private:
  engine::Routine DoStartRoundFor(engine::Ref<Creature> target);
  void StopChangingRound();
  // A timed wait that instant mode skips.
  engine::Routine Wait(float seconds);

  std::vector<engine::Ref<Creature>> creatureSequence_;
  bool sequenceBuilt_ = false;
  engine::Ref<Creature> currentCreature_;
  engine::Ref<Creature> changingRoundPrevCreature_;
  engine::Ref<Creature> changingRoundTargetCreature_;
  engine::RoutineHandle roundChange_;
};

}  // namespace wx
