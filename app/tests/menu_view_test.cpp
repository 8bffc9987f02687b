#include "app/terminal/menu_view.h"

#include <gtest/gtest.h>

#include <clocale>
#include <memory>
#include <string>
#include <vector>

#include "app/terminal/cell_grid.h"
#include "app/terminal/cell_mapping.h"
#include "app/terminal/key_feeder.h"
#include "app/terminal/screen_composer.h"
#include "app/terminal/terminal_keys.h"
#include "engine/testing/ui_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "transitions/generic_value_transition_manager.h"
#include "ui/displayers/text_mesh_effects.h"
#include "ui/menu/tree_transition_element.h"

namespace wx {
namespace menu_view_test {

using engine::GameObject;
using engine::Vector2;

class MenuViewTest : public engine::testing::UiTest {
 protected:
  MenuViewTest() : keys_(world().input()) {
    std::setlocale(LC_CTYPE, "C.UTF-8");
    composer_.AddView(std::make_unique<MenuView>());
    AddTerminalBindings(world().input());
  }

  engine::Text* Label(GameObject* parent, const std::string& text, Vector2 size = {400, 60}) {
    GameObject* go = Place(parent->name() + " Label", ScreenCentre(parent), size, parent);
    auto* label = go->AddComponent<engine::Text>();
    label->SetText(text);
    return label;
  }
  engine::Button* MakeButton(const std::string& name, const std::string& label, Vector2 centre,
                             GameObject* parent = nullptr) {
    GameObject* go = PlaceImage(name, centre, {400, 80}, parent);
    auto* button = go->AddComponent<engine::Button>();
    if (!label.empty()) Label(go, label);
    return button;
  }
  engine::Text* MakeText(const std::string& text, Vector2 centre, GameObject* parent = nullptr) {
    GameObject* go = Place("Text " + text, centre, {400, 60}, parent);
    auto* label = go->AddComponent<engine::Text>();
    label->SetText(text);
    return label;
  }

  // The home screen of a small game: a title, three buttons and a row for the language.
  void BuildHome() {
    MakeText("Wuxing Duel", {960, 900});
    versus_ = MakeButton("Versus", "Versus the computer", {960, 600});
    two_ = MakeButton("Two", "Two players", {960, 480});
    quit_ = MakeButton("Quit", "Quit", {960, 360});
    MakeText("Language", {760, 240});
    english_ = MakeButton("English", "English", {960, 240});
    chinese_ = MakeButton("Chinese", "中文", {1160, 240});
    eventSystem()->SetSelectedGameObject(two_->gameObject());
  }

  // The rows of the composed screen, without their trailing blanks.
  std::vector<std::string> Compose(GridSize size, bool* fits = nullptr) {
    grid_.Reset(size);
    const bool composed = composer_.Compose(world(), grid_, mapping_);
    if (fits) *fits = composed;
    std::vector<std::string> rows;
    for (int row = 0; row < grid_.rows(); ++row) {
      std::string text = grid_.RowText(row);
      text.erase(text.find_last_not_of(' ') + 1);
      rows.push_back(text);
    }
    return rows;
  }

  // The frame in which a press goes down, and those until it is up again.
  template <class PressFn>
  void Pressed(PressFn press) {
    keys_.BeginFrame();
    press();
    Tick();
    for (int frame = 0; frame < KeyFeeder::kHeldFrames; ++frame) {
      keys_.BeginFrame();
      Tick();
    }
  }
  void Press(engine::KeyCode key) {
    Pressed([&] { keys_.Press(key); });
  }
  void PressCell(CellPosition cell) {
    Pressed([&] { keys_.PressMouseAt(mapping_.ScreenPoint(cell)); });
  }

  KeyFeeder keys_;
  ScreenComposer composer_;
  CellGrid grid_;
  CellMapping mapping_;
  engine::Button* versus_ = nullptr;
  engine::Button* two_ = nullptr;
  engine::Button* quit_ = nullptr;
  engine::Button* english_ = nullptr;
  engine::Button* chinese_ = nullptr;
};

TEST_F(MenuViewTest, ShowsTheSelectablesAndTextsInNavigationOrderWithTheSelectionHighlighted) {
  BuildHome();
  Tick();
  const std::vector<std::string> expected = {
      "",
      "",
      "",
      "              Wuxing Duel",
      "          Versus the computer",
      "              Two players",
      "                  Quit",
      "     Language    English     中文",
      "",
      "",
      "",
      "",
  };
  EXPECT_EQ(Compose({40, 12}), expected);
  // The selected entry stands out with a blank on either side; the others do not.
  for (int column = 13; column < 26; ++column) {
    EXPECT_TRUE(grid_.At(column, 5).style.reverse) << column;
    EXPECT_TRUE(grid_.At(column, 5).style.bold) << column;
  }
  EXPECT_FALSE(grid_.At(12, 5).style.reverse);
  EXPECT_FALSE(grid_.At(26, 5).style.reverse);
  EXPECT_FALSE(grid_.At(20, 4).style.reverse);
  // Each entry's cells stand for its centre on the screen.
  EXPECT_EQ(mapping_.ScreenPoint({16, 7}), Vector2(960, 240));
  EXPECT_EQ(mapping_.ScreenPoint({24, 7}), Vector2(960, 240));
  EXPECT_EQ(mapping_.ScreenPoint({28, 7}), Vector2(1160, 240));
  EXPECT_EQ(mapping_.ScreenPoint({5, 7}), Vector2(760, 240));
}

// A text's mesh modifiers reach the terminal as far as it can show them: the letters a mask hides
// are left out, and letters turned on end leave their text out; a bent line reads as it is.
TEST_F(MenuViewTest, TextsShowWhatTheirMeshModifiersLeaveOfThem) {
  BuildHome();
  MakeText("Revealed", {960, 800})->gameObject()->AddComponent<MaskTextByProgress>()->SetProgress(0.5f);
  MakeText("Bent", {960, 700})->gameObject()->AddComponent<CurvedText>();
  MakeText("金木水火土", {400, 600})->gameObject()->AddComponent<RotateTextLetters>();
  std::string screen;
  for (const std::string& row : Compose({60, 20})) screen += row + "\n";
  EXPECT_NE(screen.find("Reve\n"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("Revealed"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Bent"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("金"), std::string::npos) << screen;
}

TEST_F(MenuViewTest, KeysMoveTheSelectionAndSubmitThroughTheEventSystem) {
  BuildHome();
  int quits = 0;
  quit_->onClick.AddListener([&quits] { ++quits; });
  Tick();
  Press(engine::KeyCode::DownArrow);
  EXPECT_EQ(selected(), quit_->gameObject());
  Compose({40, 12});
  EXPECT_TRUE(grid_.At(18, 6).style.reverse);
  EXPECT_FALSE(grid_.At(18, 5).style.reverse);

  Press(engine::KeyCode::Space);
  EXPECT_EQ(quits, 1);
  Press(engine::KeyCode::Return);
  EXPECT_EQ(quits, 2);
}

TEST_F(MenuViewTest, AMousePressOnAnEntrySelectsAndClicksIt) {
  BuildHome();
  int clicks = 0;
  chinese_->onClick.AddListener([&clicks] { ++clicks; });
  Tick();
  Compose({40, 12});
  PressCell({30, 7});
  EXPECT_EQ(selected(), chinese_->gameObject());
  EXPECT_EQ(clicks, 1);
  Compose({40, 12});
  EXPECT_TRUE(grid_.At(30, 7).style.reverse);
  // A press on nothing lands where the cell lies on the screen, and there is nothing.
  PressCell({0, 0});
  EXPECT_EQ(selected(), nullptr);
  EXPECT_EQ(clicks, 1);
}

TEST_F(MenuViewTest, LeavesOutWhatIsNotShownAndListsLaterCanvasesAfter) {
  MakeText("Home", {960, 900});
  MakeButton("Gone", "Gone", {960, 700})->gameObject()->SetActive(false);
  MakeButton("Off", "Off", {960, 600})->SetEnabled(false);
  MakeButton("Locked", "Locked", {960, 500})->SetInteractable(false);
  MakeButton("Close", "", {960, 400});

  GameObject* popup = world().CreateGameObject<engine::RectTransform>("Popup");
  popup->AddComponent<engine::Canvas>()->SetSortingOrder(1);
  MakeText("<color=#ff0>Fire</color> <b>burns</b>\nwood <3", {960, 1000}, popup);
  GameObject* hidden = world().CreateGameObject<engine::RectTransform>("Hidden");
  hidden->AddComponent<engine::Canvas>()->SetEnabled(false);
  MakeText("Hidden", {960, 300}, hidden);
  Tick();

  const std::vector<std::string> expected = {
      "",
      "             Home",
      // A disabled selectable is not one: its label is a text of the screen.
      "             Off",
      "            Locked",
      "            Close",
      "          Fire burns",
      "           wood <3",
      "",
  };
  EXPECT_EQ(Compose({30, 8}), expected);
  EXPECT_TRUE(grid_.At(12, 3).style.dim);
  EXPECT_FALSE(grid_.At(12, 4).style.dim);
}

// Pages of a menu tree: the page being left goes from the screen at once, while it still fades
// out; the new one shows as soon as it starts coming in.
TEST_F(MenuViewTest, OnlyThePagesOnTheCurrentPathOfAMenuTreeShow) {
  auto page = [this](const std::string& name, TreeTransitionElement* parent) {
    GameObject* object = Place(name, {960, 540}, {800, 600});
    MakeButton(name + " Button", name, {960, 540}, object);
    auto* transition = object->AddComponent<GenericValueTransitionManager>();
    transition->durationIn = transition->durationOut = 1;
    auto* element = object->AddComponent<TreeTransitionElement>();
    element->parent = parent;
    return element;
  };
  // The rows that show something.
  auto shown = [this] {
    std::vector<std::string> rows;
    for (const std::string& row : Compose({30, 8}))
      if (!row.empty()) rows.push_back(row.substr(row.find_first_not_of(' ')));
    return rows;
  };
  TreeTransitionElement* home = page("Home", nullptr);
  TreeTransitionElement* rules = page("Rules", home);
  home->Goto();
  RunFor(1.5f);
  EXPECT_EQ(shown(), std::vector<std::string>{"Home"});
  rules->Goto();
  Tick();
  ASSERT_TRUE(home->gameObject()->activeSelf()) << "still fading out";
  EXPECT_EQ(shown(), std::vector<std::string>{"Rules"});
  rules->Back();
  Tick();
  EXPECT_EQ(shown(), std::vector<std::string>{"Home"});
}

TEST_F(MenuViewTest, ALongMenuShowsTheLinesAroundTheSelection) {
  for (int i = 1; i <= 20; ++i) {
    engine::Button* item = MakeButton("Item " + std::to_string(i), "Item " + std::to_string(i),
                                      {960, 1000 - 45.f * static_cast<float>(i)});
    if (i == 15) eventSystem()->SetSelectedGameObject(item->gameObject());
  }
  Tick();
  const std::vector<std::string> rows = Compose({30, 8});
  EXPECT_EQ(rows.front(), "           Item 11");
  EXPECT_EQ(rows[4], "           Item 15");
  EXPECT_EQ(rows.back(), "           Item 18");
  EXPECT_TRUE(grid_.At(12, 4).style.reverse);
}

TEST_F(MenuViewTest, ATerminalTooSmallForTheViewSaysTheSizeItNeeds) {
  BuildHome();
  Tick();
  bool fits = true;
  const std::vector<std::string> notice = {"", " Terminal too small", "needs 30x8, is 20x5", "", ""};
  EXPECT_EQ(Compose({20, 5}, &fits), notice);
  EXPECT_FALSE(fits);
  // Until it grows: then the menu is back.
  Compose({30, 8}, &fits);
  EXPECT_TRUE(fits);
  EXPECT_EQ(grid_.RowText(2).find("Versus the computer"), 5u);
}

TEST(RichText, TheTagsOfTheInterfaceAreLeftOut) {
  struct Case {
    const char* text;
    const char* shown;
  };
  const Case cases[] = {
      {"<color=#ff0>Fire</color> burns", "Fire burns"},
      {"<b>bold</b>, <i>slanted</i>, <size=40>big</size>", "bold, slanted, big"},
      {"<material=2>x</material>", "x"},
      {"a < b > c", "a < b > c"},
      {"<3 <unknown>tag</unknown> </color=1>", "<3 <unknown>tag</unknown> </color=1>"},
      {"<b", "<b"},
  };
  for (const Case& c : cases) EXPECT_EQ(WithoutRichTextTags(c.text), c.shown) << c.text;
}

// A text wider than the terminal runs on over more lines: cut at spaces, and between characters
// where the text has none (Chinese).
TEST_F(MenuViewTest, ALongTextIsCutIntoLinesThatFitTheTerminal) {
  MakeText("Bring the hit points of your opponent to zero", {960, 700});
  MakeText("把对手的生命值降到零就赢了这一局", {960, 400});
  Tick();
  const std::vector<std::string> expected = {
      "",
      "",
      "   Bring the hit points of",
      "    your opponent to zero",
      "  把对手的生命值降到零就赢了",
      "            这一局",
      "",
      "",
  };
  EXPECT_EQ(Compose({30, 8}), expected);
}

// Lines whose entries stand in the same columns on the screen form a table: its columns line up,
// each entry centred in its column, where centring each line alone would shift them.
TEST_F(MenuViewTest, TheRowsOfATableKeepTheirColumns) {
  MakeText("Element", {560, 700});
  MakeText("Back row", {960, 700});
  MakeText("Front row", {1360, 700});
  MakeText("金 Metal", {560, 600});
  MakeText("Shield", {960, 600});
  MakeText("Sword", {1360, 600});
  MakeText("火 Fire", {560, 500});
  MakeText("Blazing Speed", {960, 500});
  MakeText("Flame", {1360, 500});
  Tick();
  const std::vector<std::string> expected = {
      "",
      "",
      "   Element      Back row      Front row",
      "   金 Metal      Shield         Sword",
      "   火 Fire    Blazing Speed     Flame",
      "",
      "",
      "",
  };
  EXPECT_EQ(Compose({42, 8}), expected);
}

// A line keeps the spacing of the text: numbers amid Chinese stay joined to it, and the spaces a
// text has are kept, where it breaks as where it does not.
TEST(Wrapping, LinesKeepTheSpacingOfTheText) {
  std::setlocale(LC_CTYPE, "C.UTF-8");  // Chinese characters are two columns wide
  struct Case {
    const char* text;
    int width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"玩家: 造成12点伤害", 40, {"玩家: 造成12点伤害"}},
      {"受到3点伤害，恢复4点生命", 40, {"受到3点伤害，恢复4点生命"}},
      {"法术能量 7 + 3 = 10", 40, {"法术能量 7 + 3 = 10"}},
      {"save.dat 无法保存", 40, {"save.dat 无法保存"}},
      {"Takes 12 damage", 40, {"Takes 12 damage"}},
      // A break between a number and the Chinese around it, or at a space, shows no space.
      {"对手受到12点伤害", 10, {"对手受到12", "点伤害"}},
      {"对手受到伤害12", 12, {"对手受到伤害", "12"}},
      {"Takes 12 damage", 8, {"Takes 12", "damage"}},
      {"攻击 造成", 5, {"攻击", "造成"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Wrapped(c.text, c.width), c.lines) << c.text;
}

}  // namespace menu_view_test
}  // namespace wx
