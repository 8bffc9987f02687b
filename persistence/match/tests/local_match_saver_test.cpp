#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "duel/creature_stats.h"
#include "duel/creature_turn_based_behaviour.h"
#include "engine/clipboard.h"
#include "engine/json.h"
#include "engine/log.h"
#include "persistence/match/match_save_data.h"
#include "persistence/match/tests/match_save_test.h"
#include "rules/board/spell_element_button.h"

namespace wx::match_save_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using E = ElementType;
using TurnType = CreatureTurnBasedBehaviour::TurnType;

constexpr const char* kKey = "match_vs_ai";
constexpr const char* kPreviousKey = "match_vs_ai_prev";

class LocalMatchSaverFlowTest : public LocalMatchSaverTest {
 protected:
  explicit LocalMatchSaverFlowTest(const std::filesystem::path* sharedDataFolder = nullptr)
      : LocalMatchSaverTest(sharedDataFolder) {}

  // Frames until the creature whose round it is may move; that creature, none after 10 seconds.
  Creature* WaitForMover() {
    for (int frame = 0; frame < 600; ++frame) {
      Tick();
      Creature* current = rounds->CurrentCreature();
      if (current && Turns(current)->CanDoOperation() && !Detector(current)->IsDoingOperation()) return current;
    }
    return nullptr;
  }
  // The creature whose round it is swaps two tiles; the frames run until the move has finished.
  Creature* PlayOperation() {
    Creature* mover = WaitForMover();
    if (!mover) return nullptr;
    Consume(mover, {4, 12});
    for (int frame = 0; frame < 10 && Detector(mover)->IsDoingOperation(); ++frame) Tick();
    return mover;
  }
};

// ---- saving and resuming ---------------------------------------------------------------------

TEST_F(LocalMatchSaverFlowTest, WithoutASaveTheMatchStartsByItselfAndTheFirstFinishedOperationSaves) {
  Tick();
  EXPECT_EQ(saver->MatchName(), "vs_ai");
  EXPECT_FALSE(InDocument(kKey));
  ASSERT_NE(PlayOperation(), nullptr) << "the round controller started the match";
  EXPECT_TRUE(InDocument(kKey));
  EXPECT_TRUE(Stored(kKey));
  EXPECT_EQ(writes, 1);
  auto saved = LocalMatchSaver::GetMatchSaveData("vs_ai");
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->operationsCount, 1);
  EXPECT_EQ(engine::ToJson(*saved), SceneText());
}

TEST_F(LocalMatchSaverFlowTest, ASavedMatchIsAppliedAfterOneFrameAndPlayedOn) {
  MatchSaveData snapshot;
  snapshot.Save();
  snapshot.roundNumber = 3;
  snapshot.operationsCount = 8;
  snapshot.creatureSaveDatas[1].hpCurrent = 12;
  snapshot.creatureSaveDatas[1].turnsOfTypes = {2};
  snapshot.creatureSaveDatas[0].elementsCurrent.assign(14, E::Earth);
  LocalMatchSaver::SetMatchSaveData("vs_ai", &snapshot);

  Tick();  // the saver starts: the match must not start by itself
  EXPECT_FALSE(rounds->AutoPlayOnStart());
  EXPECT_EQ(enemy->Stats()->HpCurrent(), 30);
  Tick();  // one frame later: Load, then Play
  EXPECT_EQ(enemy->Stats()->HpCurrent(), 12);
  EXPECT_EQ(IntBehaviour::ToInt(rounds->roundNumber), 3);
  EXPECT_EQ(rounds->OperationsCount(), 8);
  EXPECT_EQ(player->ElementsBoard()->buttons[0]->ElementType(), E::Earth);
  EXPECT_EQ(rounds->CurrentCreature(), enemy);
  RunFor(3);
  // The round went on with the enemy's two turns, not a new round.
  EXPECT_EQ(IntBehaviour::ToInt(rounds->roundNumber), 3);
  EXPECT_EQ(writes, 0);
}

TEST_F(LocalMatchSaverFlowTest, TheFirstKillKeepsThePreviousMatchAndDeletesTheSaveInOneWrite) {
  Tick();
  ASSERT_NE(PlayOperation(), nullptr);
  ASSERT_EQ(writes, 1);
  logs().Clear();

  enemy->Stats()->SetHpCurrent(0);
  EXPECT_THAT(logs().Texts(engine::LogType::Log),
              ::testing::Contains("<color=yellow>Previous match saved: match_vs_ai_prev</color>"));
  EXPECT_EQ(writes, 2);
  EXPECT_TRUE(Stored(kPreviousKey));
  EXPECT_FALSE(Stored(kKey));
  EXPECT_EQ(saver->MatchSaveDataSaver(), nullptr);
  auto previous = saver->PreviousMatchSaveData();
  ASSERT_NE(previous, nullptr);
  EXPECT_EQ(previous->creatureSaveDatas[1].hpCurrent, 0);

  // A second death, and moves after the first, change nothing.
  logs().Clear();
  player->Stats()->SetHpCurrent(0);
  RunFor(3);
  EXPECT_EQ(writes, 2);
  EXPECT_FALSE(logs().Has(engine::LogType::Log, "<color=yellow>Previous match saved: match_vs_ai_prev</color>"));
  EXPECT_FALSE(InDocument(kKey));
}

TEST_F(LocalMatchSaverFlowTest, NothingIsSavedWhileAnotherCreaturesOperationRuns) {
  saver->logInfo = true;
  Tick();
  Creature* mover = WaitForMover();
  ASSERT_NE(mover, nullptr);
  // Both creatures move in the same frame: the first to finish finds the other still moving.
  Consume(mover, {4, 12});
  Consume(mover->opponent.get(), {4, 12});
  logs().Clear();
  for (int frame = 0; frame < 10 && (Detector(player)->IsDoingOperation() || Detector(enemy)->IsDoingOperation());
       ++frame)
    Tick();
  const auto texts = logs().Texts(engine::LogType::Log);
  std::vector<std::string> saverLines;
  for (const std::string& text : texts)
    if (text.starts_with("Operation finished, try") || text.starts_with("Has creature") || text.starts_with("<color=yellow>Match"))
      saverLines.push_back(text.substr(0, text.find(" at time")));
  EXPECT_THAT(saverLines, ElementsAre("Operation finished, try to save local match.",
                                      "Has creature doing operation, don't save now.",
                                      "Operation finished, try to save local match.",
                                      "<color=yellow>Match vs_ai saved"));
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(LocalMatchSaver::GetMatchSaveData("vs_ai")->operationsCount, 2);
}

// ---- resuming in the next run of the game ------------------------------------------------------

// One more run of the game on the same data folder, with a world of its own.
class GameRun : public LocalMatchSaverFlowTest {
 public:
  explicit GameRun(const std::filesystem::path& dataFolder) : LocalMatchSaverFlowTest(&dataFolder) {}
  void TestBody() override {}
  using LocalMatchSaverFlowTest::enemy;
  using LocalMatchSaverFlowTest::environment;
  using LocalMatchSaverFlowTest::logs;
  using LocalMatchSaverFlowTest::PlayOperation;
  using LocalMatchSaverFlowTest::player;
  using LocalMatchSaverFlowTest::rounds;
  using LocalMatchSaverFlowTest::Tick;
  using LocalMatchSaverFlowTest::writes;
  using MatchSaveTest::Apply;
  using MatchSaveTest::SceneText;
};

class LocalMatchSaverRunsTest : public engine::testing::EngineTest {};

TEST_F(LocalMatchSaverRunsTest, AMatchSavedByOneRunIsResumedByTheNext) {
  const std::filesystem::path& folder = dataFolder();
  std::string savedScene;
  {
    GameRun first(folder);
    first.Tick();
    ASSERT_NE(first.PlayOperation(), nullptr);
    // The match moves on: hurt, a shield, a frozen opponent, a new arena; the next move saves it.
    first.enemy->Stats()->SetHpCurrent(21);
    first.Apply(first.player, EffectType::Shield, 2);
    first.Apply(first.enemy, EffectType::Frozen, 1);
    first.environment->SetActiveEnvType(EnvType::ElementFire);
    ASSERT_NE(first.PlayOperation(), nullptr);
    ASSERT_EQ(first.writes, 2);
    savedScene = first.SceneText();
  }
  GameRun next(folder);
  next.Tick();
  next.Tick();
  EXPECT_EQ(next.SceneText(), savedScene);
  EXPECT_EQ(next.enemy->Stats()->HpCurrent(), 21);
  EXPECT_TRUE(next.player->Effects()->HasEffectOfType(EffectType::Shield));
  EXPECT_TRUE(next.enemy->Effects()->HasEffectOfType(EffectType::Frozen));
  EXPECT_EQ(next.environment->ActiveEnvType(), EnvType::ElementFire);
  EXPECT_EQ(next.rounds->OperationsCount(), 2);
  EXPECT_THAT(next.logs().Texts(engine::LogType::Warning), IsEmpty());
}

}  // namespace
}  // namespace wx::match_save_test
