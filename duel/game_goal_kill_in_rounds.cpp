/*
 * Watches the round number and the opponent's death, and kills the player once the rounds run out.
 * Lethal damage first turns the opponent's respawn off, so that a real death follows, and the
 * Killed event then makes CheckGoal record the success. The handlers are attached even while the
 * goal is disabled and ask for Enabled() when they run, so the shared settings can switch it on
 * later.
 */
#include "duel/game_goal_kill_in_rounds.h"

#include <algorithm>
#include <cstdint>

#include "duel/creature.h"
#include "duel/creature_stats.h"
#include "duel/game_goals.h"
#include "duel/round_controller.h"

namespace wx {

namespace {
// A creature that is null, gone or without stats does not count as dead, so it cannot fulfil the
// goal.
bool IsDead(const Creature* creature) {
  const CreatureStats* stats = engine::IsAlive(creature) ? creature->Stats() : nullptr;
  return stats && stats->Dead();
}
}  // namespace

int GameGoalKillInRounds::RoundsLeft(const VsGameRoundController& rounds) const {
  // Reads settings unchecked, so callers must test Enabled() first. With a limit of 3, round 1
  // leaves 3, round 3 leaves 1, and round 4 or later leaves 0. The 64-bit sum keeps a very large
  // limit from overflowing.
  const std::int64_t left = std::int64_t{settings->roundsLimit} - GameGoals::RoundNumber(rounds) + 1;
  return static_cast<int>(std::clamp<std::int64_t>(left, 0, INT32_MAX));
}

void GameGoalKillInRounds::CheckGoal() {
  VsGameRoundController* rounds = GameGoals::DecidingRounds();
  if (!Enabled() || !rounds) return;
  int left = RoundsLeft(*rounds);
  if (roundsLeft) {
    roundsLeft->SetMaxValue(settings->roundsLimit);
    roundsLeft->SetValue(left);
    // When there is a counter, the value it holds after being set decides below, not the computed
    // one.
    left = roundsLeft->Value();
  }
  // A death counts only while rounds are left; at 0 the result is false and the player is killed.
  const bool achieved = left > 0 && IsDead(GameGoals::Opponent(*rounds));
  BoolBehaviour::Set(goalAchieved, achieved);
  if (!achieved && left <= 0) GameGoals::KillForGood(GameGoals::Player(*rounds));
}

void GameGoalKillInRounds::OnEnable() {
  VsGameRoundController* rounds = VsGameRoundController::Instance();
  if (!rounds) return;
  CheckGoal();
  if (rounds->roundNumber) {
    followedRoundNumber_ = rounds->roundNumber;
    followedRoundNumber_->ValueChanged.Add(this, &GameGoalKillInRounds::HandleRoundNumberChanged);
  }
  Creature* opponent = GameGoals::Opponent(*rounds);
  if (CreatureStats* stats = opponent ? opponent->Stats() : nullptr) {
    followedOpponent_ = stats;
    stats->Damaged.Add(this, &GameGoalKillInRounds::HandleOpponentDamaged);
    stats->Killed.Add(this, &GameGoalKillInRounds::HandleOpponentKilled);
  }
}

void GameGoalKillInRounds::OnDisable() {
  if (followedRoundNumber_)
    followedRoundNumber_->ValueChanged.Remove(this, &GameGoalKillInRounds::HandleRoundNumberChanged);
  // Both handlers sit on the same stats object and have to come off together.
  if (followedOpponent_) {
    followedOpponent_->Damaged.Remove(this, &GameGoalKillInRounds::HandleOpponentDamaged);
    followedOpponent_->Killed.Remove(this, &GameGoalKillInRounds::HandleOpponentKilled);
  }
  followedRoundNumber_ = nullptr;
  followedOpponent_ = nullptr;
}

void GameGoalKillInRounds::Update() { BoolBehaviour::Set(goalEnabled, Enabled()); }

void GameGoalKillInRounds::HandleRoundNumberChanged(IntBehaviour*, int) { CheckGoal(); }

void GameGoalKillInRounds::HandleOpponentDamaged(CreatureStats* stats, int, std::shared_ptr<Effect>,
                                                 std::shared_ptr<EffectChangeReason>) {
  // The death that this damage brings is decided right after it: within the rounds it is final,
  // or a respawning opponent would never be Killed.
  VsGameRoundController* rounds = GameGoals::DecidingRounds();
  // The order of the tests matters: Enabled() guards the settings that RoundsLeft reads. Once no
  // rounds are left, the opponent's respawn is left as it is.
  if (!stats || stats->HpCurrent() != 0 || !Enabled() || !rounds || RoundsLeft(*rounds) <= 0) return;
  stats->SetCanRespawn(false);
}

void GameGoalKillInRounds::HandleOpponentKilled(CreatureStats*) { CheckGoal(); }

}  // namespace wx
