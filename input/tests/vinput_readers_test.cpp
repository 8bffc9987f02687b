/*
 * Tests the components that act on virtual input: the button event trigger with its repeats and
 * gates, the button combo, the axis number and the switch condition. Most tests set a field on an
 * override component, or write through Vinput directly, then call Tick to run a frame and check
 * what the reader raised or shows. Writers are made before readers, so a write is seen in the
 * frame it is made. Triggers and conditions start on an inactive object, because enabling already
 * announces a state and both listeners and settings must be in place by then.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/testing/fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "input/vinput/switch_condition_has_any_vinput.h"
#include "input/vinput/vinput.h"
#include "input/vinput/vinput_action_asset.h"
#include "input/vinput/vinput_axis_number_sync.h"
#include "input/vinput/vinput_axis_override.h"
#include "input/vinput/vinput_button_combo.h"
#include "input/vinput/vinput_button_event_trigger.h"
#include "input/vinput/vinput_button_override.h"
#include "ui/selection/keep_child_selectables_selected.h"

namespace wx {
namespace {

using engine::LogType;
using engine::Ref;

class VinputReadersTest : public engine::testing::EngineTest {
 protected:
  // The name is passed to Create first and moved into the field afterwards; the other way round,
  // Create could get a moved-from string.
  VinputActionAsset* Action(std::string vinputName) {
    auto* action = world().resources().Create<VinputActionAsset>(vinputName);
    action->vinputName = std::move(vinputName);
    return action;
  }
  // The writer of a button, made before the readers so that they see its writes in the same frame.
  VinputButtonOverride* Writer(const std::string& buttonName, int playerId = 0) {
    auto* writer = Make(buttonName)->AddComponent<VinputButtonOverride>();
    writer->buttonName = buttonName;
    writer->playerId = playerId;
    return writer;
  }
};

// Counts what a trigger raises, with the held time of each repeat.
class VinputButtonEventTriggerTest : public VinputReadersTest {
 protected:
  // Returns the trigger on an inactive object. Each test sets it up and then activates the object,
  // so that the announcement made on enabling reaches these listeners and already uses the test's
  // settings.
  VinputButtonEventTrigger* MakeTrigger() {
    auto* object = Make("trigger");
    object->SetActive(false);
    auto* trigger = object->AddComponent<VinputButtonEventTrigger>();
    // The held time is read inside the event, because the repeater moves on with the next frame.
    // Entry 0 belongs to the press itself, and the repeats follow from entry 1.
    trigger->onButtonDown.AddListener([this, trigger] {
      ++downs;
      repeatTimes.push_back(trigger->actionRepeater.holdDownTime);
    });
    trigger->onButtonUp.AddListener([this] { ++ups; });
    trigger->onButtonChanged.AddListener([this](bool state) { changes.push_back(state); });
    return trigger;
  }
  void Hold(float seconds, float frame) {
    // Rounded, not truncated: a float quotient such as 1.05 / 0.01 may fall just under 105, and a
    // cut would lose a frame.
    const int frames = static_cast<int>(std::lround(seconds / frame));
    for (int i = 0; i < frames; ++i) Tick(frame);
  }
  int downs = 0;
  int ups = 0;
  std::vector<float> repeatTimes;
  std::vector<bool> changes;
};

TEST_F(VinputButtonEventTriggerTest, AHeldButtonRepeatsAfterTheDelayAtTheRate) {
  auto* jump = Writer("Jump");
  auto* trigger = MakeTrigger();
  // 10 per second puts 0.1 s between repeats. The delay keeps its default, and the times expected
  // below are 0.6, 0.7, 0.8, 0.9 and 1.0 s. Holding for 1.05 s ends halfway between the fifth
  // repeat and a sixth.
  trigger->SetInputActionsPerSecond(10);
  trigger->gameObject()->SetActive(true);
  jump->button = true;
  Hold(1.05f, 0.01f);
  EXPECT_EQ(downs, 6) << "the press and 5 repeats";
  // A repeat raises an up together with its down, while the first press has no up until the real
  // release. That gives 6 downs against 5 ups here and 6 of both after the release.
  EXPECT_EQ(ups, 5);
  // Asserted, so that the loop below can't index past the end.
  ASSERT_EQ(repeatTimes.size(), 6u);
  // A repeat can only come with a frame, up to 0.01 s after it is due; the last 0.001 leaves room
  // for float error.
  for (int i = 1; i <= 5; ++i) EXPECT_NEAR(repeatTimes[i], 0.5f + 0.1f * i, 0.011f) << "repeat " << i;

  jump->button = false;
  Hold(0.5f, 0.01f);
  EXPECT_EQ(downs, 6);
  EXPECT_EQ(ups, 6) << "the release";
  EXPECT_EQ(trigger->actionRepeater.holdDownTime, 0);
  // Repeats don't show here: onButtonChanged follows the held state, so it reports the false of
  // enabling, the press and the release.
  EXPECT_EQ(changes, (std::vector<bool>{false, true, false}));
}

TEST_F(VinputButtonEventTriggerTest, ALongFrameRaisesOnePairHoweverManyRepeatsItHolds) {
  // Lifts the limit on a frame's length above the 0.5 s used below, so that the long frame counts
  // in full.
  world().time().SetMaximumDeltaTime(1);
  auto* jump = Writer("Jump");
  auto* trigger = MakeTrigger();
  trigger->SetInputActionsPerSecond(10);
  trigger->gameObject()->SetActive(true);
  jump->button = true;
  // 11 frames of 0.05 s stop short of the first repeat at 0.6 s, so only the press has been
  // raised. The next frame carries the held time to about 1.05 s, past the repeats due at 0.6 to
  // 1.0 s, and still raises a single down and up.
  Hold(0.55f, 0.05f);
  ASSERT_EQ(downs, 1);
  Tick(0.5f);
  EXPECT_EQ(downs, 2) << "5 repeats fell in the frame";
  EXPECT_EQ(ups, 1);
}

TEST_F(VinputButtonEventTriggerTest, RepeatsFollowTheRateTheDelayAndTheTimeScale) {
  struct Case {
    float rate, delay, timeScale;
    int repeats;
  };
  // Each case holds for 0.35 s. A rate of 0 or below gives no repeats. A delay of -1 acts like 0:
  // repeats at 0.1, 0.2 and 0.3 s make 3. A delay of 0.2 leaves only the one at 0.3 s. At half
  // time scale only 0.175 s pass for the repeater, enough for the one at 0.1 s.
  const Case cases[] = {{0, 0.5f, 1, 0}, {-3, 0, 1, 0},    {10, -1, 1, 3},
                        {10, 0, 1, 3},   {10, 0.2f, 1, 1}, {10, 0, 0.5f, 1}};
  for (const Case& c : cases) {
    auto* jump = Writer("Jump");
    auto* trigger = MakeTrigger();
    trigger->actionRepeater.inputActionsPerSecond = c.rate;
    trigger->actionRepeater.repeatDelay = c.delay;
    trigger->gameObject()->SetActive(true);
    world().time().SetTimeScale(c.timeScale);
    // The counters belong to the fixture and would carry over from the case before.
    downs = 0;
    jump->button = true;
    Hold(0.35f, 0.01f);
    EXPECT_EQ(downs, 1 + c.repeats) << c.rate << " per second after " << c.delay << " at scale " << c.timeScale;
    // The release has to be written while the writer still exists. A virtual button keeps its last
    // value when nobody writes it, so the next case would otherwise begin with Jump held.
    jump->button = false;
    Tick();
    world().DestroyImmediate(jump->gameObject());
    world().DestroyImmediate(trigger->gameObject());
  }
}

TEST_F(VinputButtonEventTriggerTest, EnablingAnnouncesTheHeldStateAndLaterOnlyChanges) {
  auto* fire = Writer("Fire", 1);
  auto* trigger = MakeTrigger();
  trigger->SetPlayerId(1);
  trigger->buttonName = "Fire";
  trigger->gameObject()->SetActive(true);
  // Activation alone announces the state; no frame has run yet.
  EXPECT_EQ(changes, (std::vector<bool>{false})) << "announced even when released";
  fire->button = true;
  // Two held frames add one true between them. Disabling adds nothing, and enabling again adds the
  // second true although the state is the same.
  Tick();
  Tick();
  trigger->SetEnabled(false);
  trigger->SetEnabled(true);
  EXPECT_EQ(changes, (std::vector<bool>{false, true, true}));
  EXPECT_TRUE(trigger->ButtonState());

  // Handing in the state it already has raises nothing. The false, sent by method name, differs
  // from the held state and is announced.
  trigger->UpdateButtonState(true);
  trigger->ReceiveMessage("UpdateButtonState", false);
  EXPECT_EQ(changes, (std::vector<bool>{false, true, true, false}));
}

// Runs the same press, release and press against three kinds of gate. An open gate lets the first
// press through; once it is closed, the second press must raise no down and the state must read
// released.
TEST_F(VinputButtonEventTriggerTest, AClosedGateSilencesTheTriggerAndReleasesItsState) {
  // The menu the trigger sits in: a button, a canvas group and a selection keeper above it.
  struct Menu {
    engine::GameObject* root;
    engine::Button* button;
    engine::CanvasGroup* group;
    KeepChildSelectablesSelected* keeper;
  };
  auto makeMenu = [this] {
    engine::GameObject* root = Make("menu");
    auto* keeper = root->AddComponent<KeepChildSelectablesSelected>();
    keeper->activeByInputModule = false;
    return Menu{root, root->AddComponent<engine::Button>(), root->AddComponent<engine::CanvasGroup>(), keeper};
  };
  // The lambdas capture nothing, so they convert to plain function pointers and get the menu as an
  // argument.
  struct Case {
    const char* gate;
    void (*configure)(VinputInteractableController&, const Menu&);
    void (*close)(const Menu&);
  };
  const Case cases[] = {
      {"its selectable", [](VinputInteractableController& c, const Menu& m) { c.controllerSelectable = m.button; },
       [](const Menu& m) { m.button->SetInteractable(false); }},
      {"the canvas group above",
       [](VinputInteractableController& c, const Menu&) { c.controlByParentCanvasGroup = true; },
       [](const Menu& m) { m.group->SetInteractable(false); }},
      {"the selection keeper above",
       [](VinputInteractableController& c, const Menu&) { c.controlByParentKeepSelected = true; },
       [](const Menu& m) {
         // A popup of higher priority takes the selection over.
         auto* popup = engine::GameObject::Create("popup")->AddComponent<KeepChildSelectablesSelected>();
         popup->activeByInputModule = false;
         popup->priority = m.keeper->priority + 1;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gate);
    auto* jump = Writer("Jump");
    const Menu menu = makeMenu();
    auto* trigger = MakeTrigger();
    // Parenting and gate settings come before activation, so that the trigger has the menu above
    // it and knows its gates when it is enabled.
    trigger->transform()->SetParent(menu.root->transform());
    c.configure(trigger->interactableController, menu);
    downs = 0;
    changes.clear();
    trigger->gameObject()->SetActive(true);
    jump->button = true;
    Tick();
    EXPECT_EQ(downs, 1);
    EXPECT_TRUE(trigger->ButtonState());

    c.close(menu);
    // A frame with the button released makes the next write a new press, one that an open gate
    // would have reported as a second down.
    jump->button = false;
    Tick();
    jump->button = true;
    Tick();
    EXPECT_EQ(downs, 1);
    EXPECT_FALSE(trigger->ButtonState());
    // The false of enabling, the press while the gate was open, and one release; the press behind
    // the closed gate leaves no entry.
    EXPECT_EQ(changes, (std::vector<bool>{false, true, false}));
    jump->button = false;
    Tick();
    world().DestroyImmediate(jump->gameObject());
    // Destroying the root takes the trigger with it, as its child. The popup is a root of its own
    // and exists only in the last case.
    world().DestroyImmediate(menu.root);
    world().DestroyImmediate(world().Find("popup"));
  }
}

// A gate counts only if its flag is set and the component was found. With the flags at their
// defaults, the blocking canvas group on the very same object is neither looked up nor obeyed.
TEST_F(VinputReadersTest, GatesThatAreNotAskedForOrNotFoundDoNotCount) {
  engine::GameObject* root = Make("menu");
  root->AddComponent<engine::CanvasGroup>()->SetInteractable(false);
  VinputInteractableController controller;
  controller.Initialize(root);
  EXPECT_TRUE(controller.IsInteractable());
  EXPECT_FALSE(controller.parentCanvasGroup);

  // Found when asked for, on the owner or above it.
  engine::GameObject* reader = Make("reader", root);
  controller.controlByParentCanvasGroup = true;
  controller.controlByParentKeepSelected = true;
  controller.Initialize(reader);
  // The canvas group of the parent blocks now. The selection keeper was asked for too, but there
  // is none, and a gate that was not found doesn't block.
  EXPECT_FALSE(controller.IsInteractable());
  EXPECT_FALSE(controller.parentKeepSelected);
  controller.Initialize(nullptr);
  EXPECT_FALSE(controller.IsInteractable());  // nothing found anew: the gates found stay
  // The controller still refers to the destroyed group, which now tests as null and so no longer
  // counts.
  world().DestroyImmediate(root->GetComponent<engine::CanvasGroup>());
  EXPECT_TRUE(controller.IsInteractable());
}

// The action takes precedence over the name. Setting an empty name changes nothing and logs
// nothing; setting a real one drops the action, so that the name can apply, and logs that once.
TEST_F(VinputButtonEventTriggerTest, ANameTakesEffectOnlyWithoutAnAction) {
  auto* trigger = MakeTrigger();
  trigger->SetButtonAction(Action("Submit"));
  EXPECT_EQ(trigger->ButtonName(), "Submit");
  EXPECT_TRUE(trigger->ActionAsset() == trigger->ButtonAction());
  trigger->SetButtonName("");
  EXPECT_TRUE(trigger->ButtonAction()) << "an empty name keeps the action";
  EXPECT_TRUE(logs().entries().empty());

  trigger->SetButtonName("Cancel");
  EXPECT_FALSE(trigger->ButtonAction());
  EXPECT_EQ(trigger->ButtonName(), "Cancel");
  ASSERT_EQ(logs().entries().size(), 1u);
  EXPECT_EQ(logs().entries()[0].type, LogType::Log);
  EXPECT_EQ(logs().entries()[0].message, "Set buttonAction to null to make set ButtonName (Cancel) take effect.");
  EXPECT_EQ(logs().entries()[0].context, "trigger (VinputButtonEventTrigger)");
}

// Sets up a combo of A, B, A, which uses one button twice, with a writer for each of A, B and C
// made ahead of it. The constants A, B and C are indices into writers, so the order of the names
// in the constructor must match them.
class VinputButtonComboTest : public VinputReadersTest {
 protected:
  VinputButtonComboTest() {
    for (const char* name : {"A", "B", "C"}) writers.push_back(Writer(name));
    combo = Make("combo")->AddComponent<VinputButtonCombo>();
    combo->buttonSequence = {"A", "B", "A"};
    combo->onComboComplete.AddListener([this] { ++completed; });
  }
  // Holds the buttons for one frame, then releases them for one frame.
  void Press(std::initializer_list<int> buttons) {
    // The numbers are positions in writers, so a writer that a test appends can be pressed by its
    // index too.
    for (int b : buttons) writers[b]->button = true;
    Tick();
    for (int b : buttons) writers[b]->button = false;
    Tick();
  }
  static constexpr int A = 0, B = 1, C = 2;
  std::vector<VinputButtonOverride*> writers;
  VinputButtonCombo* combo = nullptr;
  int completed = 0;
};

TEST_F(VinputButtonComboTest, TheSequencePressedInOrderCompletesAndAnyOtherPressStartsOver) {
  Press({A});
  Press({B});
  // The index counts the steps matched so far and so points at the button expected next.
  // Completing the sequence sets it back to 0.
  EXPECT_EQ(combo->currentInputIndex, 2);
  for (int i = 0; i < 10; ++i) Tick();
  EXPECT_EQ(combo->currentInputIndex, 2) << "frames without a press keep the progress";
  Press({A});
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(combo->currentInputIndex, 0);

  Press({A});
  // After A the combo expects B, so C throws the progress away. The B that follows meets a combo
  // waiting for A and leaves it at 0.
  Press({C});
  EXPECT_EQ(combo->currentInputIndex, 0);
  Press({B});
  EXPECT_EQ(combo->currentInputIndex, 0) << "the sequence starts with A";
  EXPECT_EQ(completed, 1);
}

TEST_F(VinputButtonComboTest, OnlyTheExpectedButtonIsTestedAndAnyPlayersPressCounts) {
  // A is the expected button, so it advances the combo, and the B of the same frame neither resets
  // it nor counts as the second step.
  Press({A, B});
  EXPECT_EQ(combo->currentInputIndex, 1);
  // Becomes writers[3]: the same button name, but written for player 1.
  writers.push_back(Writer("C", 1));
  Press({3});
  EXPECT_EQ(combo->currentInputIndex, 0) << "another player's press is another press";
}

TEST_F(VinputButtonComboTest, ActionsTakeThePlaceOfNamesWhileTheyExist) {
  Ref<VinputActionAsset> b = Action("B");
  // With actions present the sequence is C, B, and the names A, B, A set by the fixture are not
  // used.
  combo->buttonActionSequence = {Action("C"), b};
  Press({C});
  Press({B});
  EXPECT_EQ(completed, 1);
  world().DestroyImmediate(b.get());
  // The entry of a destroyed action has an empty name and doesn't fall back to buttonSequence,
  // whose second name is also B. The step can't be matched any more, so the B pressed after C is a
  // wrong press and resets the index.
  EXPECT_EQ(combo->NameAt(1), "");
  Press({C});
  Press({B});
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(combo->currentInputIndex, 0);

  combo->buttonActionSequence.clear();
  combo->buttonSequence.clear();
  Press({A});
  EXPECT_EQ(combo->currentInputIndex, 0) << "an empty sequence does nothing";
}

TEST_F(VinputReadersTest, TheAxisNumberShowsTheAxisInAFixedRange) {
  auto* stick = Make("stick")->AddComponent<VinputAxisOverride>();
  stick->axisName = "Zoom";
  auto* number = Make("number")->AddComponent<VinputAxisNumberSync>();
  number->axisAction = Action("Zoom");
  std::vector<float> amounts;
  // The event passes the change, not the new value: from 0.5 to -0.25 is -0.75. The third frame
  // changes nothing and raises nothing.
  number->ValueAsFloatChanged.Add([&](NumberBehaviour*, float amount) { amounts.push_back(amount); });
  stick->axisValue = 0.5f;
  Tick();
  stick->axisValue = -0.25f;
  Tick();
  Tick();
  EXPECT_EQ(amounts, (std::vector<float>{0.5f, -0.75f}));
  // The setters have no effect: the range stays -1 to 1 and the value stays what the axis gave.
  number->SetMaxValueAsFloat(3);
  number->SetMinValueAsFloat(-3);
  number->SetValueAsFloat(2);
  EXPECT_EQ(number->MaxValueAsFloat(), 1);
  EXPECT_EQ(number->MinValueAsFloat(), -1);
  EXPECT_EQ(number->ValueAsFloat(), -0.25f);
}

class SwitchConditionHasAnyVinputTest : public VinputReadersTest {
 protected:
  // Inactive until the test has filled the name lists, so that the announcement made on enabling
  // is counted and judges the finished lists.
  SwitchConditionHasAnyVinput* MakeCondition() {
    auto* object = Make("condition");
    object->SetActive(false);
    auto* condition = object->AddComponent<SwitchConditionHasAnyVinput>();
    condition->ConditionChanged.Add([this](SwitchCondition*) { ++announced; });
    return condition;
  }
  int announced = 0;
};

TEST_F(SwitchConditionHasAnyVinputTest, HoldsWhileAListedButtonIsHeldOrAListedAxisIsNotZero) {
  auto* condition = MakeCondition();
  condition->buttonNames = {"Jump"};
  condition->axisNames = {"Horizontal"};
  condition->gameObject()->SetActive(true);
  EXPECT_FALSE(condition->HasMetCondition());
  EXPECT_EQ(announced, 1) << "enabling announces";

  struct Step {
    bool jump;
    float horizontal;
    bool met;
    int announced;
  };
  // The last column is the running total, which starts at 1 from enabling. It grows only when the
  // result flips: in the third step Jump is let go but the axis holds -0.25, so the condition
  // stays met and the total stays 2. Negative values count as input.
  const Step steps[] = {{true, 0, true, 2},     {true, 0, true, 2},   {false, -0.25f, true, 2},
                        {false, 0.5f, true, 2}, {false, 0, false, 3}, {true, 1, true, 4}};
  for (const Step& s : steps) {
    Vinput::SetButton("Jump", s.jump);
    Vinput::SetAxis("Horizontal", s.horizontal, true);
    Tick();
    EXPECT_EQ(condition->HasMetCondition(), s.met) << s.jump << " " << s.horizontal;
    EXPECT_EQ(announced, s.announced) << s.jump << " " << s.horizontal;
  }

  condition->SetEnabled(false);
  condition->SetEnabled(true);
  // Exactly one more than the 4 before, so disabling announces nothing.
  EXPECT_EQ(announced, 5) << "every enable announces, changed or not";
}

TEST_F(SwitchConditionHasAnyVinputTest, ActionsCountWhileTheyExistAndOnlyPlayerZeroIsRead) {
  auto* condition = MakeCondition();
  Ref<VinputActionAsset> zoom = Action("Zoom");
  condition->axisActions = {zoom};
  condition->buttonNames = {"", "Fire"};
  condition->gameObject()->SetActive(true);
  // Fire is listed and held, but by player 1, so only the 0.1 on Zoom meets the condition.
  Vinput::SetButton(1, "Fire", true);
  Vinput::SetAxis("Zoom", 0.1f);
  Tick();
  EXPECT_TRUE(condition->HasMetCondition());
  // Nobody resets the Zoom axis. The condition fails because the destroyed action no longer
  // supplies a name to look up.
  world().DestroyImmediate(zoom.get());
  Tick();
  EXPECT_FALSE(condition->HasMetCondition());
}

TEST_F(SwitchConditionHasAnyVinputTest, TheDescriptionListsTheValidNamesInOrder) {
  auto* condition = MakeCondition();
  // The text says that there is no valid input name and that the condition is always false.
  // Destroyed actions, actions with an empty name and empty names all count as not valid.
  EXPECT_EQ(condition->ConditionDescription(), "无合法Vinput输入名，永远为false!");
  Ref<VinputActionAsset> gone = Action("Gone");
  world().DestroyImmediate(gone.get());
  condition->buttonActions = {gone, Action("")};
  condition->buttonNames = {""};
  EXPECT_EQ(condition->ConditionDescription(), "无合法Vinput输入名，永远为false!");

  condition->axisNames = {"Horizontal"};
  condition->axisActions = {Action("Zoom")};
  condition->buttonNames = {"", "Jump"};
  condition->buttonActions.push_back(Action("Fire"));
  // Button actions come first, then button names, axis actions and axis names, whatever order they
  // were set in; the invalid entries are left out.
  EXPECT_EQ(condition->ConditionDescription(), "存在下列输入（Fire, Jump, Zoom, Horizontal）");
}

}  // namespace
}  // namespace wx
