/*
 * Checks that the quality level stays within the list of names, that a real change is announced
 * with the old and the new level, and that each world keeps its own setting. The fixture
 * subscribes in its constructor, before the test body runs, and writes each announcement as text.
 * A test that wants only later changes clears the list first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/quality_settings.h"
#include "engine/testing/fixture.h"
#include "engine/world.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

class QualitySettingsTest : public testing::EngineTest {
 protected:
  QualitySettingsTest() {
    quality().activeQualityLevelChanged.Add([this](int previous, int level) {
      changes.push_back(std::to_string(previous) + " to " + std::to_string(level));
    });
  }
  QualitySettings& quality() { return QualitySettings::Of(world()); }
  std::vector<std::string> changes;
};

TEST_F(QualitySettingsTest, AWorldStartsAtItsLowestLevel) {
  EXPECT_EQ(quality().GetQualityLevel(), 0);
  EXPECT_THAT(quality().names(), ElementsAre("Very Low", "Low", "Medium", "High", "Very High", "Ultra"));
  EXPECT_EQ(&QualitySettings::Current(), &quality());
}

TEST_F(QualitySettingsTest, ChangesAreAnnouncedAndLevelsOutsideTheListTakeTheNearestOne) {
  quality().SetQualityLevel(3);
  // Setting the level already in use announces nothing. The next two calls are pulled to 5 and 0,
  // the ends of the six names.
  quality().SetQualityLevel(3);
  quality().SetQualityLevel(9);
  quality().SetQualityLevel(-4);
  EXPECT_THAT(changes, ElementsAre("0 to 3", "3 to 5", "5 to 0"));
}

TEST_F(QualitySettingsTest, FewerLevelsKeepTheLevelInUseWithinThem) {
  quality().SetQualityLevel(4);
  changes.clear();
  quality().SetNames({"Fast", "Fancy"});
  EXPECT_EQ(quality().GetQualityLevel(), 1);
  // With no names left the level rests at 0, and the later request for 2 changes nothing, so no
  // third announcement follows.
  quality().SetNames({});
  EXPECT_EQ(quality().GetQualityLevel(), 0);
  quality().SetQualityLevel(2);
  EXPECT_THAT(changes, ElementsAre("4 to 1", "1 to 0"));
}

TEST_F(QualitySettingsTest, EachWorldHasItsOwnLevel) {
  quality().SetQualityLevel(2);
  World other;
  EXPECT_EQ(QualitySettings::Of(other).GetQualityLevel(), 0);
}

TEST_F(QualitySettingsTest, StepsGoOneLevelAndTellWhetherTheExpensiveChangesCameWithThem) {
  quality().IncreaseLevel();
  EXPECT_FALSE(quality().lastChangeWasExpensive());
  quality().IncreaseLevel(true);
  EXPECT_TRUE(quality().lastChangeWasExpensive());
  quality().DecreaseLevel();
  EXPECT_FALSE(quality().lastChangeWasExpensive());
  quality().DecreaseLevel();
  // The step before already reached 0, so this one neither moves nor announces.
  quality().DecreaseLevel();
  EXPECT_THAT(changes, ElementsAre("0 to 1", "1 to 2", "2 to 1", "1 to 0"));
  EXPECT_EQ(quality().NameOf(2), "Medium");
  // Index 6 is one past the last name and gives an empty string.
  EXPECT_EQ(quality().NameOf(6), "");
}

}  // namespace
}  // namespace engine
