#pragma once
// A hidden copy of a creature for the computer opponent to try a spell on, with the creature it
// copies: a bare creature with a board, a spell caster, an element source and the source's state
// at the moment of making, playing everything at once and telling nobody of its death. Its object
// is hidden from the scene's queries, untagged and never shown. Its element source draws from a
// generator of its own, so that the copy never takes numbers from the match's random sequence:
// its tiles and coming elements are the source's.
#include <cstdint>

#include "engine/object.h"

namespace wx {

class Creature;
struct CreatureSaveData;

class CreatureDummy {
 public:
  // The name of the copy's tile template, below the copy.
  static constexpr const char* kElementButtonName = "Element Button Dummy";

  engine::Ref<Creature> SourceCreature;
  engine::Ref<Creature> CopyCreature;

  // Makes the copy at once.
  explicit CreatureDummy(Creature* source);

  // The seed of the copy's own element draws, restarted whenever the copy takes its source's state.
  static constexpr std::uint32_t kElementsSeed = 1;

  // Destroys a copy made before, then makes a new one of the source (nothing more without one).
  void CreateDummy();
  // Destroys the copy's object (at the end of the frame), when there is a copy.
  void Destroy();

  // Stops the routines a trial started on the copy (delayed hits and heals, the effects'
  // sequences), so that nothing of it plays out later. Nothing without a copy.
  void EndTrial();
  // The source's state as it is now, as a copy takes it: its coming elements read without drawing.
  // The defaults without a source.
  CreatureSaveData SourceState() const;
  // For using the copy again to play from `next`: ends the trial, drops its queued actions and its
  // coming elements, and takes its durable effects away unless they are already those of `next`.
  // Nothing without a copy.
  void ClearTrial(const CreatureSaveData& next);
  // The state (hit points, board, coming elements, weights, durable effects, turns), the copy's
  // own draws restarted: after ClearTrial, the copy plays as one made afresh from it. Nothing
  // without a copy.
  void LoadState(const CreatureSaveData& state);
};

}  // namespace wx
