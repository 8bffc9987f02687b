#pragma once
// A hidden copy of a creature for the computer opponent to try a spell on, with the creature it
// copies: a bare creature with a board, a spell caster, an element source and the source's state
// at the moment of making, playing everything at once and telling nobody of its death. Its object
// is hidden from the scene's queries, untagged and never shown.
#include "engine/object.h"

namespace wx {

class Creature;

class CreatureDummy {
 public:
  // The name of the copy's tile template, below the copy.
  static constexpr const char* kElementButtonName = "Element Button Dummy";

  engine::Ref<Creature> SourceCreature;
  engine::Ref<Creature> CopyCreature;

  // Makes the copy at once.
  explicit CreatureDummy(Creature* source);

  // Destroys a copy made before, then makes a new one of the source (nothing more without one).
  void CreateDummy();
  // Destroys the copy's object (at the end of the frame), when there is a copy.
  void Destroy();
};

}  // namespace wx
