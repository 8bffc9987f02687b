/*
 * Holds what the separate goals share: finding the two sides by their place in the sequence,
 * reading the round number and carrying out the verdict.
 */
#include "duel/game_goals.h"

#include "duel/creature.h"
#include "duel/creature_stats.h"
#include "duel/round_controller.h"

namespace wx {

namespace {
// A position past the end gives null, as does an empty entry.
Creature* At(VsGameRoundController& rounds, std::size_t position) {
  const auto& sequence = rounds.CreatureSequence();
  return position < sequence.size() ? sequence[position].get() : nullptr;
}
}  // namespace

VsGameRoundController* GameGoals::DecidingRounds() {
  VsGameRoundController* rounds = VsGameRoundController::Instance();
  return rounds && rounds->CreatureSequence().size() >= 2 ? rounds : nullptr;
}

Creature* GameGoals::Player(VsGameRoundController& rounds) { return At(rounds, 0); }

Creature* GameGoals::Opponent(VsGameRoundController& rounds) { return At(rounds, 1); }

int GameGoals::RoundNumber(const VsGameRoundController& rounds) { return IntBehaviour::ToInt(rounds.roundNumber); }

void GameGoals::KillForGood(Creature* creature) {
  CreatureStats* stats = engine::IsAlive(creature) ? creature->Stats() : nullptr;
  if (!stats) return;
  // Respawn is switched off before the kill, so that it is already off when the death is handled.
  stats->SetCanRespawn(false);
  stats->KillSilently();
}

}  // namespace wx
