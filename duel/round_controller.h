#pragma once
// The match driver: holds the creatures in factions, passes the round from one creature to the
// next in faction order through a timed round change (the previous creature stops, its
// round-end effects run, the next one starts and its round-start effects run), and counts
// rounds and finished operations. It alone decides whose round it is.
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
  // Seconds after the start, before the match starts by itself.
  float autoPlayDelay = 1;
  // Seconds after the previous creature's behaviour stopped, before its round-end effects.
  float roundEndDelay = 1;
  // Seconds before the next creature's round begins (also before the first round).
  float roundChangeDelay = 2;
  // In turn order.
  std::vector<Faction> factions;
  // Rises when the creature of id 0 begins its round.
  engine::Ref<IntBehaviour> roundNumber;
  // Finished operations of the match.
  engine::Ref<IntBehaviour> operationsCount;
  bool logInfo = false;
  // With the index of the new creature in the creature sequence.
  IntEvent onRoundChanged;

  // The round controller of the scene's game controller, or none.
  static VsGameRoundController* Instance();

  // The creatures of all factions, faction by faction: the turn order. Kept until
  // AddCreatureToFaction or UpdateCreatureSequence drops it.
  const std::vector<engine::Ref<Creature>>& CreatureSequence();
  // Drops the kept sequence, after the factions were changed.
  void UpdateCreatureSequence() { sequenceBuilt_ = false; }
  // The first faction holding the current creature; 0 when none does.
  int CurrentFactionIndex() const;
  Creature* CurrentCreature() const { return currentCreature_.get(); }
  // Whether it is the creature's round: it is the current creature, or a copy that plays ahead
  // for the current creature.
  bool IsRoundOf(const Creature* creature) const;
  Creature* ChangingRoundPrevCreature() const { return changingRoundPrevCreature_.get(); }
  Creature* ChangingRoundTargetCreature() const { return changingRoundTargetCreature_.get(); }
  bool IsChangingRound() const { return static_cast<bool>(changingRoundTargetCreature_); }
  bool IsPlaying() const { return currentCreature_ || IsChangingRound(); }
  // Some faction is all dead.
  bool HasGameResult() const;
  bool IsExecutingEffects() const { return isExecutingEffects_; }
  // 0 without the number.
  int OperationsCount() const { return IntBehaviour::ToInt(operationsCount); }
  // At least 0.
  void SetOperationsCount(int value);
  bool AutoPlayOnStart() const { return autoPlayOnStart_; }
  void SetAutoPlayOnStart(bool value) { autoPlayOnStart_ = value; }
  // Every round change runs to its end within the call that starts it, without any wait.
  bool Instant() const { return instant_; }
  void SetInstant(bool value) { instant_ = value; }

  // Whether everything the operations so far set going has ended: no round is changing, and no
  // creature of the sequence is doing an operation or an action, nor runs a routine of its own or
  // of its effects (a heal on its way, a vine growing into a fire, a shield meeting one).
  bool Settled();
  // When set, a creature may start an operation only once the match has settled after the last
  // one (OperationsSettled has been raised for the count): the state after each operation then
  // depends on the operations alone, however soon each came after the one before.
  bool waitForSettledOperations = false;
  // Raised once for each operations count, at the end of the first frame that finds the match
  // settled at it.
  engine::Event<VsGameRoundController*, int> OperationsSettled;
  // The count OperationsSettled was last raised for; -1 before the first.
  int SettledOperationsCount() const { return settledOperationsCount_; }
  // Whether an operation may start now as far as the settling goes.
  bool SettledForNextOperation() const {
    return !waitForSettledOperations || settledOperationsCount_ == OperationsCount();
  }

  // Starts the match: resumes the round of the first creature with turns left, or else starts
  // the round of the creature of id 0 (else of index 0, else the first one).
  void Play();
  // Gives the round to the creature through a full round change.
  void StartRoundFor(Creature* creature);
  // Makes the creature current at once, with exactly that many turns left (at least 1); no
  // round change, no RoundChanged, no round counted, no effects.
  void SetupRoundFor(Creature* creature, int targetTurnsLeft);
  // After a match save wrote the round number and operation count.
  void OnMatchSaveDataLoaded();
  // Appends the creature to the faction, adding factions up to the index. A null creature or a
  // negative index is ignored.
  void AddCreatureToFaction(Creature* creature, int factionIndex);

  void Start() override;
  // Raises OperationsSettled.
  void LateUpdate() override;
  // Follows the end of every creature's round while enabled.
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine AutoPlay();
  void ResetRoundCreatureByTurnsLeft();
  void HandleCreatureRoundEnded(Creature* creature);
  void StopChangingRound();
  engine::Routine DoStartRoundFor(engine::Ref<Creature> target);
  engine::Routine ExecuteEffectsOnRoundEnd(engine::Ref<Creature> creature);
  engine::Routine ExecuteEffectsOnRoundStart(engine::Ref<Creature> creature);
  // The round-end heal of the creature's tree and the prick of its thorns.
  engine::Routine VineEffectsOnRoundEnd(engine::Ref<Creature> creature);
  // The round-start bonus turns of the creature's blazing speed and the slow-down of its thorns.
  engine::Routine TurnEffectsOnRoundStart(engine::Ref<Creature> creature);
  // Runs one effects routine, stopping a running one of the same name first, and waits for it.
  engine::Routine RunEffects(const char* name, engine::Routine effects);
  // A timed wait that instant mode skips.
  engine::Routine Wait(float seconds);
  // The first creature of the sequence whose turn behaviour has turns left.
  Creature* FirstCreatureWithTurnsLeft();

  std::vector<engine::Ref<Creature>> creatureSequence_;
  bool sequenceBuilt_ = false;
  engine::Ref<Creature> currentCreature_;
  engine::Ref<Creature> changingRoundPrevCreature_;
  engine::Ref<Creature> changingRoundTargetCreature_;
  // Counts round changes, so that a change that was stopped or replaced knows it.
  unsigned roundChangeSerial_ = 0;
  bool isExecutingEffects_ = false;
  bool autoPlayOnStart_ = true;
  bool instant_ = false;
  int settledOperationsCount_ = -1;
  // The creatures whose round end this controller follows.
  std::vector<engine::Ref<Creature>> followed_;
};

}  // namespace wx
