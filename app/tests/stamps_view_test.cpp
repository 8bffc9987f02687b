// The stamps page as the terminal shows it, a stamp placed on its paper by the keys.
#include "app/terminal/stamps_view.h"

#include <gtest/gtest.h>

#include <clocale>
#include <memory>
#include <string>

#include "app/terminal/cell_grid.h"
#include "app/terminal/cell_mapping.h"
#include "app/terminal/key_feeder.h"
#include "app/terminal/menu_view.h"
#include "app/terminal/screen_composer.h"
#include "duel/game_context.h"
#include "engine/scene.h"
#include "engine/testing/fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "game/encounter_content.h"
#include "game/encounter_screen.h"
#include "game/game_content.h"
#include "game/menu_scenes.h"
#include "progression/stamp_canvas.h"
#include "progression/stamp_storage.h"

namespace wx {
namespace {

using engine::KeyCode;

class StampsViewTest : public engine::testing::EngineTest {
 protected:
  StampsViewTest() {
    std::setlocale(LC_CTYPE, "C.UTF-8");
    RegisterGameContent(world());
    composer_.AddView(std::make_unique<StampsView>());
    composer_.AddView(std::make_unique<MenuView>());
    won = world().resources().Load<StampStorage>(kWonStampsPath);
    placed = world().resources().Load<StampStorage>(kPlacedStampsPath);
    // A fire seal (the fourth kind), upright.
    Stamp fire;
    fire.assetIndex = 3;
    won->AddStamp(fire);
  }
  // Home, its encounters and their stamps.
  void Open() {
    ASSERT_TRUE(world().scenes().LoadScene(kHomeScene).ok());
    RunFor(0.5f);
    for (const char* name : {"Encounters", "Stamps"}) {
      engine::GameObject* opener = world().Find(name);
      ASSERT_NE(opener, nullptr) << name;
      opener->GetComponent<engine::Button>()->onClick.Invoke();
      RunFor(0.5f);
    }
  }
  // A frame with the key pressed, then a few without.
  void Key(KeyCode key) {
    keys_.BeginFrame();
    keys_.Press(key);
    Tick();
    for (int i = 0; i < 4; ++i) {
      keys_.BeginFrame();
      Tick();
    }
  }
  std::string Screen() {
    grid_.Reset({100, 34});
    EXPECT_TRUE(composer_.Compose(world(), grid_, mapping_));
    std::string text;
    for (int row = 0; row < grid_.rows(); ++row) text += grid_.RowText(row) + "\n";
    return text;
  }
  // The row and column of the text's first cell; (-1, -1) when it is not shown.
  std::pair<int, int> Where(const std::string& text) {
    Screen();
    for (int row = 0; row < grid_.rows(); ++row)
      if (const std::size_t at = grid_.RowText(row).find(text); at != std::string::npos)
        return {row, TextWidth(grid_.RowText(row).substr(0, at))};
    return {-1, -1};
  }
  engine::GameObject* Selected() { return engine::EventSystem::current()->currentSelectedGameObject(); }

  StampStorage* won = nullptr;
  StampStorage* placed = nullptr;
  ScreenComposer composer_;
  CellGrid grid_;
  CellMapping mapping_;
  KeyFeeder keys_{world().input()};
};

TEST_F(StampsViewTest, TheKeysPickAStampMoveItOverThePaperAndPlaceItWhereItStands) {
  Open();
  const std::string before = Screen();
  EXPECT_NE(before.find("Stamps won: pick one, then put it on the paper"), std::string::npos) << before;
  EXPECT_NE(before.find(" 火 "), std::string::npos) << "the tray's stamp";
  EXPECT_NE(before.find("┌────"), std::string::npos) << "the paper";
  const auto tray = Where(" 火 ");

  // The tray's stamp holds the keys: Enter picks it, and it shows in the middle of the paper.
  ASSERT_NE(Selected(), nullptr);
  EXPECT_EQ(Selected()->name(), "Stamp(Clone)");
  Key(KeyCode::Return);
  const auto middle = Where("火");
  EXPECT_GT(middle.first, tray.first + 2) << Screen();
  EXPECT_NE(Screen().find("Arrows: move the stamp"), std::string::npos) << Screen();
  Key(KeyCode::RightArrow);
  Key(KeyCode::RightArrow);
  Key(KeyCode::UpArrow);
  const auto moved = Where("火");
  EXPECT_GT(moved.second, middle.second);
  EXPECT_LT(moved.first, middle.first);
  Key(KeyCode::Return);
  EXPECT_TRUE(won->Stamps().empty());
  ASSERT_EQ(placed->Stamps().size(), 1u);
  const StampData data = world().FindObjectOfType<StampCanvasUi>()->GetStampDataAt(0);
  EXPECT_EQ(data.position.x, 2 * StampPaperKeys::kStep);
  EXPECT_EQ(data.position.y, StampPaperKeys::kStep);
  // It stays where it was placed, and the page is still there.
  Tick();
  EXPECT_EQ(Where("火"), moved);
  EXPECT_NE(Screen().find("Back"), std::string::npos);
}

TEST_F(StampsViewTest, EscapePutsAPickedStampBackInTheTrayAndKeepsThePage) {
  Open();
  Key(KeyCode::Return);
  Key(KeyCode::LeftArrow);
  Key(KeyCode::Escape);
  Tick();
  EXPECT_EQ(won->Stamps().size(), 1u);
  EXPECT_TRUE(placed->Stamps().empty());
  const std::string shown = Screen();
  EXPECT_NE(shown.find(" 火 "), std::string::npos) << shown;
  EXPECT_EQ(shown.find("Arrows: move the stamp"), std::string::npos) << shown;
  ASSERT_NE(Selected(), nullptr);
  EXPECT_EQ(Selected()->name(), "Stamp(Clone)") << "the keys are back on the tray";
}

}  // namespace
}  // namespace wx
