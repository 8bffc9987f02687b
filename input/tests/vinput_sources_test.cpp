/*
 * Tests the components that write virtual input: from engine axes and buttons, from pairs of
 * virtual buttons, from fixed override values and from a control on screen. The tests set the
 * source up, run a frame with Tick or a simulated mouse step, and read the result through Vinput.
 * Where several sources write one name, the order in which they were made decides the outcome,
 * since plain writes of a frame combine and an override replaces what came before it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/animator.h"
#include "engine/input/key_code.h"
#include "engine/testing/fixture.h"
#include "engine/testing/ui_fixture.h"
#include "engine/ui/button.h"
#include "input/vinput/vinput.h"
#include "input/vinput/vinput_action_asset.h"
#include "input/vinput/vinput_axis_by_input.h"
#include "input/vinput/vinput_axis_by_vinput_buttons.h"
#include "input/vinput/vinput_axis_override.h"
#include "input/vinput/vinput_button_by_input.h"
#include "input/vinput/vinput_button_by_ui_button.h"
#include "input/vinput/vinput_button_override.h"

namespace wx {
namespace {

using engine::KeyCode;
using engine::LogType;
using engine::Ref;

class VinputSourcesTest : public engine::testing::EngineTest {
 protected:
  VinputActionAsset* Action(std::string vinputName) {
    auto* action = world().resources().Create<VinputActionAsset>(vinputName);
    action->vinputName = std::move(vinputName);
    return action;
  }
  // A destroyed action, as a list entry whose asset is gone.
  Ref<VinputActionAsset> GoneAction() {
    Ref<VinputActionAsset> action = Action("Gone");
    world().DestroyImmediate(action.get());
    return action;
  }
  // Each source gets an object of its own, made at the time of the call. Call order therefore sets
  // which source runs first in a frame, and several tests below rely on it.
  template <class T>
  T* Source(const std::string& name = "source") {
    return Make(name)->AddComponent<T>();
  }
};

TEST_F(VinputSourcesTest, EngineAxesFeedTheirVirtualAxesAndANameListedTwiceCountsTwice) {
  auto* source = Source<VinputAxisByInput>();
  // The source already feeds Horizontal and Vertical without any setup, so the action lists
  // Horizontal a second time. Both writes of 0.25 add up to 0.5, while Vertical is written once.
  source->axisActions = {Action("Horizontal"), GoneAction()};
  world().input().SetAxis("Horizontal", 0.25f);
  world().input().SetAxis("Vertical", -0.5f);
  Tick();
  EXPECT_FLOAT_EQ(Vinput::GetAxis("Horizontal"), 0.5f);
  EXPECT_FLOAT_EQ(Vinput::GetAxis("Vertical"), -0.5f);
  EXPECT_EQ(logs().Count(LogType::Error), 0) << "the missing action is skipped";

  source->overrideValue = true;
  Tick();
  EXPECT_FLOAT_EQ(Vinput::GetAxis("Horizontal"), 0.25f) << "each write replaces the one before";

  // If a 0 were skipped, the virtual axis would keep its last value of 0.25, because unwritten
  // names hold what they had.
  world().input().SetAxis("Horizontal", 0);
  Tick();
  EXPECT_EQ(Vinput::GetAxis("Horizontal"), 0) << "0 is written too";
}

TEST_F(VinputSourcesTest, EngineButtonsFeedTheirVirtualButtonsInEveryFrame) {
  auto* source = Source<VinputButtonByInput>();
  source->buttonActions = {Action("Submit")};
  world().input().PressKey(KeyCode::Space);
  world().input().PressKey(KeyCode::Return);
  Tick();
  EXPECT_TRUE(Vinput::GetButtonDown("Jump"));
  EXPECT_TRUE(Vinput::GetButtonDown("Submit"));
  EXPECT_FALSE(Vinput::GetButton("Fire"));
  // Fire isn't pressed, yet its entry carries the current frame: released buttons are written as
  // well. Without that, the edges of a button would never expire.
  EXPECT_EQ(Vinput::PlayerInputDatas()[0].buttonDictionary.find("Fire")->second.lastSetFrameCount(),
            world().time().frameCount());
  Tick();
  EXPECT_TRUE(Vinput::GetButton("Jump"));
  EXPECT_FALSE(Vinput::GetButtonDown("Jump"));
  // Only Space is let go, so Jump gets its up edge while Submit, held by Return, stays down.
  world().input().ReleaseKey(KeyCode::Space);
  Tick();
  EXPECT_TRUE(Vinput::GetButtonUp("Jump"));
  EXPECT_TRUE(Vinput::GetButton("Submit"));
}

TEST_F(VinputSourcesTest, TwoVirtualButtonsMakeAnAxis) {
  auto* positive = Source<VinputButtonOverride>("right");
  positive->buttonName = "HorizontalPositive";
  auto* negative = Source<VinputButtonOverride>("left");
  negative->buttonName = "HorizontalNegative";
  // Made after both button writers, so it reads what they wrote in the same frame.
  auto* axis = Source<VinputAxisByVinputButtons>("axis");
  struct Case {
    bool positive, negative;
    float strength, axis;
  };
  // Each held button contributes the strength with its own sign: only the negative one at 0.5
  // gives -0.5, and both at 1 cancel to 0.
  const Case cases[] = {{true, false, 1, 1}, {false, true, 0.5f, -0.5f}, {true, true, 1, 0}, {false, false, 1, 0}};
  for (const Case& c : cases) {
    positive->button = c.positive;
    negative->button = c.negative;
    axis->buttonStrength = c.strength;
    Tick();
    EXPECT_FLOAT_EQ(Vinput::GetAxis("Horizontal"), c.axis) << c.positive << c.negative << " " << c.strength;
  }

  // Named by actions; an axis that runs before its buttons' writer follows them one frame late.
  axis->axisAction = Action("Steer");
  axis->positiveButtonAction = Action("SteerRight");
  // Made after the axis, so in the first frame the axis reads SteerRight before it is written and
  // gives 0. In the second frame it finds the value left from the first. The strength is still 1
  // from the last case.
  auto* late = Source<VinputButtonOverride>("steer right");
  late->buttonName = "SteerRight";
  late->button = true;
  Tick();
  EXPECT_EQ(Vinput::GetAxis("Steer"), 0);
  Tick();
  EXPECT_FLOAT_EQ(Vinput::GetAxis("Steer"), 1);
}

TEST_F(VinputSourcesTest, AnAxisOverrideReplacesTheFramesValueAndWritesZeroOnceWhenDisabled) {
  auto* stick = Source<VinputAxisOverride>("stick");
  stick->axisValue = 1;
  // Runs after the stick, so its override replaces the 1 already written in the frame and 0.5
  // remains, not a sum of 1.5.
  auto* fixed = Source<VinputAxisOverride>("fixed");
  fixed->overrideValue = true;
  fixed->ReceiveMessage("SetAxisValue", 0.5f);
  Tick();
  EXPECT_FLOAT_EQ(Vinput::GetAxis("Horizontal"), 0.5f);

  // The zero is written at once, without a Tick, and as an override, so it also wipes out the
  // stick's share of this frame. It isn't repeated, so in the next frame the stick's 1 stands
  // alone.
  fixed->SetEnabled(false);
  EXPECT_EQ(Vinput::GetAxis("Horizontal"), 0);
  Tick();
  EXPECT_FLOAT_EQ(Vinput::GetAxis("Horizontal"), 1) << "then the other sources again";

  // An action names the axis while it exists; the player is the override's own.
  fixed->playerId = 2;
  fixed->axisAction = Action("Zoom");
  fixed->SetEnabled(true);
  Tick();
  EXPECT_FLOAT_EQ(Vinput::GetAxis(2, "Zoom"), 0.5f);
  // With the action gone the name falls back to axisName, here Horizontal, still for player 2.
  world().DestroyImmediate(fixed->axisAction.get());
  Tick();
  EXPECT_FLOAT_EQ(Vinput::GetAxis(2, "Horizontal"), 0.5f);
}

TEST_F(VinputSourcesTest, AButtonOverrideHoldsItsStateAndReleasesWhenDisabled) {
  auto* held = Source<VinputButtonOverride>("held");
  held->button = true;
  // Its button is false, and as the later writer with an override it beats the true of the first
  // one.
  auto* blocker = Source<VinputButtonOverride>("blocker");
  blocker->overrideValue = true;
  Tick();
  EXPECT_FALSE(Vinput::GetButton("Jump")) << "the override replaces the earlier writer";
  blocker->ReceiveMessage("SetButton", true);
  Tick();
  EXPECT_TRUE(Vinput::GetButtonDown("Jump"));
  // Starts a frame with Jump already held. A release in the frame of the press would bring the
  // button back to where that frame began, and no up edge would show.
  Tick();

  // The order matters: the plain false of the first leaves the button held, since plain writes
  // combine by or. The blocker's false is an override and lets it go.
  held->SetEnabled(false);
  blocker->SetEnabled(false);
  EXPECT_TRUE(Vinput::GetButtonUp("Jump")) << "the last write is an override of false";
  Tick();
  EXPECT_FALSE(Vinput::GetButton("Jump"));
}

// Uses the UI fixture, which can place controls and move, press and release the mouse at screen
// positions.
class VinputButtonByUiButtonTest : public engine::testing::UiTest {};

TEST_F(VinputButtonByUiButtonTest, HeldFromAPressOnTheControlUntilReleasedOrLeft) {
  engine::GameObject* control = PlaceImage("Jump Button", {100, 100}, {80, 80});
  auto* source = control->AddComponent<VinputButtonByUiButton>();
  auto* action = world().resources().Create<VinputActionAsset>("Attack");
  action->vinputName = "Attack";
  // The action gives the button its name, so the source writes Attack from here on.
  source->buttonAction = action;
  EXPECT_EQ(source->ButtonName(), "Attack");

  PressAt({100, 100});
  EXPECT_TRUE(Vinput::GetButtonDown("Attack"));
  // The mouse stays on the control with the button still pressed, which keeps the virtual button
  // held.
  MouseAt({100, 100});
  EXPECT_TRUE(Vinput::GetButton("Attack"));
  // The finger slides off: released at once, though still down.
  MouseAt({300, 300});
  EXPECT_TRUE(Vinput::GetButtonUp("Attack"));
  ReleaseAt({300, 300});
  // A full press and release on the control, to show that leaving it earlier doesn't block the
  // next press.
  PressAt({100, 100});
  ReleaseAt({100, 100});
  EXPECT_TRUE(Vinput::GetButtonUp("Attack"));

  // Disabling lets go (an override, so that the write of this frame's press gives way).
  source->overrideValue = true;
  PressAt({100, 100});
  source->SetEnabled(false);
  EXPECT_FALSE(source->isButtonDown);
  EXPECT_FALSE(Vinput::GetButton("Attack"));
}

TEST_F(VinputButtonByUiButtonTest, InDemonstrationModeItShowsWhatAnotherSourceHolds) {
  // Made before the control, so the source sees its write of Jump in the same frame.
  auto* other = Make("other")->AddComponent<VinputButtonOverride>();
  engine::GameObject* control = PlaceImage("Jump Button", {100, 100}, {80, 80});
  control->AddComponent<engine::Button>();
  auto* animator = control->AddComponent<engine::Animator>();
  animator->AddState(0, "Base.Normal", 1);
  animator->AddState(0, "Base.Pressed", 1);
  animator->AddTrigger("Normal");
  animator->AddTrigger("Pressed");
  // Two states joined in both directions, each way by its own trigger, so the current state tells
  // which trigger the source fired last.
  animator->AddTransition(0, "Base.Normal", "Base.Pressed", "Pressed", true, 0);
  animator->AddTransition(0, "Base.Pressed", "Base.Normal", "Normal", true, 0);
  auto* source = control->AddComponent<VinputButtonByUiButton>();
  // In this mode the data runs the other way: the source reads the virtual button and shows it on
  // the control.
  source->inputDemoMode = true;

  other->button = true;
  Tick();
  EXPECT_TRUE(source->isButtonDown);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Base.Pressed"));
  // A press on the control itself writes nothing.
  other->button = false;
  // The other source now writes false, and the control follows that and not the mouse on it, so it
  // goes back to Normal.
  PressAt({100, 100});
  EXPECT_FALSE(Vinput::GetButton("Jump"));
  EXPECT_FALSE(source->isButtonDown);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Base.Normal"));
}

}  // namespace
}  // namespace wx
