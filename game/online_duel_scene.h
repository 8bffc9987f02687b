#pragma once
// The online duel: the duel scene with the opponent played from the other device, through the
// remote match controller and its replayer, and the online content around it: the versus
// statistics, the season leaderboard manager with its seeded rivals, and the season's words.
#include "engine/world.h"
#include "game/duel_scene.h"

namespace online {
class EosJoinLobby;
class EosRemoteMatchController;
class RemoteMatchReplayer;
class RemoteVsStats;
}  // namespace online

namespace wx {

inline constexpr const char* kOnlineDuelScene = "Online Duel";
inline constexpr const char* kRemoteVsStatsPath = "Online/remote_vs_stats";
// The rivals every device ranks the player among.
inline constexpr int kSeasonRivalsSeed = 2025;

struct OnlineDuelScene {
  DuelScene duel;
  online::EosRemoteMatchController* controller = nullptr;
  online::RemoteMatchReplayer* replayer = nullptr;
};

// Builds the online duel into the scene being loaded: the game mode is RemoteVs.
OnlineDuelScene BuildOnlineDuelScene();

// The statistics asset, or none before the content is registered.
online::RemoteVsStats* RemoteVsStatsAsset();
// The season leaderboard manager, made (kept across scenes) when there is none yet.
void EnsureSeasonLeaderboard();
// What the matchmaking publishes of this player: its random-match wins and season big score.
void ConnectJoinLobby(online::EosJoinLobby* join);
// The lobby is ready: the online duel, in the RemoteVs game mode.
void PlayOnlineDuel();

// Registers the scene and the online content (statistics, season words).
void RegisterOnlineDuelScene(engine::World& world);

}  // namespace wx
