/*
 * Runs whole duels frame by frame and checks when the local save is written, resumed, retired or
 * refused. The flow fixture drives the match: it waits for the creature whose round it is, swaps
 * two of its tiles and lets the move finish, which is the moment a save is due. Tests then compare
 * the save document, the stored file, the count of file writes and the log with what is expected.
 * A shared list of broken snapshots feeds the refusal tests, and one test runs two games in turn
 * on a single data folder.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "duel/creature_stats.h"
#include "duel/creature_turn_based_behaviour.h"
#include "duel/saves/match_save_data.h"
#include "duel/saves/tests/match_save_test.h"
#include "engine/clipboard.h"
#include "engine/json.h"
#include "engine/log.h"
#include "framework/numbers/bool_behaviour.h"
#include "rules/board/spell_element_button.h"

namespace wx::match_save_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using E = ElementType;
using TurnType = CreatureTurnBasedBehaviour::TurnType;

// The key under which the save of the match named "vs_ai" is kept, and below it the key of the
// match last ended by a kill.
constexpr const char* kKey = "match_vs_ai";
constexpr const char* kPreviousKey = "match_vs_ai_prev";

class LocalMatchSaverFlowTest : public LocalMatchSaverTest {
 protected:
  // The null default suits the ordinary tests; GameRun passes a folder so that two fixtures in
  // turn work on the same files.
  explicit LocalMatchSaverFlowTest(const std::filesystem::path* sharedDataFolder = nullptr)
      : LocalMatchSaverTest(sharedDataFolder) {}

  // Frames until the creature whose round it is may move; that creature, none after 10 seconds.
  Creature* WaitForMover() {
    for (int frame = 0; frame < 600; ++frame) {
      Tick();
      Creature* current = rounds->CurrentCreature();
      // An operation still running is waited out as well, so the caller's swap starts with the
      // creature at rest.
      if (current && Turns(current)->CanDoOperation() && !Detector(current)->IsDoingOperation()) return current;
    }
    return nullptr;
  }
  // The creature whose round it is swaps two tiles; the frames run until the move has finished.
  Creature* PlayOperation() {
    // Null means that no creature became ready, so callers assert on the result. The limit of 10
    // frames keeps an unfinished move from hanging the test; the mover is returned in that case
    // too.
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
  // Nothing has moved since the save, so the stored snapshot must have the same text as a fresh
  // one of the scene.
  EXPECT_EQ(engine::ToJson(*saved), SceneText());
}

TEST_F(LocalMatchSaverFlowTest, ASavedMatchIsAppliedAfterOneFrameAndPlayedOn) {
  // Starts from the scene's own snapshot, so that it passes Check, and then changes values that
  // can be told from the untouched scene: 12 hit points against 30, round 3, 8 operations. The 14
  // earth tiles are the most a row of 7 allows.
  MatchSaveData snapshot;
  snapshot.Save();
  snapshot.roundNumber = 3;
  snapshot.operationsCount = 8;
  snapshot.creatureSaveDatas[1].hpCurrent = 12;
  snapshot.creatureSaveDatas[1].turnsOfTypes = {2};
  snapshot.creatureSaveDatas[0].elementsCurrent.assign(14, E::Earth);
  // Stored before the first Tick, because the saver looks for a save when it starts.
  LocalMatchSaver::SetMatchSaveData("vs_ai", &snapshot);

  Tick();  // the saver starts: the match must not start by itself
  EXPECT_FALSE(rounds->AutoPlayOnStart());
  EXPECT_EQ(enemy->Stats()->HpCurrent(), 30);
  Tick();  // one frame later: Load, then Play
  EXPECT_EQ(enemy->Stats()->HpCurrent(), 12);
  EXPECT_EQ(IntBehaviour::ToInt(rounds->roundNumber), 3);
  EXPECT_EQ(rounds->OperationsCount(), 8);
  EXPECT_EQ(player->ElementsBoard()->buttons[0]->ElementType(), E::Earth);
  // The enemy is record 1, the one given two turns, so the round resumes with it.
  EXPECT_EQ(rounds->CurrentCreature(), enemy);
  RunFor(3);
  // The round went on with the enemy's two turns, not a new round.
  EXPECT_EQ(IntBehaviour::ToInt(rounds->roundNumber), 3);
  // Neither putting the snapshot into the document nor resuming from it writes the file.
  EXPECT_EQ(writes, 0);
}

TEST_F(LocalMatchSaverFlowTest, TheFirstKillKeepsThePreviousMatchAndDeletesTheSaveInOneWrite) {
  Tick();
  ASSERT_NE(PlayOperation(), nullptr);
  ASSERT_EQ(writes, 1);
  logs().Clear();

  // No Tick follows: the death is handled inside this call, so its effects can be checked at once.
  enemy->Stats()->SetHpCurrent(0);
  EXPECT_THAT(logs().Texts(engine::LogType::Log),
              ::testing::Contains("<color=yellow>Previous match saved: match_vs_ai_prev</color>"));
  // One write on top of the first save covers both the new previous match and the removal of the
  // current one.
  EXPECT_EQ(writes, 2);
  EXPECT_TRUE(Stored(kPreviousKey));
  EXPECT_FALSE(Stored(kKey));
  EXPECT_EQ(saver->MatchSaveDataSaver(), nullptr);
  auto previous = saver->PreviousMatchSaveData();
  ASSERT_NE(previous, nullptr);
  // The previous match is captured after the blow, with the loser already at 0.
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
  // Runs until both moves have ended, again with a limit of 10 frames.
  for (int frame = 0; frame < 10 && (Detector(player)->IsDoingOperation() || Detector(enemy)->IsDoingOperation());
       ++frame)
    Tick();
  const auto texts = logs().Texts(engine::LogType::Log);
  std::vector<std::string> saverLines;
  // Keeps the saver's own lines and cuts each at " at time", since what follows varies between
  // runs. A line without that part is kept whole, because find then returns npos.
  for (const std::string& text : texts)
    if (text.starts_with("Operation finished, try") || text.starts_with("Has creature") ||
        text.starts_with("<color=yellow>Match"))
      saverLines.push_back(text.substr(0, text.find(" at time")));
  // The first finish is turned away and the second one saves. The single write holds both moves,
  // hence an operation count of 2.
  EXPECT_THAT(
      saverLines,
      ElementsAre("Operation finished, try to save local match.", "Has creature doing operation, don't save now.",
                  "Operation finished, try to save local match.", "<color=yellow>Match vs_ai saved"));
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(LocalMatchSaver::GetMatchSaveData("vs_ai")->operationsCount, 2);
}

TEST_F(LocalMatchSaverFlowTest, TheOnlineModeHasNoLocalSave) {
  // The mode is set before the first Tick, in which the saver starts and switches itself off. It
  // is set back before the move, so the missing save comes from the disabled saver and not from
  // the mode at that moment.
  GameContext::SetGameMode(GameMode::RemoteVs);
  Tick();
  EXPECT_FALSE(saver->enabled());
  EXPECT_EQ(saver->MatchSaveDataSaver(), nullptr);
  GameContext::SetGameMode(GameMode::AiVs);
  ASSERT_NE(PlayOperation(), nullptr);
  EXPECT_FALSE(InDocument(kKey));
  EXPECT_EQ(writes, 0);
}

TEST_F(LocalMatchSaverFlowTest, ANewSaverTellsWhetherTheMatchIsNew) {
  const auto isNewGame = [this] {
    engine::GameObject* object = Make("Next saver");
    // The object is inactive while it is put together, so that syncIsNewGame is assigned before
    // the saver is enabled. The answer is there as soon as the object is activated, without a
    // Tick.
    object->SetActive(false);
    auto* next = object->AddComponent<LocalMatchSaver>();
    next->syncIsNewGame = object->AddComponent<BoolBehaviour>();
    object->SetActive(true);
    const bool value = next->syncIsNewGame->Value();
    engine::Destroy(object);
    return value;
  };
  EXPECT_TRUE(isNewGame());
  Tick();
  ASSERT_NE(PlayOperation(), nullptr);
  // One finished operation has left a save, so the same question now gets the other answer.
  EXPECT_FALSE(isNewGame());
}

// ---- resuming in the next run of the game ------------------------------------------------------

// One more run of the game on the same data folder, with a world of its own.
class GameRun : public LocalMatchSaverFlowTest {
 public:
  explicit GameRun(const std::filesystem::path& dataFolder) : LocalMatchSaverFlowTest(&dataFolder) {}
  // GoogleTest declares TestBody pure virtual. The empty override lets a test create this fixture
  // as an ordinary object, and the using lines open its protected members to that test.
  void TestBody() override {}
  using LocalMatchSaverFlowTest::enemy;
  using LocalMatchSaverFlowTest::environment;
  using LocalMatchSaverFlowTest::logs;
  using LocalMatchSaverFlowTest::player;
  using LocalMatchSaverFlowTest::PlayOperation;
  using LocalMatchSaverFlowTest::rounds;
  using LocalMatchSaverFlowTest::Tick;
  using LocalMatchSaverFlowTest::writes;
  using MatchSaveTest::Apply;
  using MatchSaveTest::SceneText;
};

// Derives from the engine fixture and not from the duel one, because each GameRun brings its own
// scene and only the data folder is shared.
class LocalMatchSaverRunsTest : public engine::testing::EngineTest {};

TEST_F(LocalMatchSaverRunsTest, AMatchSavedByOneRunIsResumedByTheNext) {
  const std::filesystem::path& folder = dataFolder();
  std::string savedScene;
  {
    // The inner scope destroys the first run before the next begins, so state can pass between
    // them only through the folder.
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
    // Taken after the second write, so it is the text of the state that was saved.
    savedScene = first.SceneText();
  }
  GameRun next(folder);
  // Two frames: the saver starts in the first, and the save is applied in the second.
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

// ---- refused snapshots -------------------------------------------------------------------------

// Snapshots that no game writes, each with the warning that refuses it.
struct BadSnapshot {
  const char* what;
  std::string text;
  std::string reason;
};

// Each edit works on a fresh reading of the good text, so an entry has just one fault. The good
// text must itself be readable, as the result is used without a test.
std::vector<BadSnapshot> BadSnapshots(const std::string& good) {
  const auto edited = [&good](auto edit) {
    MatchSaveData snapshot = *engine::FromJson<MatchSaveData>(good);
    edit(snapshot);
    return engine::ToJson(snapshot);
  };
  // The order is part of the contract: other tests pick entry 1, the element of 9, and entry 2,
  // the negative hit points, by index. The reasons also lean on the scene: 30 is its hpMax, and
  // effects[0] holds because the second creature has no effects. The truncated text ends after its
  // 29th character, the 0 of the first id, so the parser fails at column 30.
  return {
      {"a row of 100000 tiles", edited([](MatchSaveData& s) { s.creatureSaveDatas[0].elementsPerRow = 100000; }),
       "creatureSaveDatas[0].elementsPerRow: 100000 is not within 1 to 7"},
      {"an element of 9", edited([](MatchSaveData& s) { s.creatureSaveDatas[1].elementsCurrent[3] = E{9}; }),
       "creatureSaveDatas[1].elementsCurrent[3]: 9 is no element"},
      {"negative hit points", edited([](MatchSaveData& s) { s.creatureSaveDatas[0].hpCurrent = -3; }),
       "creatureSaveDatas[0].hpCurrent: -3 is not within 0 to 30"},
      {"a truncated text", good.substr(0, good.find(",\"hpMax\"")),
       "bad JSON text: [json.exception.parse_error.101] parse error at line 1, column 30: syntax error while "
       "parsing object - unexpected end of input; expected '}'"},
      {"an unknown environment", edited([](MatchSaveData& s) { s.envType = EnvType{7}; }),
       "envType: 7 is no environment"},
      {"an unknown kind of effect",
       edited([](MatchSaveData& s) { s.creatureSaveDatas[1].effects.emplace_back(EffectType{5}, 2); }),
       "creatureSaveDatas[1].effects[0].effectType: 5 is no kind of lasting effect"},
      {"a skin id past 255", edited([](MatchSaveData& s) { s.creatureSaveDatas[0].skinId = 256; }),
       "creatureSaveDatas[0].skinId: 256 is not within 0 to 255"},
      {"a negative skin id", edited([](MatchSaveData& s) { s.creatureSaveDatas[1].skinId = -1; }),
       "creatureSaveDatas[1].skinId: -1 is not within 0 to 255"},
      {"a description of more than 1 KiB",
       edited([](MatchSaveData& s) { s.creatureSaveDatas[1].description = std::string(1025, 'x'); }),
       "creatureSaveDatas[1].description: 1025 bytes, at most 1024"},
      {"a negative creature id", edited([](MatchSaveData& s) { s.creatureSaveDatas[1].id = -1; }),
       "creatureSaveDatas[1].id: -1 is not within 0 to 7"},
      {"two records of one creature", edited([](MatchSaveData& s) { s.creatureSaveDatas[1].id = 0; }),
       "creatureSaveDatas[1].id: 0 is the id of creatureSaveDatas[0] too"},
      {"a record of no creature in place of the second",
       edited([](MatchSaveData& s) { s.creatureSaveDatas[1].id = 7; }), "creatureSaveDatas: no record has the id 1"},
      {"a frozen effect that never ends", edited([](MatchSaveData& s) {
         s.creatureSaveDatas[1].effects.emplace_back(EffectType::Frozen, EffectSaveData::kPermanentTimeLeft);
       }),
       "creatureSaveDatas[1].effects[0].timeLeft: a frozen effect cannot be permanent"},
  };
}

TEST_F(LocalMatchSaverFlowTest, ABadSnapshotIsRefusedNamingItsFirstBadField) {
  const std::string scene = SceneText();
  for (const BadSnapshot& bad : BadSnapshots(scene)) {
    auto read = MatchSaveData::FromText(bad.text);
    ASSERT_FALSE(read.ok()) << bad.what;
    EXPECT_EQ(read.error(), bad.reason) << bad.what;
    // Read without the check, it is still refused when applied.
    auto unchecked = engine::FromJson<MatchSaveData>(bad.text);
    // The truncated text cannot be read at all, so there is no snapshot to apply.
    if (!unchecked) continue;
    logs().Clear();
    EXPECT_FALSE(unchecked->Load()) << bad.what;
    // Exactly one warning, with the same reason as FromText gave, shows that both ways share one
    // check.
    EXPECT_THAT(logs().Texts(engine::LogType::Warning),
                ElementsAre("Match save data is refused, nothing is loaded: " + bad.reason));
    EXPECT_EQ(SceneText(), scene) << bad.what;
  }
}

TEST_F(LocalMatchSaverFlowTest, ABadSavedMatchIsRefusedKeptAsideAndTheSceneLeftAsItWas) {
  Tick();  // the fixture's saver has started on no save
  const std::string scene = SceneText();
  for (const BadSnapshot& bad : BadSnapshots(scene)) {
    SCOPED_TRACE(bad.what);
    file->Data()->JsonStrings().Set(kKey, bad.text);
    // The duel scene opens again with that save.
    engine::GameObject* object = Make("Saver");
    auto* next = object->AddComponent<LocalMatchSaver>();
    GameController::Instance()->localMatchSaver = next;
    // Switched on again for each snapshot, because a save that is accepted switches it off.
    // Finding it still on below shows that the match may start by itself.
    rounds->SetAutoPlayOnStart(true);
    logs().Clear();
    Tick();
    Tick();
    EXPECT_THAT(logs().Texts(engine::LogType::Warning),
                ::testing::Contains("Match save data match_vs_ai is refused (" + bad.reason +
                                    ") and kept aside as match_vs_ai.bad."));
    EXPECT_EQ(SceneText(), scene);
    EXPECT_TRUE(rounds->AutoPlayOnStart());
    EXPECT_FALSE(InDocument(kKey));
    const std::string* aside = file->Data()->JsonStrings().Find("match_vs_ai.bad");
    ASSERT_NE(aside, nullptr);
    EXPECT_EQ(*aside, bad.text);
    // Removes this round's leftovers, so the next snapshot cannot be judged by an old copy or meet
    // the old saver.
    file->Data()->DeleteJsonObject("match_vs_ai.bad");
    engine::Destroy(object);
    Tick();
  }
}

TEST_F(LocalMatchSaverFlowTest, ARefusedSaveIsNeverSavedOver) {
  const std::string bad = BadSnapshots(SceneText())[2].text;
  file->Data()->JsonStrings().Set(kKey, bad);
  // Puts the bad save into the file itself and accounts for the first write.
  file->Save();
  ASSERT_EQ(writes, 1);
  Tick();
  ASSERT_NE(PlayOperation(), nullptr);
  // The copy kept aside and the new match reach the file in the same single write.
  EXPECT_EQ(writes, 2);
  const std::string* aside = file->Data()->JsonStrings().Find("match_vs_ai.bad");
  ASSERT_NE(aside, nullptr);
  EXPECT_EQ(*aside, bad);
  EXPECT_TRUE(Stored("match_vs_ai.bad"));
  ASSERT_NE(LocalMatchSaver::GetMatchSaveData("vs_ai"), nullptr);
  EXPECT_EQ(LocalMatchSaver::GetMatchSaveData("vs_ai")->operationsCount, 1);
}

TEST_F(LocalMatchSaverFlowTest, APastedDocumentWithABadMatchIsReportedAsAFailedLoad) {
  const std::string before = file->Data()->Json();
  std::vector<std::string> loads;
  file->LoadCompleted.Add([&](SaveFile*, bool success, const std::string& message) {
    // Joins outcome and message into one string, so a success without a message reads "ok " with
    // the space left at its end.
    loads.push_back((success ? "ok " : "failed ") + message);
  });
  SaveData pasted;
  pasted.JsonStrings().Set("match_story", BadSnapshots(SceneText())[1].text);
  engine::Clipboard::SetText(pasted.Json());
  file->PasteFromClipboard();
  EXPECT_THAT(loads, ElementsAre("failed The text is refused as save data: match_story: creatureSaveDatas[1]."
                                 "elementsCurrent[3]: 9 is no element"));
  // One bad match refuses the whole pasted document, and the current data stays as it was.
  EXPECT_EQ(file->Data()->Json(), before);

  // The same document with only that match replaced is accepted, so the bad match alone caused the
  // refusal.
  pasted.JsonStrings().Set("match_story", SceneText());
  engine::Clipboard::SetText(pasted.Json());
  file->PasteFromClipboard();
  EXPECT_EQ(loads.back(), "ok ");
  EXPECT_NE(LocalMatchSaver::GetMatchSaveData("story"), nullptr);
}

}  // namespace
}  // namespace wx::match_save_test
