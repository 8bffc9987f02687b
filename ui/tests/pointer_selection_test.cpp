/*
 * Moves a pointer over selectables on a test canvas and switches the input method, then checks
 * which object is selected and how each button looks and sounds. PointerSelectionTest builds the
 * buttons and reads the selection back as a name; AdaptToPointerTest adds an input detector whose
 * method is forced through an override. Pointer position, press state, selection and override
 * persist from step to step within a test, so an expectation depends on the moves before it and
 * steps can't be reordered freely.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/resources.h"
#include "engine/testing/ui_fixture.h"
#include "engine/ui/button.h"
#include "input/method/input_method_detector.h"
#include "input/method/input_method_detector_legacy_input_updater.h"
#include "ui/selection/select_on_pointer_enter.h"
#include "ui/selection/selectable_adapt_to_pointer_interaction.h"
#include "ui/sounds/selectable_sound.h"

namespace wx {
namespace {

using ::testing::ElementsAre;

class PointerSelectionTest : public engine::testing::UiTest {
 protected:
  // An 80-unit tile centred on x = 100 ends at 140 and one centred on x = 300 starts at 260, so a
  // pointer at {200, 300} is over neither.
  engine::Button* ButtonAt(const std::string& name, engine::Vector2 centre, engine::GameObject* parent = nullptr) {
    return PlaceImage(name, centre, {80, 80}, parent)->AddComponent<engine::Button>();
  }
  // "-" stands for no selection, so tests can compare strings without dereferencing a null.
  std::string Selected() const { return selected() ? selected()->name() : "-"; }
};

TEST_F(PointerSelectionTest, EnteringSelectsAndLeavingLetsGoUnlessThePointerIsPressing) {
  engine::Button* fire = ButtonAt("Fire", {100, 100});
  engine::Button* water = ButtonAt("Water", {300, 100});
  for (engine::Button* b : {fire, water}) {
    auto* hover = b->gameObject()->AddComponent<SelectOnPointerEnter>();
    hover->SetDeselectOnExit(true);
  }
  MouseAt({100, 100});
  EXPECT_EQ(Selected(), "Fire");
  MouseAt({200, 300});
  EXPECT_EQ(Selected(), "-");
  MouseAt({300, 100});
  EXPECT_EQ(Selected(), "Water");

  // Pressed on one tile, the pointer slides over the other: the selection stays with the press.
  PressAt({300, 100});
  // Leaving Water would normally deselect it, since both tiles have deselectOnExit set; the button
  // still being down is what keeps the selection here, and also what stops Fire from taking it.
  MouseAt({200, 300});
  MouseAt({100, 100});
  EXPECT_EQ(Selected(), "Water");
  ReleaseAt({100, 100});
  // Released over Fire, the pointer crosses empty space and enters Water afresh, so the last step
  // starts with Water both hovered and selected.
  MouseAt({200, 300});
  MouseAt({300, 100});
  EXPECT_EQ(Selected(), "Water");

  // Without deselectOnExit the selection stays where the pointer left it.
  water->GetComponent<SelectOnPointerEnter>()->SetDeselectOnExit(false);
  MouseAt({200, 300});
  EXPECT_EQ(Selected(), "Water");
}

TEST_F(PointerSelectionTest, APanelCanSelectWhateverThePointerEntersAndSayWhatItSaw) {
  engine::GameObject* panel = Place("Panel", {200, 200}, {400, 400});
  ButtonAt("Fire", {100, 100}, panel);
  auto* hover = panel->AddComponent<SelectOnPointerEnter>();
  // The component sits on the panel, yet Fire must be selected: with this target type the object
  // comes from the pointer event, not from the component's owner.
  hover->selectTargetType = SelectOnPointerEnter::SelectTargetTypes::PointerEnter;
  hover->logInfo = true;
  MouseAt({100, 100});
  EXPECT_EQ(Selected(), "Fire");
  EXPECT_EQ(logs().Texts(engine::LogType::Log),
            std::vector<std::string>{"OnPointerEnter: enter = Fire (GameObject), press = null"});
}

class AdaptToPointerTest : public PointerSelectionTest {
 protected:
  AdaptToPointerTest() {
    engine::GameObject* object = Make("InputMethodDetector");
    object->AddComponent<InputMethodDetectorLegacyInputUpdater>();
    detector = object->AddComponent<InputMethodDetector>();
    // The method is fixed to a joystick before a test adds its components, so they begin with
    // their pad look and a later switch to Touch is a real change.
    detector->SetOverrideInputMethod(InputMethod::Joystick);
  }
  InputMethodDetector* detector = nullptr;
};

TEST_F(AdaptToPointerTest, UnderTouchTheSelectedLookIsTheNormalOneAndComesBackOnAPad) {
  using Transition = engine::Selectable::Transition;
  engine::Sprite* glow = world().resources().Create<engine::Sprite>("glow");
  const engine::Color gold{1, 0.8f, 0, 1};

  engine::Button* tinted = ButtonAt("Tinted", {100, 100});
  engine::ColorBlock colors;
  // Everything but the selected colour keeps its default, so the normal colour expected under
  // Touch is white.
  colors.selectedColor = gold;
  tinted->SetColors(colors);
  engine::Button* swapped = ButtonAt("Swapped", {200, 100});
  swapped->SetTransition(Transition::SpriteSwap);
  engine::SpriteState sprites;
  sprites.selectedSprite = glow;
  swapped->SetSpriteState(sprites);
  engine::Button* animated = ButtonAt("Animated", {300, 100});
  animated->SetTransition(Transition::Animation);
  for (engine::Button* b : {tinted, swapped, animated})
    b->gameObject()->AddComponent<SelectableAdaptToPointerInteraction>();

  // One switch covers three kinds of transition, which keep the selected look in different places:
  // a colour, a sprite and a trigger name.
  detector->SetOverrideInputMethod(InputMethod::Touch);
  EXPECT_EQ(tinted->colors().selectedColor.ToString(), engine::Color::white.ToString());
  EXPECT_EQ(swapped->spriteState().selectedSprite.get(), nullptr);
  EXPECT_EQ(animated->animationTriggers().selectedTrigger, "Normal");

  detector->SetOverrideInputMethod(InputMethod::JoystickXbox);
  EXPECT_EQ(tinted->colors().selectedColor.ToString(), gold.ToString());
  EXPECT_EQ(swapped->spriteState().selectedSprite.get(), glow);
  EXPECT_EQ(animated->animationTriggers().selectedTrigger, "Selected");

  // The look saved first is kept: a colour changed later is not saved again.
  colors.selectedColor = engine::Color::red;
  tinted->SetColors(colors);
  detector->SetOverrideInputMethod(InputMethod::Touch);
  detector->SetOverrideInputMethod(InputMethod::Keyboard);
  EXPECT_EQ(tinted->colors().selectedColor.ToString(), gold.ToString());
}

TEST_F(AdaptToPointerTest, TheSelectSoundIsMutedUnderTouchAndPointersLetGoOnExitUnderMouseOrTouch) {
  engine::Button* button = ButtonAt("Play", {100, 100});
  auto* sound = button->gameObject()->AddComponent<SelectableSound>();
  auto* hover = button->gameObject()->AddComponent<SelectOnPointerEnter>();
  auto* adapt = button->gameObject()->AddComponent<SelectableAdaptToPointerInteraction>();
  struct Case {
    InputMethod method;
    bool muted;
    bool deselectOnExit;
  };
  // The rows separate two rules: the sound is muted for Touch alone, while deselecting on exit
  // applies to Touch and Mouse. KeyboardMouse gets neither.
  const Case cases[] = {{InputMethod::Touch, true, true},
                        {InputMethod::Mouse, false, true},
                        {InputMethod::KeyboardMouse, false, false},
                        {InputMethod::JoystickPS4, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::EnumToString(c.method));
    detector->SetOverrideInputMethod(c.method);
    EXPECT_EQ(sound->MuteSelect(), c.muted);
    EXPECT_EQ(hover->DeselectOnExit(), c.deselectOnExit);
  }

  // Disabled, it no longer follows the method; enabled again, it adapts at once.
  adapt->SetEnabled(false);
  // The last case left the sound unmuted, so it staying unmuted under Touch shows that the
  // disabled component ignored the change. Enabling it then applies Touch with no further change
  // of method.
  detector->SetOverrideInputMethod(InputMethod::Touch);
  EXPECT_FALSE(sound->MuteSelect());
  adapt->SetEnabled(true);
  EXPECT_TRUE(sound->MuteSelect());
  // Without a detector it leaves everything as it is.
  engine::DestroyImmediate(detector->gameObject());
  // The muted state left by the previous step is what this call must not alter.
  adapt->AdaptToCurrentInputMethod();
  EXPECT_TRUE(sound->MuteSelect());
}

}  // namespace
}  // namespace wx
