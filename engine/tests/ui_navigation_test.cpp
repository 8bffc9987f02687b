/*
 * Checks where navigation leads on a board of fourteen tiles, both by asking a button for its
 * neighbour and by pressing arrow keys and reading the selection. The two agree at the edges: the
 * query gives null, and the key leaves the selection where it was. Later tests change navigation
 * modes, interactability, activity and canvas groups, and see what the search then passes over.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/ui_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/selectable.h"

namespace engine {
namespace {

// Two rows of seven tiles, as a duel board lays them out: slot i is in row i / 7 (row 0 below)
// and column i % 7, the columns 100 apart, the rows 200 apart.
class UiNavigationTest : public testing::UiTest {
 protected:
  static constexpr int kColumns = 7;

  UiNavigationTest() {
    board_ = Place("Board", {960, 540}, {800, 400});
    for (int slot = 0; slot < 2 * kColumns; ++slot) {
      const int row = slot / kColumns;
      const int column = slot % kColumns;
      // Column 0 is at x 660 and column 6 at 1260, around the board's centre of 960. Since y grows
      // upwards, row 1 at 640 lies above row 0 at 440.
      const Vector2 centre(660.f + 100 * column, row == 0 ? 440.f : 640.f);
      GameObject* tile = PlaceImage("Tile " + std::to_string(slot), centre, {80, 80}, board_);
      tiles_.push_back(tile->AddComponent<Button>());
    }
  }

  GameObject* board() const { return board_; }
  Button* tile(int slot) const { return tiles_[static_cast<size_t>(slot)]; }
  // The slot of a selectable, -1 for none.
  int SlotOf(const Selectable* selectable) const {
    for (size_t i = 0; i < tiles_.size(); ++i)
      if (tiles_[i] == selectable) return static_cast<int>(i);
    return -1;
  }
  int SelectedSlot() const {
    for (size_t i = 0; i < tiles_.size(); ++i)
      if (tiles_[i]->gameObject() == selected()) return static_cast<int>(i);
    return -1;
  }
  // The second tick lets the release be seen, so the next press is a new one and not a held key
  // that waits for the repeat delay.
  void PressArrow(KeyCode key) {
    input().PressKey(key);
    Tick();
    input().ReleaseKey(key);
    Tick();
  }

 private:
  GameObject* board_ = nullptr;
  std::vector<Button*> tiles_;
};

TEST_F(UiNavigationTest, AutomaticNavigationReachesTheNeighbourInEachDirectionAndStopsAtTheEdges) {
  for (int slot = 0; slot < 2 * kColumns; ++slot) {
    const int row = slot / kColumns;
    const int column = slot % kColumns;
    // Slot 6, for example, ends the lower row: left is 5, right -1, up 13 and down -1.
    const int left = column > 0 ? slot - 1 : -1;
    const int right = column < kColumns - 1 ? slot + 1 : -1;
    const int up = row == 0 ? slot + kColumns : -1;
    const int down = row == 1 ? slot - kColumns : -1;
    EXPECT_EQ(SlotOf(tile(slot)->FindSelectableOnLeft()), left) << "left of " << slot;
    EXPECT_EQ(SlotOf(tile(slot)->FindSelectableOnRight()), right) << "right of " << slot;
    EXPECT_EQ(SlotOf(tile(slot)->FindSelectableOnUp()), up) << "up from " << slot;
    EXPECT_EQ(SlotOf(tile(slot)->FindSelectableOnDown()), down) << "down from " << slot;
  }
}

TEST_F(UiNavigationTest, TheArrowKeysMoveTheSelectionAcrossTheBoard) {
  // Starts one tile short of the right edge, so the second right has nowhere to go; the route then
  // meets the upper edge at 13 and the lower one at 5.
  tile(5)->Select();
  const struct {
    KeyCode key;
    int slot;
  } steps[] = {{KeyCode::RightArrow, 6}, {KeyCode::RightArrow, 6}, {KeyCode::UpArrow, 13}, {KeyCode::UpArrow, 13},
               {KeyCode::LeftArrow, 12}, {KeyCode::DownArrow, 5},  {KeyCode::DownArrow, 5}};
  for (const auto& step : steps) {
    PressArrow(step.key);
    EXPECT_EQ(SelectedSlot(), step.slot);
  }
}

TEST_F(UiNavigationTest, ExplicitNavigationGoesOnlyToTheGivenNeighbours) {
  Navigation restricted;
  restricted.mode = Navigation::Mode::Explicit;
  // Tile 10 lies straight above tile 3, so finding it on the right cannot come from its position.
  // Directions left unset give null and do not fall back to the automatic search.
  restricted.selectOnRight = tile(10);
  restricted.selectOnLeft = tile(2);
  tile(3)->SetNavigation(restricted);
  EXPECT_EQ(tile(3)->FindSelectableOnRight(), tile(10));
  EXPECT_EQ(tile(3)->FindSelectableOnLeft(), tile(2));
  EXPECT_EQ(tile(3)->FindSelectableOnUp(), nullptr);
  EXPECT_EQ(tile(3)->FindSelectableOnDown(), nullptr);

  tile(3)->Select();
  PressArrow(KeyCode::UpArrow);
  EXPECT_EQ(SelectedSlot(), 3);
  PressArrow(KeyCode::RightArrow);
  EXPECT_EQ(SelectedSlot(), 10);
  // The others still navigate automatically, into the restricted tile too.
  PressArrow(KeyCode::DownArrow);
  EXPECT_EQ(SelectedSlot(), 3);
}

TEST_F(UiNavigationTest, NavigationPassesOverWhatCannotTakeTheSelection) {
  // Tiles 1 to 4 are each put out of reach in a different way, so the search from 0 has to run on
  // to 5.
  tile(1)->SetInteractable(false);
  Navigation none;
  none.mode = Navigation::Mode::None;
  tile(2)->SetNavigation(none);
  tile(3)->SetEnabled(false);
  tile(4)->gameObject()->SetActive(false);
  // Along the row beats the nearer tiles of the other row, aslant.
  EXPECT_EQ(tile(0)->FindSelectableOnRight(), tile(5));
  EXPECT_EQ(tile(5)->FindSelectableOnLeft(), tile(0));
  // With nothing in its column, up goes aslant to the nearest (the first of two as near).
  tile(8)->SetInteractable(false);
  // Tile 8 was straight above tile 1; 7 and 9 are each 100 aside and 200 up, and the lower slot
  // wins the tie. Tile 1 can still search though it is not interactable itself.
  EXPECT_EQ(tile(1)->FindSelectableOnUp(), tile(7));
  tile(7)->SetInteractable(false);
  EXPECT_EQ(tile(1)->FindSelectableOnUp(), tile(9));

  // A tile without navigation goes nowhere itself.
  EXPECT_EQ(tile(2)->FindSelectableOnRight(), nullptr);
}

TEST_F(UiNavigationTest, OneAxisModesOnlyNavigateAlongTheirAxis) {
  Navigation horizontal;
  horizontal.mode = Navigation::Mode::Horizontal;
  tile(3)->SetNavigation(horizontal);
  EXPECT_EQ(tile(3)->FindSelectableOnRight(), tile(4));
  EXPECT_EQ(tile(3)->FindSelectableOnUp(), nullptr);
  Navigation vertical;
  vertical.mode = Navigation::Mode::Vertical;
  tile(3)->SetNavigation(vertical);
  EXPECT_EQ(tile(3)->FindSelectableOnRight(), nullptr);
  EXPECT_EQ(tile(3)->FindSelectableOnUp(), tile(10));
}

TEST_F(UiNavigationTest, TurningInteractionOffLetsGoOfTheSelection) {
  tile(4)->Select();
  EXPECT_EQ(tile(4)->currentSelectionState(), Selectable::SelectionState::Selected);
  // Turning off another tile leaves the selection alone; turning off the selected one clears it at
  // once, without a tick.
  tile(5)->SetInteractable(false);
  EXPECT_EQ(SelectedSlot(), 4);
  tile(4)->SetInteractable(false);
  EXPECT_EQ(SelectedSlot(), -1);
  EXPECT_EQ(tile(4)->currentSelectionState(), Selectable::SelectionState::Disabled);
}

TEST_F(UiNavigationTest, ACanvasGroupThatIsNotInteractableShutsItsSubtreeOff) {
  // The panel covers the board's rectangle and sits below it in the tree, so tile 3 comes under
  // both groups and the other tiles under the board's alone.
  GameObject* panel = Place("Panel", {960, 540}, {800, 400}, board());
  tile(3)->transform()->SetParent(panel->transform());
  auto* boardGroup = board()->AddComponent<CanvasGroup>();
  auto* panelGroup = panel->AddComponent<CanvasGroup>();

  panelGroup->SetInteractable(false);
  EXPECT_FALSE(tile(3)->IsInteractable());
  EXPECT_TRUE(tile(3)->interactable());  // its own flag is untouched
  EXPECT_EQ(tile(3)->currentSelectionState(), Selectable::SelectionState::Disabled);
  EXPECT_EQ(tile(2)->FindSelectableOnRight(), tile(4));
  EXPECT_TRUE(tile(2)->IsInteractable());

  // A disabled group counts for nothing; one that ignores its parents shields its subtree.
  panelGroup->SetEnabled(false);
  EXPECT_TRUE(tile(3)->IsInteractable());
  panelGroup->SetEnabled(true);
  panelGroup->SetInteractable(true);
  boardGroup->SetInteractable(false);
  EXPECT_FALSE(tile(3)->IsInteractable());
  EXPECT_FALSE(tile(2)->IsInteractable());
  // From here the panel's group alone decides for tile 3, while tile 2 still falls under the
  // board's group.
  panelGroup->SetIgnoreParentGroups(true);
  EXPECT_TRUE(tile(3)->IsInteractable());
  EXPECT_FALSE(tile(2)->IsInteractable());
}

}  // namespace
}  // namespace engine
