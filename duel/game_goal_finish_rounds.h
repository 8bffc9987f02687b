#pragma once
// The goal of surviving a number of rounds while killing the opponent a number of times (the
// opponent may respawn meanwhile): when round targetRoundNumber + 1 begins, the opponent dies for
// good if the kills are made, else the player does.
#include <memory>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "framework/numbers/bool_behaviour.h"
#include "framework/numbers/int_behaviour.h"
#include "rules/effects/effect.h"
#include "rules/effects/effect_change_reason.h"

namespace wx {

class CreatureStats;
class VsGameRoundController;

class GameGoalFinishRounds : public engine::Behaviour {
 public:
  // The rounds to survive.
  int targetRoundNumber = 3;
  // Rounds still to survive.
  engine::Ref<IntBehaviour> roundsLeft;
  // Value: kills of the opponent so far; maximum: kills required.
  engine::Ref<IntBehaviour> targetKills;
  // Whether any kill is required; follows targetKills each frame.
  engine::Ref<BoolBehaviour> needToKill;
  engine::Ref<BoolBehaviour> goalAchieved;
  engine::Ref<BoolBehaviour> goalEnabled;

  bool GoalEnabled() const { return BoolBehaviour::ToBool(goalEnabled); }
  void SetGoalEnabled(bool value) { BoolBehaviour::Set(goalEnabled, value); }
  bool GoalAchieved() const { return BoolBehaviour::ToBool(goalAchieved); }
  void SetGoalAchieved(bool value) { BoolBehaviour::Set(goalAchieved, value); }

  // Counts the rounds left and, once the rounds are over, decides.
  void CheckGoal();

  // With a round controller: checks once, then follows the round number and the opponent's
  // damage.
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void HandleRoundNumberChanged(IntBehaviour* number, int amount);
  void HandleOpponentDamaged(CreatureStats* stats, int amount, std::shared_ptr<Effect> sourceEffect,
                             std::shared_ptr<EffectChangeReason> reason);

  engine::Ref<IntBehaviour> followedRoundNumber_;
  engine::Ref<CreatureStats> followedOpponent_;
};

}  // namespace wx
