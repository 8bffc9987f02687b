// The season's leaderboard page as the terminal shows it: the menu view draws its texts and
// buttons like those of any other page.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <memory>
#include <string>
#include <vector>

#include "app/terminal/cell_grid.h"
#include "app/terminal/cell_mapping.h"
#include "app/terminal/menu_view.h"
#include "app/terminal/screen_composer.h"
#include "engine/testing/fixture.h"
#include "game/game_content.h"
#include "game/leaderboard_screen.h"
#include "game/scene_building.h"
#include "online/in_process_service.h"
#include "online/online_client.h"
#include "online/online_services.h"
#include "ui/menu/tree_transition_element.h"

namespace wx {
namespace {

// Signs a new user in to an in-process service, opens the leaderboard page and reads it back from
// the composed character grid. Requests and page changes are given simulated time through RunFor,
// so the steps must keep their order: client, login, user, page, then drawing. The check covers
// the whole path from the service's records to the text on the terminal.
TEST(LeaderboardView, TheTerminalShowsTheSeasonItsRankAndTheRecordsOfThePage) {
  std::setlocale(LC_CTYPE, "C.UTF-8");
  engine::World world;
  engine::WorldScope scope(world);
  RegisterGameContent(world);
  online::InProcessService service;
  service.ConfigureSeasons({{"2025_s1_spring", "season_2025_s1"}});
  auto* services = world.CreateGameObject("Online")->AddComponent<online::OnlineServicesManager>();
  services->SetClient(std::make_unique<online::OnlineClient>(service.Connect(), "device-me"));
  std::string token;
  services->client()->CreateDeviceId("PC", nullptr);
  services->client()->Login("Ann", [&token](const online::Response& r) { token = r.continuanceToken; });
  // Four steps of 0.05 give the reply time to fill token, which CreateUser reads at the call
  // below.
  world.RunFor(0.2f, 0.05f);
  services->client()->CreateUser(token, nullptr);
  world.RunFor(0.2f, 0.05f);
  SceneBuilding scene;
  engine::GameObject* canvas = scene.MakeCanvas();
  LeaderboardPage page = BuildLeaderboardPage(scene, canvas, nullptr);
  scene.Finish();
  world.Tick(0.05f);
  page.page->Goto();
  // The page gets a second of world time after Goto, before anything is drawn.
  world.RunFor(1, 0.05f);

  ScreenComposer composer;
  composer.AddView(std::make_unique<MenuView>());
  CellGrid grid;
  CellMapping mapping;
  grid.Reset({120, 40});
  ASSERT_TRUE(composer.Compose(world, grid, mapping));
  std::string screen;
  // Rows are joined with line breaks, so an expected text is found only if it stands whole on one
  // row; its position is left open.
  for (int row = 0; row < grid.rows(); ++row) screen += grid.RowText(row) + "\n";
  for (const char* shown : {"2025 Spring", "Rank: none yet", "1. Guest", "10. Guest", "Page down", "My rank"})
    EXPECT_NE(screen.find(shown), std::string::npos) << shown << "\n" << screen;
}

}  // namespace
}  // namespace wx
