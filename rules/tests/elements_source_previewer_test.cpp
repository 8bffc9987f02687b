/*
 * Checks that a row of display tiles mirrors the queue of a creature's element source, that a flag
 * follows the board's selection, and that pops are announced while a match plays. The fixture
 * binds the previewer to the player and collects what is announced. Announcements arrive with the
 * pop itself, whereas the tiles and the flag are read only after a tick.
 */
#include "rules/board/elements_source_previewer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/tests/played_board_test.h"

namespace wx::board_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using enum ElementType;

class ElementsSourcePreviewerTest : public PlayedBoardTest {
 protected:
  ElementsSourcePreviewerTest() {
    Build();
    // Drops whatever building the board left queued, so a test's first tick fills the queue from
    // empty.
    source()->ClearFutureElement();
    previewer = Make("Preview")->AddComponent<ElementsSourcePreviewer>();
    for (int i = 0; i < 3; ++i) previewer->futureElementButtons.emplace_back(LooseTile());
    previewer->activeOperationUsePreview = previewer->gameObject()->AddComponent<BoolBehaviour>();
    previewer->onSourcePoppedWhilePlaying.AddListener([this](ElementType element) { announced.push_back(element); });
    previewer->SetElementsSourceByCreature(player);
  }

  ElementsSource* source() const { return player->ElementsSource(); }
  std::vector<ElementType> Shown() const {
    std::vector<ElementType> shown;
    for (const auto& tile : previewer->futureElementButtons) shown.push_back(tile->ElementType());
    return shown;
  }

  ElementsSourcePreviewer* previewer = nullptr;
  std::vector<ElementType> announced;
};

// A pop leaves two entries, and the next tick draws a third to match the three tiles. The old
// second and third elements therefore move to the first and second tile.
TEST_F(ElementsSourcePreviewerTest, TheDisplayTilesShowTheComingElementsAndMoveOnWithEachPop) {
  EXPECT_EQ(previewer->Actor().get(), source());
  EXPECT_EQ(previewer->board.get(), board);
  EXPECT_EQ(previewer->NextPreviewElementButton(), previewer->futureElementButtons.front().get());
  Tick();
  ASSERT_EQ(source()->futureElementals.size(), 3u);
  EXPECT_EQ(Shown(), source()->futureElementals);

  const std::vector<ElementType> before = source()->futureElementals;
  source()->PopNextElementalType();
  Tick();
  ASSERT_EQ(source()->futureElementals.size(), 3u);
  EXPECT_EQ(Shown(), source()->futureElementals);
  EXPECT_EQ(Shown()[0], before[1]);
  EXPECT_EQ(Shown()[1], before[2]);
}

TEST_F(ElementsSourcePreviewerTest, TheSelectionUsesThePreviewWhenTwoOrMoreTilesShareOneElement) {
  Arrange({Fire, Water, Fire, Fire, Earth, Earth, Earth, Fire});
  struct Case {
    std::vector<int> slots;
    bool usesPreview;
  };
  // Slots 0 and 7 are both Fire though they lie in different rows. Slots 0 and 1 are Fire and
  // Water, so two selected tiles alone do not raise the flag.
  for (const Case& c : {Case{{}, false}, Case{{0}, false}, Case{{0, 1}, false}, Case{{0, 7}, true}, Case{{2, 3}, true},
                        Case{{4, 5, 6}, true}}) {
    board->ClearActiveButtons();
    Select(c.slots);
    Tick();
    EXPECT_EQ(previewer->activeOperationUsePreview->Value(), c.usesPreview) << ::testing::PrintToString(c.slots);
  }
}

TEST_F(ElementsSourcePreviewerTest, OnlyElementsHandedOutWhileTheMatchPlaysAreAnnounced) {
  source()->PopNextElementalType();  // the match has not begun
  rounds->SetupRoundFor(player, 3);
  // Looking one ahead names the element the next pop must return, so the test needs no fixed seed.
  const ElementType next = source()->GetFutureElement(1);
  source()->PopNextElementalType();
  EXPECT_THAT(announced, ElementsAre(next));

  // Outside a duel scene.
  engine::DestroyImmediate(gameController->gameObject());
  source()->PopNextElementalType();
  EXPECT_THAT(announced, ElementsAre(next));
}

TEST_F(ElementsSourcePreviewerTest, WithoutABoardTheDisplayKeepsItsLastElements) {
  Tick();
  const std::vector<ElementType> shown = Shown();
  previewer->board = nullptr;
  // Three pops use up the whole displayed row, so a refresh would have had new elements to show.
  for (int i = 0; i < 3; ++i) source()->PopNextElementalType();
  Tick();
  EXPECT_EQ(Shown(), shown);
}

TEST_F(ElementsSourcePreviewerTest, BindingAnotherCreatureMovesTheWatchToItsSource) {
  rounds->SetupRoundFor(player, 3);
  previewer->SetElementsSourceByCreature(enemy);
  EXPECT_EQ(previewer->Actor().get(), enemy->ElementsSource());
  EXPECT_EQ(previewer->board.get(), nullptr);  // the enemy has no interface
  // The player's source is still popped during the match, which shows that its old subscription is
  // gone.
  source()->PopNextElementalType();
  EXPECT_THAT(announced, IsEmpty());
  const ElementType next = enemy->ElementsSource()->GetFutureElement(1);
  enemy->ElementsSource()->PopNextElementalType();
  EXPECT_THAT(announced, ElementsAre(next));

  // Binding null must also end the watch on the enemy, so its next pop adds nothing to the list.
  previewer->SetElementsSourceByCreature(nullptr);
  EXPECT_EQ(previewer->Actor().get(), nullptr);
  enemy->ElementsSource()->PopNextElementalType();
  EXPECT_THAT(announced, ElementsAre(next));
}

}  // namespace
}  // namespace wx::board_test
