#include "game/online_duel_scene.h"

#include <string>

#include "duel/battle_game_configure.h"
#include "duel/creature.h"
#include "duel/game_context.h"
#include "duel/round_controller.h"
#include "engine/scene.h"
#include "game/env_content.h"
#include "game/leaderboard_screen.h"
#include "game/scene_building.h"
#include "localization/localization_text_asset.h"
#include "online/join_lobby.h"
#include "online/match/leaderboard_presentation.h"
#include "online/match/remote_match_controller.h"
#include "online/match/remote_match_replayer.h"
#include "online/match/remote_vs_stats.h"
#include "online/match/season_leaderboard.h"
#include "persistence/values/savable_ranged_int_asset.h"
#include "presentation/creature_event_trigger.h"
#include "ui/commands/load_scene_command.h"

namespace wx {

namespace {

constexpr const char* kSeasonTextsFolder = "Texts/Season/";

// The words a season's id may carry, as leaderboard_word_<word>_shared.
constexpr SceneText kSeasonWords[] = {
    {"leaderboard_word_spring_shared", "Spring", "春季"},
    {"leaderboard_word_summer_shared", "Summer", "夏季"},
    {"leaderboard_word_autumn_shared", "Autumn", "秋季"},
    {"leaderboard_word_winter_shared", "Winter", "冬季"},
};
constexpr SceneText kSeasonTexts[] = {
    {"guest", "Guest", "游客"},
    {"separator", " ", " "},
};

void RegisterOnlineContent(engine::Resources& resources) {
  auto* stats = resources.CreateAt<online::RemoteVsStats>(kRemoteVsStatsPath, "remote_vs_stats");
  auto* opponents =
      resources.CreateAt<online::RemoteVsOpponentsStats>("Online/remote_vs_opponents", "remote_vs_opponents");
  const struct {
    online::RemoteMatchType type;
    const char* name;
  } kinds[] = {{online::RemoteMatchType::RandomMatch, "remote_vs_random_wins"},
               {online::RemoteMatchType::CustomizedMatch, "remote_vs_invite_wins"}};
  for (const auto& kind : kinds) {
    auto* wins = resources.CreateAt<SavableRangedIntAsset>(std::string("Online/") + kind.name, kind.name);
    // Wins within matches, both starting at none.
    wins->defaultMaxValue = 0;
    stats->statsByMatchType.SetKeyValue(kind.type, online::RemoteVsStats::Stats{wins, opponents});
  }
  RegisterSceneTexts(resources, kSeasonTextsFolder, kSeasonWords);
  RegisterSceneTexts(resources, kSeasonTextsFolder, kSeasonTexts);
  auto* utilities = resources.CreateAt<online::EosSeasonLeaderboardTextUtilities>(
      online::EosSeasonLeaderboardTextUtilities::ResourcesFileName,
      online::EosSeasonLeaderboardTextUtilities::ResourcesFileName);
  for (const SceneText& word : kSeasonWords)
    utilities->leaderboardWords.emplace_back(SceneTextOf(kSeasonTextsFolder, word.name));
  utilities->defaultDisplayName = LocalizedText(SceneTextOf(kSeasonTextsFolder, "guest"));
  utilities->leaderboardWordsSeperator = LocalizedText(SceneTextOf(kSeasonTextsFolder, "separator"));
}

// Counts the match once it has its result: the statistics here, the season's points at the
// service (from both players' word).
void AddResultRecording(Creature* player) {
  auto* trigger = player->gameObject()->AddComponent<CreatureEventTrigger>();
  trigger->actor = player;
  // The scene is already switched on: the trigger follows the creature from now.
  trigger->AddEventListenersFor(player);
  auto recorded = std::make_shared<bool>(false);
  const auto record = [recorded](const engine::Ref<Creature>&) {
    if (*recorded) return;
    *recorded = true;
    if (online::RemoteVsStats* stats = RemoteVsStatsAsset()) stats->UpdateStatsByGameResult();
    if (auto* season = online::EosSeasonLeaderboardManager::Instance()) season->IngestStatByGameResult();
  };
  trigger->onSelfKilled.AddListener(record, trigger);
  trigger->onOpponentKilled.AddListener(record, trigger);
}

}  // namespace

online::RemoteVsStats* RemoteVsStatsAsset() {
  return engine::World::Current().resources().Load<online::RemoteVsStats>(kRemoteVsStatsPath);
}

void EnsureSeasonLeaderboard() {
  if (online::EosSeasonLeaderboardManager::Instance()) return;
  engine::GameObject* object = engine::GameObject::Create("Season Leaderboard");
  object->AddComponent<online::EosSeasonLeaderboardManager>();
  object->AddComponent<online::EosSeasonLeaderboardFakeRecordsGenerator>()->randomSeed = kSeasonRivalsSeed;
}

void ConnectJoinLobby(online::EosJoinLobby* join) {
  if (!join) return;
  join->remoteVsStatsWins = []() -> std::optional<std::int64_t> {
    online::RemoteVsStats* stats = RemoteVsStatsAsset();
    const auto* random = stats ? stats->GetStatsByMatchType(online::RemoteMatchType::RandomMatch) : nullptr;
    if (!random) return std::nullopt;
    return random->Wins();
  };
  join->seasonBigScore = &online::EosSeasonLeaderboardManager::BigScoreForLobby;
}

void PlayOnlineDuel() {
  GameContext::SetGameMode(GameMode::RemoteVs);
  engine::World::Current().scenes().LoadScene(kOnlineDuelScene);
}

OnlineDuelScene BuildOnlineDuelScene() {
  GameContext::SetGameMode(GameMode::RemoteVs);
  EnsureSeasonLeaderboard();
  OnlineDuelScene made;
  made.duel = BuildDuelScene();
  made.duel.rounds->SetAutoPlayOnStart(false);
  engine::GameObject* object = engine::GameObject::Create("Remote Match");
  object->SetActive(false);
  made.controller = object->AddComponent<online::EosRemoteMatchController>();
  made.replayer = object->AddComponent<online::RemoteMatchReplayer>();
  made.replayer->SetEnabled(false);
  if (auto* configure = engine::World::Current().resources().Load<BattleGameConfigure>(kBattleGameConfigurePath)) {
    configure->ConfigureByChoiceSavers();
    made.controller->battleGameConfigure = configure;
  }
  // Without a match to play, or with one broken up too early to judge, the way home.
  const auto leave = [home = engine::Ref<LoadSceneCommand>(made.duel.leave)] {
    if (home && !home->IsExecuting()) home->Execute();
  };
  made.controller->onInitializeFailed.AddListener(leave, made.controller);
  made.controller->onMatchCancelledWithoutResult.AddListener(leave, made.controller);
  AddResultRecording(made.duel.creatures[0]);
  object->SetActive(true);
  return made;
}

void RegisterOnlineDuelScene(engine::World& world) {
  RegisterOnlineContent(world.resources());
  RegisterLeaderboardScreenTexts(world.resources());
  world.scenes().Register(kOnlineDuelScene, [] { BuildOnlineDuelScene(); });
}

}  // namespace wx
