/*
 * Drives a ButtonExtended with simulated mouse and keyboard input and checks which events it
 * passes on, in what order and with what data. Tile builds a button with an icon under it,
 * ButtonEvents subscribes to the button and turns its events into lines of text, and the tests
 * compare whole lists, so a missing, extra or reordered event fails. A recorder has to be attached
 * before the input it should see, and its notes are cleared between the stages of a test.
 * ClickedProbe looks at the clicked flag from inside the frame, which events alone cannot show.
 */
#include "ui/buttons/button_extended.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/ui_fixture.h"

namespace wx {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Notes every event of a button, with the objects a pointer event carries.
class ButtonEvents {
 public:
  // The handlers keep a pointer to this recorder, so it must stay at its address for as long as
  // the button can raise events. The name is copied here, so a later rename of the button would
  // not show in the notes.
  explicit ButtonEvents(ButtonExtended* button) {
    const std::string name = button->name();
    // Builds one handler per event label. Only the pointer to the label is kept, which is sound
    // because the labels passed in are string literals.
    auto pointer = [this, name](const char* what) {
      return [this, name, what](const engine::PointerEventData& data) {
        notes.push_back(name + " " + what + " press=" + Name(data.pointerPress()) + " last=" + Name(data.lastPress()) +
                        " enter=" + Name(data.pointerEnter()) + " selected=" + Name(data.selectedObject()));
      };
    };
    auto plain = [this, name](const char* what) {
      return [this, name, what](const engine::BaseEventData&) { notes.push_back(name + " " + what); };
    };
    button->PointerClicked.Add(pointer("PointerClicked"));
    button->PointerDown.Add(pointer("PointerDown"));
    button->PointerEntered.Add(pointer("PointerEntered"));
    button->PointerExited.Add(pointer("PointerExited"));
    button->PointerUp.Add(pointer("PointerUp"));
    button->Submitted.Add(plain("Submitted"));
    button->Selected.Add(plain("Selected"));
    button->Deselected.Add(plain("Deselected"));
    // The direction goes into the note, so a test can tell a move to the right from other moves.
    button->Moved.Add([this, name](const engine::AxisEventData& data) {
      notes.push_back(name + " Moved " + std::string(engine::EnumName(data.moveDir)));
    });
    // These two carry the button itself and no event data. They are noted beside PointerDown and
    // PointerClicked so that the lists show the raw notification coming before the button's own
    // event.
    button->Pressed.Add([this, name](GenericButton*) { notes.push_back(name + " Pressed"); });
    button->Clicked.Add([this, name](GenericButton*) { notes.push_back(name + " Clicked"); });
  }
  // In order of arrival; tests clear it to look at one stage alone.
  std::vector<std::string> notes;

 private:
  // A null object is written as "-", so an empty field can be told from a named one in the
  // expected texts.
  static std::string Name(const engine::GameObject* go) { return go ? go->name() : "-"; }
};

class ButtonExtendedTest : public engine::testing::UiTest {
 protected:
  // A tile: the button on the root, the graphic that pointers hit on its icon.
  ButtonExtended* Tile(const std::string& name, engine::Vector2 centre) {
    engine::GameObject* root = Place(name, centre, {80, 80});
    auto* button = root->AddComponent<ButtonExtended>();
    // The icon is a child of the button's object. That is why the notes show "Fire Icon" as the
    // entered object but "Fire" as the pressed and selected one. At centres 100 apart the 60 wide
    // icons span 70 to 130 and 170 to 230, so a pointer is never over both.
    PlaceImage(name + " Icon", centre, {60, 60}, root);
    return button;
  }
};

TEST_F(ButtonExtendedTest, PassesOnThePointerNotificationsWithTheirData) {
  ButtonExtended* fire = Tile("Fire", {100, 100});
  ButtonExtended* water = Tile("Water", {200, 100});
  ButtonEvents fireEvents(fire);
  ButtonEvents waterEvents(water);

  // A press on one tile released over the other: Fire still gets the PointerUp, because it holds
  // the press, but neither tile is clicked.
  MouseAt({100, 100});
  PressAt({100, 100});
  MouseAt({200, 100});
  ReleaseAt({200, 100});
  // Selection happens before PointerDown is passed on, so PointerEntered still reads selected=-
  // while PointerDown reads selected=Fire. PointerExited names Fire Icon as entered, since the
  // pointer data changes to the new object only after the exit is sent; by PointerUp it is Water
  // Icon.
  EXPECT_THAT(fireEvents.notes,
              ElementsAre("Fire PointerEntered press=- last=- enter=Fire Icon selected=-", "Fire Selected",
                          "Fire PointerDown press=Fire last=- enter=Fire Icon selected=Fire", "Fire Pressed",
                          "Fire PointerExited press=Fire last=- enter=Fire Icon selected=Fire",
                          "Fire PointerUp press=Fire last=- enter=Water Icon selected=Fire"));
  EXPECT_THAT(waterEvents.notes, ElementsAre("Water PointerEntered press=Fire last=- enter=Water Icon selected=Fire"));

  fireEvents.notes.clear();
  waterEvents.notes.clear();
  // The pointer already rests on Water, so no new enter is noted. Fire was the object pressed
  // before, hence last=Fire, and it loses the selection it had kept since the first press.
  ClickAt({200, 100});
  EXPECT_THAT(fireEvents.notes, ElementsAre("Fire Deselected"));
  EXPECT_THAT(
      waterEvents.notes,
      ElementsAre("Water Selected", "Water PointerDown press=Water last=Fire enter=Water Icon selected=Water",
                  "Water Pressed", "Water PointerUp press=Water last=Fire enter=Water Icon selected=Water",
                  "Water PointerClicked press=Water last=Fire enter=Water Icon selected=Water", "Water Clicked"));
}

TEST_F(ButtonExtendedTest, SubmitsAndMovesOfTheSelectionArePassedOnToo) {
  ButtonExtended* fire = Tile("Fire", {100, 100});
  Tile("Water", {200, 100});
  ButtonEvents events(fire);
  fire->UiButton()->Select();
  // Both keys go down before the same Tick, so the test fixes which of the two the frame handles
  // first.
  input().PressKey(engine::KeyCode::Return);
  input().PressKey(engine::KeyCode::RightArrow);
  Tick();
  // The UI button (first on the object) moves the selection on before the move is passed on;
  // the move comes before the submit, so the submit reached the other tile.
  EXPECT_THAT(events.notes, ElementsAre("Fire Selected", "Fire Deselected", "Fire Moved Right"));
  EXPECT_EQ(selected()->name(), "Water");

  // Both keys are let go and a frame passes, so that the Return below counts as a new press. The
  // selection has gone to Water by now and has to be brought back to Fire first.
  events.notes.clear();
  input().ReleaseKey(engine::KeyCode::Return);
  input().ReleaseKey(engine::KeyCode::RightArrow);
  Tick();
  fire->UiButton()->Select();
  input().PressKey(engine::KeyCode::Return);
  Tick();
  // A submit by key raises Clicked as well, but no pointer event and no Pressed.
  EXPECT_THAT(events.notes, ElementsAre("Fire Selected", "Fire Submitted", "Fire Clicked"));
}

TEST_F(ButtonExtendedTest, ANonInteractableButtonPassesNothingOnAndIsNotClicked) {
  ButtonExtended* fire = Tile("Fire", {100, 100});
  ButtonEvents events(fire);
  fire->SetInteractable(false);
  EXPECT_FALSE(fire->UiButton()->interactable());
  MouseAt({100, 100});
  ClickAt({100, 100});
  // These handlers are called directly, past the event system, which shows that the button itself
  // holds events back while it is not interactable. One axis event serves both calls.
  engine::AxisEventData move(eventSystem());
  fire->OnMove(move);
  fire->OnSelect(move);
  EXPECT_THAT(events.notes, IsEmpty());
  EXPECT_FALSE(fire->IsClicked());

  fire->SetInteractable(true);
  EXPECT_TRUE(fire->Interactable());
}

// Reads the button's clicked flag in each step of the frame (made after the event system, so
// its steps run after the click).
class ClickedProbe : public engine::Behaviour {
 public:
  void Update() override { seen.push_back(std::string("update ") + (button->IsClicked() ? "1" : "0")); }
  void LateUpdate() override { seen.push_back(std::string("late ") + (button->IsClicked() ? "1" : "0")); }
  // Has to be set before the first frame runs, as both steps use it unchecked.
  GenericButton* button = nullptr;
  std::vector<std::string> seen;
};

TEST_F(ButtonExtendedTest, TheClickedFlagLastsUntilTheNextFramesUpdates) {
  ButtonExtended* fire = Tile("Fire", {100, 100});
  auto* probe = Make("Probe")->AddComponent<ClickedProbe>();
  probe->button = fire;
  PressAt({100, 100});
  // Drops what the probe saw up to the press, so the list starts with the frame of the release.
  probe->seen.clear();
  ReleaseAt({100, 100});
  Tick();
  Tick();
  // Three frames of two entries, the first run by ReleaseAt. The flag is set before the probe's
  // Update in the frame of the click, lasts through that frame and through the Update of the next,
  // and is cleared before that frame's LateUpdate. Code that polls in Update or LateUpdate
  // therefore has a chance to see the click wherever it runs in the frame.
  EXPECT_THAT(probe->seen, ElementsAre("update 1", "late 1", "update 1", "late 0", "update 0", "late 0"));

  // Disabled before its clearing, the flag stays set.
  ClickAt({100, 100});
  fire->SetEnabled(false);
  Tick();
  EXPECT_TRUE(fire->IsClicked());
}

TEST_F(ButtonExtendedTest, AnObjectWithoutAUiButtonGetsOne) {
  engine::GameObject* go = Place("Plain", {500, 500}, {80, 80});
  // The component is added while the object is inactive, so the UI button must be there without
  // the object being activated first.
  go->SetActive(false);
  auto* button = go->AddComponent<ButtonExtended>();
  ASSERT_NE(button->UiButton(), nullptr);
  EXPECT_EQ(button->UiSelectable(), button->UiButton());
  button->SetInteractable(false);
  EXPECT_FALSE(button->UiButton()->interactable());
  // A second ButtonExtended takes the UI button that is already there; the count of one below
  // would be two if it added its own.
  go->AddComponent<ButtonExtended>();
  EXPECT_EQ(go->GetComponents<engine::Button>().size(), 1u);
}

TEST_F(ButtonExtendedTest, ASimulatedClickIsASubmitAndAnInvokedOneRunsOnlyTheClickActions) {
  ButtonExtended* fire = Tile("Fire", {100, 100});
  ButtonEvents events(fire);
  int clickActions = 0;
  // Counts the UI button's own click actions, apart from the events that ButtonExtended raises.
  fire->UiButton()->onClick.AddListener([&clickActions] { ++clickActions; });

  fire->SimulateButtonClick();
  EXPECT_THAT(events.notes, ElementsAre("Fire Submitted", "Fire Clicked"));
  EXPECT_EQ(clickActions, 1);
  EXPECT_TRUE(fire->IsClicked());

  events.notes.clear();
  // Runs the onClick listeners alone: the count goes from 1 to 2 while the notes stay empty.
  fire->InvokeButtonOnClick();
  EXPECT_THAT(events.notes, IsEmpty());
  EXPECT_EQ(clickActions, 2);

  fire->SetInteractable(false);
  // A simulated click respects the interactable state, so the count stays at 2.
  fire->SimulateButtonClick();
  EXPECT_THAT(events.notes, IsEmpty());
  EXPECT_EQ(clickActions, 2);
}

TEST_F(ButtonExtendedTest, TheClickAndPressMessagesClickAndPressIt) {
  ButtonExtended* fire = Tile("Fire", {100, 100});
  ButtonEvents events(fire);
  // The messages are sent by method name, so these strings must match the receiving methods. They
  // raise Pressed and Clicked without any pointer or submit event before them.
  fire->gameObject()->SendMessage("OnPressed");
  fire->gameObject()->SendMessage("OnClicked");
  EXPECT_THAT(events.notes, ElementsAre("Fire Pressed", "Fire Clicked"));
}

}  // namespace
}  // namespace wx
