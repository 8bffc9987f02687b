/*
 * Turns the ordinary duel scene into a match between two devices. Registration runs first and
 * creates the statistics and texts that later code loads by path. Building then wires a match
 * controller, its listeners and the result recording onto the plain duel, and switches the match
 * object on last. From there events drive it: a kill records the result once, while a failed start
 * or a cancelled match shows a reason and leads home.
 */
#include "game/online_duel_scene.h"

#include <string>

#include "duel/battle_game_configure.h"
#include "duel/creature.h"
#include "duel/game_context.h"
#include "duel/round_controller.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/ui/text.h"
#include "game/duel_status.h"
#include "game/env_content.h"
#include "game/leaderboard_screen.h"
#include "game/match_result_screen.h"
#include "game/scene_building.h"
#include "localization/localization_text_asset.h"
#include "online/join_lobby.h"
#include "online/login_manager.h"
#include "online/match/leaderboard_presentation.h"
#include "online/match/remote_match_controller.h"
#include "online/match/remote_match_replayer.h"
#include "online/match/remote_vs_stats.h"
#include "online/match/season_leaderboard.h"
#include "persistence/values/savable_ranged_int_asset.h"
#include "presentation/creature_event_trigger.h"
#include "presentation/creature_ui_bindings.h"
#include "ui/commands/load_scene_command.h"
#include "ui/displayers/text_displayer.h"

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
// Kept apart from the season words because RegisterOnlineContent adds every entry of that table to
// leaderboardWords, and neither of these may stand for a season.
constexpr SceneText kSeasonTexts[] = {
    {"guest", "Guest", "游客"},
    {"separator", " ", " "},
};

constexpr const char* kOnlineDuelTextsFolder = "Texts/Online Duel/";
// The placeholders of opponent_record are filled by position from OpponentNameText: name,
// random-match wins, season score. A translation may reorder them but must keep their numbers. The
// other entries are picked by key through LeaveSaying, so renaming one means changing its caller
// too.
constexpr SceneText kOnlineDuelTexts[] = {
    {"opponent_record", "{0} ({1} random wins, season score {2})", "{0}（随机对战{1}胜，赛季积分{2}）",
     "{0}（隨機對戰{1}勝，賽季積分{2}）"},
    {"opponent_left", "No result: your opponent left before the second round. Back home in a moment...",
     "没有结果：对手在第二回合前离开了。稍后返回主页……", "沒有結果：對手在第二回合前離開了。稍後返回主頁……"},
    {"connection_lost", "No result: the connection to the online service was lost. Back home in a moment...",
     "没有结果：与在线服务的连接已断开。稍后返回主页……", "沒有結果：與線上服務的連線已中斷。稍後返回主頁……"},
    {"not_ready", "The match cannot start: the lobby is no longer ready. Back home in a moment...",
     "对战无法开始：房间已不再就绪。稍后返回主页……", "對戰無法開始：房間已不再就緒。稍後返回主頁……"},
};

// Says why the online duel ends without a result, in the place of the round heading, and goes home
// a moment later.
class OnlineDuelEnd : public engine::Behaviour {
 public:
  static constexpr float kShownSeconds = 3;
  engine::Ref<LoadSceneCommand> home;
  engine::Ref<engine::GameObject> canvas;

  // The first reason wins. The failed start and the cancelled match both lead here, and a second
  // call would replace the message and start a second way home.
  void LeaveSaying(const char* why) {
    if (leaving_) return;
    leaving_ = true;
    if (canvas)
      for (RoundStatusText* heading : canvas->GetComponentsInChildren<RoundStatusText>(true)) {
        // Switched off before the message goes in, so that the heading's own updates do not write
        // over it. The search includes inactive headings.
        heading->SetEnabled(false);
        if (heading->text) heading->text->SetText(FilledSceneText(kOnlineDuelTextsFolder, why, why));
      }
    StartRoutine(GoHome());
  }
  // Why the lobby broke up, as far as this device can tell.
  static const char* WhyNoResult() {
    // Judged only by the sign-in of this device: while it still has a product user the opponent is
    // taken to have left, otherwise the connection is blamed.
    return online::EosLoginManager::HasProductUser() ? "opponent_left" : "connection_lost";
  }

 private:
  engine::Routine GoHome() {
    co_await engine::WaitForSecondsRealtime(kShownSeconds);
    // This is the same command as the duel's own way out, so the player may already have used it
    // during the wait; running it again would leave twice.
    if (home && !home->IsExecuting()) home->Execute();
  }
  bool leaving_ = false;
};

// The opponent's name line: the display name of the player behind it (from its remote info
// sync), with its wins in random matches and its season score once the lobby has told them.
class OpponentNameText : public engine::Behaviour {
 public:
  engine::Ref<Creature> creature;
  std::string displayName;

  void LateUpdate() override {
    auto* displayer = GetComponent<TextDisplayer>();
    if (!creature || !displayer) return;
    // Read anew each frame, so values that arrive late show up without any further signal.
    const CreatureRemoteInfo info = creature->RemoteInfo();
    const std::string name = displayName.empty() ? ShownCreatureName(*creature) : displayName;
    // Negative means not told yet, while zero is a real value. Wins 3 with score -1 shows the name
    // alone; wins 0 with score 0 shows the full record. Without a display name the creature's own
    // name stands in, and no record is shown beside it.
    if (displayName.empty() || info.historyWins < 0 || info.bigScore < 0)
      displayer->SetText(name);
    else
      displayer->SetText(FilledSceneText(kOnlineDuelTextsFolder, "opponent_record", "{0} ({1}, {2})", name,
                                         info.historyWins, info.bigScore));
  }
};

void ShowOpponentInfo(engine::GameObject* canvas, Creature* opponent) {
  if (!canvas || !opponent) return;
  for (CreatureStatus* status : canvas->GetComponentsInChildren<CreatureStatus>(true)) {
    if (status->creature.get() != opponent || !status->name) continue;
    engine::GameObject* line = status->name->gameObject();
    // Two components would otherwise write the same line, each replacing the other's text.
    if (auto* plain = line->GetComponent<CreatureNameText>()) plain->SetEnabled(false);
    auto* text = line->AddComponent<OpponentNameText>();
    text->creature = opponent;
    auto* sync = line->AddComponent<CreatureRemoteInfoSync>();
    // Listening starts before SetActor, so a name announced while the actor is being set is not
    // missed. The callback holds a Ref and checks it, as the text may be gone by then.
    sync->displayName.AddListener(
        [text = engine::Ref<OpponentNameText>(text)](std::string name) {
          if (text) text->displayName = std::move(name);
        },
        text);
    sync->SetActor(opponent);
  }
}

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
    // Each match type has a wins counter of its own, but both share the one opponents asset.
    stats->statsByMatchType.SetKeyValue(kind.type, online::RemoteVsStats::Stats{wins, opponents});
  }
  RegisterSceneTexts(resources, kSeasonTextsFolder, kSeasonWords);
  RegisterSceneTexts(resources, kSeasonTextsFolder, kSeasonTexts);
  RegisterSceneTexts(resources, kOnlineDuelTextsFolder, kOnlineDuelTexts);
  // OnlineServicesObject loads this asset by the same name to give a guest a display name, so the
  // content has to be registered before that object is made.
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
  // Shared because the callback is copied into both events; a plain captured bool would give each
  // copy its own flag. If both creatures die, the first event records and the second returns.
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
  // Runs on every build of the scene, so a second duel finds the manager of the first and adds
  // neither another manager nor another set of rivals.
  if (online::EosSeasonLeaderboardManager::Instance()) return;
  engine::GameObject* object = engine::GameObject::Create("Season Leaderboard");
  object->AddComponent<online::EosSeasonLeaderboardManager>();
  object->AddComponent<online::EosSeasonLeaderboardFakeRecordsGenerator>()->randomSeed = kSeasonRivalsSeed;
}

void ConnectJoinLobby(online::EosJoinLobby* join) {
  if (!join) return;
  // Asked at the time of publishing, so wins gained since the connection count. No statistics
  // gives no value, which differs from zero wins.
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
  // Repeated from PlayOnlineDuel because the scene can also be loaded by name alone, and placed
  // ahead of BuildDuelScene so that whatever asks for the mode during the build gets RemoteVs.
  GameContext::SetGameMode(GameMode::RemoteVs);
  EnsureSeasonLeaderboard();
  OnlineDuelScene made;
  made.duel = BuildDuelScene();
  // Otherwise the rounds would begin with the scene, before there is a match to play.
  made.duel.rounds->SetAutoPlayOnStart(false);
  engine::GameObject* object = engine::GameObject::Create("Remote Match");
  // Inactive while it is put together, so that its components start only once the configuration
  // and listeners are in place. A controller that failed at once would otherwise have nobody to
  // tell.
  object->SetActive(false);
  made.controller = object->AddComponent<online::EosRemoteMatchController>();
  made.replayer = object->AddComponent<online::RemoteMatchReplayer>();
  // The component's own flag, which the SetActive at the end does not change: the replayer stays
  // off until something enables it.
  made.replayer->SetEnabled(false);
  if (auto* configure = engine::World::Current().resources().Load<BattleGameConfigure>(kBattleGameConfigurePath)) {
    // The saved choices are applied before the controller receives the configuration.
    configure->ConfigureByChoiceSavers();
    made.controller->battleGameConfigure = configure;
  }
  // Without a match to play, or with one broken up too early to judge, the way home, saying why.
  auto* end = object->AddComponent<OnlineDuelEnd>();
  end->home = made.duel.leave;
  end->canvas = made.duel.canvas;
  made.controller->onInitializeFailed.AddListener(
      [end = engine::Ref<OnlineDuelEnd>(end)] {
        if (end) end->LeaveSaying("not_ready");
      },
      made.controller);
  made.controller->onMatchCancelledWithoutResult.AddListener(
      [end = engine::Ref<OnlineDuelEnd>(end)] {
        if (end) end->LeaveSaying(OnlineDuelEnd::WhyNoResult());
      },
      made.controller);
  // Index 0 is the player of this device, whose events decide the recording; index 1 is the
  // opponent played from the other device.
  AddResultRecording(made.duel.creatures[0]);
  ShowOpponentInfo(made.duel.canvas, made.duel.creatures[1]);
  object->SetActive(true);
  return made;
}

void RegisterOnlineDuelScene(engine::World& world) {
  RegisterOnlineContent(world.resources());
  RegisterLeaderboardScreenTexts(world.resources());
  // The content above is created once, here, while the scene is built anew on each load. The
  // returned handles are dropped; a caller that needs them uses BuildOnlineDuelScene directly.
  world.scenes().Register(kOnlineDuelScene, [] { BuildOnlineDuelScene(); });
}

}  // namespace wx
