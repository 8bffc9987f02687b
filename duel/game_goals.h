#pragma once
// The goals of a story level that decide a match in another way than by one side's death. Each
// decides by killing one side silently, for good: the opponent for a win, the player for a loss.
// They address the creatures by their place in the round controller's sequence: the first is the
// player, the second the opponent. On the game controller's object.
#include "engine/component.h"
#include "engine/object.h"

namespace wx {

class Creature;
class GameGoalBoardsSame;
class GameGoalFinishRounds;
class GameGoalKillInRounds;
class VsGameRoundController;

class GameGoals : public engine::Behaviour {
 public:
  engine::Ref<GameGoalBoardsSame> boardsSame;
  engine::Ref<GameGoalFinishRounds> finishRounds;
  engine::Ref<GameGoalKillInRounds> killInRounds;

  // The round controller while its sequence has the two sides a goal decides between; none
  // without it or with fewer than two creatures, when the goals do nothing.
  static VsGameRoundController* DecidingRounds();
  // The first and the second creature of the sequence; none when it is shorter.
  static Creature* Player(VsGameRoundController& rounds);
  static Creature* Opponent(VsGameRoundController& rounds);
  // 0 without the number.
  static int RoundNumber(const VsGameRoundController& rounds);
  // A silent kill that no respawn undoes: a goal's decision is final.
  static void KillForGood(Creature* creature);
};

}  // namespace wx
