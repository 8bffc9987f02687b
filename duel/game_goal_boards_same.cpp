/*
 * Compares the first creature's board with the boards of the creatures after it and ends the match
 * on the outcome. CheckGoal stores the result, and the two event handlers act on it. A turn change
 * compares again and can win at once, while a round change compares nothing and decides by the
 * last stored result. A match made with the player's last turn is therefore still a win: the turn
 * handler passes it over because no turns are left, and the round handler then finds it stored.
 */
#include "duel/game_goal_boards_same.h"

#include <algorithm>
#include <cstddef>

#include "duel/creature.h"
#include "duel/creature_turn_based_behaviour.h"
#include "duel/game_goals.h"
#include "duel/round_controller.h"
#include "rules/board/elements_board.h"
#include "rules/board/spell_element_button.h"

namespace wx {

void GameGoalBoardsSame::CheckGoal() {
  VsGameRoundController* rounds = GameGoals::DecidingRounds();
  if (!GoalEnabled() || !rounds) return;
  const Creature* player = GameGoals::Player(*rounds);
  const ElementsBoard* board = player ? player->ElementsBoard() : nullptr;
  // Both counts stay 0 when the player has no board or no tiles, which leaves the goal unachieved
  // and the counter at 0 of 0.
  int compared = 0;
  int same = 0;
  if (board && !board->buttons.empty()) {
    const auto& sequence = rounds->CreatureSequence();
    for (std::size_t other = 1; other < sequence.size(); ++other) {
      const ElementsBoard* otherBoard = sequence[other] ? sequence[other]->ElementsBoard() : nullptr;
      if (!otherBoard || otherBoard->buttons.empty()) continue;
      // Boards of different size are compared only as far as the shorter one reaches: with 12 and
      // 10 tiles, places 0 to 9 count.
      const std::size_t count = std::min(board->buttons.size(), otherBoard->buttons.size());
      for (std::size_t i = 0; i < count; ++i) {
        SpellElementButton* mine = board->buttons[i].get();
        SpellElementButton* theirs = otherBoard->buttons[i].get();
        // A pair with a missing or hidden tile counts neither as equal nor as different, and its
        // icon material stays as it was.
        if (!mine || !theirs || !mine->Visible() || !theirs->Visible()) continue;
        ++compared;
        if (mine->ElementType() == theirs->ElementType()) {
          ++same;
          theirs->SetIconMaterial(nullptr);
        } else {
          theirs->SetIconMaterial(notSameElementMaterial.get());
        }
      }
    }
  }
  // No pair to compare is no match.
  SetGoalAchieved(same == compared && compared > 0);
  // With 10 pairs compared and 9 equal the counter shows 9 of 10. The maximum goes first, so that
  // the value is set against the new one.
  if (syncSameButtonsCount) {
    syncSameButtonsCount->SetMaxValue(compared);
    syncSameButtonsCount->SetValue(same);
  }
}

void GameGoalBoardsSame::OnEnable() {
  VsGameRoundController* rounds = VsGameRoundController::Instance();
  if (!rounds) return;
  CheckGoal();
  followedRounds_ = rounds;
  ListenWhileEnabled(rounds->RoundChanged, this, &GameGoalBoardsSame::HandleRoundChanged);
  for (const engine::Ref<Creature>& creature : rounds->CreatureSequence())
    if (CreatureTurnBasedBehaviour* turns = creature ? creature->TurnBasedBehaviour() : nullptr)
      ListenWhileEnabled(turns->TurnsChanged, this, &GameGoalBoardsSame::HandleTurnsChanged);
}

void GameGoalBoardsSame::OnDisable() { followedRounds_ = nullptr; }

void GameGoalBoardsSame::HandleTurnsChanged(CreatureTurnBasedBehaviour*, int) {
  CheckGoal();
  VsGameRoundController* rounds = GameGoals::DecidingRounds();
  // CheckGoal has just refreshed the result. Events of a round controller other than the one
  // followed since OnEnable must not decide the match, and neither must changes outside play.
  if (!rounds || rounds != followedRounds_.get() || !GoalEnabled() || !GoalAchieved() || !rounds->IsPlaying()) return;
  const Creature* current = rounds->CurrentCreature();
  const CreatureTurnBasedBehaviour* turns = current ? current->TurnBasedBehaviour() : nullptr;
  // The player wins the moment the boards match, while its round lasts.
  if (current && current->id == 0 && turns && turns->TurnsLeft() > 0)
    GameGoals::KillForGood(GameGoals::Opponent(*rounds));
}

void GameGoalBoardsSame::HandleRoundChanged(VsGameRoundController* rounds) {
  if (!rounds || rounds != GameGoals::DecidingRounds() || !GoalEnabled()) return;
  // The player is told by id 0 here but killed by its place in the sequence, so the creature with
  // id 0 must also be the first one.
  const Creature* current = rounds->CurrentCreature();
  if (!current || current->id == 0) return;
  // The player's round has just ended: it had exactly that round to make the boards equal.
  GameGoals::KillForGood(GoalAchieved() ? GameGoals::Opponent(*rounds) : GameGoals::Player(*rounds));
}

}  // namespace wx
