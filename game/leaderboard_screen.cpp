/*
 * Builds the leaderboard page and keeps its texts in step with the season's data. Listeners on the
 * season info and on each record line turn the values they receive into text; the lines are made
 * once, then filled or hidden as the records spawner reports a new page. Showing the page starts a
 * routine that waits for the season's manager, asks for the player's points and, if needed, the
 * rank, and passes on the answers.
 */
#include "game/leaderboard_screen.h"

#include <string>

#include "engine/format.h"
#include "engine/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "game/menu_scenes.h"
#include "game/online_duel_scene.h"
#include "game/scene_building.h"
#include "localization/localized_text.h"
#include "online/match/leaderboard_presentation.h"
#include "online/match/season_leaderboard.h"
#include "ui/menu/tree_transition_element.h"
#include "ui/selection/keep_child_selectables_selected.h"

namespace wx {

namespace {

constexpr const char* kLeaderboardTextsFolder = "Texts/Leaderboard/";

// The {0} takes a number: "Rank: {0}" with 12 gives "Rank: 12". The names mine, top, up and down
// are also used for the buttons in BuildLeaderboardPage, so renaming one here means renaming it
// there.
constexpr SceneText kLeaderboardTexts[] = {
    {"points", "Points: {0}", "积分：{0}"},
    {"rank", "Rank: {0}", "排名：{0}"},
    {"no_rank", "Rank: none yet", "排名：暂无"},
    {"refreshing", "Loading...", "加载中……"},
    {"mine", "My rank", "我的排名"},
    {"top", "Top", "榜首"},
    {"up", "Page up", "上一页"},
    {"down", "Page down", "下一页"},
    {"back", "Back", "返回"},
};

LocalizedText LeaderboardText(const char* name) { return LocalizedText(SceneTextOf(kLeaderboardTextsFolder, name)); }

engine::Text* MakeTextLine(SceneBuilding& scene, engine::GameObject* parent, const std::string& name,
                           engine::Vector2 at) {
  engine::GameObject* object = scene.MakeRect(name, parent, at, {1000, 44});
  return object->AddComponent<engine::Text>();
}

// The season's name, the points and the rank, kept up by the season info.
online::EosSeasonLeaderboardInfoSync* AddSeasonInfo(SceneBuilding& scene, engine::GameObject* screen) {
  engine::Text* title = MakeTextLine(scene, screen, "Season", {0, 400});
  engine::Text* points = MakeTextLine(scene, screen, "Points", {-250, 340});
  engine::Text* rank = MakeTextLine(scene, screen, "Rank", {250, 340});
  auto* info = screen->AddComponent<online::EosSeasonLeaderboardInfoSync>();
  info->leaderboardName.AddListener([title](std::string name) { title->SetText(std::move(name)); }, title);
  info->stat.AddListener(
      [points](int value) { points->SetText(engine::Format(LeaderboardText("points").ToString(), value)); }, points);
  // The rank's text waits for all three of its values: valid, refreshing, the rank.
  auto state = std::make_shared<std::pair<bool, bool>>(false, false);
  // The two flags are only stored; the text is written when the rank itself arrives, so both flags
  // must come before it. A flag that changes alone shows nothing until the next rank.
  info->rankIsValid.AddListener([state](bool valid) { state->first = valid; }, rank);
  info->rankIsRefreshing.AddListener([state](bool refreshing) { state->second = refreshing; }, rank);
  info->rank.AddListener(
      [rank, state](int value) {
        // Refreshing is tested first, so a rank that is not yet valid but on its way reads as
        // loading and not as none.
        if (state->second)
          rank->SetText(LeaderboardText("refreshing").ToString());
        else if (!state->first)
          rank->SetText(LeaderboardText("no_rank").ToString());
        else
          rank->SetText(engine::Format(LeaderboardText("rank").ToString(), value));
      },
      rank);
  return info;
}

// One line a record: "rank  name  score", the player's own marked.
online::EosSeasonLeaderboardRecordsSpawner* AddRecords(SceneBuilding& scene, engine::GameObject* screen) {
  engine::GameObject* list = scene.MakeRect("Records", screen, {0, 20}, {1000, 520});
  auto* records = list->AddComponent<online::EosSeasonLeaderboardRecordsSpawner>();
  // With 4 records above the player in a page of 10, the player stands on the fifth line and 5
  // follow, where the list is long enough on both sides.
  records->maxCount = kLeaderboardPageRecords;
  records->displayUserPrevCount = kLeaderboardRecordsAbovePlayer;
  records->refreshRankWhenEnabled = true;
  std::vector<engine::Ref<online::EosSeasonLeaderboardRecordInfoSync>> lines;
  for (int i = 0; i < kLeaderboardPageRecords; ++i) {
    // The lines go down from 230 in steps of 50, the tenth at 230 - 450 = -220; at 44 high they
    // leave 6 between them.
    engine::Text* text =
        MakeTextLine(scene, list, "Record " + std::to_string(i + 1), {0, 230 - 50.f * static_cast<float>(i)});
    auto* line = text->gameObject()->AddComponent<online::EosSeasonLeaderboardRecordInfoSync>();
    auto parts = std::make_shared<std::tuple<std::string, int, int>>();
    line->displayName.AddListener([parts](std::string name) { std::get<0>(*parts) = std::move(name); }, text);
    line->rank.AddListener([parts](int rank) { std::get<1>(*parts) = rank; }, text);
    line->score.AddListener([parts](int score) { std::get<2>(*parts) = score; }, text);
    // This value writes the line, so it must arrive after the other three, or the line would show
    // what an earlier record left in parts. Rank 3 with score 120 for the player reads "> 3. name
    // Points: 120".
    line->isCurrentUser.AddListener(
        [text, parts](bool mine) {
          const auto& [name, rank, score] = *parts;
          const std::string points = engine::Format(LeaderboardText("points").ToString(), score);
          text->SetText(engine::Format("{0}{1}. {2}  {3}", mine ? "> " : "", rank, name, points));
        },
        text);
    lines.emplace_back(line);
  }
  records->onSpawn.AddListener(
      [records, lines] {
        const auto& shown = records->Shown();
        for (std::size_t i = 0; i < lines.size(); ++i) {
          if (!lines[i]) continue;
          lines[i]->gameObject()->SetActive(i < shown.size());
          if (i < shown.size()) lines[i]->SetActor(shown[i]);
        }
      },
      records);
  return records;
}

// Each time the page is shown: the player's points, and the rank once the season is known (the
// list's own query of the rank, made when it is shown, finds no season on a first visit soon
// after the sign-in).
class LeaderboardRefresh : public engine::Behaviour {
 public:
  engine::Ref<online::EosSeasonLeaderboardRecordsSpawner> records;
  engine::Ref<online::EosSeasonLeaderboardInfoSync> info;
  void OnEnable() override { StartRoutine(Refresh()); }

 private:
  // Real seconds the page waits for the season to be known.
  static constexpr float kSeasonWait = 10;

  engine::Routine Refresh() {
    const double start = engine::Time().realtimeSinceStartup();
    auto ready = [] {
      auto* manager = online::EosSeasonLeaderboardManager::Instance();
      return manager && manager->IsReady();
    };
    while (!ready() && engine::Time().realtimeSinceStartup() - start < kSeasonWait) co_await engine::NextFrame();
    auto* manager = online::EosSeasonLeaderboardManager::Instance();
    // The wait also ends by running out of time; without a ready manager the pointer may be null
    // and nothing is asked.
    if (!ready()) co_return;
    manager->QueryCurrentUserStat();
    // Kept for the end, when the rank's state has changed: the list jumps to the player only if
    // this routine asked for the rank, not when it was already known or on its way.
    const bool rankAsked = !manager->UserRank().ValueIsValid() && !manager->UserRank().IsRefreshing();
    if (rankAsked) manager->QueryCurrentUserRank();
    // The instance is compared before the held pointer is used, so a manager replaced or gone
    // during the wait is not touched.
    const auto refreshing = [manager] {
      return online::EosSeasonLeaderboardManager::Instance() == manager &&
             (manager->UserStat().IsRefreshing() || manager->UserRank().IsRefreshing());
    };
    while (refreshing()) co_await engine::NextFrame();
    if (online::EosSeasonLeaderboardManager::Instance() != manager) co_return;
    // The answers may come within the frame that asked, which the lines' own watch does not see.
    if (info) info->SyncInfo();
    if (rankAsked && records) records->DisplayUser();
  }
};

}  // namespace

void RegisterLeaderboardScreenTexts(engine::Resources& resources) {
  RegisterSceneTexts(resources, kLeaderboardTextsFolder, kLeaderboardTexts);
}

LeaderboardPage BuildLeaderboardPage(SceneBuilding& scene, engine::GameObject* canvas, TreeTransitionElement* parent) {
  EnsureSeasonLeaderboard();
  LeaderboardPage made;
  engine::GameObject* screen = scene.MakeRect("Leaderboard", canvas, {0, 0}, {1200, 900});
  online::EosSeasonLeaderboardInfoSync* info = AddSeasonInfo(scene, screen);
  made.records = AddRecords(scene, screen);
  auto* refresh = screen->AddComponent<LeaderboardRefresh>();
  refresh->records = made.records;
  refresh->info = info;
  // Each name is both the object's name and its text's key. Centres 300 apart with a width of 280
  // leave 20 between buttons.
  const struct {
    const char* name;
    void (online::EosSeasonLeaderboardRecordsSpawner::*action)();
    float x;
  } buttons[] = {{"mine", &online::EosSeasonLeaderboardRecordsSpawner::DisplayUser, -450},
                 {"top", &online::EosSeasonLeaderboardRecordsSpawner::DisplayTop, -150},
                 {"up", &online::EosSeasonLeaderboardRecordsSpawner::PageUp, 150},
                 {"down", &online::EosSeasonLeaderboardRecordsSpawner::PageDown, 450}};
  for (const auto& entry : buttons) {
    engine::Button* button =
        scene.MakeButton(entry.name, screen, {entry.x, -300}, {280, 60}, LeaderboardText(entry.name));
    // The action is copied, since the table is gone by the time of a click.
    button->onClick.AddListener(
        [records = engine::Ref<online::EosSeasonLeaderboardRecordsSpawner>(made.records), action = entry.action] {
          if (records) (records.get()->*action)();
        },
        made.records);
  }
  engine::Button* back = scene.MakeButton("Back", screen, {0, -390}, {600, 60}, LeaderboardText("back"));
  screen->AddComponent<KeepChildSelectablesSelected>();
  made.page = MakeMenuPage(screen, parent);
  back->onClick.AddBinding(made.page, "Back");
  return made;
}

}  // namespace wx
