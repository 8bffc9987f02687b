/*
 * Reads one chosen number of the actor creature as a float, together with the upper limit that a
 * bar needs to scale it. SyncValue and MaxValueAsFloat switch over the same numberType, so a new
 * kind needs a case in both. Without an actor, stats or turn behaviour they fall back to fixed
 * numbers.
 */
#include "presentation/creature_number_sync.h"

#include <algorithm>

#include "duel/creature_stats.h"
#include "duel/creature_turn_based_behaviour.h"

namespace wx {

namespace {

// Turns per round of a creature without a turn behaviour.
constexpr int kDefaultTurnsPerRound = 3;

}  // namespace

float CreatureNumberSync::SyncValue() {
  const Creature* creature = Actor().get();
  const CreatureStats* stats = creature ? creature->Stats() : nullptr;
  switch (numberType) {
    case NumberType::Hp:
      // Without stats the value is 1 and the limit is 1 too, so a bar shows full and not empty.
      return static_cast<float>(stats ? stats->HpCurrent() : 1);
    case NumberType::TurnsLeft: {
      const CreatureTurnBasedBehaviour* turns = creature ? creature->TurnBasedBehaviour() : nullptr;
      return static_cast<float>(turns ? turns->TurnsLeft() : 0);
    }
    case NumberType::Index:
      return static_cast<float>(creature ? creature->index : 0);
    case NumberType::Id:
      return static_cast<float>(creature ? creature->id : 0);
    case NumberType::HpMax:
      return static_cast<float>(stats ? stats->hpTotal : 1);
    case NumberType::IsNearDeath:
      return stats && stats->NearDeath() ? 1.f : 0.f;
    case NumberType::HpLost:
      return static_cast<float>(stats ? stats->HpLost() : 0);
  }
  // Reached only when numberType holds a number outside its enumerators, since each case returns.
  return 0;
}

float CreatureNumberSync::MaxValueAsFloat() const {
  const Creature* creature = Actor().get();
  const CreatureStats* stats = creature ? creature->Stats() : nullptr;
  switch (numberType) {
    case NumberType::Hp:
      return static_cast<float>(stats ? stats->hpTotal : 1);
    case NumberType::TurnsLeft: {
      const CreatureTurnBasedBehaviour* turns = creature ? creature->TurnBasedBehaviour() : nullptr;
      // The larger of the two keeps the value within its limit: 5 turns left at 3 per round gives
      // 5, and 1 left gives 3.
      return static_cast<float>(turns ? std::max(turns->TurnsLeft(), turns->TurnsPerRound()) : kDefaultTurnsPerRound);
    }
    case NumberType::Index:
      return 15;
    case NumberType::Id:
      return 1;
    case NumberType::HpMax:
      return 9999;
    case NumberType::IsNearDeath:
      return 1;
    case NumberType::HpLost:
      // Lost points are measured against the total: 3 lost of 10 gives 3 with a limit of 10.
      return static_cast<float>(stats ? stats->hpTotal : 0);
  }
  return 0;
}

void CreatureNumberSync::OnActorChanged(ActorType prevActor) {
  AgentNumberSyncBase::OnActorChanged(std::move(prevActor));
  CheckValueChange(false);
}

}  // namespace wx
