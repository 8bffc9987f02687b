#pragma once
// The animation control of a creature, on its model below the creature's object.
#include "engine/component.h"

namespace wx {

class CreatureAnimatorController : public engine::Behaviour {
 public:
  // No polite gesture when the creature loses.
  bool noPoliteWhenLose = false;
  // Whether the conjure and cast animations play.
  bool spellCastEnabled = true;
  // No defending pose on round changes.
  bool noDefendingIdle = false;
};

}  // namespace wx
