#pragma once
// What lets a reader of virtual input act: readers of a menu stop reacting while their menu cannot
// be used. Every reader initialises it with its own object when it starts and asks it in each
// frame.
#include "engine/game_object.h"

namespace wx {

class VinputInteractableController {
 public:
  // Finds the parents that gate the reader at or above the owner.
  void Initialize(engine::GameObject* owner);
  // Asked anew on each call.
  bool IsInteractable() const;
};

}  // namespace wx
