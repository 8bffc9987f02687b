#pragma once
// The remote player of an online match: it decides nothing. The online match replays the
// opponent's recorded operations on its board and removes one turn per replayed operation.
#include "duel/creature_turn_based_behaviour.h"

namespace wx {

class RemoteMageBehaviour : public CreatureTurnBasedBehaviour {
 public:
  CreatureBehaviourType Type() const override { return CreatureBehaviourType::RemotePlayer; }
};

}  // namespace wx
