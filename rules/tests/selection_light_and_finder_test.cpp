/*
 * Builds a board and checks two components that read it: one finds the visible tile nearest to a
 * wanted place in a row, the other turns the selected tiles into a highlight count and two
 * waypoints. Both do their work when a frame ticks, so the tests set the fields first, tick, and
 * only then look at the result. The finder's answers are read from ButtonFound and from the
 * announcements the fixture records.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "framework/numbers/int_behaviour.h"
#include "rules/board/elements_board_button_finder.h"
#include "rules/board/screen_texture_light_controller.h"
#include "rules/tests/played_board_test.h"

namespace wx::board_test {
namespace {

using ::testing::ElementsAre;

class SelectionLightAndFinderTest : public PlayedBoardTest {
 protected:
  SelectionLightAndFinderTest() { Build(); }

  // The listener is attached before the board is given, so the first tile found is recorded as
  // well.
  ElementsBoardButtonFinder* AddFinder() {
    auto* finder = Make("Finder")->AddComponent<ElementsBoardButtonFinder>();
    finder->onButtonChanged.AddListener([this](engine::Ref<GameObject> found) { announced.push_back(found.get()); });
    finder->board = board;
    return finder;
  }

  // Kept in the order of the announcements, with a null when the finder has lost its tile.
  std::vector<GameObject*> announced;
};

// With n columns, column c stands at c / (n - 1) of the row: column 2 of six is at 2 / 5 = 0.4.
// Slots count on from row to row, so in rows of 7 slot 6 is the last of row 0.
struct FinderCase {
  std::string name;
  int rowLength;
  std::vector<int> rows;
  float progress;
  int slot;  // -1: none
};

class TileFinderTest : public SelectionLightAndFinderTest, public ::testing::WithParamInterface<FinderCase> {};

TEST_P(TileFinderTest, FindsTheVisibleTileNearestToTheWantedPlaceInTheFirstRowThatHasOne) {
  if (GetParam().rowLength != 7) {
    board->SetRowElementsCount(GetParam().rowLength);
    RunFor(2);
  }
  ElementsBoardButtonFinder* finder = AddFinder();
  finder->rowIndexesByPriority = GetParam().rows;
  finder->buttonIndexProgressInRow = GetParam().progress;
  // Row 1 is hidden in every case, yet only the case that lists it first has to fall back to row
  // 0.
  board->SetRowButtonsVisible(1, false);
  Tick();
  EXPECT_EQ(finder->ButtonFound(), GetParam().slot < 0 ? nullptr : Tile(GetParam().slot));
}

INSTANTIATE_TEST_SUITE_P(Places, TileFinderTest,
                         ::testing::Values(FinderCase{"TheMiddleOfSeven", 7, {0}, 0.5f, 3},
                      // Column 4 stands at 0.667, column 5 at 0.833.
                                           FinderCase{"SevenTenthsOfSeven", 7, {0}, 0.7f, 4},
                                           // Columns 2 and 3 of six stand at 0.4 and 0.6: the tie keeps the lower.
                                           FinderCase{"TheMiddleOfSix", 6, {0}, 0.5f, 2},
                                           FinderCase{"AHiddenFrontRowGivesWayToTheNext", 7, {1, 0}, 1.f, 6},
                                           FinderCase{"NoSuchRow", 7, {2}, 0.5f, -1}),
                         [](const auto& info) { return info.param.name; });

TEST_F(SelectionLightAndFinderTest, TheFinderAnnouncesOnlyAnotherTile) {
  ElementsBoardButtonFinder* finder = AddFinder();
  Tick();
  Tick();
  EXPECT_THAT(announced, ElementsAre(Tile(3)->gameObject()));
  // 0.55 is 0.05 away from column 3 at 0.5, but 0.117 away from column 4 at 0.667.
  finder->buttonIndexProgressInRow = 0.55f;  // still column 3
  Tick();
  EXPECT_EQ(announced.size(), 1u);

  // A rebuilt board has new tiles.
  GameObject* before = Tile(3)->gameObject();
  board->RefreshAllButtons();
  Tick();
  ASSERT_EQ(announced.size(), 2u);
  EXPECT_NE(announced[1], before);
  EXPECT_EQ(announced[1], Tile(3)->gameObject());

  // Losing the board counts as a change too, so the next tick announces null.
  finder->board = nullptr;
  Tick();
  EXPECT_EQ(announced.back(), nullptr);
}

TEST_F(SelectionLightAndFinderTest, TheLightFollowsTheSelectionInFrontOfTheRenderCamera) {
  // Half the screen's height, 540 pixels, is 5.4 units for the render camera.
  auto* camera = Make("Light camera")->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(5.4f);
  auto* light = Make("Light", canvasObject())->AddComponent<ScreenTextureLightController>();
  light->SetRenderCameraTransform(camera->transform());
  light->highlightsCount = light->gameObject()->AddComponent<IntBehaviour>();
  light->highlightsCount->maxValue = 14;
  light->lastHightlightWaypoint = Make("Last")->transform();
  light->hightlightsCenterWaypoint = Make("Centre")->transform();
  EXPECT_EQ(light->RenderCameraTransform(), camera->transform());
  EXPECT_EQ(light->CanvasCamera(), nullptr);  // the canvas covers the screen by itself

  // Slots 3 and 10 are both column 3, one row apart, as 10 = 7 + 3. At 100 pixels a unit the later
  // one stands at y 0.5 and the other at -0.5, so their centre is at 0.
  Select({3, 10});  // 50 pixels below and above the middle of the screen
  Tick();
  EXPECT_EQ(light->highlightsCount->Value(), 2);
  EXPECT_EQ(light->lastHightlightWaypoint->position(), Vector3(0, 0.5f, 1));
  EXPECT_EQ(light->hightlightsCenterWaypoint->position(), Vector3(0, 0, 1));

  // Without a selection the count drops and the waypoints stay.
  board->ClearActiveButtons();
  Tick();
  EXPECT_EQ(light->highlightsCount->Value(), 0);
  EXPECT_EQ(light->lastHightlightWaypoint->position(), Vector3(0, 0.5f, 1));
}

}  // namespace
}  // namespace wx::board_test
