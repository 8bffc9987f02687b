/*
 * Runs the local device through an online match, from pairing with the scripted peer to the
 * break-up of the lobby. There are two ways in. Tests of the whole match join a lobby first and
 * then add the controller, which numbers the creatures, starts play and judges a broken-up match.
 * Tests of the replayer skip lobby and controller: they put the opponent's round at a given count
 * and queue moves or snapshots by hand. Time is passed in frames, so waits are chosen long enough
 * for the checks after them, and log messages serve as evidence beside the scene's state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "duel/creature_action_controller.h"
#include "duel/creature_stats.h"
#include "duel/creature_turn_based_behaviour.h"
#include "framework/numbers/int_behaviour.h"
#include "online/match/match_attributes.h"
#include "online/match/season_leaderboard.h"
#include "online/match/tests/online_match_test.h"
#include "rules/spells/spell_cast_info.h"

namespace online::match_test {
namespace {

using OperationType = wx::CreatureOperation::OperationType;

class RemoteMatchTest : public OnlineMatchTest {
 protected:
  // Fills the fields by hand with no look at the board, so a move the board would not allow can be
  // made as well. The creature is the opponent's, whose moves are the ones replayed. A cast made
  // here has no spell until the caller sets spellCastInfo.
  std::shared_ptr<wx::CreatureOperation> Move(int number, OperationType type, std::vector<int> tiles) {
    auto operation = std::make_shared<wx::CreatureOperation>();
    operation->creature = enemy;
    operation->operationType = type;
    operation->elementIndexes = std::move(tiles);
    operation->operationNumber = number;
    return operation;
  }
  std::shared_ptr<wx::MatchSaveData> Snapshot(int count) {
    auto match = std::make_shared<wx::MatchSaveData>();
    match->Save();
    match->operationsCount = count;
    return match;
  }
  // The opponent's round at the given move count, the replayer running.
  void OpponentRoundAt(int count) {
    rounds->SetAutoPlayOnStart(false);
    rounds->SetupRoundFor(enemy, 3);
    // The next move to be redone is the one numbered count + 1: with 5, move 6 is next and move 7
    // has to wait.
    rounds->SetOperationsCount(count);
    engine::GameObject* object = Make("Replayer");
    replayer = object->AddComponent<RemoteMatchReplayer>();
  }
};

struct IdsCase {
  bool localHosts;
  int ownId;
  int opponentId;
};
class IdsTest : public RemoteMatchTest, public ::testing::WithParamInterface<IdsCase> {};

TEST_P(IdsTest, TheHostNumbersItsCreatureZeroTheGuestItsOneAndTheHostMovesFirstOnBoth) {
  const IdsCase& c = GetParam();
  Meet(c.localHosts);
  AddController();
  Pump(3);
  EXPECT_EQ(player->id, c.ownId);
  EXPECT_EQ(enemy->id, c.opponentId);
  EXPECT_EQ(controller->IsLobbyOwnerOnStart(), c.localHosts);
  // A guest does not start by itself; it waits for the host's snapshot. The 40 frames after the
  // write are two thirds of a second, more than the half second between the guest's looks.
  if (!c.localHosts) {
    // The host's first snapshot: its creature (id 0, the opponent here) has the first round.
    PeerWrites(*MatchSaveDataToLobbyAttribute(Snapshot(0).get()));
    Pump(40);
  }
  ASSERT_TRUE(rounds->IsPlaying());
  Pump(200);
  // While the round is changing there is no current creature, so the one the round is passing to
  // is taken.
  wx::Creature* first = rounds->CurrentCreature() ? rounds->CurrentCreature() : rounds->ChangingRoundTargetCreature();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->id, 0);
  EXPECT_EQ(first == player, c.localHosts);
  EXPECT_EQ(player->RemoteInfo().userInfo.id, me->UserId());
  EXPECT_EQ(enemy->RemoteInfo().userInfo.displayName, "Peer");
  EXPECT_EQ(enemy->RemoteInfo().historyWins, 9);
}
INSTANTIATE_TEST_SUITE_P(HostAndGuest, IdsTest, ::testing::Values(IdsCase{true, 0, 1}, IdsCase{false, 1, 0}));

TEST_F(RemoteMatchTest, TheGuestLooksEveryHalfSecondOfRealTimeAndTakesOnlyAnInitializedMatch) {
  Meet(false);
  AddController();
  world().time().SetTimeScale(0);  // the game's time stands still; the guest waits in real time
  Pump(2);
  ASSERT_TRUE(Logged("GuestWaitForMatchInitialization"));
  // Fewer than two creatures, then an empty board: neither is taken.
  auto lone = Snapshot(0);
  lone->creatureSaveDatas.resize(1);
  PeerWrites(*MatchSaveDataToLobbyAttribute(lone.get()));
  // Two thirds of a second is longer than the gap between two looks, so the guest has seen this
  // snapshot before the next write replaces it. A shorter wait could leave the lone creature
  // untested.
  Pump(40);
  auto bare = Snapshot(0);
  bare->creatureSaveDatas[1].elementsCurrent.clear();
  PeerWrites(*MatchSaveDataToLobbyAttribute(bare.get()));
  Pump(40);
  EXPECT_FALSE(Logged("Match has been initialized. Guest waiting finished. Load match and Play."));
  EXPECT_FALSE(rounds->IsPlaying());

  // A good one is taken at the next look, not before: looks are half a second apart.
  logs().Clear();
  const double written = world().time().realtimeSinceStartup();
  PeerWrites(*MatchSaveDataToLobbyAttribute(Snapshot(0).get()));
  double taken = 0;
  for (int i = 0; i < 60 && !taken; ++i) {
    Pump();
    if (Logged("Match has been initialized. Guest waiting finished. Load match and Play."))
      taken = world().time().realtimeSinceStartup();
  }
  ASSERT_GT(taken, 0);
  EXPECT_LE(taken - written, 0.5 + 1e-6);
  EXPECT_TRUE(rounds->IsPlaying());
}

TEST_F(RemoteMatchTest, AGuestWhoseHostLeavesBeforePublishingFailsToInitialize) {
  Meet(false);
  AddController();
  int failed = 0;
  controller->onInitializeFailed.AddListener([&failed] { ++failed; });
  Pump(10);
  peer.LeaveLobby(peer.CurrentLobby()->id, nullptr);
  // A second holds at least one more look of the guest, and would also reveal the failure being
  // raised a second time.
  Pump(60);
  EXPECT_EQ(failed, 1);
  EXPECT_FALSE(rounds->IsPlaying());
}

struct ReplayCase {
  const char* name;
  std::vector<int> moves;      // queued in this order, each a swap
  std::vector<int> snapshots;  // operation counts of queued snapshots
  std::vector<std::string> log;
  int countAfter;
};
class ReplayTest : public RemoteMatchTest, public ::testing::WithParamInterface<ReplayCase> {};

TEST_P(ReplayTest, TheReplayerRedoesMovesInOrderAndHoldsWhatIsAhead) {
  const ReplayCase& c = GetParam();
  OpponentRoundAt(5);
  for (int number : c.moves)
    replayer->QueueOperation(Move(number, OperationType::Swap, number == 6 ? std::vector{3, 4} : std::vector{4, 5}));
  for (int count : c.snapshots) replayer->QueueMatch(Snapshot(count));
  logs().Clear();
  RunFor(3, 1.f / 30.f);
  std::vector<std::string> seen;
  // A start that does not name No.6 is noted as 7, so the rows must keep to these two moves.
  for (const std::string& text : logs().Texts(engine::LogType::Log))
    if (text.rfind("Redo started", 0) == 0)
      seen.push_back(text.find("No.6") != std::string::npos ? "started 6" : "started 7");
  EXPECT_EQ(seen, c.log);
  EXPECT_EQ(rounds->OperationsCount(), c.countAfter);
  EXPECT_FALSE(logs().Has(engine::LogType::Log, "Load matchOnOperationEnded")) << "a snapshot is never taken unchecked";
}
// From a count of 5, the first row queues 7 before 6 and still gets 6, then 7. In the other rows
// nothing with number 6 is queued, so the count stays at 5.
INSTANTIATE_TEST_SUITE_P(Queues, ReplayTest,
                         ::testing::Values(ReplayCase{"InOrder", {7, 6}, {}, {"started 6", "started 7"}, 7},
                                           ReplayCase{"AheadIsHeld", {7}, {7}, {}, 5},
                                           ReplayCase{"SnapshotsAheadAreHeld", {}, {8, 9}, {}, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteMatchTest, AMoveHeldForItsPredecessorIsRedoneOnceItArrives) {
  OpponentRoundAt(5);
  replayer->QueueOperation(Move(7, OperationType::Swap, {4, 5}));
  RunFor(2, 1.f / 30.f);
  EXPECT_EQ(rounds->OperationsCount(), 5);
  EXPECT_EQ(replayer->operationsToRedo.size(), 1u);
  replayer->QueueOperation(Move(6, OperationType::Swap, {3, 4}));
  RunFor(3, 1.f / 30.f);
  EXPECT_EQ(rounds->OperationsCount(), 7);
}

TEST_F(RemoteMatchTest, ACastOfThreeTilesTakesAtLeastEightTenthsOfASecondOfGameTime) {
  OpponentRoundAt(5);
  float started = -1;
  float consumed = -1;
  enemy->ElementsBoard()->ElementsConsumed.Add(
      std::function<void(wx::ElementsBoard*, wx::ElementsBoard::ButtonList, std::shared_ptr<wx::CreatureOperation>)>(
          [&consumed, this](auto&&...) { consumed = world().time().time(); }));
  // The cast the tiles form, as the opponent's board made it.
  flame->elementType = haste->elementType = wx::ElementType::Fire;
  wx::ElementsBoard* board = enemy->ElementsBoard();
  for (int tile : {0, 1, 2}) board->AddActiveButtonAt(tile);
  // The operation reads its type, tiles and spell from the active tiles, so they are cleared after
  // it has been built. Left active, they would still be marked on the board when the cast is
  // redone.
  auto cast = std::make_shared<wx::CreatureOperation>(board);
  board->ClearActiveButtons();
  cast->operationNumber = 6;
  ASSERT_EQ(cast->operationType, OperationType::SpellCast);
  replayer->QueueOperation(cast);
  for (int i = 0; i < 200 && started < 0; ++i) {
    Tick();
    if (replayer->IsRedoingOperation()) started = world().time().time();
  }
  RunFor(5, 1.f / 30.f);
  ASSERT_GE(consumed, 0);
  // The start is noticed at the end of the frame in which the redo began, so up to one frame may
  // be lost: 0.8 less a sixtieth, about 0.783 seconds, is the least that may be measured.
  EXPECT_GE(consumed - started, 0.8f - 1.f / 60.f);
  EXPECT_EQ(rounds->OperationsCount(), 6);
}

// A move its player could not have made on the board as it stands changes nothing: no tile moves,
// no spell is cast, no turn is paid, and it is not counted.
enum class Refused { CastOfAnotherElement, AnotherSpellThanItsTilesCast, GenerationOfUnlikeTiles };
class RefusedMoveTest : public RemoteMatchTest, public ::testing::WithParamInterface<Refused> {
 protected:
  // Builds the move for the row, and must be called after the spells' elements are set, since the
  // board is asked which spell its tiles cast. Each move has number 6, next after the count of 5,
  // so its number is no reason to hold it.
  std::shared_ptr<wx::CreatureOperation> RefusedMove() {
    // The fire run of row 0 (tiles 0 to 2) forms a cast of the fire spell of that row.
    const auto fireRunCasting = [this](wx::SpellSetting* spell, wx::Creature* target) {
      auto cast = Move(6, OperationType::SpellCast, {0, 1, 2});
      cast->spellCastInfo = std::make_shared<wx::SpellCastInfo>(enemy, target, spell, 0);
      return cast;
    };
    switch (GetParam()) {
      case Refused::CastOfAnotherElement:
        return fireRunCasting(water, player);
      case Refused::AnotherSpellThanItsTilesCast: {
        wx::ElementsBoard* board = enemy->ElementsBoard();
        for (int tile : {0, 1, 2}) board->AddActiveButtonAt(tile);
        const wx::CreatureOperation formed(board);
        board->ClearActiveButtons();
        // Both spells are fire, as the tiles are, so the element is right and the spell alone is
        // wrong. The target follows the spell, the player for an offensive one and the caster
        // otherwise, to keep it from being the cause of the refusal.
        wx::SpellSetting* other = formed.spellCastInfo->Spell() == flame ? haste : flame;
        return fireRunCasting(other, other->IsOffensive() ? player : enemy);
      }
      case Refused::GenerationOfUnlikeTiles:
        return Move(6, OperationType::Generate, {3, 4});
    }
    return nullptr;
  }
  wx::SpellSetting* water = MakeSpell("WaterOutWave");
};

TEST_P(RefusedMoveTest, ARefusedMoveChangesNothing) {
  flame->elementType = haste->elementType = wx::ElementType::Fire;
  water->elementType = wx::ElementType::Water;
  OpponentRoundAt(5);
  std::shared_ptr<wx::CreatureOperation> move = RefusedMove();
  // Taken after the move is built, because building it may activate tiles on the board and clear
  // them again.
  const std::string before = SceneText();
  const int turns = Turns(enemy)->TurnsLeft();
  int casts = 0;
  enemy->ActionController().SpellConjureStarted.Add(
      std::function<void(wx::CreatureActionController*, wx::CreatureActionCastSpell*)>(
          [&casts](auto*, auto*) { ++casts; }));
  replayer->QueueOperation(move);
  RunFor(3, 1.f / 30.f);
  EXPECT_EQ(casts, 0);
  EXPECT_EQ(Turns(enemy)->TurnsLeft(), turns);
  EXPECT_EQ(rounds->OperationsCount(), 5);
  EXPECT_EQ(SceneText(), before);
  // Without the warning, a move that was just held in the queue would pass the checks above too.
  bool warned = false;
  for (const std::string& text : logs().Texts(engine::LogType::Warning))
    warned = warned || text.find("is not valid to redo") != std::string::npos;
  EXPECT_TRUE(warned);
}
std::string RefusedName(const ::testing::TestParamInfo<Refused>& info) {
  // Indexed by the enumerator's value, so the names must stand in the order of Refused, and a new
  // enumerator needs its name in the same place.
  static const char* const names[] = {"CastOfAnotherElement", "AnotherSpellThanItsTilesCast",
                                      "GenerationOfUnlikeTiles"};
  return names[static_cast<int>(info.param)];
}
INSTANTIATE_TEST_SUITE_P(Moves, RefusedMoveTest,
                         ::testing::Values(Refused::CastOfAnotherElement, Refused::AnotherSpellThanItsTilesCast,
                                           Refused::GenerationOfUnlikeTiles),
                         RefusedName);

class BreakUpTest : public RemoteMatchTest {
 protected:
  void PlayAsHost(int round) {
    Meet(true);
    AddController();
    controller->onMatchCancelledWithoutResult.AddListener([this] { ++withoutResult; });
    controller->onMatchCancelledWithResult.AddListener([this] { ++withResult; });
    Pump(5);
    // A failed assertion here leaves this helper and not the test that called it.
    ASSERT_TRUE(rounds->IsPlaying());
    wx::IntBehaviour::Set(rounds->roundNumber, round);
  }
  int withoutResult = 0;
  int withResult = 0;
};

struct BreakUpCase {
  const char* name;
  int round;
  bool peerLeaves;  // else this device loses its sign-in
  const char* judged;
  bool playerDead;
  bool enemyDead;
};
class BreakUpTableTest : public BreakUpTest, public ::testing::WithParamInterface<BreakUpCase> {};

TEST_P(BreakUpTableTest, AMatchWhoseLobbyBreaksUpIsJudgedByItsRoundsOnce) {
  const BreakUpCase& c = GetParam();
  PlayAsHost(c.round);
  if (c.peerLeaves)
    peer.LeaveLobby(peer.CurrentLobby()->id, nullptr);
  else
    me->Logout(nullptr);
  Pump(60);
  EXPECT_TRUE(Logged(c.judged));
  EXPECT_EQ(player->Stats()->Dead(), c.playerDead);
  EXPECT_EQ(enemy->Stats()->Dead(), c.enemyDead);
  const bool result = c.playerDead || c.enemyDead;
  // Once per break-up, not every frame.
  EXPECT_EQ(withoutResult, result ? 0 : 1);
  EXPECT_EQ(withResult, result ? 1 : 0);
}
// Two rounds are the threshold, and it is inclusive: round 1 gives no result, round 2 does. From
// there on the side that drops out loses, whether the peer leaves or this device loses its
// sign-in.
INSTANTIATE_TEST_SUITE_P(
    Rounds, BreakUpTableTest,
    ::testing::Values(BreakUpCase{"Round1", 1, true, "Not played enough rounds 1 < 2. No one win. Quit game.", false,
                                  false},
                      BreakUpCase{"Round2", 2, true, "Played rounds 2 >= 2. Result = I win.", false, true},
                      BreakUpCase{"SignInLost", 3, false, "Played rounds 3 >= 2. Result = I lose.", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// What each side tells the service when the lobby breaks up, and what the season then counts: the
// side that stays wins from round 2 on, a side that leaves gets nothing from its own word, and a
// match of one round counts for nobody.
struct WordCase {
  const char* name;
  int round;
  bool localLeaves;  // else the peer claims the win and leaves
  std::int64_t localPoints;
  std::int64_t peerPoints;
  // The scene's end takes the round controller before the match's controller.
  bool roundsGoFirst = false;
};
class WordTest : public BreakUpTest, public ::testing::WithParamInterface<WordCase> {};

TEST_P(WordTest, TheServiceHearsWhoStayedAndCountsOnlyTheirWin) {
  const WordCase& c = GetParam();
  service.ConfigureSeasons({{"2025_s1_spring", "season_2025_s1"}});
  auto* season = Make("Season")->AddComponent<EosSeasonLeaderboardManager>();
  PlayAsHost(c.round);
  controller->onMatchCancelledWithResult.AddListener([season] { season->IngestStatByGameResult(); });
  const std::string lobby = peer.CurrentLobby()->id;
  // Hides the fixture's round controller of the same name, which is why this->rounds is needed
  // below.
  const auto rounds = static_cast<std::uint32_t>(c.round);
  if (c.localLeaves) {
    if (c.roundsGoFirst) {
      engine::Destroy(this->rounds->gameObject());
      // A frame lets the destruction take effect, so the match's controller has no round
      // controller left to ask and must still report 3 rounds.
      Pump(1);
    }
    engine::Destroy(controller->gameObject());  // the scene ends before the match does
    Pump(5);
    peer.ReportMatchResult(lobby, peer.UserId(), rounds, nullptr);
  } else {
    peer.ReportMatchResult(lobby, peer.UserId(), rounds, nullptr);
    peer.LeaveLobby(lobby, nullptr);
  }
  Pump(30);
  if (c.localLeaves) {
    // The text names 3 rounds, so a row in which the local side leaves has to use round 3.
    EXPECT_TRUE(Logged("Report the match ended without a result after 3 rounds."));
  }
  EXPECT_EQ(service.StatOf(me->UserId(), "season_2025_s1"), c.localPoints);
  EXPECT_EQ(service.StatOf(peer.UserId(), "season_2025_s1"), c.peerPoints);
}
// In the first row the peer claims a win in round 3 and leaves, and the 1000 points go to the
// local player. In round 1 the same claim earns neither side anything. In the last two the peer
// stays and its claim stands, whichever controller the scene ends first.
INSTANTIATE_TEST_SUITE_P(Words, WordTest,
                         ::testing::Values(WordCase{"PeerClaimsTheWinAndLeaves", 3, false, 1000, 0},
                                           WordCase{"PeerClaimsInRoundOneAndLeaves", 1, false, 0, 0},
                                           WordCase{"LocalLeavesBeforeTheEnd", 3, true, 0, 1000},
                                           WordCase{"TheSceneEndsItsRoundsFirst", 3, true, 0, 1000, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace online::match_test
