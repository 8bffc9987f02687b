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
    SceneBuilding scene;
    canvas = scene.MakeCanvas();
    page = BuildLeaderboardPage(scene, canvas, nullptr);
    scene.Finish();
    Tick();
    page.page->Goto();
    RunFor(1, 0.05f);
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
  EXPECT_EQ(TextOf("Season"), "2025 Spring");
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

}  // namespace
}  // namespace wx
