// scripts/lobby starts its server with the seasons the game's own service keeps, so that a game
// on the server ranks the same season as one played without it.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "game/online_seasons.h"

namespace wx {
namespace {

TEST(LobbyScriptTest, TheServerKeepsTheSeasonsOfTheGameOwnService) {
  std::ifstream file(WX_SOURCE_DIR "/scripts/lobby");
  ASSERT_TRUE(file) << "no scripts/lobby";
  std::vector<std::string> listed;
  const std::regex entry(R"(^\s+([0-9a-z_]+:[0-9a-z_]+:[0-9]{4}-[0-9]{2}-[0-9]{2})\s*$)");
  for (std::string line; std::getline(file, line);)
    if (std::smatch found; std::regex_match(line, found, entry)) listed.push_back(found[1]);
  std::vector<std::string> game;
  for (const SeasonSetting& season : Seasons())
    game.push_back(std::string(season.id) + ":" + season.stat + ":" + season.start);
  EXPECT_EQ(listed, game);
}

}  // namespace
}  // namespace wx
