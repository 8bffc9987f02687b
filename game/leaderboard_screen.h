#pragma once
// The season's leaderboard as a page of a menu: the season's name, the player's points and rank,
// and a page of records around the player with the ways through the list.
#include "engine/game_object.h"
#include "engine/resources.h"

namespace online {
class EosSeasonLeaderboardRecordsSpawner;
}  // namespace online

namespace wx {

class SceneBuilding;
class TreeTransitionElement;

// Records on one page of the screen, and how many stand above the player's when it opens.
inline constexpr int kLeaderboardPageRecords = 10;
inline constexpr int kLeaderboardRecordsAbovePlayer = 4;

struct LeaderboardPage {
  TreeTransitionElement* page = nullptr;
  online::EosSeasonLeaderboardRecordsSpawner* records = nullptr;
};

// The page below `parent`, hidden until it is gone to.
LeaderboardPage BuildLeaderboardPage(SceneBuilding& scene, engine::GameObject* canvas, TreeTransitionElement* parent);
void RegisterLeaderboardScreenTexts(engine::Resources& resources);

}  // namespace wx
