#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "duel/player_mage_input_by_selection.h"
#include "duel/player_mage_input_by_selection_board_nav.h"
#include "engine/ui/button.h"
#include "engine/ui/selectable.h"
#include "input/vinput/vinput.h"
#include "input/vinput/vinput_action_asset.h"
#include "rules/tests/played_board_test.h"
#include "ui/selection/keep_child_selectables_selected.h"

namespace wx::board_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using enum ElementType;
using Mode = engine::Navigation::Mode;

//   row 1:  7 Earth  8 Fire   9 Wood  10 Metal 11 Water 12 Water 13 Water
//   row 0:  0 Wood   1 Water  2 Water  3 Fire   4 Earth  5 Metal  6 Metal
const std::vector<ElementType> kLayout{Wood,  Water, Water, Fire,  Earth, Metal, Metal,
                                       Earth, Fire,  Wood,  Metal, Water, Water, Water};

// The player's mage played with a pad: the selection input and its navigation companion on one
// object, and the creature interfaces' selection keeper on the board, holding the selection.
class PlayerMageSelectionTest : public PlayedBoardTest {
 protected:
  // With a slot, its tile is selected before the first round begins (by the pointer, say).
  explicit PlayerMageSelectionTest(int selectedBeforeTheRound = -1) {
    Build();
    Arrange(kLayout);
    confirm->vinputName = "Confirm";
    cancel->vinputName = "Cancel";
    keeper = board->gameObject()->AddComponent<KeepChildSelectablesSelected>();
    gameController->ui.keepCreatureUisSelected = keeper;
    engine::GameObject* holder = Make("Selection input");
    holder->SetActive(false);
    input = holder->AddComponent<PlayerMageInputBySelection>();
    input->playerMageBehaviour = turns;
    input->confirmAction = confirm;
    input->cancelAction = cancel;
    nav = holder->AddComponent<PlayerMageInputBySelectionBoardNav>();
    holder->SetActive(true);
    if (selectedBeforeTheRound >= 0) eventSystem()->SetSelectedGameObject(Tile(selectedBeforeTheRound)->gameObject());
    StartRound();
    Tick();
  }

  // The button goes down for one frame.
  void Press(VinputActionAsset* action) {
    Vinput::SetButton(action->vinputName, true);
    Tick();
    Vinput::SetButton(action->vinputName, false);
  }
  // The button is held through one more frame.
  void Hold(VinputActionAsset* action) {
    Vinput::SetButton(action->vinputName, true);
    Tick();
  }
  // The person moves the selection onto the tile; the input reacts in the next frame.
  void SelectSlot(int slot) {
    eventSystem()->SetSelectedGameObject(Tile(slot)->gameObject());
    Tick();
  }
  int SelectedSlot() const {
    auto* tile = selected() ? selected()->GetComponent<SpellElementButton>() : nullptr;
    return tile ? board->IndexOf(tile) : -1;
  }
  // "left right up down" by slot, "-" for none; "auto" for navigation by layout.
  std::string Nav(int slot) const {
    const engine::Navigation& navigation = Tile(slot)->UiButton()->navigation();
    if (navigation.mode == Mode::Automatic) return "auto";
    std::string text;
    for (const engine::Ref<engine::Selectable>& to :
         {navigation.selectOnLeft, navigation.selectOnRight, navigation.selectOnUp, navigation.selectOnDown}) {
      auto* tile = to ? to->GetComponent<SpellElementButton>() : nullptr;
      text += (text.empty() ? "" : " ") + (tile ? std::to_string(board->IndexOf(tile)) : std::string("-"));
    }
    return text;
  }
  std::vector<int> ExplicitSlots() const {
    std::vector<int> slots;
    for (int slot = 0; slot < 14; ++slot)
      if (Nav(slot) != "auto") slots.push_back(slot);
    return slots;
  }

  VinputActionAsset* confirm = world().resources().Create<VinputActionAsset>("Confirm action");
  VinputActionAsset* cancel = world().resources().Create<VinputActionAsset>("Cancel action");
  KeepChildSelectablesSelected* keeper = nullptr;
  PlayerMageInputBySelection* input = nullptr;
  PlayerMageInputBySelectionBoardNav* nav = nullptr;
};

class SelectionBeforeTheFirstRoundTest : public PlayerMageSelectionTest {
 protected:
  SelectionBeforeTheFirstRoundTest() : PlayerMageSelectionTest(12) {}
};

struct ReachCase {
  std::string name;
  int start;
  std::map<int, std::string> nav;
  bool mirrored = false;  // shown upside down, as the opponent's board faces the local one
};

class SelectionReachTest : public PlayerMageSelectionTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(SelectionReachTest, AConfirmedStartLimitsTheNavigationToTheTilesThatCouldExtendIt) {
  if (GetParam().mirrored) board->transform()->SetLocalScale({1, -1, 1});
  SelectSlot(GetParam().start);
  Press(confirm);
  EXPECT_THAT(Chain(), ElementsAre(GetParam().start));
  std::vector<int> limited;
  for (const auto& [slot, expected] : GetParam().nav) {
    EXPECT_EQ(Nav(slot), expected) << "slot " << slot;
    limited.push_back(slot);
  }
  EXPECT_EQ(ExplicitSlots(), limited);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, SelectionReachTest,
    ::testing::Values(
        // Unlike neighbours on both sides: the line is the neighbours and the start; up leads to
        // the tile above.
        ReachCase{"UnlikeNeighbours", 3, {{2, "- 3 10 -"}, {3, "2 4 10 -"}, {4, "3 - 10 -"}, {10, "2 4 - 3"}}},
        // A run of the start's element to the right: the line runs to its last tile; from the
        // front row the cross tile is below.
        ReachCase{"RunToTheRight",
                  11,
                  {{4, "10 13 11 -"}, {10, "- 11 - 4"}, {11, "10 12 - 4"}, {12, "11 13 - 4"}, {13, "12 - - 4"}}},
        // At the row's end the line ends at the start.
        ReachCase{"RowEnd", 6, {{5, "- 6 13 -"}, {6, "5 - 13 -"}, {13, "5 6 - 6"}}},
        // On a board shown upside down the other row is below: down leads to it.
        ReachCase{"MirroredBoard", 3, {{2, "- 3 - 10"}, {3, "2 4 - 10"}, {4, "3 - - 10"}, {10, "2 4 3 -"}}, true}),
    [](const auto& info) { return info.param.name; });

TEST_F(PlayerMageSelectionTest, MovingTheSelectionShapesTheChainAndASecondConfirmSwapsAndKeepsTheFirstTile) {
  input->logInfo = true;
  SelectSlot(11);
  Press(confirm);
  SelectSlot(13);
  EXPECT_THAT(Chain(), ElementsAre(11, 12, 13));
  EXPECT_TRUE(logs().Has(engine::LogType::Log, "Selected button [13]水 changed. TryToAddActiveButtonsTo"));
  SelectSlot(12);
  EXPECT_THAT(Chain(), ElementsAre(11, 12));  // moving back cuts the chain there
  SelectSlot(4);
  EXPECT_THAT(Chain(), ElementsAre(11, 4));
  // The limits were set from the start and stay while the chain changes.
  EXPECT_EQ(Nav(13), "12 - - 4");

  SpellElementButton* first = Tile(11);
  Press(confirm);
  EXPECT_THAT(Chain(), IsEmpty());
  EXPECT_EQ(turns->TurnsLeft(), 2);
  EXPECT_EQ(board->IndexOf(first), 4);
  EXPECT_EQ(SelectedSlot(), 4);  // the first tile of the swap, in its new place
  EXPECT_THAT(ExplicitSlots(), IsEmpty());
}

TEST_F(PlayerMageSelectionTest, TheFirstRoundStartsTheCursorOnTheFirstTile) { EXPECT_EQ(SelectedSlot(), 0); }

TEST_F(SelectionBeforeTheFirstRoundTest, TheFirstRoundKeepsATileOfTheBoardAlreadySelected) {
  EXPECT_EQ(SelectedSlot(), 12);
  // The keys go on from there: a chain starts on it and grows to its neighbour.
  Press(confirm);
  SelectSlot(13);
  EXPECT_THAT(Chain(), ElementsAre(12, 13));
}

TEST_F(PlayerMageSelectionTest, CancelDropsTheChainAndTheNavigationIsFreeAgainAtTheFramesEnd) {
  SelectSlot(3);
  Press(confirm);
  SelectSlot(4);
  ASSERT_THAT(Chain(), ElementsAre(3, 4));
  nav->RemoveNavRestrictionAtEndOfFrame();
  EXPECT_EQ(Nav(3), "2 4 10 -");  // not before the frame ends
  Press(cancel);
  EXPECT_THAT(Chain(), IsEmpty());
  EXPECT_THAT(ExplicitSlots(), IsEmpty());
  EXPECT_EQ(turns->TurnsLeft(), 3);
}

TEST_F(PlayerMageSelectionTest, AConfirmHeldWhenEnabledStartsAChainOnlyWhileTheKeeperHoldsTheSelection) {
  SelectSlot(3);
  input->SetEnabled(false);
  // The confirm button goes down while the input is off, and stays held.
  Hold(confirm);
  Hold(confirm);
  input->SetEnabled(true);
  EXPECT_TRUE(input->onEnableConfirmButtonState);
  keeper->SetEnabled(false);
  Hold(confirm);
  EXPECT_THAT(Chain(), IsEmpty());  // the selection is not the player's input now

  keeper->SetEnabled(true);
  Hold(confirm);
  EXPECT_THAT(Chain(), ElementsAre(3));
  EXPECT_FALSE(input->onEnableConfirmButtonState);
}

TEST_F(PlayerMageSelectionTest, ANewTileTakesTheSelectionOnlyWhenNoTileHasIt) {
  input->logInfo = true;
  SelectSlot(5);
  board->AddActiveButtonAt(1);
  board->AddActiveButtonAt(2);
  board->ConsumeActiveButtons();  // two water: new tiles come
  EXPECT_EQ(SelectedSlot(), 5);

  eventSystem()->SetSelectedGameObject(nullptr);
  board->RefreshAllButtons();
  EXPECT_EQ(SelectedSlot(), 0);
  // A new tile is announced before it takes its slot.
  EXPECT_THAT(logs().Texts(engine::LogType::Log),
              ElementsAre("Select newly generated [-1]" + Tile(0)->ToString().substr(3)));
}

}  // namespace
}  // namespace wx::board_test
