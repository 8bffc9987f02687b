/*
 * Tests what decides where a directional move takes the selection: links written along a list of
 * children or by position, modes set on a whole panel, and helpers that send moves or hold the
 * selection. The link builders follow changes on a Tick and leave an unchanged set alone, so tests
 * alter something, tick, and compare the links as text. Some tests write a link by hand that the
 * builder would have cleared: if it is still there, nothing was written. The board fixture
 * combines explicit links, a return to automatic navigation and a keeper.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/routine.h"
#include "engine/testing/ui_fixture.h"
#include "engine/ui/button.h"
#include "input/method/input_method_detector.h"
#include "input/method/input_method_detector_legacy_input_updater.h"
#include "ui/selection/auto_explicit_navigation_by_directions.h"
#include "ui/selection/children_auto_explicit_navigation.h"
#include "ui/selection/event_system_agent.h"
#include "ui/selection/keep_child_selectables_selected.h"
#include "ui/selection/selectable_navigation_agent.h"

namespace wx {
namespace {

using engine::Navigation;
using ::testing::ElementsAre;
using Mode = engine::Navigation::Mode;

class NavigationTest : public engine::testing::UiTest {
 protected:
  engine::Button* ButtonAt(const std::string& name, engine::Vector2 centre, engine::GameObject* parent = nullptr) {
    return PlaceImage(name, centre, {40, 40}, parent)->AddComponent<engine::Button>();
  }
  // "up/down/left/right" of a selectable's explicit neighbours, "-" for none; the mode when it is
  // not explicit.
  static std::string Targets(const engine::Selectable* s) {
    const Navigation& n = s->navigation();
    // In other modes leftover links are not shown, so a test that cares about them has to read the
    // fields of navigation() itself.
    if (n.mode != Mode::Explicit) return std::string(engine::EnumName(n.mode));
    auto name = [](const engine::Ref<engine::Selectable>& t) { return t ? t->name() : std::string("-"); };
    return name(n.selectOnUp) + "/" + name(n.selectOnDown) + "/" + name(n.selectOnLeft) + "/" + name(n.selectOnRight);
  }
  // The release gets a Tick of its own, so that a second Move with the same key counts as a new
  // press.
  void Move(engine::KeyCode key) {
    input().PressKey(key);
    Tick();
    input().ReleaseKey(key);
    Tick();
  }
  std::string Selected() const { return selected() ? selected()->name() : "-"; }
};

class ChildrenNavigationTest : public NavigationTest {
 protected:
  ChildrenNavigationTest() {
    list = Place("List", {200, 300}, {100, 400});
    for (int i = 0; i < 3; ++i) items.push_back(ButtonAt("Item " + std::to_string(i), {200, 400.f - 100 * i}, list));
  }
  engine::GameObject* list = nullptr;
  std::vector<engine::Button*> items;
};

TEST_F(ChildrenNavigationTest, ChainsTheChildrenAlongTheDirection) {
  using Direction = ChildrenAutoExplicitNavigation::Direction;
  // targets holds the expected links of items 0, 1 and 2. Vertical makes the entry before the
  // upper neighbour and the one after the lower; the reversed form swaps them, so Item 0 has Item
  // 1 above it. Wrapping joins the ends: in the horizontal case Item 0 gets Item 2 on its left.
  struct Case {
    Direction direction;
    bool wrapAround;
    std::vector<std::string> targets;
  };
  const Case cases[] = {
      {Direction::Vertical, false, {"-/Item 1/-/-", "Item 0/Item 2/-/-", "Item 1/-/-/-"}},
      {Direction::Vertical, true, {"Item 2/Item 1/-/-", "Item 0/Item 2/-/-", "Item 1/Item 0/-/-"}},
      {Direction::ReversedVertical, false, {"Item 1/-/-/-", "Item 2/Item 0/-/-", "-/Item 1/-/-"}},
      {Direction::Horizontal, true, {"-/-/Item 2/Item 1", "-/-/Item 0/Item 2", "-/-/Item 1/Item 0"}},
      {Direction::ReversedHorizontal, false, {"-/-/Item 1/-", "-/-/Item 2/Item 0", "-/-/-/Item 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::EnumToString(c.direction) + (c.wrapAround ? " wrapping" : ""));
    // One chain per case, gone before the next, so two chains do not write the same buttons. Each
    // writes the four directions, so going from a vertical to a horizontal case leaves no old
    // links up or down.
    auto* chain = list->AddComponent<ChildrenAutoExplicitNavigation>();
    chain->direction = c.direction;
    chain->wrapAround = c.wrapAround;
    Tick();
    EXPECT_THAT(std::vector<std::string>({Targets(items[0]), Targets(items[1]), Targets(items[2])}),
                ElementsAre(c.targets[0], c.targets[1], c.targets[2]));
    engine::DestroyImmediate(chain);
  }
}

TEST_F(ChildrenNavigationTest, WrapsFromTheLastToTheFirstAndPassesOverWhatCannotTakePart) {
  auto* chain = list->AddComponent<ChildrenAutoExplicitNavigation>();
  chain->wrapAround = true;
  Tick();
  items[2]->Select();
  Move(engine::KeyCode::DownArrow);
  EXPECT_EQ(Selected(), "Item 0");

  items[1]->SetInteractable(false);
  Tick();
  // With Item 1 passed over, two entries are left, and wrapping makes Item 2 both the neighbour
  // above and the one below.
  EXPECT_EQ(Targets(items[0]), "Item 2/Item 2/-/-");
  EXPECT_EQ(Targets(items[1]), "Item 0/Item 2/-/-");  // left as it was
  Navigation none;
  none.mode = Mode::None;
  items[2]->SetNavigation(none);
  Tick();
  EXPECT_EQ(Targets(items[0]), "-/-/-/-");  // alone: no wrapping onto itself

  // A chain without any entry does nothing.
  items[0]->SetInteractable(false);
  Navigation written = items[0]->navigation();
  // A left link is one that a vertical chain clears when it writes, so its survival shows that
  // nothing was written.
  written.selectOnLeft = items[2];
  items[0]->SetNavigation(written);
  Tick();
  EXPECT_EQ(Targets(items[0]), "-/-/Item 2/-");
}

TEST_F(ChildrenNavigationTest, AnUnchangedChainIsNotWrittenAgain) {
  auto* chain = list->AddComponent<ChildrenAutoExplicitNavigation>();
  Tick();
  Navigation written = items[1]->navigation();
  written.selectOnLeft = items[0];
  items[1]->SetNavigation(written);
  Tick();
  EXPECT_EQ(Targets(items[1]), "Item 0/Item 2/Item 0/-");
  // A new entry, or new settings, write the chain again.
  ButtonAt("Item 3", {200, 0}, list);
  Tick();
  EXPECT_EQ(Targets(items[1]), "Item 0/Item 2/-/-");
  EXPECT_EQ(Targets(items[2]), "Item 1/Item 3/-/-");
  chain->wrapAround = true;
  Tick();
  EXPECT_EQ(Targets(items[0]), "Item 3/Item 1/-/-");
}

TEST_F(ChildrenNavigationTest, OverridesReplaceTheirDirectionOnEveryEntry) {
  engine::Button* back = ButtonAt("Back", {400, 300});
  auto* chain = list->AddComponent<ChildrenAutoExplicitNavigation>();
  chain->SetOverrideRight(back->gameObject());
  // The casts pick between the overloads for an object and for a component; given the transform,
  // the button on the same object becomes the target.
  chain->SetOverrideUp(static_cast<engine::Component*>(back->transform()));
  Tick();
  EXPECT_EQ(Targets(items[1]), "Back/Item 2/-/Back");
  EXPECT_EQ(Targets(items[2]), "Back/-/-/Back");
  chain->SetOverrideUp(static_cast<engine::GameObject*>(nullptr));
  chain->SetOverrideRight(list);  // an object without a selectable: none
  Tick();
  EXPECT_EQ(Targets(items[2]), "Item 1/-/-/-");
}

TEST_F(ChildrenNavigationTest, DisablingGivesAutomaticNavigationBackWhenAsked) {
  auto* chain = list->AddComponent<ChildrenAutoExplicitNavigation>();
  Navigation none;
  none.mode = Mode::None;
  items[2]->SetNavigation(none);
  // Disabling without the flag leaves the links where they are; the flag has to be set before the
  // disabling it is meant for.
  chain->SetEnabled(false);
  EXPECT_EQ(Targets(items[0]), "-/Item 1/-/-");
  chain->resetToAutoOnDisable = true;
  chain->SetEnabled(true);
  chain->SetEnabled(false);
  EXPECT_EQ(Targets(items[0]), "Automatic");
  EXPECT_FALSE(items[0]->navigation().selectOnDown);
  // Item 2 was set to None by hand and so is not part of the chain: the reset leaves its mode
  // alone.
  EXPECT_EQ(Targets(items[2]), "None");
}

TEST_F(NavigationTest, DirectionGroupsLinkTheirSelectablesByPosition) {
  engine::Button* left = ButtonAt("Left", {0, 300});
  engine::Button* middle = ButtonAt("Middle", {5, 300});
  engine::Button* right = ButtonAt("Right", {10, 300});
  engine::Button* top = ButtonAt("Top", {5, 400});
  Navigation explicitNavigation;
  explicitNavigation.mode = Mode::Explicit;
  // The builder writes only to entries in Explicit mode, so each button needs that mode before the
  // first Tick.
  for (engine::Button* b : {left, middle, right, top}) b->SetNavigation(explicitNavigation);
  auto* builder = Make("Navigation")->AddComponent<AutoExplicitNavigationByDirections>();
  AutoExplicitNavigationByDirections::DirectionGroup row;
  row.direction = AutoExplicitNavigationByDirections::Direction::Horizontal;
  row.selectables = {right, left, middle};  // at x 10, 0, 5
  AutoExplicitNavigationByDirections::DirectionGroup column;
  // Middle stands in both groups and gets its links from both; the null entry is skipped. The
  // column keeps the default direction, which is vertical.
  column.selectables = {top, middle, nullptr};
  builder->directionGroups = {row, column};
  Tick();
  std::vector<std::string> order;
  for (const auto& s : builder->directionGroups[0].sortedSelectables) order.push_back(s->name());
  EXPECT_THAT(order, ElementsAre("Left", "Middle", "Right"));  // x 0, 5, 10
  EXPECT_EQ(Targets(left), "-/-/-/Middle");
  EXPECT_EQ(Targets(middle), "Top/-/Left/Right");
  EXPECT_EQ(Targets(right), "-/-/Middle/-");
  EXPECT_EQ(Targets(top), "-/Middle/-/-");

  // While the live selectables, their order and their modes stay, nothing is written again: what
  // others write stays.
  Navigation written = explicitNavigation;
  // Neither group gives Left a neighbour above, so a new write would remove this link.
  written.selectOnUp = right;
  left->SetNavigation(written);
  Tick();
  EXPECT_EQ(Targets(left), "Right/-/-/-");

  // A change links them all again: an entry in another mode keeps its navigation and still serves
  // as a neighbour; one that is not interactable drops out.
  middle->SetNavigation(Navigation{});
  // Right loses the links it had, unlike an item that drops out of a chain of children, which
  // keeps them.
  right->SetInteractable(false);
  Tick();
  EXPECT_EQ(Targets(left), "-/-/-/Middle");
  EXPECT_EQ(Targets(middle), "Automatic");
  EXPECT_EQ(Targets(top), "-/Middle/-/-");
  EXPECT_EQ(Targets(right), "-/-/-/-");
  // So does a new order.
  left->transform()->SetPosition({20, 300, 0});
  Tick();
  EXPECT_EQ(Targets(left), "-/-/Middle/-");
}

TEST_F(NavigationTest, TheNavigationAgentWritesModesWithoutNeighbours) {
  engine::GameObject* panel = Place("Panel", {300, 300}, {400, 200});
  engine::Button* own = panel->AddComponent<engine::Button>();
  engine::Button* child = ButtonAt("Child", {300, 300}, panel);
  engine::Button* hidden = ButtonAt("Hidden", {350, 300}, panel);
  hidden->gameObject()->SetActive(false);
  Navigation linked;
  linked.mode = Mode::Explicit;
  linked.wrapAround = true;
  linked.selectOnUp = child;
  for (engine::Button* b : {own, child, hidden}) b->SetNavigation(linked);
  auto* agent = panel->AddComponent<SelectableNavigationAgent>();

  // Acts on the agent's own object; the children call below includes that object as well as its
  // active children.
  agent->SetNavigationModeToNone();
  EXPECT_EQ(Targets(own), "None");
  EXPECT_EQ(Targets(child), "Child/-/-/-");
  agent->SetChildrenNavigationModeTo(Mode::Explicit);
  EXPECT_EQ(Targets(own), "-/-/-/-");
  EXPECT_EQ(Targets(child), "-/-/-/-");
  EXPECT_FALSE(child->navigation().wrapAround);
  EXPECT_EQ(Targets(hidden), "Child/-/-/-");  // inactive: untouched
  SelectableNavigationAgent::SetNavigationModeTo(hidden, Mode::Vertical);
  SelectableNavigationAgent::SetNavigationModeTo(nullptr, Mode::Vertical);
  EXPECT_EQ(Targets(hidden), "Vertical");
  agent->SetChildrenNavigationModeToAutomatic();
  EXPECT_EQ(Targets(child), "Automatic");
}

TEST_F(NavigationTest, TheEventSystemAgentSelectsAndSendsMovesAndPointerExits) {
  engine::Button* a = ButtonAt("A", {100, 100});
  engine::Button* b = ButtonAt("B", {200, 100});
  std::vector<std::string>& seen = notes();
  Record(a->gameObject());
  Record(b->gameObject());
  auto* agent = Make("Agent")->AddComponent<EventSystemAgent>();
  EXPECT_EQ(agent->Actor().get(), eventSystem());
  agent->SetSelectedSceneObject(a->gameObject());
  agent->AxisMoveRight();
  agent->AxisMoveUp();  // nothing above: stays
  // The exit goes to B because B is the selected object at that moment; the test has not moved a
  // pointer over it.
  agent->ClearPointerEntered();
  agent->AxisMoveLeft();
  EXPECT_EQ(Selected(), "A");
  // The buttons come before the recorders on their objects, so they move the selection first.
  EXPECT_THAT(seen, ElementsAre("A select", "A deselect", "B select", "A move Right", "B move Up", "B exit",
                                "B deselect", "A select", "B move Left"));

  seen.clear();
  // With the event system off, neither the move, the exit nor the selection of B reaches the
  // recorders.
  eventSystem()->SetEnabled(false);
  agent->AxisMoveDown();
  agent->ClearPointerEntered();
  agent->SetSelectedSceneObject(b->gameObject());
  EXPECT_THAT(seen, ::testing::IsEmpty());
}

// The pieces a chain on the duel board stands on: explicit neighbours keep the selection on the
// tiles that may extend the chain, automatic navigation comes back at the end of the frame, and a
// keeper holds the selection on the board all the while.
class BoardNavigationTest : public NavigationTest {
 protected:
  static constexpr int kColumns = 7;

  BoardNavigationTest() {
    engine::GameObject* object = Make("InputMethodDetector");
    object->AddComponent<InputMethodDetectorLegacyInputUpdater>();
    object->AddComponent<InputMethodDetector>()->SetOverrideInputMethod(InputMethod::Joystick);
    board = Place("Board", {960, 540}, {800, 400});
    // Two rows of seven: a slot plus 7 is the tile above it, so Tile 10 stands above Tile 3, both
    // at x 960.
    for (int slot = 0; slot < 2 * kColumns; ++slot) {
      const float x = 660.f + 100 * static_cast<float>(slot % kColumns);
      tiles.push_back(ButtonAt("Tile " + std::to_string(slot), {x, slot < kColumns ? 440.f : 640.f}, board));
    }
    keeper = board->AddComponent<KeepChildSelectablesSelected>();
    agent = board->AddComponent<SelectableNavigationAgent>();
  }
  // Tile 3 starts a chain whose neighbours both have other elements: the line is tiles 2, 3 and
  // 4, and the cross tile above the start is tile 10.
  void RestrictToTheChainOfTile3() {
    // A link left null makes a move that way stay put. Each call builds a new Navigation, so
    // nothing of the tile's former links remains.
    auto set = [](engine::Selectable* tile, engine::Selectable* up, engine::Selectable* down, engine::Selectable* left,
                  engine::Selectable* right) {
      Navigation n;
      n.mode = Mode::Explicit;
      n.selectOnUp = up;
      n.selectOnDown = down;
      n.selectOnLeft = left;
      n.selectOnRight = right;
      tile->SetNavigation(n);
    };
    set(tiles[2], tiles[10], nullptr, nullptr, tiles[3]);
    set(tiles[3], tiles[10], nullptr, tiles[2], tiles[4]);
    set(tiles[4], tiles[10], nullptr, tiles[3], nullptr);
    set(tiles[10], nullptr, tiles[3], tiles[2], tiles[4]);
  }
  // Waits first, so the updates and late updates of the frame still see the explicit links.
  engine::Routine RemoveRestrictionAtEndOfFrame() {
    co_await engine::WaitForEndOfFrame();
    agent->SetChildrenNavigationModeToAutomatic();
  }

  engine::GameObject* board = nullptr;
  std::vector<engine::Button*> tiles;
  KeepChildSelectablesSelected* keeper = nullptr;
  SelectableNavigationAgent* agent = nullptr;
};

TEST_F(BoardNavigationTest, AChainKeepsTheSelectionOnItsLineAndTheTileAbove) {
  Tick();
  EXPECT_EQ(Selected(), "Tile 0");  // the keeper's first tile
  tiles[3]->Select();
  RestrictToTheChainOfTile3();
  std::vector<std::string> visited;
  // Starting from Tile 3: right to 4, where a second right has no link; up to 10, left to 2, up to
  // 10 and left to 2 again; down from 2 has no link; right to 3, and down from there stays.
  for (engine::KeyCode key : {engine::KeyCode::RightArrow, engine::KeyCode::RightArrow, engine::KeyCode::UpArrow,
                              engine::KeyCode::LeftArrow, engine::KeyCode::UpArrow, engine::KeyCode::LeftArrow,
                              engine::KeyCode::DownArrow, engine::KeyCode::RightArrow, engine::KeyCode::DownArrow}) {
    Move(key);
    visited.push_back(Selected());
  }
  EXPECT_THAT(visited,
              ElementsAre("Tile 4", "Tile 4", "Tile 10", "Tile 2", "Tile 10", "Tile 2", "Tile 2", "Tile 3", "Tile 3"));
}

TEST_F(BoardNavigationTest, AutomaticNavigationComesBackAtTheEndOfTheFrame) {
  Tick();
  tiles[3]->Select();
  RestrictToTheChainOfTile3();
  // Cancelled in this frame's update: the restriction still holds for the rest of the frame.
  struct LateProbe : engine::Behaviour {
    engine::Selectable* tile = nullptr;
    std::vector<std::string> seen;
    // Runs once in the single Tick before the check, after the updates and before the end of the
    // frame, so it sees what the rest of that frame sees.
    void LateUpdate() override { seen.push_back(Targets(tile)); }
  };
  auto* probe = Make("Probe")->AddComponent<LateProbe>();
  probe->tile = tiles[4];
  agent->StartRoutine(RemoveRestrictionAtEndOfFrame());
  Tick();
  EXPECT_THAT(probe->seen, ElementsAre("Tile 10/-/Tile 3/-"));
  EXPECT_EQ(Targets(tiles[4]), "Automatic");
  // Two moves right from Tile 3 reach Tile 5, which the chain's links would not allow: they end at
  // Tile 4.
  Move(engine::KeyCode::RightArrow);
  Move(engine::KeyCode::RightArrow);
  EXPECT_EQ(Selected(), "Tile 5");

  // A selection that leaves the board comes back to it.
  engine::Button* menu = ButtonAt("Menu", {100, 100});
  // The keeper goes back to the tile last selected on the board, not to the first one as it does
  // when nothing has been selected yet.
  menu->Select();
  Tick();
  EXPECT_EQ(Selected(), "Tile 5");
}

}  // namespace
}  // namespace wx
