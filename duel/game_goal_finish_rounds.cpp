/*
 * Keeps a countdown of rounds and a tally of the opponent's deaths, and settles the match once the
 * round number passes the target. Both the round number's changes and the opponent's lethal damage
 * lead to CheckGoal, which works everything out from the current values and so can be called at
 * any time. Before the target is passed it only updates the countdown and the result.
 */
#include "duel/game_goal_finish_rounds.h"

#include <algorithm>
#include <cstdint>

#include "duel/creature.h"
#include "duel/creature_stats.h"
#include "duel/game_goals.h"
#include "duel/round_controller.h"
#include "presentation/creature_animator_controller.h"

namespace wx {

void GameGoalFinishRounds::CheckGoal() {
  VsGameRoundController* rounds = GameGoals::DecidingRounds();
  if (!GoalEnabled() || !rounds) return;
  const int round = GameGoals::RoundNumber(*rounds);
  // The current round counts as still to survive: with a target of 3, round 1 gives 3, round 3
  // gives 1 and round 4 gives 0. The sum is 64-bit because a very large target plus 1 would
  // overflow an int.
  const std::int64_t left = std::int64_t{targetRoundNumber} - round + 1;
  IntBehaviour::Set(roundsLeft, static_cast<int>(std::clamp<std::int64_t>(left, 0, INT32_MAX)));
  const bool passed = round > targetRoundNumber;
  // Without a kill counter, outlasting the rounds is enough.
  const bool achieved = passed && (!targetKills || targetKills->ValueReachedMax());
  SetGoalAchieved(achieved);
  if (achieved) {
    Creature* opponent = GameGoals::Opponent(*rounds);
    // Set ahead of the kill, so that the flag is already in place when the opponent dies.
    if (CreatureAnimatorController* animator = opponent ? opponent->AnimatorController() : nullptr)
      animator->noPoliteWhenLose = true;
    GameGoals::KillForGood(opponent);
  } else if (passed) {
    GameGoals::KillForGood(GameGoals::Player(*rounds));
  }
}

void GameGoalFinishRounds::OnEnable() {
  VsGameRoundController* rounds = VsGameRoundController::Instance();
  if (!rounds) return;
  CheckGoal();
  if (rounds->roundNumber) {
    // The followed objects are remembered, so that OnDisable removes the handlers from the very
    // objects they were added to, even if the sequence or the number has been replaced since.
    followedRoundNumber_ = rounds->roundNumber;
    followedRoundNumber_->ValueChanged.Add(this, &GameGoalFinishRounds::HandleRoundNumberChanged);
  }
  Creature* opponent = GameGoals::Opponent(*rounds);
  if (CreatureStats* stats = opponent ? opponent->Stats() : nullptr) {
    followedOpponent_ = stats;
    stats->Damaged.Add(this, &GameGoalFinishRounds::HandleOpponentDamaged);
  }
}

void GameGoalFinishRounds::OnDisable() {
  if (followedRoundNumber_)
    followedRoundNumber_->ValueChanged.Remove(this, &GameGoalFinishRounds::HandleRoundNumberChanged);
  if (followedOpponent_) followedOpponent_->Damaged.Remove(this, &GameGoalFinishRounds::HandleOpponentDamaged);
  followedRoundNumber_ = nullptr;
  followedOpponent_ = nullptr;
}

void GameGoalFinishRounds::Update() { BoolBehaviour::Set(needToKill, targetKills && targetKills->MaxValue() > 0); }

void GameGoalFinishRounds::HandleRoundNumberChanged(IntBehaviour*, int) { CheckGoal(); }

void GameGoalFinishRounds::HandleOpponentDamaged(CreatureStats* stats, int, std::shared_ptr<Effect>,
                                                 std::shared_ptr<EffectChangeReason>) {
  // Only damage that leaves the opponent at exactly 0 hit points is a kill.
  if (!stats || stats->HpCurrent() != 0) return;
  // The kill is counted even while the goal is switched off, since only CheckGoal asks for that.
  // The limit keeps the addition from overflowing.
  if (targetKills && targetKills->Value() < INT32_MAX) targetKills->SetValue(targetKills->Value() + 1);
  CheckGoal();
}

}  // namespace wx
