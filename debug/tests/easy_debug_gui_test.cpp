// The debug panel's rows, focus and controls, driven headless through the recording GUI back end.
#include "debug/panels/easy_debug_gui.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "debug/panels/easy_debug_gui_button.h"
#include "engine/game_object.h"
#include "engine/immediate_gui.h"
#include "engine/input/input_axis.h"
#include "engine/input/input_devices.h"
#include "engine/testing/fixture.h"
#include "engine/world.h"
#include "persistence/tests/values_test_support.h"
#include "persistence/values/savable_bool.h"

namespace wx {
namespace {

// A panel whose controls a test writes.
class ScriptedPanel : public EasyDebugGui {
 public:
  // Runs inside the panel's GUI pass, and an empty function draws nothing. The tests' functions
  // often capture locals by reference, so a function must be replaced before a frame runs if its
  // locals are gone.
  std::function<void(ScriptedPanel&)> draw;
  void DrawDebugGUI() override {
    if (draw) draw(*this);
  }
  using EasyDebugGui::Button;
  using EasyDebugGui::DrawBehaviorEnabler;
  using EasyDebugGui::DrawIntFieldAdjuster;
  using EasyDebugGui::DrawPrefsDataSetting;
  using EasyDebugGui::DrawSavableBoolSwitch;
  using EasyDebugGui::Label;
  using EasyDebugGui::NewLine;
};

// A save file in memory holds what the prefs settings save.
class EasyDebugGuiTest : public values_test::ValuesTest {
 protected:
  // The members' initial values are set before this body runs, so the clock reads 0 from the
  // start. The source reads the member anew at each call, which lets a test move real time by
  // changing it.
  EasyDebugGuiTest() {
    world().time().SetRealtimeSource([this] { return now; });
    panel = Make("Panel")->AddComponent<ScriptedPanel>();
  }
  engine::RecordingGuiBackend& recorder() { return engine::ImmediateGui::Of(world()).recorder(); }
  // One frame after `seconds` more of real time.
  void Frame(double seconds = 1.0 / 60) {
    // Real time moves before the tick, so the frame already sees the new time. Game time gets the
    // same step, but a time scale of 0 can hold it while real time goes on.
    now += seconds;
    Tick(static_cast<float>(seconds));
  }
  double now = 0;
  ScriptedPanel* panel = nullptr;
};

TEST_F(EasyDebugGuiTest, RowsRunFromTheCornerAndButtonsAnswerClicks) {
  panel->topLeft = {5, 7};
  int clicks = 0;
  panel->draw = [&](ScriptedPanel& p) {
    p.Label("first");
    if (p.Button("go")) ++clicks;
    p.NewLine();
    p.Label("second", 50);
  };
  Frame();
  const auto& controls = recorder().controls();
  ASSERT_EQ(controls.size(), 3u);
  // Controls are 100 x 30 by default with gaps of 10: the second starts at 5 + 100 + 10 = 115, the
  // new row at 7 + 30 + 10 = 47. The third takes the width 50 it was given.
  EXPECT_EQ(controls[0].position, engine::Rect(5, 7, 100, 30));
  EXPECT_EQ(controls[1].position, engine::Rect(115, 7, 100, 30));
  EXPECT_EQ(controls[2].position, engine::Rect(5, 47, 50, 30));
  // A click is aimed at a control already drawn and is answered in the next frame's pass, where
  // Button returns true once.
  ASSERT_TRUE(recorder().ClickOn("go"));
  Frame();
  EXPECT_EQ(clicks, 1);
  Frame();
  EXPECT_EQ(clicks, 1) << "a click counts in one pass only";
}

TEST_F(EasyDebugGuiTest, WithoutFocusButtonsTheFocusNeverMoves) {
  world().input().PressKey(engine::KeyCode::Space);
  world().input().SetAxis("Horizontal", 1);
  // The panel's focus settings keep their defaults. A held key and a full axis over two frames
  // must neither put it in focus nor give the GUI a focused control.
  panel->draw = [](ScriptedPanel& p) { p.Button("a"); };
  Frame();
  Frame();
  EXPECT_FALSE(panel->isFocusing());
  EXPECT_EQ(engine::ImmediateGui::Of(world()).focusedControl(), "");
}

TEST_F(EasyDebugGuiTest, TheFocusIsClampedToTheRowsAndButtonsDrawn) {
  struct Case {
    int rows;     // rows of two buttons, no new line after the last
    int focusX, focusY;
    int wantX, wantY;
  };
  // x counts the buttons within a row and y the rows, both from 0. With two buttons a row, x 4 or
  // 5 becomes 1; a row that exists keeps its y.
  const Case cases[] = {
      {1, 0, 2, 0, 0},  // the focus on row 2 with one row drawn moves to row 0
      {1, 5, 0, 1, 0},  // past the row's last button
      {3, 1, 2, 1, 2},  // in range: kept
      {3, 4, 1, 1, 1},
  };
  for (const Case& c : cases) {
    panel->draw = [rows = c.rows](ScriptedPanel& p) {
      for (int row = 0; row < rows; ++row) {
        // The new line comes before each row but the first, so the panel ends on a row that has
        // buttons and not on an empty one.
        if (row > 0) p.NewLine();
        p.Button("l");
        p.Button("r");
      }
    };
    // An index out of range is accepted here; the corrected one is read after a frame, when the
    // panel has drawn its rows and knows how many there are.
    panel->SetFocus(true, c.focusX, c.focusY);
    Frame();
    EXPECT_EQ(panel->focusButtonX(), c.wantX) << c.rows << " rows, focus " << c.focusX << "," << c.focusY;
    EXPECT_EQ(panel->focusButtonY(), c.wantY) << c.rows << " rows, focus " << c.focusX << "," << c.focusY;
  }
}

TEST_F(EasyDebugGuiTest, AHeldAxisClicksAtOnceThenEveryHalfSecondOfRealTime) {
  // (axis value, real time, clicked)
  struct Step {
    float axis;
    float time;
    bool clicked;
  };
  // The click at 10 allows the next at 10.5, the half second included. A value of 0.5 at 10.7 is
  // too weak to click, and 11.0 is again half a second after 10.5. The 0 at 11.1 releases the
  // axis, so 11.2 clicks at once, only 0.2 after the last click.
  const Step steps[] = {{1, 10, true},        {1, 10.2f, false}, {1, 10.49f, false}, {1, 10.5f, true},
                        {0.5f, 10.7f, false}, {1, 11.0f, true},  {0, 11.1f, false},  {1, 11.2f, true}};
  // One button goes through the whole table, since it remembers its last click from step to step.
  EasyDebugGui::AxisButton right("Horizontal", 1);
  for (const Step& step : steps)
    EXPECT_EQ(right.Clicked(step.axis, step.time), step.clicked) << "at " << step.time << " axis " << step.axis;
  // A button without an axis name does not click, even at full value.
  EasyDebugGui::AxisButton unnamed("", 1);
  EXPECT_FALSE(unnamed.Clicked(1, 0));
  // The sign is part of the button: this one answers -1 and ignores +1, although a second has
  // passed by then.
  EasyDebugGui::AxisButton down("Vertical", -1);
  EXPECT_TRUE(down.Clicked(-1, 0));
  EXPECT_FALSE(down.Clicked(1, 1));
}

TEST_F(EasyDebugGuiTest, TheFocusMovesByTheAxesWhileTheGameIsHeld) {
  engine::InputAxis axis;
  axis.name = "Debug X";
  axis.source = engine::InputAxis::Source::Analog;
  world().input().DefineAxis(axis);
  panel->horizontalAxis = "Debug X";
  panel->draw = [](ScriptedPanel& p) {
    for (int i = 0; i < 5; ++i) p.Button("b" + std::to_string(i));
  };
  panel->SetFocus(true, 0, 0);
  // Game time stands still from here, so the repeat of a held axis can only come from real time.
  world().time().SetTimeScale(0);
  world().input().SetAxis("Debug X", 1);
  // The first frame clicks at 0.1 and moves the focus to 1. At 0.4 only 0.3 has passed, at 0.6
  // half a second has, and the focus moves to 2.
  Frame(0.1);
  EXPECT_EQ(panel->focusButtonX(), 1) << "at once";
  Frame(0.3);
  EXPECT_EQ(panel->focusButtonX(), 1);
  Frame(0.2);
  EXPECT_EQ(panel->focusButtonX(), 2) << "half a second later";
  EXPECT_EQ(engine::ImmediateGui::Of(world()).focusedControl(), EasyDebugGui::focusControlName);
}

TEST_F(EasyDebugGuiTest, PrefsSettingShowsTheSavedLabelAndSavesTheIndexPressed) {
  // Three labels have the indexes 0 to 2, so a saved 5 has no label and is shown as INVALID rather
  // than read past the list's end.
  BasicDataTypeStorage::SetInt("debug_quality", 5);
  const std::vector<std::string> labels = {"Low", "Mid", "High"};
  panel->draw = [&](ScriptedPanel& p) { p.DrawPrefsDataSetting("Quality", "debug_quality", labels); };
  Frame();
  ASSERT_NE(recorder().Find("Quality: INVALID"), nullptr);
  ASSERT_TRUE(recorder().ClickOn("Mid"));
  Frame();
  EXPECT_EQ(BasicDataTypeStorage::GetInt("debug_quality"), 1);
  // The press was answered and saved in the frame before; one more frame shows the title with the
  // new label.
  Frame();
  EXPECT_NE(recorder().Find("Quality: Mid"), nullptr);
}

TEST_F(EasyDebugGuiTest, AdjusterAddsAndTakesTheStep) {
  // (buttons clicked, value returned from 10 with step 3)
  const std::vector<std::pair<std::vector<std::string>, int>> cases = {
      {{}, 10}, {{"+"}, 13}, {{"-"}, 7}, {{"+", "-"}, 10}};
  for (const auto& [pressed, want] : cases) {
    int value = 0;
    // The function writes to this turn's value, so it is replaced in each turn before a frame
    // runs.
    panel->draw = [&](ScriptedPanel& p) { value = p.DrawIntFieldAdjuster("Points", 10, 3); };
    Frame();
    ASSERT_NE(recorder().Find("Points: 10"), nullptr);
    // The clicks all wait for the same frame, so "+" and "-" together give 10 + 3 - 3 = 10.
    for (const std::string& label : pressed) ASSERT_TRUE(recorder().ClickOn(label));
    Frame();
    EXPECT_EQ(value, want) << pressed.size() << " pressed";
  }
}

TEST_F(EasyDebugGuiTest, CloseButtonDisablesThePanelAndLineScaleStaysAtLeastOne) {
  panel->drawCloseButton = true;
  Frame();
  ASSERT_TRUE(recorder().ClickOn("CLOSE"));
  Frame();
  EXPECT_FALSE(panel->enabled());
  // The panel was disabled during the frame that answered the click; the one after it shows that
  // its controls are no longer drawn.
  Frame();
  EXPECT_EQ(recorder().Find("CLOSE"), nullptr);
  panel->SetLineHeightScale(0.5f);
  EXPECT_EQ(panel->LineHeightScale(), 1);
  panel->SetLineHeightScale(2);
  EXPECT_EQ(panel->ScaledLineHeight(), 60);
}

TEST_F(EasyDebugGuiTest, ButtonsStandAtTheirPivot) {
  using P = EasyDebugGuiButton::PivotPositionTypes;
  struct Case {
    P pivot;
    engine::Rect want;
  };
  // x and y are distances inwards from the pivot's edges. On 1920 x 1080 the right gives 1920 - 10
  // - 200 = 1710 and the bottom 1080 - 20 - 50 = 1010. The middle pivots add x to the centred
  // place: (1920 - 200) / 2 + 10 = 870.
  const Case cases[] = {
      {P::TopLeft, {10, 20, 200, 50}},         {P::TopRight, {1710, 20, 200, 50}}, {P::BottomLeft, {10, 1010, 200, 50}},
      {P::BottomRight, {1710, 1010, 200, 50}}, {P::Top, {870, 20, 200, 50}},       {P::Bottom, {870, 1010, 200, 50}},
  };
  auto* button = Make("Button")->AddComponent<EasyDebugGuiButton>();
  button->position = {10, 20, 200, 50};
  for (const Case& c : cases) {
    button->pivotPosition = c.pivot;
    EXPECT_EQ(button->ScreenRect({1920, 1080}), c.want) << static_cast<int>(c.pivot);
  }
}

TEST_F(EasyDebugGuiTest, InvisibleButtonsTakeNoClicksAndHiddenOnesStillDo) {
  using V = EasyDebugGuiButton::Visibility;
  struct Case {
    V visibility;
    double after;  // real seconds after the button started
    bool drawnClear;
    int clicks;
  };
  // Both kinds of unseen button are still drawn, with alpha 0. An auto-hidden one goes on taking
  // clicks, an invisible one takes none.
  const Case cases[] = {
      {V::Visible, 5, false, 1}, {V::Invisible, 0, true, 0}, {V::AutoHide, 1, false, 1}, {V::AutoHide, 5, true, 1}};
  for (const Case& c : cases) {
    auto* button = Make("Button")->AddComponent<EasyDebugGuiButton>();
    button->visibility = c.visibility;
    button->label = "Press";
    int clicks = 0;
    button->clicked.AddListener([&] { ++clicks; });
    // This frame starts the button, and the time until it hides counts from there; only then is
    // the clock moved on.
    Frame();
    now += c.after;
    Frame();
    const engine::GuiControl* drawn = recorder().Find("Press");
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->color.a == 0, c.drawnClear) << static_cast<int>(c.visibility) << " after " << c.after;
    recorder().ClickOn("Press");
    Frame();
    EXPECT_EQ(clicks, c.clicks) << static_cast<int>(c.visibility) << " after " << c.after;
    // The next turn's button has the same label, so this one must be gone before the recorder is
    // searched again.
    engine::DestroyImmediate(button->gameObject());
  }
}

TEST_F(EasyDebugGuiTest, LayoutStacksItsActiveButtonsFromItsPivot) {
  engine::GameObject* root = Make("Layout");
  auto* layout = root->AddComponent<EasyDebugGuiButtonLayout>();
  layout->pivotPosition = EasyDebugGuiButton::PivotPositionTypes::BottomRight;
  layout->pivotOffset = {5, 6};
  layout->buttonSize = {120, 30};
  layout->space = 4;
  auto* first = root->AddComponent<EasyDebugGuiButton>();
  auto* hidden = Make("Hidden", root)->AddComponent<EasyDebugGuiButton>();
  // The inactive button stands between the two active ones, so a place kept for it would show in
  // the second one's position.
  hidden->gameObject()->SetActive(false);
  auto* second = Make("Second", root)->AddComponent<EasyDebugGuiButton>();
  Frame();
  EXPECT_EQ(first->position, engine::Rect(5, 6, 120, 30));
  // The second starts at 6 + 30 + 4 = 40 from the pivot. From the bottom right that is x 1920 - 5
  // - 120 = 1795 and y 1080 - 40 - 30 = 1010.
  EXPECT_EQ(second->position, engine::Rect(5, 40, 120, 30));
  EXPECT_EQ(second->pivotPosition, EasyDebugGuiButton::PivotPositionTypes::BottomRight);
  EXPECT_EQ(second->ScreenRect({1920, 1080}), engine::Rect(1795, 1010, 120, 30)) << "the stack grows upwards";
}

}  // namespace
}  // namespace wx

namespace wx {
namespace {

TEST_F(EasyDebugGuiTest, EnablerAndSwitchShowAndToggleTheirTarget) {
  // The target is a panel with no draw function, so the labels looked up below come from the panel
  // under test.
  auto* target = Make("Target")->AddComponent<ScriptedPanel>();
  SavableBool sound("debug_sound", false, SaveLocation::Preferences);
  panel->draw = [&](ScriptedPanel& p) {
    p.DrawBehaviorEnabler("Target", target);
    p.NewLine();
    p.DrawSavableBoolSwitch("Sound", sound);
  };
  Frame();
  // The enabler's button names what a press will do, "Disable" while the target is enabled,
  // whereas the switch's button shows the present value.
  ASSERT_TRUE(recorder().ClickOn("Disable"));
  ASSERT_TRUE(recorder().ClickOn("FALSE"));
  Frame();
  EXPECT_FALSE(target->enabled());
  EXPECT_TRUE(sound.Value());
  Frame();
  EXPECT_NE(recorder().Find("Enable"), nullptr);
  EXPECT_NE(recorder().Find("TRUE"), nullptr);
}

}  // namespace
}  // namespace wx
