#include "game/leaderboard_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/testing/fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/game_content.h"
#include "game/scene_building.h"
#include "online/in_process_service.h"
#include "online/match/leaderboard_presentation.h"
#include "online/match/season_leaderboard.h"
#include "online/online_client.h"
#include "online/online_services.h"
#include "ui/menu/tree_transition_element.h"

namespace wx {
namespace {

class LeaderboardScreenTest : public engine::testing::EngineTest {
 protected:
  LeaderboardScreenTest() {
    RegisterGameContent(world());
    service.ConfigureSeasons({{"2025_s1_spring", "season_2025_s1"}});
    auto* services = Make("Online")->AddComponent<online::OnlineServicesManager>();
    services->SetClient(std::make_unique<online::OnlineClient>(service.Connect(), "device-me"));
    online::OnlineClient& client = *services->client();
    std::string token;
    client.CreateDeviceId("PC", nullptr);
    client.Login("Ann", [&token](const online::Response& r) { token = r.continuanceToken; });
    RunFor(0.2f, 0.05f);
    client.CreateUser(token, nullptr);
    RunFor(0.2f, 0.05f);
  }
  // The page, built and gone to at once after the sign-in, as the online page lets the player.
  void Open() {
    SceneBuilding scene;
    canvas = scene.MakeCanvas();
    page = BuildLeaderboardPage(scene, canvas, nullptr);
    scene.Finish();
    Tick();
    page.page->Goto();
    RunFor(1, 0.05f);
  }
  // Points the service has given the player in the season (as it did before the season's stat
  // was its own).
  void Earn(std::int64_t points) {
    service.ConfigureSeasons({});
    online::OnlineServicesManager::Client()->IngestStats({{"season_2025_s1", points}}, nullptr);
    RunFor(0.2f, 0.05f);
    service.ConfigureSeasons({{"2025_s1_spring", "season_2025_s1"}});
  }
  std::string TextOf(const std::string& name) {
    for (engine::Text* text : world().FindObjectsOfType<engine::Text>())
      if (text->gameObject()->name() == name) return text->text();
    return "(none)";
  }
  void Press(const std::string& name) {
    for (engine::Button* button : world().FindObjectsOfType<engine::Button>())
      if (button->gameObject()->name() == name) button->onClick.Invoke();
    Tick();
  }

  online::InProcessService service;
  engine::GameObject* canvas = nullptr;
  LeaderboardPage page;
};

TEST_F(LeaderboardScreenTest, ShowsTheSeasonByItsLocalizedNameAndPagesThroughTheRivals) {
  Open();
  EXPECT_EQ(TextOf("Season"), "2025 Spring");
  EXPECT_EQ(TextOf("Points"), "Points: 0");
  EXPECT_EQ(TextOf("Rank"), "Rank: none yet");
  // Without a record of its own the player sees the top of the list: rivals without names.
  ASSERT_EQ(page.records->Shown().size(), static_cast<std::size_t>(kLeaderboardPageRecords));
  EXPECT_EQ(page.records->StartIndex(), 0);
  const std::string first = TextOf("Record 1");
  EXPECT_EQ(first.rfind("1. Guest  ", 0), 0u) << first;
  Press("down");
  EXPECT_EQ(page.records->StartIndex(), kLeaderboardPageRecords);
  EXPECT_EQ(TextOf("Record 1").rfind("11. Guest  ", 0), 0u);
  Press("up");
  EXPECT_EQ(page.records->StartIndex(), 0);
}

// The first visit, right after the sign-in, before the season is known: the player's points and
// rank come once it is, and the player's own row, by its own name, stands among the rivals.
TEST_F(LeaderboardScreenTest, ThePlayersOwnPointsRankAndRowComeOnTheFirstVisit) {
  Earn(12345);
  Open();
  RunFor(1, 0.05f);
  EXPECT_EQ(TextOf("Points"), "Points: 12345");
  const std::string rank = TextOf("Rank");
  ASSERT_EQ(rank.rfind("Rank: ", 0), 0u);
  EXPECT_NE(rank, "Rank: none yet");
  bool mine = false;
  for (int i = 1; i <= kLeaderboardPageRecords; ++i) {
    const std::string line = TextOf("Record " + std::to_string(i));
    if (line.rfind("> ", 0) != 0) continue;
    mine = true;
    EXPECT_NE(line.find(". Ann  Points: 12345"), std::string::npos) << line;
    EXPECT_EQ(line, "> " + rank.substr(6) + ". Ann  Points: 12345");
  }
  EXPECT_TRUE(mine);
}

}  // namespace
}  // namespace wx
