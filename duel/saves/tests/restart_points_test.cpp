/*
 * Tests restart points, which are copies of match saves that can be played again later. A save
 * made by the match saver reaches the cache, which keeps a copy when the game mode and the current
 * creature's behaviour are listed, and drops entries of rounds that are too old. A point from the
 * cache or the clipboard then becomes the stored save of its mode, and the duel scene is loaded.
 * The list of points is reached through a static function, so tests fill it without going through
 * a save. The last tests cover the components that show, find, delete and list saves.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "duel/creature_behaviour.h"
#include "duel/saves/game_mode_save_data.h"
#include "duel/saves/game_mode_save_data_info_sync.h"
#include "duel/saves/local_match_save_data_finder.h"
#include "duel/saves/local_match_saver_agent.h"
#include "duel/saves/local_match_saver_cache.h"
#include "duel/saves/local_match_saver_cache_datas_agents_spawner.h"
#include "duel/saves/match_save_data_info_sync.h"
#include "duel/saves/tests/match_save_test.h"
#include "engine/clipboard.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "motion/spawn/template_spawner.h"
#include "progression/game_level.h"
#include "progression/story_game_level_storage.h"
#include "ui/agents/agents_spawner.h"

namespace wx::match_save_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using TurnType = CreatureTurnBasedBehaviour::TurnType;

// A duel scene with a restart point cache beside its saver; the match has started.
class RestartPointsTest : public LocalMatchSaverTest {
 protected:
  // The duel scene is registered because playing a restart point loads it by name. The tick comes
  // before the cache is added, since the saver starts with the first frame.
  RestartPointsTest() {
    world().scenes().Register(kDuelScene, [] {});
    Tick();
    cache = Make("Cache")->AddComponent<LocalMatchSaverCache>();
    cache->logInfo = true;
  }

  // A save at that round, in the round of the creature.
  void SaveAt(int round, Creature* inRound) {
    // All turns are taken away first, so exactly one creature is in its round and the save has a
    // clear current creature. The two turns given here are the turnsLeft = 2 seen in the log.
    for (Creature* creature : {player, enemy}) Turns(creature)->RemoveAllTurns();
    Turns(inRound)->SetTurnsOfType(TurnType::Default, 2);
    IntBehaviour::Set(rounds->roundNumber, round);
    saver->Save();
  }
  // The rounds in cache order; an entry without a match shows as -1.
  static std::vector<int> CachedRounds() {
    std::vector<int> out;
    for (const auto& entry : LocalMatchSaverCache::CachedGameMatchSaveDatas())
      out.push_back(entry->matchSaveData ? entry->matchSaveData->roundNumber : -1);
    return out;
  }
  // A bare entry with nothing but a mode and a round, enough for the rules that go by age.
  static std::shared_ptr<GameModeSaveData> Entry(int round) {
    auto entry = std::make_shared<GameModeSaveData>();
    entry->gameMode = GameMode::AiVs;
    entry->matchSaveData.emplace();
    entry->matchSaveData->roundNumber = round;
    return entry;
  }

  LocalMatchSaverCache* cache = nullptr;
};

TEST_F(RestartPointsTest, OnlyTheTurnsOfTheListedBehavioursAreCachedAndOldRoundsGo) {
  // The duel's creatures are driven from outside, which is not cached by default.
  SaveAt(1, enemy);
  EXPECT_THAT(CachedRounds(), IsEmpty());
  EXPECT_TRUE(logs().Has(engine::LogType::Log,
                         "Current creature from save data: index = 1, turnsLeft = 2, behaviour = RemotePlayer"));

  cache->cacheBehaviourTypes = {CreatureBehaviourType::RemotePlayer};
  auto& cached = LocalMatchSaverCache::CachedGameMatchSaveDatas();
  // The save at round 4 drops rounds 2 and 3 and keeps 5, which is not older, so 5 and 4 remain.
  // Both removals are logged at index 0, because entry 3 moves to the front once entry 2 is gone.
  cached = {Entry(2), Entry(3), Entry(5)};
  logs().Clear();
  SaveAt(4, enemy);
  EXPECT_THAT(CachedRounds(), ElementsAre(5, 4));
  EXPECT_THAT(logs().Texts(engine::LogType::Log),
              ::testing::IsSupersetOf({"Cached match save data: mode = AiVs, round = 4, creature index = 1",
                                       "Remove game save data at 0: roundNumber = 2, currentRound = 4",
                                       "Remove game save data at 0: roundNumber = 3, currentRound = 4"}));
  // The entry is a copy: the next capture leaves it as it was.
  const auto entry = cached.back();
  // The pointer taken above keeps this entry alive even if the next save changes the list. Its HP
  // must stay at 30 although the creature now has 9.
  enemy->Stats()->SetHpCurrent(9);
  saver->Save();
  EXPECT_EQ(entry->matchSaveData->creatureSaveDatas[1].hpCurrent, 30);

  // With a count of 2, a save at round 6 keeps rounds 5 and 6 and drops round 4.
  cache->SetCacheRoundsCount(2);
  SaveAt(6, enemy);
  EXPECT_THAT(CachedRounds(), ElementsAre(5, 6));
  // Another mode is not cached.
  cache->enabledGameModes = {GameMode::Story};
  SaveAt(6, enemy);
  EXPECT_THAT(CachedRounds(), ElementsAre(5, 6));
}

TEST_F(RestartPointsTest, ARestartPointIsPlayedAgainFromTheCacheOrTheClipboard) {
  GameModeSaveData point;
  point.gameMode = GameMode::AiVs;
  point.matchSaveData.emplace();
  point.matchSaveData->Save();
  // The round is changed after the capture, so the point can be told from the running match when
  // it is read back.
  point.matchSaveData->roundNumber = 7;
  LocalMatchSaverCache::CachedGameMatchSaveDatas() = {std::make_shared<GameModeSaveData>(point)};

  cache->LoadGameAt(3);  // outside the cache
  EXPECT_EQ(LocalMatchSaver::GetMatchSaveData("vs_ai"), nullptr);
  cache->LoadGameAt0();
  ASSERT_NE(LocalMatchSaver::GetMatchSaveData("vs_ai"), nullptr);
  EXPECT_EQ(LocalMatchSaver::GetMatchSaveData("vs_ai")->roundNumber, 7);
  EXPECT_EQ(world().scenes().GetActiveScene().name(), kDuelScene);

  // Removes the save that the cache just stored; the round 8 read below can then come only from
  // the clipboard.
  LocalMatchSaver::DeleteMatchSaveData("vs_ai");
  point.matchSaveData->roundNumber = 8;
  point.CopyToClipboard();
  EXPECT_EQ(engine::Clipboard::GetText(), engine::ToJson(point));
  EXPECT_TRUE(LocalMatchSaverCache::LoadGameFromClipboard());
  EXPECT_EQ(LocalMatchSaver::GetMatchSaveData("vs_ai")->roundNumber, 8);

  // Nothing, something else, or a bad snapshot on the clipboard restarts nothing.
  LocalMatchSaver::DeleteMatchSaveData("vs_ai");
  // The last text is well-formed JSON, so it gets past the reader and is refused by the range
  // check on its round. The warning names the field by its path within the point.
  for (const char* text : {"", "not a restart point", R"({"gameMode":5,"matchSaveData":{"roundNumber":-1}})"}) {
    engine::Clipboard::SetText(text);
    EXPECT_FALSE(LocalMatchSaverCache::LoadGameFromClipboard()) << text;
  }
  EXPECT_EQ(LocalMatchSaver::GetMatchSaveData("vs_ai"), nullptr);
  EXPECT_TRUE(logs().Has(engine::LogType::Warning,
                         "The restart point on the clipboard is refused: matchSaveData.roundNumber: -1 is not within 0 "
                         "to 2147483647"));
}

TEST_F(RestartPointsTest, AStoryRestartPointSetsItsLevelBeforeItsMatch) {
  auto* storage =
      world().resources().CreateAt<StoryGameLevelStorage>(StoryGameLevelStorage::kResourcePath, "story_levels");
  world().resources().CreateAt<GameLevel>("Levels/lv01", "lv01");
  world().resources().CreateAt<GameLevel>("Levels/lv02", "lv02");
  GameContext::SetGameMode(GameMode::Story);
  // A save already stored for the story, at round 1, which the restart point has to replace with
  // its own round 6.
  MatchSaveData old;
  old.roundNumber = 1;
  LocalMatchSaver::SetMatchSaveData("story", &old);

  GameModeSaveData point;
  point.gameMode = GameMode::Story;
  point.storyLevelName = "lv02";
  point.matchSaveData.emplace();
  point.matchSaveData->roundNumber = 6;
  // The order inside this call matters: changing the level deletes the story's save, so the level
  // is set first and the match stored after it. The other way round, the round 6 checked below
  // would be gone.
  point.LoadGame();
  EXPECT_EQ(storage->CurrentLevel()->name(), "lv02");
  ASSERT_NE(LocalMatchSaver::GetMatchSaveData("story"), nullptr);
  EXPECT_EQ(LocalMatchSaver::GetMatchSaveData("story")->roundNumber, 6);

  // Changing the level on its own deletes the story's save; naming the current one keeps it.
  storage->SetCurrentLevelByName("lv02");
  EXPECT_NE(LocalMatchSaver::GetMatchSaveData("story"), nullptr);
  storage->SetCurrentLevelByName("lv01");
  EXPECT_EQ(LocalMatchSaver::GetMatchSaveData("story"), nullptr);
  // An unknown name only warns and leaves the current level in place.
  storage->SetCurrentLevelByName("lv09");
  EXPECT_TRUE(logs().Has(engine::LogType::Warning, "Cannot find level with name: lv09"));
  EXPECT_EQ(storage->CurrentLevel()->name(), "lv01");

  // A restart point on the clipboard must name a level of the story, in a name of at most 1 KiB.
  struct Case {
    std::string level;
    std::string warning;
  };
  // The long name has 1025 bytes, one more than allowed. It is no story level either, yet the
  // warning is about its length, so that is checked before the name is looked up.
  const Case cases[] = {
      {"lv09", R"(The restart point on the clipboard is refused: storyLevelName: "lv09" is no story level)"},
      {std::string(1025, 'l'),
       "The restart point on the clipboard is refused: storyLevelName: 1025 bytes, at most 1024"},
  };
  for (const Case& c : cases) {
    point.storyLevelName = c.level;
    point.CopyToClipboard();
    logs().Clear();
    EXPECT_FALSE(LocalMatchSaverCache::LoadGameFromClipboard());
    EXPECT_THAT(logs().Texts(engine::LogType::Warning), ElementsAre(c.warning));
    // A refused point must leave the level as it was, so the name is checked before anything is
    // set.
    EXPECT_EQ(storage->CurrentLevel()->name(), "lv01");
  }
  point.storyLevelName = "lv02";
  point.CopyToClipboard();
  EXPECT_TRUE(LocalMatchSaverCache::LoadGameFromClipboard());
  EXPECT_EQ(storage->CurrentLevel()->name(), "lv02");
}

TEST_F(RestartPointsTest, SceneComponentsShowFindAndDeleteTheSave) {
  auto* finder = Make("Finder")->AddComponent<LocalMatchSaveDataFinder>();
  std::vector<std::string> found;
  finder->hasSaveData.AddListener([&](bool has) { found.push_back(has ? "has" : "none"); });
  finder->matchSaveData.AddListener([&](std::shared_ptr<MatchSaveData> snapshot) {
    found.push_back(snapshot ? "round " + std::to_string(snapshot->roundNumber) : "no snapshot");
  });
  // Each search raises both events, also when nothing is found: first the flag, then the snapshot,
  // which is null without a save.
  finder->Find();
  SaveAt(2, enemy);
  finder->Find();
  EXPECT_THAT(found, ElementsAre("none", "no snapshot", "has", "round 2"));

  auto* sync = Make("Sync")->AddComponent<MatchSaveDataInfoSync>();
  std::vector<std::string> shown;
  sync->roundNumber.AddListener([&](int round) { shown.push_back("round " + std::to_string(round)); });
  sync->envType.AddListener([&](int env) { shown.push_back("env " + std::to_string(env)); });
  // Three slots for a match of two creatures: the slot without a record is told so with null and
  // does not keep an old value.
  sync->creatureSaveDatas.resize(3);
  for (std::size_t i = 0; i < 3; ++i)
    sync->creatureSaveDatas[i].AddListener([&shown, i](std::shared_ptr<CreatureSaveData> record) {
      shown.push_back(std::to_string(i) + (record ? " hp " + std::to_string(record->hpCurrent) : " none"));
    });
  auto snapshot = LocalMatchSaver::GetMatchSaveData("vs_ai");
  // The snapshot is edited by hand, so the values shown can come only from the object passed to
  // SetActor and not from the scene.
  snapshot->envType = EnvType::ElementWood;
  snapshot->creatureSaveDatas[1].hpCurrent = 14;
  // Forgets whatever the listeners got so far; only what SetActor sends is compared.
  shown.clear();
  sync->SetActor(snapshot);
  EXPECT_THAT(shown, ElementsAre("round 2", "env 20", "0 hp 30", "1 hp 14", "2 none"));

  auto* point = Make("Point")->AddComponent<GameModeSaveDataInfoSync>();
  std::vector<int> points;
  point->roundNumber.AddListener([&](int round) { points.push_back(round); });
  point->currentCreatureTurnsLeft.AddListener([&](int turns) { points.push_back(turns); });
  auto entry = std::make_shared<GameModeSaveData>();
  entry->matchSaveData = *snapshot;
  point->SetActor(entry);
  // The first 2 is the round, the second the turns left of the current creature, both from the
  // save made at round 2.
  EXPECT_THAT(points, ElementsAre(2, 2));

  // The agent is given no key: it deletes the save of the current mode, which the fixture set to
  // AiVs, stored under "vs_ai".
  Make("Agent")->AddComponent<LocalMatchSaverAgent>()->DeleteMatchSaveDataOfCurrentGameMode();
  EXPECT_EQ(LocalMatchSaver::GetMatchSaveData("vs_ai"), nullptr);
}

TEST_F(RestartPointsTest, TheCachedRestartPointsAreListed) {
  auto* entry = world().resources().CreateAt<engine::Prefab>(
      "Ui/restart_point", "restart_point",
      [](engine::GameObject& root) { root.AddComponent<GameModeSaveDataInfoSync>(); });
  LocalMatchSaverCache::CachedGameMatchSaveDatas() = {Entry(3), Entry(4)};
  engine::GameObject* list = Make("List");
  // The object stays inactive while its components are added, so that the template and the spawner
  // are in place before the list is filled on activation.
  list->SetActive(false);
  list->AddComponent<TemplateSpawner>()->template_ = entry;
  auto* spawner = list->AddComponent<AgentsSpawner>();
  list->AddComponent<LocalMatchSaverCacheDatasAgentsSpawner>();
  list->SetActive(true);
  ASSERT_EQ(spawner->AgentSceneObjects().size(), 2u);
  // The objects follow the cache's order, and each shows the cached entry itself, not a copy of
  // it.
  EXPECT_EQ(spawner->AgentSceneObjects()[1]->GetComponent<GameModeSaveDataInfoSync>()->Actor(),
            LocalMatchSaverCache::CachedGameMatchSaveDatas()[1]);
}

}  // namespace
}  // namespace wx::match_save_test
