/*
 * Checks the WeGame adapters' requests and their answers without the platform. A leaderboard
 * request is made, its object's name and fields are read before the first Tick, and that Tick then
 * ends it and removes the object. The achievement and switch-condition cases need no such step, as
 * their answers are immediate.
 */
#include "platform/consoles/wegame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/fixture.h"

namespace wx {
namespace {

using engine::LogType;

class WeGameTest : public engine::testing::EngineTest {
 protected:
  // Counts by name, so it can be asked after the request pointer has become invalid. IsAlive
  // leaves out objects that are listed but already destroyed.
  int Alive(const std::string& name) {
    int count = 0;
    for (engine::GameObject* object : world().gameObjects())
      if (engine::IsAlive(object) && object->name() == name) ++count;
    return count;
  }
};

TEST_F(WeGameTest, ADownloadFailsOnceAfterTheCallAndTakesItsObjectWithIt) {
  WeGameLeaderboardScoresDownloader* downloader =
      WeGameLeaderboardProxy::DownloadLeaderboardScores("duels", true, -2, 3);
  const std::string name = "WeGame Leaderboard duels download AroundUser scores rank from -2 to 3";
  EXPECT_EQ(downloader->gameObject()->name(), name);
  EXPECT_EQ(downloader->rangeStart, -2);
  EXPECT_EQ(downloader->rangeEnd, 3);
  EXPECT_EQ(downloader->timeOut, 10);
  EXPECT_EQ(downloader->downloadRequestType, WeGameLeaderboardScoresDownloader::DownloadRequestTypes::AroundUser);
  std::vector<bool> ends;
  // Adding the listener after the request was made is in time, because the end comes only with the
  // next Tick.
  downloader->Completed.Add([&](WeGameLeaderboardScoresDownloader*, bool success) { ends.push_back(success); });
  EXPECT_TRUE(ends.empty()) << "never inside the call";
  Tick();
  EXPECT_EQ(ends, std::vector<bool>{false});
  EXPECT_EQ(Alive(name), 0);
  // Both log texts are compared as written, spelling and the capital in False included, so they
  // change together with those in wegame.cpp.
  EXPECT_TRUE(logs().Has(LogType::Log, "Downloader finished! leaderboardName = duels, success = False"));
  EXPECT_TRUE(logs().Has(LogType::Log, "Downloader will be destoryed! leaderboardName = duels"));
  Tick();
  EXPECT_EQ(ends.size(), 1u) << "once";
  // A request that is not around the user is called Top in the object's name, although its request
  // type is Global.
  EXPECT_EQ(WeGameLeaderboardProxy::DownloadLeaderboardScores("duels", false, 1, 10)->gameObject()->name(),
            "WeGame Leaderboard duels download Top scores rank from 1 to 10");
}

TEST_F(WeGameTest, AnUploadLeavesNoObjectBehind) {
  WeGameLeaderboardScoreUploader* uploader = WeGameLeaderboardProxy::UploadToLeaderboard("duels", 1200);
  EXPECT_EQ(uploader->gameObject()->name(), "WeGame Leaderboard duels upload score 1200");
  EXPECT_EQ(uploader->score, 1200);
  Tick();
  // The uploader has no completion event; the disappearance of its object is the only sign of its
  // end checked here.
  EXPECT_EQ(Alive("WeGame Leaderboard duels upload score 1200"), 0);
}

TEST_F(WeGameTest, ThePlatformsServicesAnswerAsAbsent) {
  WeGameAchievementProxy* achievements = WeGameAchievementProxy::Instance();
  achievements->UnlockAchievement("first_duel");
  EXPECT_FALSE(achievements->HasAchieved("first_duel"));
  EXPECT_FALSE(achievements->IsAchievementInitSuccess());
  EXPECT_EQ(Make("Rail")->AddComponent<RailManager>()->railId, RailManager::kGameRailId);
  auto* condition = Make("Condition")->AddComponent<SwitchConditionWeGame>();
  EXPECT_FALSE(condition->HasMetCondition());
  EXPECT_EQ(condition->ConditionDescription(), "激活了WeGame SDK");
}

}  // namespace
}  // namespace wx
