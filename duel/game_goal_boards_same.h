#pragma once
// The goal of making the player's board equal to the opponent's within the player's round: every
// pair of visible tiles at the same place must carry the same element. The player wins the moment
// the boards match while it still has turns, and loses when its round passes without a match.
// Opponent tiles that differ are marked with a material.
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/render/material.h"
#include "framework/numbers/bool_behaviour.h"
#include "framework/numbers/int_behaviour.h"

namespace wx {

class CreatureTurnBasedBehaviour;
class VsGameRoundController;

class GameGoalBoardsSame : public engine::Behaviour {
 public:
  // Whether the boards are equal now.
  engine::Ref<BoolBehaviour> goalAchieved;
  // When set: maximum the compared pairs, value the equal ones.
  engine::Ref<IntBehaviour> syncSameButtonsCount;
  // The look of an opponent tile that differs from the player's.
  engine::Ref<engine::Material> notSameElementMaterial;

  // The goal's object is active; setting it switches the goal on or off.
  bool GoalEnabled() const { return gameObject()->activeSelf(); }
  void SetGoalEnabled(bool value) { gameObject()->SetActive(value); }
  bool GoalAchieved() const { return BoolBehaviour::ToBool(goalAchieved); }
  void SetGoalAchieved(bool value) { BoolBehaviour::Set(goalAchieved, value); }

  // Compares the boards, marks the differing tiles and stores the result.
  void CheckGoal();

  // With a round controller: checks once, then follows every creature's turns and the round.
  void OnEnable() override;
  void OnDisable() override;

 private:
  void HandleTurnsChanged(CreatureTurnBasedBehaviour* behaviour, int deltaTurns);
  void HandleRoundChanged(VsGameRoundController* rounds);

  engine::Ref<VsGameRoundController> followedRounds_;
};

}  // namespace wx
