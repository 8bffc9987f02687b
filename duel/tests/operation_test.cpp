/*
 * Follows a player's move from the selected tiles to the finished, counted operation, and through
 * the JSON record that carries it to another player. A selection is classed as a swap, generate or
 * cast; Consume then announces it to the creature's detector, which reports the start at once and
 * the finish only after some frames and after a cast's action. Both detectors number from one
 * count kept by the round controller, so an operation has to finish before the next starts. In the
 * other direction ToOperation rebuilds an operation from a record as it stands, while
 * ParseOperation checks the text first and answers a bad one with an Invalid operation and a
 * warning.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "duel/creature_action_controller.h"
#include "duel/creature_operation.h"
#include "duel/creature_operation_detector.h"
#include "duel/creature_operation_save_data.h"
#include "duel/tests/match_test.h"
#include "rules/spells/spell_cast_info.h"

namespace wx {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::IsEmpty;
using ::testing::StartsWith;
using OperationType = CreatureOperation::OperationType;
using OperationPtr = std::shared_ptr<CreatureOperation>;

// The two creatures' detectors with their events written down, and the match's count.
class OperationTest : public duel_test::MatchTest {
 protected:
  // Both detectors write to one journal, so it shows how the two creatures' operations interleave.
  // Autoplay is off to keep rounds from starting between the steps of a test.
  OperationTest() {
    rounds->SetAutoPlayOnStart(false);
    for (Creature* creature : {player, enemy}) {
      Detector(creature)->OperationStarted.Add([this](CreatureOperationDetector* detector, OperationPtr operation) {
        journal.push_back(detector->Owner()->name() + " started No." + std::to_string(operation->operationNumber));
      });
      Detector(creature)->OperationFinished.Add([this](CreatureOperationDetector* detector, OperationPtr operation) {
        journal.push_back(detector->Owner()->name() + " finished No." + std::to_string(operation->operationNumber));
      });
    }
  }
  // An operation consumed between frames waits for the end of the next frame and one frame more.
  void Finish() {
    // Tests call this between two operations because the next number is taken from the count,
    // which moves only on finishing.
    Tick();
    Tick();
  }
  // The numbers of the creature's history, oldest first.
  static std::vector<int> History(Creature* creature) {
    std::vector<int> numbers;
    for (const OperationPtr& operation : Detector(creature)->HistoryOperations())
      numbers.push_back(operation->operationNumber);
    return numbers;
  }

  VsGameRoundController* rounds = MakeRoundController();
  std::vector<std::string> journal;
};

// The constructor judges the number of tiles, their elements and, for a cast, their row. It
// doesn't ask for neighbours: tiles 4 and 12 lie in columns 4 and 5 of different rows and still
// make a Swap. Adjacency is checked when a record is received.
TEST_F(OperationTest, TheSelectedTilesMakeTheOperation) {
  struct Case {
    std::vector<int> tiles;
    OperationType expected;
  };
  const Case cases[] = {
      {{4, 5}, OperationType::Generate},      // two water
      {{4, 12}, OperationType::Swap},         // water and fire
      {{0, 1, 2, 3}, OperationType::SpellCast},
      {{3, 2, 7}, OperationType::Invalid},    // fire across two rows
      {{0, 1, 4}, OperationType::Invalid},    // mixed
      {{0}, OperationType::Invalid},
      {{}, OperationType::Invalid},
  };
  ElementsBoard* board = player->ElementsBoard();
  for (const Case& c : cases) {
    // All cases share the player's board, so the selection of the previous case has to go first.
    board->activeButtons.clear();
    for (int tile : c.tiles) board->activeButtons.push_back(board->buttons[static_cast<std::size_t>(tile)]);
    const CreatureOperation operation(board);
    EXPECT_EQ(operation.operationType, c.expected) << operation.ToString();
    // Indexes and creature are filled in for an Invalid selection as well, and the indexes keep
    // the order of selection.
    EXPECT_EQ(operation.elementIndexes, c.tiles);
    EXPECT_EQ(operation.creature, player);
  }
  board->activeButtons = {board->buttons[0], board->buttons[1], board->buttons[2], board->buttons[3]};
  const CreatureOperation cast(board);
  ASSERT_NE(cast.spellCastInfo, nullptr);
  EXPECT_EQ(cast.spellCastInfo->Spell(), haste);  // the inner spell of row 0
  // Three tiles cast with no bonus and each one beyond adds a point, so four give 1.
  EXPECT_EQ(cast.spellCastInfo->bonusPower, 1);
  EXPECT_EQ(cast.ToString(),
            "No.1 SpellCast: creature = Player (Creature), elements = [0, 1, 2, 3], spell = FireInHaste p4");
}

// The stray tile has index -1 on this board. It is left out of the indexes, but the kind is still
// judged on all three selected tiles: three are too many for a swap, and their elements are mixed.
// The two indexes that remain would look like a valid swap.
TEST_F(OperationTest, ATileThatLeftTheBoardIsSkippedWithAWarning) {
  ElementsBoard* board = player->ElementsBoard();
  auto* stray = Make("stray")->AddComponent<SpellElementButton>();
  board->activeButtons = {board->buttons[4], stray, board->buttons[12]};
  const CreatureOperation operation(board);
  EXPECT_EQ(operation.elementIndexes, (std::vector<int>{4, 12}));
  EXPECT_EQ(operation.operationType, OperationType::Invalid);  // three selected tiles, of two elements
  EXPECT_THAT(logs().Texts(engine::LogType::Warning), ElementsAre("Invalid active button index: -1"));
  // A null board is accepted and gives an operation with no creature that isn't valid.
  const CreatureOperation none(nullptr);
  EXPECT_EQ(none.creature, nullptr);
  EXPECT_FALSE(none.IsValid());
}

// The text is compared whole, so the names and order of the fields are fixed. Creature 0 is the
// player, type 1 a Swap, and a spellIndex of -1 means no spell.
TEST_F(OperationTest, ASwapsRecordIsItsSixFieldsInOrderAndReadsBack) {
  CreatureOperation swap;
  swap.creature = player;
  swap.operationType = OperationType::Swap;
  swap.elementIndexes = {3, 10};
  swap.SetOperationNumber(5);
  const CreatureOperationSaveData record(&swap);
  const std::string json = record.ToJson();
  EXPECT_EQ(json, R"({"number":5,"creatureId":0,"type":1,"elements":[3,10],"spellIndex":-1,"spellBonusPower":0})");
  engine::Result<CreatureOperationSaveData> read = engine::FromJson<CreatureOperationSaveData>(json);
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, record);

  // The creature travels as an id and is looked up again here, so the replayed operation points to
  // the same object.
  const OperationPtr replayed = read->ToOperation();
  EXPECT_EQ(replayed->operationType, OperationType::Swap);
  EXPECT_EQ(replayed->creature, player);
  EXPECT_EQ(replayed->elementIndexes, (std::vector<int>{3, 10}));
  EXPECT_EQ(replayed->operationNumber, 5);
  EXPECT_EQ(replayed->spellCastInfo, nullptr);
  EXPECT_EQ(swap.ToString(), "No.5 Swap: creature = Player (Creature), elements = [3, 10], spell = null");
  // A null operation still makes a record, with no creature, no tiles and no spell.
  EXPECT_EQ(CreatureOperationSaveData(nullptr).ToJson(),
            R"({"number":0,"creatureId":-1,"type":0,"elements":[],"spellIndex":-1,"spellBonusPower":0})");
}

// The fixture creates the flame first and the haste second, so the haste is written as spellIndex
// 1. Source and Target aren't in the record: the source comes from creatureId, and the target is
// worked out from the spell.
TEST_F(OperationTest, ACastsRecordNamesItsSpellByPositionAndAReplayCastsItAgain) {
  ElementsBoard* board = enemy->ElementsBoard();
  board->activeButtons = {board->buttons[0], board->buttons[1], board->buttons[2]};
  const CreatureOperation cast(board);
  const CreatureOperationSaveData record(&cast);
  EXPECT_EQ(record.ToJson(),
            R"({"number":1,"creatureId":1,"type":3,"elements":[0,1,2],"spellIndex":1,"spellBonusPower":0})");

  CreatureOperationSaveData received = record;
  // Three tiles would give a bonus of 0, so reading back 2 shows that the bonus is taken from the
  // record and not recomputed from the tiles.
  received.spellBonusPower = 2;
  const OperationPtr replayed = received.ToOperation();
  ASSERT_NE(replayed->spellCastInfo, nullptr);
  EXPECT_EQ(replayed->spellCastInfo->Spell(), haste);
  EXPECT_EQ(replayed->spellCastInfo->Source, enemy);
  EXPECT_EQ(replayed->spellCastInfo->Target, enemy);  // not offensive: at itself
  EXPECT_EQ(replayed->spellCastInfo->bonusPower, 2);
  received.spellIndex = 0;
  EXPECT_EQ(received.ToOperation()->spellCastInfo->Target, player);  // the flame is offensive
  // The table holds two spells, at 0 and 1. ToOperation keeps the type and leaves the cast without
  // spell info, silently; unlike ParseOperation it refuses nothing.
  received.spellIndex = 2;  // past the spell table
  const OperationPtr withoutSpell = received.ToOperation();
  EXPECT_EQ(withoutSpell->operationType, OperationType::SpellCast);
  EXPECT_EQ(withoutSpell->spellCastInfo, nullptr);
  EXPECT_THAT(logs().Texts(engine::LogType::Warning), IsEmpty());
}

// Records come from the online opponent; only one that fits the remote player's board is played.
TEST_F(OperationTest, AReceivedRecordThatDoesNotFitIsRefusedWithOneWarning) {
  struct Case {
    const char* json;
    const char* warning;
  };
  // Some records break several rules, and the single expected warning then fixes the order of the
  // checks. Tiles 0 to 7 cover both rows but are refused for their number; 5, 6, 7 mix three
  // elements but are refused for their rows. A board has seven tiles a row, so 6 and 7 follow each
  // other by index yet lie at opposite ends of different rows. The warning repeats the record with
  // absent fields at their defaults, except in the last case, where the wrong type of creatureId
  // prevents reading and the raw text is shown.
  const Case cases[] = {
      {R"({"number":2,"creatureId":1,"type":9,"elements":[3,10]})",
       "Operation record refused: no operation is of type 9. Record: "
       R"({"number":2,"creatureId":1,"type":9,"elements":[3,10],"spellIndex":-1,"spellBonusPower":0})"},
      {R"({"number":2,"creatureId":1,"type":1,"elements":[3,14]})",
       "Operation record refused: tile 14 is not on a board of 14 tiles. Record: "
       R"({"number":2,"creatureId":1,"type":1,"elements":[3,14],"spellIndex":-1,"spellBonusPower":0})"},
      {R"({"number":2,"creatureId":1,"type":2,"elements":[-1,4]})",
       "Operation record refused: tile -1 is not on a board of 14 tiles. Record: "
       R"({"number":2,"creatureId":1,"type":2,"elements":[-1,4],"spellIndex":-1,"spellBonusPower":0})"},
      {R"({"number":2,"creatureId":1,"type":3,"elements":[0,1,1]})",
       "Operation record refused: tile 1 is used twice. Record: "
       R"({"number":2,"creatureId":1,"type":3,"elements":[0,1,1],"spellIndex":-1,"spellBonusPower":0})"},
      {R"({"number":2,"creatureId":1,"type":1,"elements":[3,10,11]})",
       "Operation record refused: a Swap takes 2 tiles, not 3. Record: "
       R"({"number":2,"creatureId":1,"type":1,"elements":[3,10,11],"spellIndex":-1,"spellBonusPower":0})"},
      {R"({"number":2,"creatureId":1,"type":3,"elements":[5,6,7]})",
       "Operation record refused: the tiles of a SpellCast lie in two rows. Record: "
       R"({"number":2,"creatureId":1,"type":3,"elements":[5,6,7],"spellIndex":-1,"spellBonusPower":0})"},
      {R"({"number":2,"creatureId":1,"type":3,"elements":[0,1,2,3,4,5,6,7]})",
       "Operation record refused: a SpellCast takes 3 to 7 tiles, not 8. Record: "
       R"({"number":2,"creatureId":1,"type":3,"elements":[0,1,2,3,4,5,6,7],"spellIndex":-1,"spellBonusPower":0})"},
      {R"({"number":2,"creatureId":1,"type":1,"elements":[6,7]})",
       "Operation record refused: tiles 6 and 7 are not neighbours. Record: "
       R"({"number":2,"creatureId":1,"type":1,"elements":[6,7],"spellIndex":-1,"spellBonusPower":0})"},
      {R"({"number":2,"creatureId":1,"type":2,"elements":[0,2]})",
       "Operation record refused: tiles 0 and 2 are not neighbours. Record: "
       R"({"number":2,"creatureId":1,"type":2,"elements":[0,2],"spellIndex":-1,"spellBonusPower":0})"},
      {R"({"number":2,"creatureId":1,"type":2,"elements":[5,6]})",
       "Operation record refused: a Generate takes like tiles; tiles 5 and 6 are Water and Wood. Record: "
       R"({"number":2,"creatureId":1,"type":2,"elements":[5,6],"spellIndex":-1,"spellBonusPower":0})"},
      {R"({"number":2,"creatureId":1,"type":1,"elements":[1,0]})",
       "Operation record refused: a Swap takes two elements; tiles 1 and 0 are both Fire. Record: "
       R"({"number":2,"creatureId":1,"type":1,"elements":[1,0],"spellIndex":-1,"spellBonusPower":0})"},
      {R"({"number":2,"creatureId":1,"type":3,"elements":[0,1,3]})",
       "Operation record refused: tiles 1 and 3 are not neighbours. Record: "
       R"({"number":2,"creatureId":1,"type":3,"elements":[0,1,3],"spellIndex":-1,"spellBonusPower":0})"},
      {R"({"number":2,"creatureId":1,"type":3,"elements":[2,3,4]})",
       "Operation record refused: a SpellCast takes like tiles; tiles 3 and 4 are Fire and Water. Record: "
       R"({"number":2,"creatureId":1,"type":3,"elements":[2,3,4],"spellIndex":-1,"spellBonusPower":0})"},
      {R"({"number":2,"creatureId":1,"type":4,"elements":[3]})",
       "Operation record refused: a skip uses no tiles, not 1. Record: "
       R"({"number":2,"creatureId":1,"type":4,"elements":[3],"spellIndex":-1,"spellBonusPower":0})"},
      {R"({"number":2,"creatureId":7,"type":1,"elements":[3,10]})",
       "Operation record refused: no creature has the id 7. Record: "
       R"({"number":2,"creatureId":7,"type":1,"elements":[3,10],"spellIndex":-1,"spellBonusPower":0})"},
      {R"({"number":2,"creatureId":"1","type":1,"elements":[3,10]})",
       "Operation record refused: creatureId: expected an integer, got string. Record: "
       R"({"number":2,"creatureId":"1","type":1,"elements":[3,10]})"},
  };
  for (const Case& c : cases) {
    // Without this the warnings of earlier cases would pile up and the check for exactly one would
    // fail.
    logs().Clear();
    // The result is dereferenced without a null check: a refused record gives an Invalid operation
    // with no creature, not a null pointer.
    const OperationPtr operation = CreatureOperationSaveData::ParseOperation(c.json);
    EXPECT_EQ(operation->operationType, OperationType::Invalid) << c.json;
    EXPECT_EQ(operation->creature, nullptr) << c.json;
    EXPECT_THAT(logs().Texts(engine::LogType::Warning), ElementsAre(c.warning));
  }
  logs().Clear();
  // Cut off in the middle of the element list. The parser's own wording in the middle of the
  // warning is left open; only the prefix and the quoted text are checked.
  const char* cut = R"({"number":2,"creatureId":1,"type":1,"elements":[3,1)";
  EXPECT_FALSE(CreatureOperationSaveData::ParseOperation(cut)->IsValid());
  EXPECT_THAT(logs().Texts(engine::LogType::Warning),
              ElementsAre(AllOf(StartsWith("Operation record refused: bad JSON text: "),
                                EndsWith(std::string(". Record: ") + cut))));

  // The player's own creature, driven here by a plain turn behaviour, is not the remote one.
  Make("own turns", player->gameObject())->AddComponent<CreatureTurnBasedBehaviour>();
  // With the fixture's turn behaviour switched off, the plain one just added is what drives the
  // player.
  Turns(player)->gameObject()->SetActive(false);
  logs().Clear();
  const OperationPtr own =
      CreatureOperationSaveData::ParseOperation(R"({"number":2,"creatureId":0,"type":1,"elements":[3,10]})");
  EXPECT_FALSE(own->IsValid());
  EXPECT_THAT(
      logs().Texts(engine::LogType::Warning),
      ElementsAre("Operation record refused: Player (Creature) is not played by the remote player. Record: "
                  R"({"number":2,"creatureId":0,"type":1,"elements":[3,10],"spellIndex":-1,"spellBonusPower":0})"));

  // A skip needs no elements field. The number 0 in the record comes out as 1, the lowest number
  // an operation gets here.
  const OperationPtr skip = CreatureOperationSaveData::ParseOperation(R"({"number":0,"creatureId":1,"type":4})");
  EXPECT_EQ(skip->operationType, OperationType::SkipRound);
  EXPECT_EQ(skip->creature, enemy);
  EXPECT_EQ(skip->operationNumber, 1);
}

// The counterpart of the refusals. Tiles 3 and 10 share a column because 10 - 7 = 3, as do 0 and
// 7. The order of tiles is free: a swap may name the lower row first, and a cast may run from
// right to left.
TEST_F(OperationTest, AReceivedMoveThatAPlayerCouldMakeIsAccepted) {
  struct Case {
    const char* json;
    OperationType kind;
  };
  const Case cases[] = {
      {R"({"number":2,"creatureId":1,"type":1,"elements":[3,4]})", OperationType::Swap},      // along a row
      {R"({"number":2,"creatureId":1,"type":1,"elements":[10,3]})", OperationType::Swap},     // one column
      {R"({"number":2,"creatureId":1,"type":2,"elements":[5,4]})", OperationType::Generate},  // two water
      {R"({"number":2,"creatureId":1,"type":2,"elements":[0,7]})", OperationType::Generate},  // fire over fire
      {R"({"number":2,"creatureId":1,"type":3,"elements":[3,2,1,0],"spellIndex":1,"spellBonusPower":1})",
       OperationType::SpellCast},
  };
  for (const Case& c : cases) {
    const OperationPtr operation = CreatureOperationSaveData::ParseOperation(c.json);
    EXPECT_EQ(operation->operationType, c.kind) << c.json;
    EXPECT_EQ(operation->creature, enemy) << c.json;
  }
  EXPECT_THAT(logs().Texts(engine::LogType::Warning), IsEmpty());
}

// The count is shared but each history is the creature's own: the player holds 1 and 3, the
// opponent 2. A number is given at the start as the count plus one, while the count itself rises
// only at the finish.
TEST_F(OperationTest, NumbersRunAcrossBothCreaturesAndCountWhenEachFinishes) {
  Consume(player, {4, 12});
  EXPECT_TRUE(Detector(player)->IsDoingOperation());
  EXPECT_EQ(rounds->OperationsCount(), 0);
  Tick();
  EXPECT_EQ(rounds->OperationsCount(), 0);  // counted a frame after the end of its frame
  Tick();
  EXPECT_EQ(rounds->OperationsCount(), 1);
  Consume(enemy, {4, 5});
  Finish();
  Consume(player, {0, 7});
  Finish();
  EXPECT_EQ(rounds->OperationsCount(), 3);
  EXPECT_THAT(journal, ElementsAre("Player started No.1", "Player finished No.1", "Enemy started No.2",
                                   "Enemy finished No.2", "Player started No.3", "Player finished No.3"));
  EXPECT_THAT(History(player), ElementsAre(1, 3));
  EXPECT_EQ(Detector(enemy)->LastOperation()->operationType, OperationType::Generate);
  EXPECT_FALSE(Detector(player)->IsDoingOperation());
  EXPECT_TRUE(
      logs().Has(engine::LogType::Log,
                 "Operation started: No.2 Generate: creature = Enemy (Creature), elements = [4, 5], spell = null"));
  EXPECT_TRUE(
      logs().Has(engine::LogType::Log,
                 "Operation finished: No.3 Generate: creature = Player (Creature), elements = [0, 7], spell = null"));
}

TEST_F(OperationTest, AMatchRestoredFromASaveNumbersOnFromItsCount) {
  // A negative count is raised to 0, so numbering can't begin below 1.
  rounds->SetOperationsCount(-3);
  EXPECT_EQ(rounds->OperationsCount(), 0);
  rounds->SetOperationsCount(41);
  Consume(player, {4, 12});
  Finish();
  EXPECT_THAT(History(player), ElementsAre(42));
  // Mixed elements make this Invalid, so the detector doesn't follow it and the count stays at 42
  // even after the frames have passed.
  Consume(player, {0, 1, 4});  // Invalid: never numbered
  Finish();
  EXPECT_EQ(rounds->OperationsCount(), 42);
}

// The cast action lasts 3 x 0.5 = 1.5 seconds. At 1.4 it is still running and nothing is counted;
// at 1.9 it has ended and the operation has had its frames to finish.
TEST_F(OperationTest, ASpellCastFinishesOnlyAfterItsCastAction) {
  // Gives the player its turn first, so that CanDoOperation being false further down is due to the
  // running cast and not to waiting for a round.
  Turns(player)->Execute();
  Consume(player, {0, 1, 2});
  ASSERT_TRUE(player->ActionController().IsDoingAction());
  RunFor(1.4f);  // conjure, cast and the end take half a second each
  EXPECT_TRUE(player->ActionController().IsDoingAction());
  EXPECT_EQ(rounds->OperationsCount(), 0);
  EXPECT_FALSE(Turns(player)->CanDoOperation());
  RunFor(0.5f);
  EXPECT_FALSE(player->ActionController().IsDoingAction());
  EXPECT_EQ(rounds->OperationsCount(), 1);
  EXPECT_THAT(journal, ElementsAre("Player started No.1", "Player finished No.1"));
}

// Eleven operations against a limit of ten push out No.1, the oldest. Each has to finish before
// the next, or numbers would repeat.
TEST_F(OperationTest, TheHistoryKeepsTheTenNewest) {
  for (int i = 0; i < 11; ++i) {
    Consume(player, {4, 12});
    Finish();
  }
  EXPECT_THAT(History(player), ElementsAre(2, 3, 4, 5, 6, 7, 8, 9, 10, 11));
  EXPECT_EQ(Detector(player)->LastOperation()->operationNumber, 11);
  // A negative limit acts as 0. The next finish then empties the whole history, the ten older
  // entries included, and LastOperation gives null because it has nothing left to return.
  Detector(player)->maxHistoryOperationsCount = -1;  // from a scene: keeps nothing
  Consume(player, {4, 12});
  Finish();
  EXPECT_THAT(History(player), IsEmpty());
  EXPECT_EQ(Detector(player)->LastOperation(), nullptr);
}

// A skip doesn't come from the board, yet it goes through the same detector: it is started, waits
// its frames, is numbered and enters the history. Its record is type 4 with an empty tile list.
TEST_F(OperationTest, ASkippedRoundIsAnOperationWithoutTilesOrSpell) {
  Turns(enemy)->Execute();
  enemy->SkipRound();
  ASSERT_TRUE(Detector(enemy)->IsDoingOperation());
  Finish();
  const OperationPtr skip = Detector(enemy)->LastOperation();
  ASSERT_NE(skip, nullptr);
  EXPECT_EQ(skip->operationType, OperationType::SkipRound);
  EXPECT_EQ(skip->creature, enemy);
  EXPECT_EQ(CreatureOperationSaveData(skip.get()).ToJson(),
            R"({"number":1,"creatureId":1,"type":4,"elements":[],"spellIndex":-1,"spellBonusPower":0})");
}

// Disabling in the middle of an operation drops it for good: it is neither finished nor counted,
// however long the match runs on. The second Consume then reaches a detector that no longer
// listens, so the journal keeps only the first start.
TEST_F(OperationTest, ADisabledDetectorForgetsWhatItStartedAndFollowsNothing) {
  Consume(player, {4, 12});
  Detector(player)->SetEnabled(false);
  // Far more than the two frames a swap needs, so a finish that was merely late would show up.
  RunFor(1);
  EXPECT_FALSE(Detector(player)->IsDoingOperation());
  EXPECT_EQ(rounds->OperationsCount(), 0);
  Consume(player, {4, 12});
  RunFor(1);
  EXPECT_THAT(journal, ElementsAre("Player started No.1"));
}

// An operation is numbered when it starts and counted when it finishes, a frame or more later:
// a second one started in between would take the same number, so none may start then.
TEST_F(OperationTest, TwoQuickSwapsGetTwoNumbers) {
  // Both creatures are given their turn, so the refusals below can come only from the operation in
  // progress.
  Turns(player)->Execute();
  Turns(enemy)->Execute();
  Consume(player, {4, 12});
  EXPECT_FALSE(Turns(player)->CanDoOperation());
  EXPECT_FALSE(Turns(enemy)->CanDoOperation());  // neither may its opponent
  Tick();
  // One frame isn't enough: the operation is counted in the second, and until then a new one would
  // get number 1 again.
  EXPECT_FALSE(Turns(player)->CanDoOperation());
  Tick();
  // The count is now 1, so the next operation takes number 2. ASSERT, because consuming while
  // still blocked would make the history check meaningless.
  ASSERT_TRUE(Turns(player)->CanDoOperation());
  Consume(player, {0, 7});
  Finish();
  EXPECT_THAT(History(player), ElementsAre(1, 2));
}

}  // namespace
}  // namespace wx
