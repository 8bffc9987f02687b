#pragma once
// The goal of killing the opponent within a number of the player's rounds: when the first round
// past the limit begins with the opponent alive, the player dies. While rounds are left the
// opponent's death is for good, even for an opponent that would respawn, so that the kill counts.
#include <memory>

#include "engine/component.h"
#include "engine/object.h"
#include "framework/numbers/bool_behaviour.h"
#include "framework/numbers/int_behaviour.h"
#include "rules/effects/effect.h"
#include "rules/effects/effect_change_reason.h"

namespace wx {

class CreatureStats;
class VsGameRoundController;

class GameGoalKillInRounds : public engine::Behaviour {
 public:
  // Shared with the story level that set the goal up.
  struct Settings {
    bool enabled = false;
    int roundsLimit = 3;
  };

  std::shared_ptr<Settings> settings = std::make_shared<Settings>();
  // Follows settings.enabled each frame.
  engine::Ref<BoolBehaviour> goalEnabled;
  engine::Ref<IntBehaviour> roundsLeft;
  engine::Ref<BoolBehaviour> goalAchieved;

  bool GoalAchieved() const { return BoolBehaviour::ToBool(goalAchieved); }

  // Counts the rounds left; with none left and the opponent alive, the player dies.
  void CheckGoal();

  // With a round controller: checks once, then follows the round number and the opponent's
  // death.
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool Enabled() const { return settings && settings->enabled; }
  void HandleRoundNumberChanged(IntBehaviour* number, int amount);
  void HandleOpponentDamaged(CreatureStats* stats, int amount, std::shared_ptr<Effect> sourceEffect,
                             std::shared_ptr<EffectChangeReason> reason);
  void HandleOpponentKilled(CreatureStats* stats);
  // The rounds left at the current round number.
  int RoundsLeft(const VsGameRoundController& rounds) const;

  engine::Ref<IntBehaviour> followedRoundNumber_;
  engine::Ref<CreatureStats> followedOpponent_;
};

}  // namespace wx
