// The row of turn icons: one per turn left, the round's own first, at most seven, spent ones
// leaving the row and going by their own reaction.
#include "presentation/turn_action_points.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "duel/tests/duel_test.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "framework/numbers/bool_behaviour.h"
#include "framework/numbers/int_behaviour.h"
#include "motion/spawn/template_spawner.h"

namespace wx {
namespace {

using TurnType = CreatureTurnBasedBehaviour::TurnType;

class TurnActionPointsTest : public duel_test::DuelTest {
 protected:
  // Builds the row while it is off and switches it on at the end, so the controller starts with
  // its spawner, icon template and overflow flag in place.
  TurnActionPointsTest() {
    engine::GameObject* row = Make("row");
    row->SetActive(false);
    auto* spawner = row->AddComponent<TemplateSpawner>();
    spawner->template_ = world().resources().Create<engine::Prefab>("icon", [this](engine::GameObject& icon) {
      auto* point = icon.AddComponent<TurnActionPoint>();
      point->intType = icon.AddComponent<IntBehaviour>();
      // The kinds run from 0 to 2, so the number must be allowed to reach 2 for haste icons to
      // keep their kind.
      point->intType->maxValue = 2;
      // The icon's reaction: it goes a frame later, as an exit would end.
      point->onConsumed.AddListener(
          [this, type = engine::Ref<IntBehaviour>(point->intType), self = engine::Ref<engine::GameObject>(&icon)] {
            // Reads the kind when the icon is spent, not when it is built, since the number is set
            // after the prefab's setup has run. A missing number would show up as -1.
            consumed.push_back(IntBehaviour::Get(type, -1));
            if (self) engine::Destroy(self.get(), 0.05f);
          });
    });
    controller = row->AddComponent<TurnActionPointsController>();
    controller->hasExceededMaxInstances = row->AddComponent<BoolBehaviour>();
    row->SetActive(true);
  }
  // The kinds are set one after another, so the row can pass through a mixed state between calls.
  // Going from 3 normal and 2 haste to 6 and 3 first makes 8 turns, and one haste icon is dropped
  // there.
  void SetTurns(Creature* creature, int normal, int second, int haste) {
    Turns(creature)->SetTurnsOfType(TurnType::Default, normal);
    Turns(creature)->SetTurnsOfType(TurnType::SecondMoverAdvantage, second);
    Turns(creature)->SetTurnsOfType(TurnType::HasteEffect, haste);
  }
  std::vector<int> Row() const {
    std::vector<int> kinds;
    for (const auto& point : controller->actionPoints) kinds.push_back(point->TurnType());
    return kinds;
  }
  bool Exceeded() const { return BoolBehaviour::Get(controller->hasExceededMaxInstances, false); }

  TurnActionPointsController* controller;
  std::vector<int> consumed;
};

TEST_F(TurnActionPointsTest, TheRowShowsEachTurnByKindUpToItsMost) {
  SetTurns(player, 0, 0, 2);
  controller->SetActorByCreature(player);
  SetTurns(player, 3, 0, 2);
  // Kind 0 stands for the round's own turns and 2 for haste. The normal icons come first although
  // the haste turns were there before them.
  EXPECT_EQ(Row(), (std::vector<int>{0, 0, 0, 2, 2}));
  EXPECT_FALSE(Exceeded());
  SetTurns(player, 6, 0, 3);
  // Nine turns are cut to seven: the six normal ones fill the front and leave one place for haste.
  EXPECT_EQ(Row(), (std::vector<int>{0, 0, 0, 0, 0, 0, 2}));
  EXPECT_TRUE(Exceeded());
  EXPECT_EQ(consumed, (std::vector<int>{2})) << "the haste icon the full row has no room for";
  const auto& children = controller->transform()->children();
  // The order of the child objects must match the list, because it is not enough for the list
  // alone to be sorted.
  EXPECT_EQ(children.front()->GetComponent<TurnActionPoint>(), controller->actionPoints.front().get());
}

TEST_F(TurnActionPointsTest, ASpentTurnsIconGoesAndOnlyTheActorsTurnsCount) {
  controller->SetActorByCreature(player);
  SetTurns(player, 3, 0, 0);
  const engine::Ref<TurnActionPoint> last = controller->actionPoints.back();
  // Takes one normal turn away, and its icon is dropped from the list at once while the object
  // lives on.
  Turns(player)->RemoveTurnsByPriority(1);
  EXPECT_EQ(Row(), (std::vector<int>{0, 0}));
  EXPECT_EQ(consumed, (std::vector<int>{0}));
  Tick();
  EXPECT_TRUE(last) << "the row leaves its icon to its reaction";
  Tick(0.1f);
  EXPECT_FALSE(last) << "which removed it";

  controller->SetActorByCreature(enemy);
  // The row now belongs to the enemy, so a change to the player's turns must leave it empty.
  SetTurns(player, 5, 0, 0);
  EXPECT_TRUE(Row().empty());
  SetTurns(enemy, 1, 1, 0);
  EXPECT_EQ(Row(), (std::vector<int>{0, 1}));
  // Disabling empties the list at once; the icon objects get a little time to go before they are
  // counted.
  controller->SetEnabled(false);
  EXPECT_TRUE(controller->actionPoints.empty());
  Tick(0.1f);
  EXPECT_EQ(controller->transform()->childCount(), 0) << "the row cleared itself";
}

}  // namespace
}  // namespace wx
