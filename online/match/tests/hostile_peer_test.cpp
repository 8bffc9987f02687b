/*
 * Lets the scripted peer write match attributes into the lobby and checks what the hosting local
 * device makes of them. Each row of the bad-text table spoils a snapshot or move record built from
 * the running scene and sends it as raw text; the scene's own text, taken before and after, must
 * be equal. The later tests give the other side: a sound move is queued and counted, two moves
 * sent in quick succession both count, and a snapshot is loaded if it agrees with the replayed
 * moves. The match is first put into the opponent's round, where a peer's move can be replayed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "duel/creature_operation_save_data.h"
#include "duel/creature_stats.h"
#include "duel/saves/match_save_data.h"
#include "online/match/match_attributes.h"
#include "online/match/tests/online_match_test.h"

namespace online::match_test {
namespace {

// What a hostile or broken peer may write, each refused with the local duel left as it was.
struct HostileCase {
  // Becomes the last part of the test's name, so it must be unique in the table and made of
  // letters, digits or underscores. The test also compares it with NotTheOpponentsCreature, so
  // renaming that row changes what is expected of it.
  const char* name;
  const char* key;
  // The text, made from a good snapshot or move record of the scene.
  std::function<std::string(wx::MatchSaveData, wx::CreatureOperationSaveData)> text;
};

std::string Snap(wx::MatchSaveData m) { return engine::ToJson(m); }
std::string Op(wx::CreatureOperationSaveData o) { return o.ToJson(); }

// The unspoilt move is a swap of tiles 3 and 4 by creature 1 with the next number, so a row
// departs from a playable move by its own edits alone. Rows get copies and may change them freely.
// The last two rows cut the opening brace off good text and put a new one with an extra key before
// it: creatureId 0 first, then the record's own creatureId of 1.
const HostileCase kCases[] = {
    {"SnapshotNotJson", "MATCH", [](auto, auto) { return std::string("{\"creatureSaveDatas\":["); }},
    {"OneCreature", "MATCH",
     [](auto m, auto) {
       m.creatureSaveDatas.resize(1);
       return Snap(m);
     }},
    {"SameIdTwice", "MATCH",
     [](auto m, auto) {
       m.creatureSaveDatas[1].id = 0;
       return Snap(m);
     }},
    {"NegativeHitPoints", "MATCH",
     [](auto m, auto) {
       m.creatureSaveDatas[0].hpCurrent = -1;
       return Snap(m);
     }},
    {"HitPointsAboveMax", "MATCH",
     [](auto m, auto) {
       // One point over the maximum is the smallest breach, and each number is acceptable by
       // itself: the two must be compared.
       m.creatureSaveDatas[0].hpCurrent = m.creatureSaveDatas[0].hpMax + 1;
       return Snap(m);
     }},
    {"HugeMax", "MATCH",
     [](auto m, auto) {
       // 1 << 30 is 1073741824, still positive in a 32-bit int, and the current hit points stay
       // below it. Neither a sign check nor the comparison with the current value would stop it;
       // the maximum needs a bound of its own.
       m.creatureSaveDatas[0].hpMax = 1 << 30;
       return Snap(m);
     }},
    {"ShortBoard", "MATCH",
     [](auto m, auto) {
       m.creatureSaveDatas[1].elementsCurrent.pop_back();
       return Snap(m);
     }},
    {"UnknownElement", "MATCH",
     [](auto m, auto) {
       m.creatureSaveDatas[1].elementsCurrent[0] = static_cast<wx::ElementType>(7);
       return Snap(m);
     }},
    {"UnknownEffect", "MATCH",
     [](auto m, auto) {
       wx::EffectSaveData effect;
       effect.effectType = static_cast<wx::EffectType>(42);
       m.creatureSaveDatas[1].effects.push_back(effect);
       return Snap(m);
     }},
    {"NegativeTimeLeft", "MATCH",
     [](auto m, auto) {
       wx::EffectSaveData effect;
       effect.effectType = wx::EffectType::Shield;
       effect.timeLeft = -1;
       m.creatureSaveDatas[1].effects.push_back(effect);
       return Snap(m);
     }},
    {"NegativeTurns", "MATCH",
     [](auto m, auto) {
       m.creatureSaveDatas[1].turnsOfTypes = {-2};
       return Snap(m);
     }},
    {"NegativeCount", "MATCH",
     [](auto m, auto) {
       m.operationsCount = -9;
       return Snap(m);
     }},
    {"RecordNotJson", "OP", [](auto, auto) { return std::string("not a record"); }},
    {"TypeZero", "OP",
     [](auto, auto o) {
       o.type = 0;
       return Op(o);
     }},
    {"TypeFive", "OP",
     [](auto, auto o) {
       o.type = 5;
       return Op(o);
     }},
    {"SwapOfThree", "OP",
     [](auto, auto o) {
       o.elements = {3, 4, 5};
       return Op(o);
     }},
    {"TileOffBoard", "OP",
     [](auto, auto o) {
       o.elements = {3, 99};
       return Op(o);
     }},
    {"NegativeTile", "OP",
     [](auto, auto o) {
       o.elements = {-1, 0};
       return Op(o);
     }},
    {"TileTwice", "OP",
     [](auto, auto o) {
       o.elements = {3, 3};
       return Op(o);
     }},
    {"CastOfTwo", "OP",
     [](auto, auto o) {
       o.type = 3;
       o.elements = {0, 1};
       return Op(o);
     }},
    {"CastBonusNotItsTiles", "OP",
     [](auto, auto o) {
       o.type = 3;
       o.elements = {0, 1, 2};
       o.spellBonusPower = 4;
       return Op(o);
     }},
    {"SkipWithTiles", "OP",
     [](auto, auto o) {
       o.type = 4;
       o.elements = {0};
       return Op(o);
     }},
    {"UnknownSpell", "OP",
     [](auto, auto o) {
       // The move is still a swap, yet its spell index must name a known spell: the field is
       // checked even on a move that casts nothing.
       o.spellIndex = 999;
       return Op(o);
     }},
    {"NotTheOpponentsCreature", "OP",
     [](auto, auto o) {
       // Creature 0 belongs to the local host. The record is well formed, so it is the owner that
       // keeps it from being replayed.
       o.creatureId = 0;
       return Op(o);
     }},
    // A reader takes one of a key named twice: which one is the peer's to choose.
    {"RecordKeyTwice", "OP", [](auto, auto o) { return "{\"creatureId\":0," + Op(o).substr(1); }},
    {"SnapshotKeyTwice", "MATCH", [](auto m, auto) { return "{\"operationsCount\":0," + Snap(m).substr(1); }},
};

class HostilePeerTest : public OnlineMatchTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostilePeerTest, APeersBadSnapshotOrMoveIsRefusedAndTheLocalDuelIsUntouched) {
  Meet(true);
  AddController();
  Pump(5);
  ASSERT_TRUE(rounds->IsPlaying());
  rounds->SetupRoundFor(enemy, 3);  // the opponent's round: its moves would be replayed now
  Pump(2);
  // Taken after the round has been set up and two frames have run, so the change of round is
  // already in it and does not show up later as a difference.
  const std::string before = SceneText();
  wx::MatchSaveData good;
  good.Save();
  good.operationsCount = rounds->OperationsCount() + 1;
  wx::CreatureOperationSaveData move;
  move.number = rounds->OperationsCount() + 1;
  move.creatureId = 1;
  move.type = 1;
  move.elements = {3, 4};

  logs().Clear();
  PeerWrites(Attribute::String(GetParam().key, GetParam().text(good, move)));
  // A second of frames: the checks that something was not logged mean little until a queued move
  // would have had time to be replayed.
  Pump(60);
  // A move of the local creature is no replay: dropped without a word.
  if (std::string(GetParam().name) != "NotTheOpponentsCreature") {
    EXPECT_GE(logs().Count(engine::LogType::Warning), 1);
  }
  EXPECT_TRUE(Logged("Don't need to add operation to redo list."));
  EXPECT_FALSE(Logged("Add operation to redo list."));
  EXPECT_FALSE(Logged("Add match to toLoad list."));
  EXPECT_EQ(SceneText(), before);
}
INSTANTIATE_TEST_SUITE_P(Peer, HostilePeerTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The control for the table above: the same scene and the same swap, unspoilt. Without it the
// refusals would pass just as well if no move of the peer were ever taken.
TEST_F(OnlineMatchTest, AGoodMoveOfThePeerIsQueuedWhereTheHostileOnesAreNot) {
  Meet(true);
  AddController();
  Pump(5);
  rounds->SetupRoundFor(enemy, 3);
  Pump(2);
  wx::CreatureOperationSaveData move;
  move.number = rounds->OperationsCount() + 1;
  move.creatureId = 1;
  move.type = 1;
  move.elements = {3, 4};
  PeerWrites(Attribute::String("OP", move.ToJson()));
  Pump(60);
  EXPECT_TRUE(Logged("Add operation to redo list."));
  EXPECT_EQ(rounds->OperationsCount(), move.number);
}

class PeerMovesTest : public OnlineMatchTest {
 protected:
  // The host's device in the opponent's round; the next move's number.
  int OpponentsRound() {
    Meet(true);
    AddController();
    Pump(5);
    rounds->SetupRoundFor(enemy, 3);
    Pump(2);
    return rounds->OperationsCount() + 1;
  }
  // Creature 1 is the peer's, as the local side hosts in these tests. The number must be one above
  // the last counted move for the record to be next.
  static wx::CreatureOperationSaveData Record(int number, int type, std::vector<int> tiles) {
    wx::CreatureOperationSaveData move;
    move.number = number;
    move.creatureId = 1;
    move.type = type;
    move.elements = std::move(tiles);
    return move;
  }
  int Warnings(const std::string& part) {
    int count = 0;
    for (const std::string& text : logs().Texts(engine::LogType::Warning))
      count += text.find(part) != std::string::npos;
    return count;
  }
};

// The second move is one only on the board the first leaves (a swap brings water over water in
// column 3): it is judged when it is next, not when it arrives.
TEST_F(PeerMovesTest, MovesAreTakenInOrderHoweverSoonTheyComeAndNoneIsRefusedForComingEarly) {
  const int next = OpponentsRound();
  PeerWrites(Attribute::String("OP", Record(next, 1, {3, 4}).ToJson()));
  // Sent under the same key three frames after the first, however far that swap has come by then.
  // With next = 1 the numbers are 1 and 2, and the count must end at 2.
  PeerWrites(Attribute::String("OP", Record(next + 1, 2, {10, 3}).ToJson()));
  Pump(240);
  EXPECT_EQ(rounds->OperationsCount(), next + 1);
  EXPECT_EQ(Warnings("refused"), 0);
  EXPECT_EQ(Warnings("not valid"), 0);
}

// A snapshot of the peer is compared with the state the moves gave here, and loaded only when it
// agrees; one that sets the host's hit points is refused, and they stay as the moves left them.
struct SnapshotCase {
  const char* name;
  std::function<void(wx::MatchSaveData&)> change;
  bool taken;
};
class PeerSnapshotTest : public PeerMovesTest, public ::testing::WithParamInterface<SnapshotCase> {};

TEST_P(PeerSnapshotTest, APeersSnapshotIsLoadedOnlyWhenItAgreesWithTheMoves) {
  const int next = OpponentsRound();
  PeerWrites(Attribute::String("OP", Record(next, 1, {3, 4}).ToJson()));
  Pump(120);
  ASSERT_EQ(rounds->OperationsCount(), next);
  // The state the replayer holds for the match after that move. Starting from it, not from a fresh
  // save of the scene, makes the unchanged row agree by construction.
  const wx::MatchSaveData* settled = replayer->SettledState(next);
  ASSERT_NE(settled, nullptr);
  wx::MatchSaveData sent = *settled;
  GetParam().change(sent);
  const int hitPoints = player->Stats()->HpCurrent();
  logs().Clear();
  PeerWrites(*MatchSaveDataToLobbyAttribute(&sent));
  Pump(10);
  EXPECT_EQ(Logged("Load matchOnOperationEnded"), GetParam().taken);
  EXPECT_EQ(Warnings("refused: it disagrees with the match its moves give"), GetParam().taken ? 0 : 1);
  EXPECT_EQ(player->Stats()->HpCurrent(), hitPoints);
}
INSTANTIATE_TEST_SUITE_P(Snapshots, PeerSnapshotTest,
                         ::testing::Values(SnapshotCase{"AsTheMovesGiveIt", [](wx::MatchSaveData&) {}, true},
                                           SnapshotCase{"TheHostAtOneHitPoint",
                                                        [](wx::MatchSaveData& m) {
                                                          // One hit point is within the valid range, so a
                                                          // check of the snapshot by itself would let it
                                                          // through; the comparison with the moves must refuse
                                                          // it. The creature is found by id, so its place in
                                                          // the list does not matter.
                                                          for (auto& creature : m.creatureSaveDatas)
                                                            if (creature.id == 0) creature.hpCurrent = 1;
                                                        },
                                                        false},
                                           SnapshotCase{"AnotherBoard",
                                                        [](wx::MatchSaveData& m) {
                                                          // The board keeps its length and its elements and
                                                          // differs in arrangement alone. Tiles 0 and 13 must
                                                          // hold different elements, or the swap changes
                                                          // nothing and the row would expect an equal snapshot
                                                          // to be refused.
                                                          for (auto& creature : m.creatureSaveDatas)
                                                            if (creature.id == 1)
                                                              std::swap(creature.elementsCurrent[0],
                                                                        creature.elementsCurrent[13]);
                                                        },
                                                        false},
                                           SnapshotCase{"OtherComingElements",
                                                        [](wx::MatchSaveData& m) {
                                                          using wx::ElementType;
                                                          for (auto& creature : m.creatureSaveDatas) {
                                                            if (creature.id != 1) continue;
                                                            auto& coming = creature.elementsFuture;
                                                            // Makes sure of a difference whatever the scene
                                                            // drew: an empty list gains an element, a leading
                                                            // Metal becomes Wood, and another leading element
                                                            // becomes Metal.
                                                            if (coming.empty())
                                                              coming.push_back(ElementType::Metal);
                                                            else
                                                              coming[0] = coming[0] == ElementType::Metal
                                                                              ? ElementType::Wood
                                                                              : ElementType::Metal;
                                                          }
                                                        },
                                                        false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace online::match_test
