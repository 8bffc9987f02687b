/*
 * Checks which achievement manager the world hands out as its instance, and when an increment is
 * recorded and logged.
 */
#include "engine/achievements.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/fixture.h"

namespace engine {
namespace {

using AchievementsTest = testing::EngineTest;

TEST_F(AchievementsTest, TheFirstManagerIsTheWorldsInstanceWhileItLivesAndRecordsIncrements) {
  EXPECT_EQ(HaoYouAchievementManager::Instance(), nullptr);
  {
    HaoYouAchievementManager store;
    // A second manager alive at the same time does not take the first one's place.
    HaoYouAchievementManager second;
    EXPECT_EQ(HaoYouAchievementManager::Instance(), &store);
    store.Increment("m", 3);
    EXPECT_EQ(store.Increments(), (std::vector<HaoYouAchievementManager::IncrementCall>{{"m", 3}}));
    EXPECT_TRUE(logs().Has(LogType::Log, "Increment m by 3"));
    world().platform().isEditor = true;
    // In the editor an increment adds nothing to the record, so the size stays at 1.
    store.Increment("m", 1);
    EXPECT_EQ(store.Increments().size(), 1u);
  }
  EXPECT_EQ(HaoYouAchievementManager::Instance(), nullptr);
}

}  // namespace
}  // namespace engine
