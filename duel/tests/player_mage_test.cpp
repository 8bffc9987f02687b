/*
 * Checks how pointer gestures become a chain of board tiles and what that chain costs once it is
 * released. A press sets the start, each slide makes the turn behaviour work out the chain from
 * that start toward the touched tile, and the release consumes it as a swap, a generation or a
 * spell cast, the last after a confirmation unless that is skipped. Tests enter through simulated
 * input or call the board and the turn behaviour directly. They share a fixed layout of fourteen
 * tiles and a record of consumed operations, and need StartRound(), which gives three turns,
 * before a chain can form.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "duel/creature_action_cast_spell.h"
#include "duel/creature_action_controller.h"
#include "duel/creature_functions.h"
#include "duel/player_mage_input_by_pointer.h"
#include "flow/commands/hang_on_command.h"
#include "rules/tests/played_board_test.h"

namespace wx::board_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using enum ElementType;
using OperationType = CreatureOperation::OperationType;

//   row 0:  0 Fire   1 Water  2 Water  3 Fire   4 Fire   5 Fire   6 Wood
//   row 1:  7 Earth  8 Metal  9 Earth 10 Water 11 Wood  12 Fire  13 Earth
const std::vector<ElementType> kLayout{Fire,  Water, Water, Fire,  Fire, Fire, Wood,
                                       Earth, Metal, Earth, Water, Wood, Fire, Earth};

class PlayerMageTest : public PlayedBoardTest {
 protected:
  // The log is cleared last because several tests compare the complete list of warnings, and a
  // line left over from building the board would break them.
  PlayerMageTest() {
    Build();
    Arrange(kLayout);
    board->ElementsConsumed.Add(
        [this](ElementsBoard*, ElementsBoard::ButtonList, ElementsBoard::OperationPtr operation) {
          consumed.push_back(operation->operationType);
        });
    logs().Clear();
  }

  // The pointer input of the player, enabled on a board whose tiles are all there.
  PlayerMageInputByPointer* AddPointerInput() {
    engine::GameObject* holder = Make("Pointer input");
    // The holder stays inactive until the turn behaviour is assigned, so the component is first
    // enabled with that reference already set.
    holder->SetActive(false);
    auto* input = holder->AddComponent<PlayerMageInputByPointer>();
    input->playerMageBehaviour = turns;
    holder->SetActive(true);
    return input;
  }
  // Presses on the first slot, slides over the others, and keeps the pointer down.
  void Slide(const std::vector<int>& slots) {
    // The list must not be empty, since front() supplies the press. The caller ends the gesture
    // with ReleaseAt().
    PressAt(At(slots.front()));
    for (std::size_t i = 1; i < slots.size(); ++i) MouseAt(At(slots[i]));
  }
  HangOnCommand* AddConfirmation() {
    auto* confirm = Make("Confirm cast")->AddComponent<HangOnCommand>();
    // Counts starts, not answers, so a test can tell whether the question was put once, again or
    // not at all.
    confirm->Started.Add([this](RoutineCommandBehavior*) { ++confirmRuns; });
    turns->castSpellConfirmProcess = confirm;
    return confirm;
  }
  CreatureFunctions* Functions() {
    auto* functions = Make("Functions")->AddComponent<CreatureFunctions>();
    functions->SetActor(player);
    return functions;
  }
  int QueuedCasts() { return static_cast<int>(player->ActionController().actions.size()); }

  // One entry per ElementsConsumed event, in order, including Invalid for a released lone start.
  // An empty list therefore means that no consumption was reported, not merely that none was paid
  // for.
  std::vector<OperationType> consumed;
  int confirmRuns = 0;
};

struct ChainCase {
  // Becomes the suffix of the generated test, so it must be unique in the list and hold only
  // letters, digits or underscores.
  std::string name;
  int start;
  std::vector<int> slides;
  std::vector<int> chain;
};

class ChainRuleTest : public PlayerMageTest, public ::testing::WithParamInterface<ChainCase> {};

// The start goes onto the board directly, so the chain rule is tested without pointer events. A
// slide that can't extend the chain is ordinary input and must leave no warning.
TEST_P(ChainRuleTest, TheChainGrowsFromItsStartTowardTheTileAlongTheRule) {
  StartRound();
  board->AddActiveButtonAt(GetParam().start);
  for (int slot : GetParam().slides) turns->TryToAddActiveButtonsTo(Tile(slot));
  EXPECT_THAT(Chain(), ElementsAreArray(GetParam().chain));
  EXPECT_THAT(logs().Texts(engine::LogType::Warning), IsEmpty());
}

// Slots in one column differ by 7. From 0 (Fire) the first neighbour 1 (Water) is accepted as a
// mixed pair, but 2 can't join it; from 5 toward 2 the run takes 4 and 3 (Fire) and stops before
// Water. A target in the other row gives only the vertical pair in the start's column: 2 toward 11
// yields 9, not 11.
INSTANTIATE_TEST_SUITE_P(Slides, ChainRuleTest,
                         ::testing::Values(ChainCase{"FireThenTwoWaterIsASwap", 0, {1, 2}, {0, 1}},
                                           ChainCase{"ThreeFireThenWoodKeepsTheFire", 3, {4, 5, 6}, {3, 4, 5}},
                                           ChainCase{"AJumpToAFarTileWalksTheRow", 3, {6}, {3, 4, 5}},
                                           ChainCase{"LeftwardRunStopsAtAnotherElement", 5, {2}, {5, 4, 3}},
                                           ChainCase{"TheFirstNeighbourMayBeOfAnyElement", 1, {0}, {1, 0}},
                                           ChainCase{"AcrossTheRowsTakesTheTileAboveTheStart", 2, {11}, {2, 9}},
                                           ChainCase{"TheSameColumnAcrossTheRows", 12, {5}, {12, 5}},
                                           ChainCase{"SlidingBackToTheStartLeavesTheStart", 3, {4, 5, 3}, {3}},
                                           ChainCase{"SlidingBackPartWayCutsTheChainThere", 3, {4, 5, 4}, {3, 4}},
                                           ChainCase{
                                               "ARowChainTurnedAcrossBecomesTheVerticalPair", 3, {4, 5, 10}, {3, 10}}),
                         [](const auto& info) { return info.param.name; });

// Five refusals give five warnings: no turns, no start and a null tile fail the first check, while
// the loose tile has row -1 against the start's row 0. That last one is logged twice, once for the
// direct query and once for TryToAddActiveButtonsTo(), which leaves the chain as it was.
TEST_F(PlayerMageTest, NoChainIsBuiltWithoutAStartATurnOrATileOfThisBoard) {
  EXPECT_FALSE(turns->GetPossibleActiveButtonsFromCurrentStartTo(Tile(1)).has_value());  // no turns yet
  StartRound();
  EXPECT_FALSE(turns->GetPossibleActiveButtonsFromCurrentStartTo(Tile(1)).has_value());  // no start
  EXPECT_FALSE(turns->GetPossibleActiveButtonsFromCurrentStartTo(nullptr).has_value());
  board->AddActiveButtonAt(0);
  SpellElementButton* loose = LooseTile();
  EXPECT_FALSE(turns->GetPossibleActiveButtonsFromCurrentStartTo(loose).has_value());
  turns->TryToAddActiveButtonsTo(loose);
  EXPECT_THAT(Chain(), ElementsAre(0));
  EXPECT_THAT(logs().Texts(engine::LogType::Warning),
              ElementsAre("GetPossibleActiveButtonsFromCurrentStartTo failed for invalid conditions.",
                          "GetPossibleActiveButtonsFromCurrentStartTo failed for invalid conditions.",
                          "GetPossibleActiveButtonsFromCurrentStartTo failed for invalid conditions.",
                          "Invalid start/dest row index: 0, -1", "Invalid start/dest row index: 0, -1"));
}

// Sliding on to slot 2 doesn't change the pair 0 and 1, so the release over slot 2 still swaps
// those two, and three turns become two.
TEST_F(PlayerMageTest, PressingSlidingAndReleasingSwapsAndPaysOneTurn) {
  turns->logInfo = true;
  AddPointerInput();
  StartRound();
  Slide({0, 1, 2});
  EXPECT_THAT(Chain(), ElementsAre(0, 1));
  EXPECT_TRUE(logs().Has(engine::LogType::Log, "possibleActiveButtons: [0]火, [1]水"));
  ReleaseAt(At(2));
  EXPECT_THAT(consumed, ElementsAre(OperationType::Swap));
  EXPECT_THAT(Chain(), IsEmpty());
  EXPECT_EQ(Tile(0)->ElementType(), Water);
  EXPECT_EQ(Tile(1)->ElementType(), Fire);
  EXPECT_EQ(turns->TurnsLeft(), 2);
}

TEST_F(PlayerMageTest, ALoneStartIsClearedOnReleaseAtNoCost) {
  AddPointerInput();
  StartRound();
  PressAt(At(3));
  EXPECT_THAT(Chain(), ElementsAre(3));
  ReleaseAt(At(3));
  EXPECT_THAT(Chain(), IsEmpty());
  // The release is still reported, as Invalid, but such an operation takes no turn.
  EXPECT_THAT(consumed, ElementsAre(OperationType::Invalid));
  EXPECT_EQ(turns->TurnsLeft(), 3);
}

TEST_F(PlayerMageTest, PressesAreIgnoredUntilThePlayerMayActAndAStaleChainIsDropped) {
  AddPointerInput();
  PressAt(At(0));  // before the player's round
  EXPECT_THAT(Chain(), IsEmpty());
  ReleaseAt(At(0));

  StartRound();
  // Puts a chain on the board without a press, standing for one left behind; the next press must
  // replace it with its own start.
  board->AddActiveButtonAt(6);
  PressAt(At(0));
  EXPECT_THAT(Chain(), ElementsAre(0));
  EXPECT_THAT(logs().Texts(engine::LogType::Warning), ElementsAre("Why there is active buttons when mouse down?"));
}

TEST_F(PlayerMageTest, NewTilesAreListenedToAndTheirPredecessorsLetGo) {
  AddPointerInput();
  StartRound();
  Slide({3, 4});  // two fire generate earth
  ReleaseAt(At(4));
  ASSERT_THAT(consumed, ElementsAre(OperationType::Generate));
  RunFor(2);
  EXPECT_EQ(Tile(4)->ElementType(), Earth);
  // Slot 4 now holds the generated Earth, and 11 is the Wood below it, so this pair is a swap. The
  // gesture works only if the input listens to the tile that now stands in slot 4.
  Slide({4, 11});
  EXPECT_THAT(Chain(), ElementsAre(4, 11));
  ReleaseAt(At(11));
  EXPECT_THAT(consumed, ElementsAre(OperationType::Generate, OperationType::Swap));
  EXPECT_EQ(turns->TurnsLeft(), 1);
}

TEST_F(PlayerMageTest, TheConfirmPointerIsATouchOnPhonesAndTheLeftMouseButtonElsewhere) {
  EXPECT_FALSE(PlayerMageInputByPointer::IsConfirmPointerDown());
  input().PressMouseButton(0);
  Tick();
  EXPECT_TRUE(PlayerMageInputByPointer::IsConfirmPointerDown());
  world().platform().platform = engine::RuntimePlatform::Android;
  // The mouse button is still held here, yet it doesn't count on Android; only the touch that
  // follows does.
  EXPECT_FALSE(PlayerMageInputByPointer::IsConfirmPointerDown());
  input().BeginTouch(0, At(0));
  Tick();
  EXPECT_TRUE(PlayerMageInputByPointer::IsConfirmPointerDown());
}

TEST_F(PlayerMageTest, ASpellChainAsksForConfirmationAndKeepsTheChainMeanwhile) {
  HangOnCommand* confirm = AddConfirmation();
  AddPointerInput();
  StartRound();
  Slide({3, 4, 5});
  ReleaseAt(At(5));
  EXPECT_TRUE(turns->IsConfirmingSpellCast());
  RunFor(0.5f);
  EXPECT_EQ(confirmRuns, 1);
  EXPECT_THAT(Chain(), ElementsAre(3, 4, 5));
  // While the question is open nothing is reported or paid. A refusal keeps it so: unlike a
  // released lone start, it doesn't even report Invalid.
  EXPECT_THAT(consumed, IsEmpty());
  EXPECT_EQ(turns->TurnsLeft(), 3);

  // The person refuses: the chain is dropped, nothing is paid.
  Functions()->ConfirmCastSpell(false);
  EXPECT_THAT(Chain(), IsEmpty());
  EXPECT_THAT(consumed, IsEmpty());
  EXPECT_EQ(turns->TurnsLeft(), 3);
  // Ends the first confirmation run before the chain is built again, so that the second release
  // can start a new one.
  confirm->StopHangOn();
  Tick();

  // Asked again, the person accepts: the spell is cast and paid for.
  Slide({3, 4, 5});
  ReleaseAt(At(5));
  EXPECT_EQ(confirmRuns, 2);
  Functions()->ConfirmCastSpell(true);
  EXPECT_THAT(Chain(), IsEmpty());
  EXPECT_THAT(consumed, ElementsAre(OperationType::SpellCast));
  EXPECT_EQ(QueuedCasts(), 1);
  EXPECT_EQ(turns->TurnsLeft(), 2);
}

TEST_F(PlayerMageTest, SwapsAndGenerationsNeverAskAndSkippingTheConfirmationCastsAtOnce) {
  AddConfirmation();
  StartRound();
  board->AddActiveButtonAt(0);
  turns->TryToAddActiveButtonsTo(Tile(1));
  turns->TryToConsumeActiveButtons(false);
  board->AddActiveButtonAt(4);
  turns->TryToAddActiveButtonsTo(Tile(5));
  turns->TryToConsumeActiveButtons(false);
  EXPECT_EQ(confirmRuns, 0);
  EXPECT_THAT(consumed, ElementsAre(OperationType::Swap, OperationType::Generate));

  // The generation used Fire tiles from the upper row, so a fresh run of three is made in the
  // lower one. Passing true skips the confirmation that is set, and this third operation takes the
  // last turn.
  for (int slot : {7, 8, 9}) Tile(slot)->SetElementType(Fire);
  board->AddActiveButtonAt(7);
  turns->TryToAddActiveButtonsTo(Tile(9));
  turns->TryToConsumeActiveButtons(true);
  EXPECT_EQ(confirmRuns, 0);
  EXPECT_THAT(consumed, ElementsAre(OperationType::Swap, OperationType::Generate, OperationType::SpellCast));
  EXPECT_EQ(turns->TurnsLeft(), 0);
}

TEST_F(PlayerMageTest, TheBoardIsPlayableOnlyWhileTurnsAreLeft) {
  HangOnCommand* confirm = AddConfirmation();
  board->SetInteractable(true);
  turns->gameObject()->SetActive(false);
  turns->gameObject()->SetActive(true);
  EXPECT_FALSE(board->Interactable());  // every enable closes the board

  StartRound();
  EXPECT_TRUE(board->Interactable());
  board->AddActiveButtonAt(3);
  turns->TryToAddActiveButtonsTo(Tile(5));
  turns->TryToConsumeActiveButtons(false);
  ASSERT_TRUE(confirm->IsExecuting());

  // Taking the turns away in the middle of a confirmation must end everything that depends on
  // them: the board closes, the chain goes, and the question is withdrawn without a cast.
  turns->RemoveAllTurns();
  EXPECT_FALSE(board->Interactable());
  EXPECT_THAT(Chain(), IsEmpty());
  EXPECT_FALSE(confirm->IsExecuting());
  EXPECT_FALSE(turns->IsExecuting());
  turns->TryToConsumeActiveButtons(false);  // nothing left to pay with
  EXPECT_THAT(consumed, IsEmpty());
}

TEST_F(PlayerMageTest, ACreaturePlayedFromThisDeviceIsThePlayersAndAnswersItsConfirmation) {
  EXPECT_TRUE(player->IsPc());
  EXPECT_FALSE(enemy->IsPc());
  // The answer reaches only the local player's behaviour.
  auto* functions = Make("Enemy functions")->AddComponent<CreatureFunctions>();
  functions->SetActor(enemy);
  functions->ConfirmCastSpell(true);
  // The same answer is sent a second time by method name, so both ways of delivering it are
  // covered.
  functions->SendMessage("ConfirmCastSpell", true);
  EXPECT_THAT(consumed, IsEmpty());
}

}  // namespace
}  // namespace wx::board_test
