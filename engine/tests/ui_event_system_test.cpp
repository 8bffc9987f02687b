/*
 * Checks how presses, touches, keys and direct calls turn into pointer, selection and submit
 * events and into button states. Tests place images at known coordinates, feed in input, and
 * compare the shared notes, the click counts or what a witness saw in the middle of a press. The
 * order of events matters as much as the events: selection comes before the press handlers, and
 * the release goes to the pressed object even when the pointer has moved on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/ui_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/selectable.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// What a press handler sees: the selection and the pointer's objects at that moment.
class PressWitness : public Behaviour, public IPointerDownHandler, public IPointerEnterHandler {
 public:
  // Copies the state during the callback, because selection and pointer data can change after it,
  // and a check made once the press is over could not tell the order.
  void OnPointerDown(PointerEventData& data) override {
    selectedBySystem = EventSystem::current()->currentSelectedGameObject();
    selected = data.selectedObject();
    pressed = data.pointerPress();
    lastPressed = data.lastPress();
    entered = data.pointerEnter();
  }
  // Notes the press at each entry, so a tile entered while sliding gets one element: the object
  // still held.
  void OnPointerEnter(PointerEventData& data) override { enteredWhilePressing.push_back(data.pointerPress()); }
  GameObject* selectedBySystem = nullptr;
  GameObject* selected = nullptr;
  GameObject* pressed = nullptr;
  GameObject* lastPressed = nullptr;
  GameObject* entered = nullptr;
  std::vector<GameObject*> enteredWhilePressing;
};

// A tile as the board has them: the button on the root, the graphic that pointers hit on its icon.
struct Tile {
  GameObject* root;
  GameObject* icon;
  PressWitness* witness;
  Button* button;
};

class UiEventSystemTest : public testing::UiTest {
 protected:
  // The icon is 60 wide inside an 80 wide root, so a press at the centre hits the icon, which is
  // given no handlers here, and the event climbs to the root.
  Tile MakeTile(std::string name, Vector2 centre) {
    Tile tile;
    tile.root = PlaceImage(name, centre, {80, 80});
    // The witness comes before the button, so that the button's own press handling runs after it.
    tile.witness = tile.root->AddComponent<PressWitness>();
    tile.button = tile.root->AddComponent<Button>();
    tile.icon = PlaceImage(name + " Icon", centre, {60, 60}, tile.root);
    return tile;
  }
};

TEST_F(UiEventSystemTest, APressSelectsItsSelectableBeforeThePressHandlersRun) {
  Tile fire = MakeTile("Fire", {100, 100});
  Tile water = MakeTile("Water", {200, 100});

  PressAt({100, 100});
  EXPECT_EQ(fire.witness->selectedBySystem, fire.root);
  EXPECT_EQ(fire.witness->selected, fire.root);
  EXPECT_EQ(fire.witness->pressed, fire.root);
  EXPECT_EQ(fire.witness->lastPressed, nullptr);
  EXPECT_EQ(fire.witness->entered, fire.icon);  // the topmost graphic under the pointer
  EXPECT_EQ(fire.button->currentSelectionState(), Selectable::SelectionState::Pressed);
  ReleaseAt({100, 100});
  EXPECT_EQ(fire.button->currentSelectionState(), Selectable::SelectionState::Selected);

  // The second press sees the previous one as last pressed, and selecting the new root drops the
  // old button from Selected to Normal.
  PressAt({200, 100});
  EXPECT_EQ(water.witness->selected, water.root);
  EXPECT_EQ(water.witness->lastPressed, fire.root);
  EXPECT_EQ(fire.button->currentSelectionState(), Selectable::SelectionState::Normal);
}

TEST_F(UiEventSystemTest, SlidingAPressedPointerEntersTheNextObjectsWithThePressKept) {
  Tile first = MakeTile("First", {100, 100});
  Tile second = MakeTile("Second", {200, 100});
  Tile third = MakeTile("Third", {300, 100});
  for (Tile* tile : {&first, &second, &third}) Record(tile->root);
  int clicks = 0;
  for (Tile* tile : {&first, &second, &third}) tile->button->onClick.AddListener([&clicks] { ++clicks; });

  MouseAt({100, 100});
  PressAt({100, 100});
  MouseAt({200, 100});
  MouseAt({300, 100});
  ReleaseAt({300, 100});
  // Both entries happen with the first tile still held. The up event goes to that tile though the
  // pointer ends over the third, and the selection stays with it, since sliding does not move it.
  EXPECT_THAT(second.witness->enteredWhilePressing, ElementsAre(first.root));
  EXPECT_THAT(third.witness->enteredWhilePressing, ElementsAre(first.root));
  EXPECT_THAT(notes(), ElementsAre("First enter", "First select", "First down", "First exit", "Second enter",
                                   "Second exit", "Third enter", "First up"));
  // Released away from where it was pressed: no click.
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(selected(), first.root);
}

TEST_F(UiEventSystemTest, AMouseThatStandsStillIsOverWhatItWasOverUntilItMovesOrPresses) {
  MouseAt({100, 100});
  // Made under the mouse, which does not move: nothing looks again.
  Tile late = MakeTile("Late", {100, 100});
  Record(late.root);
  Tick();
  Tick();
  EXPECT_THAT(notes(), IsEmpty());
  // A press where it stands looks again, and so does a move.
  PressAt({100, 100});
  ReleaseAt({100, 100});
  MouseAt({300, 300});
  EXPECT_THAT(notes(), ElementsAre("Late enter", "Late select", "Late down", "Late up", "Late click", "Late exit"));
}

TEST_F(UiEventSystemTest, AClickNeedsPressAndReleaseOnOneInteractableButton) {
  GameObject* go = PlaceImage("Play", {500, 500}, {200, 80});
  auto* button = go->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&clicks] { ++clicks; });

  ClickAt({500, 500});
  EXPECT_EQ(clicks, 1);

  // Pressed, moved off and back, released on it: still a click.
  PressAt({500, 500});
  // The button spans 400 to 600 across, so 900 is well off it; the click depends on the objects at
  // press and release, not on the way between.
  MouseAt({900, 900});
  ReleaseAt({500, 500});
  EXPECT_EQ(clicks, 2);

  button->SetInteractable(false);
  ClickAt({500, 500});
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Disabled);
}

TEST_F(UiEventSystemTest, PressingWhatCannotBeSelectedClearsTheSelection) {
  GameObject* go = PlaceImage("Button", {100, 100}, {80, 80});
  auto* button = go->AddComponent<Button>();
  GameObject* off = PlaceImage("Off", {300, 100}, {80, 80});
  off->AddComponent<Button>()->SetInteractable(false);
  GameObject* unnavigable = PlaceImage("Unnavigable", {500, 100}, {80, 80});
  Navigation none;
  none.mode = Navigation::Mode::None;
  unnavigable->AddComponent<Button>()->SetNavigation(none);
  PlaceImage("Picture", {700, 100}, {80, 80});

  // The four points hit a button that is not interactable, one without navigation, an image with
  // no button, and empty space.
  for (Vector2 elsewhere : {Vector2(300, 100), Vector2(500, 100), Vector2(700, 100), Vector2(1500, 900)}) {
    // Selecting again each round makes the null afterwards the work of that click and not of the
    // round before.
    button->Select();
    ASSERT_EQ(selected(), go);
    ClickAt(elsewhere);
    EXPECT_EQ(selected(), nullptr) << elsewhere.ToString();
  }
}

TEST_F(UiEventSystemTest, TouchesPressSlideAndLeaveOnRelease) {
  Tile a = MakeTile("A", {100, 100});
  Tile b = MakeTile("B", {200, 100});
  Record(a.root);
  Record(b.root);
  input().BeginTouch(3, {100, 100});
  Tick();
  EXPECT_TRUE(eventSystem()->IsPointerOverGameObject(3));
  EXPECT_EQ(a.witness->entered, a.icon);
  input().MoveTouch(3, {200, 100});
  Tick();
  input().EndTouch(3);
  Tick();
  EXPECT_FALSE(eventSystem()->IsPointerOverGameObject(3));
  // Unlike a mouse, a finger is over nothing once lifted, so B gets an exit after A's up. No click
  // follows, as the press was on A.
  EXPECT_THAT(notes(), ElementsAre("A enter", "A select", "A down", "A exit", "B enter", "A up", "B exit"));
  EXPECT_THAT(b.witness->enteredWhilePressing, ElementsAre(a.root));
}

TEST_F(UiEventSystemTest, SelectionChangesTellTheOldThenTheNewObject) {
  GameObject* a = PlaceImage("A", {100, 100}, {80, 80});
  GameObject* b = PlaceImage("B", {200, 100}, {80, 80});
  Record(a);
  Record(b);
  eventSystem()->SetSelectedGameObject(a);
  // Selecting the object already selected changes nothing, so the notes hold one select for A.
  eventSystem()->SetSelectedGameObject(a);
  eventSystem()->SetSelectedGameObject(b);
  eventSystem()->SetSelectedGameObject(nullptr);
  EXPECT_THAT(notes(), ElementsAre("A select", "A deselect", "B select", "B deselect"));

  // Selecting from inside a selection change is refused.
  class Reselector : public Behaviour, public ISelectHandler {
   public:
    // The select of a is still being delivered here, so the call for b logs an error and leaves a
    // selected.
    void OnSelect(BaseEventData& data) override { data.SetSelectedObject(other); }
    GameObject* other = nullptr;
  };
  a->AddComponent<Reselector>()->other = b;
  eventSystem()->SetSelectedGameObject(a);
  EXPECT_EQ(selected(), a);
  EXPECT_THAT(logs().Texts(LogType::Error), ElementsAre("Cannot select B while the selection is changing."));
}

TEST_F(UiEventSystemTest, SubmitAndCancelGoToTheSelection) {
  GameObject* go = PlaceImage("Menu", {100, 100}, {80, 80});
  Record(go);
  auto* button = go->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&clicks] { ++clicks; });

  input().PressKey(KeyCode::Return);  // nothing selected yet
  Tick();
  input().ReleaseKey(KeyCode::Return);
  Tick();
  button->Select();
  input().PressKey(KeyCode::Return);
  input().PressKey(KeyCode::Escape);
  Tick();
  EXPECT_EQ(clicks, 1);
  // Submit is sent before cancel when both keys go down in one frame, and the first Return left no
  // trace.
  EXPECT_THAT(notes(), ElementsAre("Menu select", "Menu submit", "Menu cancel"));
}

TEST_F(UiEventSystemTest, AHeldDirectionRepeatsAfterTheDelayAtTheActionRate) {
  std::vector<Selectable*> row;
  for (int i = 0; i < 8; ++i)
    row.push_back(
        PlaceImage("Item " + std::to_string(i), {100.f + 100 * i, 100}, {80, 80})->AddComponent<Selectable>());
  row[0]->Select();
  auto index = [&] {
    for (size_t i = 0; i < row.size(); ++i)
      if (row[i]->gameObject() == selected()) return static_cast<int>(i);
    return -1;
  };

  input().PressKey(KeyCode::RightArrow);
  std::vector<int> seen;
  // Frame 0 moves to item 1, frames 1 to 4 fall within the delay, frame 5 moves to item 2, and
  // frames 6 to 8 move one item each, ending at 5.
  for (int frame = 0; frame < 9; ++frame) {
    Tick(0.1f);
    seen.push_back(index());
  }
  // Moves at once, again 0.5 s later, then every 0.1 s.
  EXPECT_THAT(seen, ElementsAre(1, 1, 1, 1, 1, 2, 3, 4, 5));
  // A release seen by one tick ends the hold, so the new press moves at once, from 5 to 6, without
  // waiting for the repeat. Eight items leave room for it: the row ends at 7.
  input().ReleaseKey(KeyCode::RightArrow);
  Tick(0.1f);
  input().PressKey(KeyCode::RightArrow);
  Tick(0.1f);
  EXPECT_EQ(index(), 6);
}

TEST_F(UiEventSystemTest, SwitchingTheModuleOffLetsGoOfPointersAndTheSelection) {
  GameObject* go = PlaceImage("Held", {100, 100}, {80, 80});
  auto* button = go->AddComponent<Button>();
  PressAt({100, 100});
  ASSERT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
  ASSERT_EQ(eventSystem()->currentInputModule(), inputModule());

  // This comes in the middle of a press. The call itself clears the selection, the button's
  // pressed state and the pointer, with no tick in between.
  inputModule()->SetEnabled(false);
  EXPECT_EQ(selected(), nullptr);
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Normal);
  EXPECT_FALSE(eventSystem()->IsPointerOverGameObject());
  // Still the current module, switched off: input does nothing.
  EXPECT_EQ(eventSystem()->currentInputModule(), inputModule());
  ClickAt({100, 100});
  EXPECT_EQ(selected(), nullptr);

  inputModule()->SetEnabled(true);
  inputModule()->ActivateModule();
  ClickAt({100, 100});
  EXPECT_EQ(selected(), go);
}

TEST_F(UiEventSystemTest, TheCurrentEventSystemIsTheFirstEnabledOneOfItsWorld) {
  EXPECT_EQ(EventSystem::current(), eventSystem());
  auto* second = Make("Second")->AddComponent<EventSystem>();
  EXPECT_EQ(EventSystem::current(), eventSystem());
  // Order follows enabling, not creation: the first system gives up its place when disabled and,
  // enabled again, queues behind the second.
  eventSystem()->SetEnabled(false);
  EXPECT_EQ(EventSystem::current(), second);
  eventSystem()->SetEnabled(true);
  EXPECT_EQ(EventSystem::current(), second);

  // The lookup is per world, so a new world has no current event system even while this one has
  // two.
  World other;
  EXPECT_EQ(EventSystem::current(other), nullptr);
}

}  // namespace
}  // namespace engine
