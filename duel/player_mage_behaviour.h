#pragma once
// The turn behaviour of a creature played by a person on this device.
#include "duel/creature_turn_based_behaviour.h"

namespace wx {

class PlayerMageBehaviour : public CreatureTurnBasedBehaviour {
 public:
  CreatureBehaviourType Type() const override { return CreatureBehaviourType::LocalPlayer; }
};

}  // namespace wx
