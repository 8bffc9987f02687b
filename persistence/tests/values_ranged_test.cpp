/*
 * Exercises two kinds of saved integer assets and the components that present them as numbers. The
 * ranged asset keeps value, minimum and maximum as separate saved ints and pulls the value back
 * inside whenever a bound or the value changes. The level asset saves one experience total and
 * derives level, experience within the level and progress from a table of costs, so setting a
 * derived quantity means computing a new total. The sync components read and write through their
 * asset, and the level sync also reports changes while its object is active.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "framework/numbers/int_behaviour.h"
#include "persistence/tests/values_test_support.h"
#include "persistence/values/savable_level_exp.h"
#include "persistence/values/savable_level_exp_number_sync.h"
#include "persistence/values/savable_ranged_int_asset.h"
#include "persistence/values/savable_ranged_int_asset_number_sync.h"

namespace wx {
namespace {

class RangedAssetTest : public values_test::ValuesTest {
 protected:
  SavableRangedIntAsset* Ranged(const char* name) { return world().resources().Create<SavableRangedIntAsset>(name); }
  // The table gives the cost of leaving each level, so three costs make four levels, with indexes
  // 0 to 3.
  SavableLevelExp* Levels(std::vector<int> exp) {
    auto* asset = world().resources().Create<SavableLevelExp>("exp");
    asset->expByLevels = std::move(exp);
    return asset;
  }
};

TEST_F(RangedAssetTest, TheValueStaysInsideTheSavedRangeAndDeleteRemovesAllThree) {
  SavableRangedIntAsset* wins = Ranged("wins");
  EXPECT_EQ(wins->MinValue(), 0);
  EXPECT_EQ(wins->MaxValue(), 100);
  EXPECT_EQ(wins->Value(), 0);
  wins->SetValue(7);
  wins->SetMaxValue(3);
  // Lowering the maximum to 3 rewrites the saved 7 at once; it is not just hidden when read.
  EXPECT_EQ(Current().GetInt("wins"), 3);
  EXPECT_EQ(Current().GetInt("wins_max"), 3);
  wins->SetValue(-4);
  EXPECT_EQ(wins->Value(), 0);
  wins->SetMinValue(1);
  EXPECT_EQ(wins->Value(), 1);
  EXPECT_EQ(wins->ToString(), "wins (1 ~ 3)");

  wins->Delete();
  EXPECT_FALSE(Current().HasInt("wins"));
  EXPECT_FALSE(Current().HasInt("wins_max"));
  EXPECT_FALSE(Current().HasInt("wins_min"));
  // With the three saved ints gone, the range falls back to its defaults of 0 and 100.
  EXPECT_EQ(wins->ToString(), "wins (0 ~ 100)");
}

TEST_F(RangedAssetTest, ProgressReadsAndWritesTheRangeHalvesToEven) {
  SavableRangedIntAsset* level = Ranged("level");
  level->SetMaxValue(10);
  level->SetValue(5);
  EXPECT_FLOAT_EQ(level->Progress(), 0.5f);
  level->SetProgress(0.25f);
  // 0.25 * 10 is 2.5, and a half goes to the even neighbour, so 2 and not 3. The maximum of 4.5
  // below becomes 4 by the same rule.
  EXPECT_EQ(level->Value(), 2);
  level->SetProgress(7);
  EXPECT_EQ(level->Value(), 10);
  level->SetMaxValue(0);
  // A range of zero width reports 0, where plain division would have a zero divisor.
  EXPECT_EQ(level->Progress(), 0);
  level->SetMaxValueAsFloat(4.5f);
  EXPECT_EQ(level->MaxValue(), 4);
}

// Both ends belong to the range, so 0..4 has five places: 3 + 3 = 6 wraps to 1, and 1 - 3 = -2
// wraps to 3. For the extremes, INT_MAX leaves 2 when divided by 5, and INT_MIN leaves -3, which
// takes 4 to 1.
TEST_F(RangedAssetTest, LoopAddWrapsInsideTheRange) {
  struct Case {
    int start;
    int amount;
    int expected;
  };
  SavableRangedIntAsset* slot = Ranged("slot");
  slot->SetMaxValue(4);
  for (const Case& c : {Case{3, 3, 1}, Case{1, -3, 3}, Case{2, 10, 2}, Case{0, INT_MAX, 2}, Case{4, INT_MIN, 1}}) {
    slot->SetValue(c.start);
    slot->LoopAdd(c.amount);
    EXPECT_EQ(slot->Value(), c.expected) << c.start << " + " << c.amount;
  }
  auto* number = Make("number")->AddComponent<IntBehaviour>();
  number->maxValue = 10;
  number->SetValueAsFloat(2);
  slot->SetValue(3);
  slot->LoopAdd(engine::Ref<NumberBehaviour>(number));
  // 3 + 2 = 5 is one past the top and lands on 0. An empty reference adds nothing.
  EXPECT_EQ(slot->Value(), 0);
  slot->LoopAdd(engine::Ref<NumberBehaviour>());
  EXPECT_EQ(slot->Value(), 0);
}

// When the bounds are crossed the minimum wins, so both the wrap and the random choice settle on
// 5.
TEST_F(RangedAssetTest, AMaximumBelowTheMinimumNeitherHangsNorLeavesTheRange) {
  SavableRangedIntAsset* broken = Ranged("broken");
  broken->SetMinValue(5);
  broken->SetMaxValue(2);
  broken->LoopAdd(1000);
  EXPECT_EQ(broken->Value(), 5);
  broken->RandomizeIncludingMax();
  EXPECT_EQ(broken->Value(), 5);
}

TEST_F(RangedAssetTest, RandomChoicesStayWithinTheirBounds) {
  SavableRangedIntAsset* pick = Ranged("pick");
  pick->SetMinValue(1);
  pick->SetMaxValue(1);
  pick->RandomizeIncludingMax();
  EXPECT_EQ(pick->Value(), 1);
  pick->Randomize();
  // Randomize leaves the maximum out, but with a single possible value it still returns that
  // value.
  EXPECT_EQ(pick->Value(), 1);
  pick->SetMaxValue(3);
  std::vector<int> seen(4, 0);
  for (int i = 0; i < 200; ++i) {
    pick->RandomizeIncludingMax();
    // Only draws that may include the maximum are counted, so a count at index 3 can come from
    // nowhere else. With 200 rounds, missing 3 throughout is vanishingly unlikely.
    ++seen[static_cast<size_t>(pick->Value())];
    pick->Randomize();
    EXPECT_LT(pick->Value(), 3);
  }
  EXPECT_EQ(seen[0], 0);
  EXPECT_GT(seen[3], 0);
}

TEST_F(RangedAssetTest, TheNumberSyncShowsTheAssetsRangeAndWritesThroughIt) {
  SavableRangedIntAsset* wins = Ranged("wins");
  auto* sync = Make("sync")->AddComponent<SavableRangedIntAssetNumberSync>();
  // Without an asset the component answers with a range up to 1 and a value of 0.
  EXPECT_EQ(sync->MaxValueAsFloat(), 1);
  EXPECT_EQ(sync->ValueAsFloat(), 0);
  sync->savableRangedIntAsset = wins;
  wins->SetMaxValue(10);
  // The maximum belongs to the asset, so setting it through the component has no effect.
  sync->SetMaxValueAsFloat(50);
  EXPECT_EQ(sync->MaxValueAsFloat(), 10);
  sync->SetValueAsFloat(12.9f);
  EXPECT_EQ(wins->Value(), 10);
  // Fractions are cut off here, so 3.9 becomes 3, unlike the rounding the asset applies to its own
  // floats.
  sync->SetValueAsFloat(3.9f);
  EXPECT_EQ(sync->ValueAsFloat(), 3);
  sync->Delete();
  EXPECT_FALSE(Current().HasInt("wins_max"));
}

TEST_F(RangedAssetTest, TotalsMapToLevelsAndExperienceWithinThem) {
  struct Case {
    int total;
    int index;
    int exp;
    int expMax;
  };
  SavableLevelExp* exp = Levels({100, 200, 300});
  // Levels begin at totals of 0, 100, 300 and 600, so 350 is index 2 with 50 of 300. At the last
  // level the experience stays 0 while the maximum keeps the last cost, 300.
  for (const Case& c : {Case{0, 0, 0, 100}, Case{99, 0, 99, 100}, Case{100, 1, 0, 200}, Case{350, 2, 50, 300},
                        Case{600, 3, 0, 300}, Case{9000, 3, 0, 300}}) {
    exp->SetExpTotal(c.total);
    EXPECT_EQ(exp->LevelIndex(), c.index) << c.total;
    EXPECT_EQ(exp->LevelNumber(), c.index + 1) << c.total;
    EXPECT_EQ(exp->LevelExp(), c.exp) << c.total;
    EXPECT_EQ(exp->LevelExpMax(), c.expMax) << c.total;
  }
  EXPECT_EQ(exp->ExpTotalMax(), 600);
  exp->SetExpTotal(-5);
  EXPECT_EQ(exp->ExpTotal(), 0);
}

TEST_F(RangedAssetTest, SettingLevelsAndExperienceMovesTheTotal) {
  SavableLevelExp* exp = Levels({100, 200, 300});
  exp->SetExpTotal(250);
  // A total of 250 is level index 1, which starts at 100, so 30 within the level makes 130.
  // Progress is then 30 / 200 = 0.15.
  exp->SetLevelExp(30);
  EXPECT_EQ(exp->ExpTotal(), 130);
  EXPECT_FLOAT_EQ(exp->LevelExpProgress(), 0.15f);
  exp->SetLevelIndex(5);
  // Index 5 is limited to the last level, 3, which begins at 600. Stepping down lands on the start
  // of index 2, at 300.
  EXPECT_EQ(exp->ExpTotal(), 600);
  exp->LevelDown();
  EXPECT_EQ(exp->ExpTotal(), 300);
  exp->LevelUp();
  EXPECT_EQ(exp->LevelNumber(), 4);
  exp->SetLevelNumber(1);
  EXPECT_EQ(exp->ExpTotal(), 0);
  EXPECT_FALSE(Current().HasInt("exp"));

  SavableLevelExp* none = world().resources().Create<SavableLevelExp>("none");
  none->expByLevels.clear();
  // An empty table still reports a maximum of 1, so it can serve as a divisor.
  EXPECT_EQ(none->LevelExpMax(), 1);
  EXPECT_EQ(none->LevelIndex(), 0);
}

TEST_F(RangedAssetTest, TheLevelSyncFollowsTheSavedValueWithoutPolling) {
  SavableLevelExp* exp = Levels({100, 200, 300});
  auto* object = Make("sync");
  // The object is inactive while asset, number type and listener are put in place, so activation
  // is the first moment a change can be reported.
  object->SetActive(false);
  auto* sync = object->AddComponent<SavableLevelExpNumberSync>();
  sync->savableLevelExp = exp;
  sync->numberType = SavableLevelExpNumberSync::NumberType::LevelNumber;
  std::vector<float> changes;
  sync->ValueAsFloatChanged.Add([&](NumberBehaviour* number, float) { changes.push_back(number->ValueAsFloat()); });
  object->SetActive(true);
  EXPECT_EQ(sync->MinValueAsFloat(), 1);
  EXPECT_EQ(sync->MaxValueAsFloat(), 4);
  exp->SetExpTotal(350);
  sync->SetValueAsFloat(1);
  EXPECT_EQ(exp->ExpTotal(), 350);
  // The 1 comes from activation and the 3 from the total of 350. Setting the level number through
  // the component changed neither the total nor this list.
  EXPECT_THAT(changes, ::testing::ElementsAre(1, 3));

  sync->numberType = SavableLevelExpNumberSync::NumberType::LevelExp;
  EXPECT_EQ(sync->MaxValueAsFloat(), 300);
  object->SetActive(false);
  exp->SetExpTotal(0);
  // Once inactive, the component no longer reports changes of the asset.
  EXPECT_EQ(changes.size(), 2u);
}

}  // namespace
}  // namespace wx
