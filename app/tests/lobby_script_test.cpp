// scripts/lobby starts its server with the season the game's own service keeps, so that a game
// on the server ranks the same season as one played without it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "game/online_duel_scene.h"

namespace wx {
namespace {

TEST(LobbyScriptTest, TheServerKeepsTheSeasonOfTheGameOwnService) {
  std::ifstream file(WX_SOURCE_DIR "/scripts/lobby");
  ASSERT_TRUE(file) << "no scripts/lobby";
  std::stringstream script;
  script << file.rdbuf();
  const std::string season = std::string("--season ") + kOwnServiceSeasonId + ":" + kOwnServiceSeasonStat;
  EXPECT_NE(script.str().find(season), std::string::npos) << "scripts/lobby does not pass " << season;
}

}  // namespace
}  // namespace wx
