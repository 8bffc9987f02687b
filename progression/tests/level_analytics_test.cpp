/*
 * Checks how a level's name and index are derived from the current game mode plus a detail that
 * depends on the mode, and when a completed level is sent as an event. The fixture provides what
 * those values are read from: the save file, the game context, the story levels and a reputation
 * asset. Each test then switches the mode, the lobby or the reputation and reads the result, which
 * falls back to the bare mode name when the detail is absent.
 */
#include "progression/level_analytics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "duel/tests/runtime_game_context.h"
#include "engine/analytics.h"
#include "engine/lobby.h"
#include "engine/testing/fixture.h"
#include "persistence/document/save_file.h"
#include "progression/story_game_level_storage.h"

namespace wx {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LevelAnalyticsTest : public engine::testing::EngineTest {
 protected:
  // The members are initialised before this body runs, so reputation and analytics already exist
  // when it links them; storage is set here, after the game context is created.
  LevelAnalyticsTest() {
    world().resources().CreateAt<SaveFile>("Save/save", "save");
    duel_test::CreateRuntimeGameContext(world().resources());
    storage = world().resources().CreateAt<StoryGameLevelStorage>(StoryGameLevelStorage::kResourcePath, "story_levels");
    for (int i = 0; i < 5; ++i) {
      const std::string name = "level_0" + std::to_string(i);
      world().resources().CreateAt<GameLevel>("Levels/" + name, name);
    }
    reputation->saveLocation = SaveLocation::Runtime;
    analytics->encounterReputation = reputation;
  }
  static engine::AnalyticsEvent Completed(const std::string& levelName) {
    return {"levelCompleted", {{"levelName", levelName}}};
  }

  StoryGameLevelStorage* storage = nullptr;
  SavableIntAsset* reputation = world().resources().Create<SavableIntAsset>("encounter_reputation");
  LevelAnalytics* analytics = Make("analytics")->AddComponent<LevelAnalytics>();
};

TEST_F(LevelAnalyticsTest, TheLevelNameIsTheModeWithItsDetail) {
  struct Case {
    GameMode mode;
    const char* bucket;  // of the current lobby; none without one
    const char* name;
    int index;
  };
  storage->SetCurrentLevelByIndex(3);
  reputation->SetValue(12);
  // With a reputation of 12 the encounter index is 1012. The two remote rows share 7000, since the
  // bucket changes only the name: "random" gives RandomMatch, another bucket CustomizedMatch.
  const Case cases[] = {
      {GameMode::Story, nullptr, "story level_03", 3},
      {GameMode::Encounter, nullptr, "encounter 12", 1012},
      {GameMode::AiVs, nullptr, "aivs", 5000},
      {GameMode::LocalVs, nullptr, "localvs", 6000},
      {GameMode::RemoteVs, "K7Q2", "remotevs CustomizedMatch", 7000},
      {GameMode::RemoteVs, "random", "remotevs RandomMatch", 7000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameContext::SetGameMode(c.mode);
    if (c.bucket) engine::LobbyManager::Create().currentLobby = engine::Lobby{"lobby", c.bucket};
    EXPECT_EQ(analytics->CurrentLevelName(), c.name);
    EXPECT_EQ(analytics->CurrentLevelIndex(), c.index);
  }
  EXPECT_EQ(logs().Count(engine::LogType::Warning), 0);
  // The mode and lobby of the last row are still in force, so the random match is logged.
  analytics->LogInfo();
  EXPECT_TRUE(logs().Has(engine::LogType::Log, "remotevs RandomMatch, 7000"));
}

TEST_F(LevelAnalyticsTest, WithoutTheDetailTheBareModeIsReportedWithAWarning) {
  GameContext::SetGameMode(GameMode::RemoteVs);
  EXPECT_EQ(analytics->CurrentLevelName(), "remotevs");
  engine::LobbyManager::Create();  // a manager without a lobby
  EXPECT_EQ(analytics->CurrentLevelName(), "remotevs");
  GameContext::SetGameMode(GameMode::Encounter);
  analytics->encounterReputation = nullptr;
  EXPECT_EQ(analytics->CurrentLevelName(), "encounter");
  // A lobby manager that does not exist and one without a lobby give the same text, hence the
  // repeated line.
  EXPECT_THAT(logs().Texts(engine::LogType::Warning),
              ElementsAre("Failed to get RemoteMatchType from current Lobby: ",
                          "Failed to get RemoteMatchType from current Lobby: ", "encounterReputation is null."));
}

TEST_F(LevelAnalyticsTest, ACompletedLevelIsSentOnlyOnceThePlayerHasConsented) {
  GameContext::SetGameMode(GameMode::Story);
  engine::Analytics& service = engine::Analytics::Current();
  analytics->LevelCompleted();
  EXPECT_THAT(service.Queued(), IsEmpty());
  EXPECT_THAT(service.Sent(), IsEmpty());
  service.StartDataCollection();
  storage->SetCurrentLevelByIndex(1);
  // The completion before consent was dropped rather than held back: after this second one,
  // level_01 is the single event sent.
  analytics->LevelCompleted();
  EXPECT_THAT(service.Queued(), IsEmpty());
  EXPECT_THAT(service.Sent(), ElementsAre(Completed("story level_01")));
}

}  // namespace
}  // namespace wx
