#include "app/terminal/map_view.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>
#include <memory>
#include <string>
#include <vector>

#include "app/terminal/cell_grid.h"
#include "app/terminal/cell_mapping.h"
#include "app/terminal/menu_view.h"
#include "app/terminal/screen_composer.h"
#include "app/terminal/screen_points.h"
#include "engine/scene.h"
#include "engine/testing/fixture.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "game/game_content.h"
#include "game/story_map_scene.h"
#include "progression/cutscene_mountains_animator.h"

namespace wx {
namespace map_view_test {

using ::testing::ElementsAre;
using Cutscene = CutsceneInfo::CutsceneType;

// The game's map scene, entered for a cut-scene, in a terminal of 60 by 16.
class MapViewTest : public engine::testing::EngineTest {
 protected:
  MapViewTest() {
    std::setlocale(LC_CTYPE, "C.UTF-8");
    RegisterGameContent(world());
    composer_.AddView(std::make_unique<MapView>());
    composer_.AddView(std::make_unique<MenuView>());
  }
  void Enter(Cutscene type, int mountain, int marker) {
    CsMountainsAnimator::cutsceneToPlay() = CutsceneInfo{true, type, mountain, marker};
    ASSERT_TRUE(world().scenes().LoadScene(CsMountainsAnimator::SceneName).ok());
    Tick();
  }
  // The rows that hold something, without their trailing blanks.
  std::vector<std::string> Compose() {
    grid_.Reset({60, 16});
    EXPECT_TRUE(composer_.Compose(world(), grid_, mapping_));
    std::vector<std::string> rows;
    for (int row = 0; row < grid_.rows(); ++row) {
      std::string text = grid_.RowText(row);
      text.erase(text.find_last_not_of(' ') + 1);
      if (!text.empty()) rows.push_back(text);
    }
    return rows;
  }

  ScreenComposer composer_;
  CellGrid grid_;
  CellMapping mapping_;
};

TEST_F(MapViewTest, TheMapShowsTheMountainsAndThePlayerClimbingToTheCurrentLevel) {
  Enter(Cutscene::Opening, 0, 1);
  // The next mountain still in the clouds; this one drawn with its first level and summit shown,
  // and the current level's marker, the player still on the level before.
  RunFor(1.1f);
  const std::string head(11, ' '), marker(14, ' ');
  EXPECT_THAT(Compose(), ElementsAre(head + "In the clouds", marker + "· · ·", marker + "· · ·", marker + "· · ·",
                                     head + "Mount Tai, the Eastern Peak", marker + "   /·\\    Summit of Mount Tai  ^",
                                     marker + "  /   \\   · · ·", marker + " /  ·  \\  Level 2: across the rows",
                                     marker + "/   ·   \\ Level 1: the first spark  人 You"));
  // Arrived, the map standing where it stood.
  RunFor(2.7f);
  const std::vector<std::string> arrived = Compose();
  ASSERT_EQ(arrived.size(), 9u);
  EXPECT_EQ(arrived[7], marker + " /  ·  \\  Level 2: across the rows  人 You");
  EXPECT_EQ(arrived[8], marker + "/   ·   \\ Level 1: the first spark");
  // Entered: the player's marker is gone.
  RunFor(0.4f);
  EXPECT_EQ(Compose()[7], marker + " /  ·  \\  Level 2: across the rows");
}

TEST_F(MapViewTest, TheOpeningsPageTakesTheScreenOnceTheMountainIsShownAndItsButtonGoesOn) {
  Enter(Cutscene::Opening, 0, 0);
  EXPECT_EQ(Compose()[4], std::string(11, ' ') + "Mount Tai, the Eastern Peak");
  // The page shows, and its text is written out letter by letter.
  RunFor(1.5f);
  const std::size_t written = Compose().size();
  RunFor(5);
  const std::vector<std::string> page = Compose();
  EXPECT_GT(page.size(), written) << "the text is still being written at first";
  ASSERT_GE(page.size(), 12u);
  EXPECT_EQ(
      page[0], "┌" + [] {
        std::string rule;
        for (int i = 0; i < 58; ++i) rule += "─";
        return rule;
      }() + "┐");
  // The picture in characters in its frame, the caption under it, then the text.
  const std::vector<std::string> picture = world().FindObjectOfType<StoryMapPage>()->pictureInCharacters;
  ASSERT_FALSE(picture.empty());
  EXPECT_NE(page[1].find(picture[0]), std::string::npos) << page[1];
  EXPECT_EQ(page[1].rfind("│", 0), 0u);
  const std::size_t caption = 1 + picture.size() + 1;
  EXPECT_EQ(page[caption], std::string(7, ' ') + "A young mage at the foot of Mount Tai, at dawn");
  EXPECT_EQ(page[caption + 1], "  The five elements have fallen out of balance. Old master");
  EXPECT_EQ(page.back(), std::string(26, ' ') + "Continue");
  // The button holds the selection, and a press on its line lands on it.
  engine::GameObject* next = world().Find("Continue");
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(engine::EventSystem::current()->currentSelectedGameObject(), next);
  int row = 0;
  while (row < grid_.rows() && grid_.RowText(row).find("Continue") == std::string::npos) ++row;
  const auto* rect = dynamic_cast<engine::RectTransform*>(next->transform());
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(mapping_.ScreenPoint({27, row}), ScreenCentre(*rect, nullptr));
}

}  // namespace map_view_test
}  // namespace wx
