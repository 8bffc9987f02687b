#pragma once
// Hidden copies of a creature and of its opponent, wired as each other's opponents, on which the
// computer opponent plays a spell for real to see what it does. Made for one trial and destroyed
// after it with DestroyAll.
#include <memory>

#include "duel/creature_dummy.h"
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
  void LogCreaturesInfo() const;
  // "{creature} \t{stats}; {turns}; {effects}".
  static void LogCreatureInfo(Creature* creature);
};

}  // namespace wx
