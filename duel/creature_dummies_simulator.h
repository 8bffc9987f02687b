#pragma once
// Hidden copies of a creature and of its opponent, wired as each other's opponents, on which the
// computer opponent plays a spell for real to see what it does. Made for one trial and destroyed
// after it with DestroyAll, or made once for many trials (the computer's searches of a turn), each
// trial starting with Reset, and destroyed after the last.
#include <memory>

#include "duel/creature_dummy.h"
#include "duel/saves/creature_save_data.h"
#include "engine/object.h"

namespace wx {

class Creature;
class VsGameRoundController;

class CreatureDummiesSimulator {
 public:
  static constexpr const char* kDummyGameControllerName = "Dummy Game Controller";

  std::unique_ptr<CreatureDummy> Dummy;
  // Only when the creature has an opponent.
  std::unique_ptr<CreatureDummy> DummyOpponent;
  // A round controller of the copies, when asked for.
  engine::Ref<VsGameRoundController> DummyGameController;

  // Nothing without a source.
  CreatureDummiesSimulator(Creature* source, bool createDummyGameController);
  ~CreatureDummiesSimulator();
  CreatureDummiesSimulator(const CreatureDummiesSimulator&) = delete;
  CreatureDummiesSimulator& operator=(const CreatureDummiesSimulator&) = delete;

  // The copy of the creature; none without one.
  Creature* CopyCreature() const;
  // That copy's opponent; none without a copy.
  Creature* CopyCreatureOpponent() const;

  // An instant round controller of the two copies that does not start by itself; when the real
  // round is the creature's or its opponent's, the round of that one's copy with its turns.
  void CreateDummyGameController();
  // Destroys both copies and the dummy round controller's object (at the end of the frame).
  void DestroyAll();
  // The states the copies take from their sources (see CreatureDummy::SourceState).
  struct States {
    CreatureSaveData creature;
    CreatureSaveData opponent;
    bool operator==(const States&) const = default;
  };
  States SourceStates() const;
  // Makes both copies again what they would be if made now: what the last trial left going on
  // them ends, and each takes its source's state as it is now. Copies that are gone are made
  // again. The dummy round controller is left as it is.
  void Reset();
  // The same with the sources' states taken beforehand.
  void ResetTo(const States& states);
  // Ends what a trial left going on the copies (delayed hits and heals, sequences), so that
  // nothing of it plays out on them between trials.
  void EndTrial();
  // Both copies are there (the opponent's only when the creature has an opponent).
  bool HasCopies() const;
  void LogCreaturesInfo() const;
  // "{creature} \t{stats}; {turns}; {effects}".
  static void LogCreatureInfo(Creature* creature);

 private:
  // Each copy faces the other.
  void WireOpponents();
};

}  // namespace wx
