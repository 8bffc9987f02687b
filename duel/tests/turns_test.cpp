/*
 * Checks how a creature's turns are counted, spent and stopped, and how the saved opponent type
 * chooses which behaviour is active. The turn tests act on the player's behaviour, whose three
 * events are written as text into one list, so a test can compare their order and amounts. Tests
 * that look only at later events clear that list first. The selector tests build a body with two
 * child behaviours and a value kept in memory, then change the value and look at which child is
 * chosen or active.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "duel/creature_action_controller.h"
#include "duel/creature_behaviour_selector.h"
#include "duel/creature_turn_based_behaviour.h"
#include "duel/game_controller.h"
#include "duel/round_controller.h"
#include "duel/tests/duel_test.h"
#include "framework/numbers/bool_behaviour.h"
#include "persistence/values/savable_int_asset.h"

namespace wx {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using TurnType = CreatureTurnBasedBehaviour::TurnType;

// The player's turn behaviour with its events written down.
class TurnsTest : public duel_test::DuelTest {
 protected:
  // Members are initialised before this body runs, so both the behaviour and the event list exist
  // when the listeners capture this.
  TurnsTest() {
    turns->TurnsChanged.Add([this](CreatureTurnBasedBehaviour*, int delta) {
      events.push_back("TurnsChanged(" + std::to_string(delta) + ")");
    });
    turns->Started.Add([this](CreatureBehaviour*) { events.push_back("Started"); });
    turns->Stopped.Add([this](CreatureBehaviour*) { events.push_back("Stopped"); });
  }
  // Copies the counts into a vector for the matchers. Default is at index 0 and HasteEffect at
  // index 2.
  std::vector<int> Counts() const { return {turns->turnsOfTypes.begin(), turns->turnsOfTypes.end()}; }

  RemoteMageBehaviour* turns = Turns(player);
  std::vector<std::string> events;
};

// With 3 turns per round all of a round's share lands in Default, giving 3, 0, 0.
TEST_F(TurnsTest, ARoundGivesTurnsPerRoundDefaultTurnsAndMirrorsExecuting) {
  auto* mirror = Make("executing")->AddComponent<BoolBehaviour>();
  turns->syncIsExecuting = mirror;
  // HasteEffect already has 0 turns, so this raises no event; the list checked below begins with
  // the 3 turns from Execute.
  turns->SetTurnsOfType(TurnType::HasteEffect, 0);
  turns->Execute();
  EXPECT_TRUE(turns->IsExecuting());
  EXPECT_TRUE(mirror->Value());
  EXPECT_THAT(Counts(), ElementsAre(3, 0, 0));
  turns->Execute();  // already executing: nothing
  EXPECT_THAT(events, ElementsAre("TurnsChanged(3)", "Started"));
  EXPECT_EQ(turns->Type(), CreatureBehaviourType::RemotePlayer);
}

// From 3 default and 2 haste turns, removing 3 takes both haste turns and then one default turn.
// The removal is reported as one change of -3, not one for each type.
TEST_F(TurnsTest, RemovalTakesHasteTurnsFirst) {
  turns->Execute();
  turns->ChangeTurnsOfTypeBy(TurnType::HasteEffect, 2);
  events.clear();
  turns->RemoveTurnsByPriority(3);
  EXPECT_THAT(Counts(), ElementsAre(2, 0, 0));
  turns->RemoveTurnsByPriority(0);
  turns->SetTurnsOfType(TurnType::Default, 2);  // the count it has: nothing
  EXPECT_THAT(events, ElementsAre("TurnsChanged(-3)"));
}

// The event carries what was really removed, -3, and not the 10 asked for; Stopped follows the
// change that emptied the counts.
TEST_F(TurnsTest, RemovingMoreThanIsLeftStopsTheTurns) {
  turns->Execute();
  events.clear();
  turns->RemoveTurnsByPriority(10);
  EXPECT_EQ(turns->TurnsLeft(), 0);
  EXPECT_FALSE(turns->IsExecuting());
  EXPECT_THAT(events, ElementsAre("TurnsChanged(-3)", "Stopped"));
}

// Started belongs to Execute. Turns added from outside set the behaviour executing without it,
// while Stop clears the counts and reports them before Stopped.
TEST_F(TurnsTest, TurnsThatRiseFromZeroStartTheTurnsWithoutStarted) {
  turns->ChangeTurnsOfTypeBy(TurnType::HasteEffect, 2);
  EXPECT_TRUE(turns->IsExecuting());
  turns->SetTurnsOfType(TurnType::Default, -4);  // stored as 0: no change
  EXPECT_THAT(events, ElementsAre("TurnsChanged(2)"));
  turns->Stop();
  EXPECT_THAT(Counts(), ElementsAre(0, 0, 0));
  EXPECT_THAT(events, ElementsAre("TurnsChanged(2)", "TurnsChanged(-2)", "Stopped"));
}

// The setter raises 0 and -5 to 1. The field can be written without the setter, so Execute has to
// apply the same lower limit: -2 still gives one turn.
TEST_F(TurnsTest, TurnsPerRoundIsAtLeastOneAndSoIsARoundsShare) {
  for (int value : {0, -5}) {
    turns->SetTurnsPerRound(value);
    EXPECT_EQ(turns->TurnsPerRound(), 1) << value;
  }
  turns->turnsPerRound = -2;  // as a scene or save may hold it
  turns->Execute();
  EXPECT_EQ(turns->TurnsLeft(), 1);
}

// With 3 turns per round, 0 left reads 0/3, while 3 default and 2 haste turns make 5 left and
// raise the second number to 5.
TEST_F(TurnsTest, TheTextShowsTheLargerOfTurnsLeftAndTurnsPerRound) {
  EXPECT_EQ(turns->ToString(), "Turns: 0/3");
  turns->SetTurnsOfType(TurnType::Default, 3);
  turns->SetTurnsOfType(TurnType::HasteEffect, 2);
  EXPECT_EQ(turns->ToString(), "Turns: 5/5");
}

// The list starts with a single entry. Adding 5 to the largest int leaves it there, the haste turn
// extends the list to three entries, and the total of both stays at the largest int too.
TEST_F(TurnsTest, CountsFromSavesSaturateAndAShortListIsFilledUp) {
  turns->turnsOfTypes = {std::numeric_limits<int>::max()};
  turns->ChangeTurnsOfTypeBy(TurnType::Default, 5);
  turns->ChangeTurnsOfTypeBy(TurnType::HasteEffect, 1);
  EXPECT_THAT(Counts(), ElementsAre(std::numeric_limits<int>::max(), 0, 1));
  EXPECT_EQ(turns->TurnsLeft(), std::numeric_limits<int>::max());
  turns->SetTurnsOfType(static_cast<TurnType>(7), 1);
  EXPECT_THAT(logs().Texts(engine::LogType::Warning), ElementsAre("Cannot set turns of type 7: no such turn type"));
}

TEST_F(TurnsTest, AnOperationIsAllowedOnlyInTheCreaturesOwnRound) {
  EXPECT_FALSE(turns->CanDoOperation());  // not its round: no turns
  turns->Execute();
  EXPECT_TRUE(turns->CanDoOperation());

  VsGameRoundController* rounds = MakeRoundController();
  // The player still has the turns from Execute, but a round change blocks operations until it is
  // over, which it is after 3.5 seconds.
  rounds->StartRoundFor(enemy);  // a round change under way
  EXPECT_TRUE(rounds->IsChangingRound());
  EXPECT_FALSE(turns->CanDoOperation());
  RunFor(3.5f);
  EXPECT_FALSE(rounds->IsChangingRound());
  EXPECT_EQ(rounds->CurrentCreature(), enemy);

  // The player's turns run here while the enemy is the controller's current creature. The refusal
  // after the cast is therefore tied to the running spell, and it lifts once the spell has had 3
  // seconds.
  turns->Execute();
  player->CastSpell(MakeSpell("sword"), 0);  // an action running
  EXPECT_FALSE(turns->CanDoOperation());
  RunFor(3);
  EXPECT_TRUE(turns->CanDoOperation());
  enemy->Stats()->Kill();
  EXPECT_FALSE(turns->CanDoOperation());
}

// A behaviour per opponent type, on children of the creature, as the selector switches them.
class SelectorTest : public duel_test::DuelTest {
 protected:
  SelectorTest() {
    saver->saveLocation = SaveLocation::Runtime;
    for (const char* name : {"ai", "local"}) {
      auto* behaviour = Make(name, body)->AddComponent<RemoteMageBehaviour>();
      behaviours.push_back(behaviour);
      // The position in this list is the opponent type: 0 selects "ai" and 1 selects "local".
      selector->behaviourByOpponentTypes.emplace_back(behaviour);
    }
    selector->opponentTypeSaver = saver;
  }

  // Members are initialised in the order they are declared, so the body must stay above the
  // selector that is added to it.
  engine::GameObject* body = Make("Creature");
  CreatureBehaviourSelector* selector = body->AddComponent<CreatureBehaviourSelector>();
  SavableIntAsset* saver = world().resources().Create<SavableIntAsset>("opponent_type");
  std::vector<RemoteMageBehaviour*> behaviours;
};

// With two behaviours the last index is 1, so a saved 2 selects 1 and a saved -1 selects 0.
TEST_F(SelectorTest, TheSavedOpponentTypeIsClampedIntoTheList) {
  struct Case {
    int saved;
    int selected;
  };
  for (const Case& c : {Case{2, 1}, Case{-1, 0}, Case{1, 1}, Case{0, 0}}) {
    saver->SetValue(c.saved);
    EXPECT_EQ(selector->ValidOpponentType(), c.selected) << c.saved;
    EXPECT_EQ(selector->BehaviourSelected(), behaviours[static_cast<size_t>(c.selected)]) << c.saved;
  }
}

TEST_F(SelectorTest, OnlyTheSelectedBehavioursObjectIsActiveAndFollowsTheSavedValue) {
  // The selector was added before its list and saver were filled in; switching it off and on makes
  // it apply the selection with both in place.
  selector->SetEnabled(false);
  selector->SetEnabled(true);
  EXPECT_TRUE(behaviours[0]->gameObject()->activeSelf());
  EXPECT_FALSE(behaviours[1]->gameObject()->activeSelf());
  saver->SetValue(1);
  EXPECT_FALSE(behaviours[0]->gameObject()->activeSelf());
  EXPECT_TRUE(behaviours[1]->gameObject()->activeSelf());
  // A disabled selector does not follow the saved value, so the second child stays active although
  // 0 is saved.
  selector->SetEnabled(false);
  saver->SetValue(0);
  EXPECT_TRUE(behaviours[1]->gameObject()->activeSelf());
}

// An empty list falls back to the first behaviour among the children, and a missing saver counts
// as type 0.
TEST_F(SelectorTest, WithoutAListTheFirstBehaviourBelowIsSelected) {
  selector->behaviourByOpponentTypes.clear();
  EXPECT_EQ(selector->BehaviourSelected(), behaviours[0]);
  selector->opponentTypeSaver = nullptr;
  EXPECT_EQ(selector->ValidOpponentType(), 0);
}

}  // namespace
}  // namespace wx
