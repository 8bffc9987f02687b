/*
 * Lays out a debug panel afresh on every drawing pass, moving a cursor right after each control
 * and down on each new line. OnEnable subscribes OnGUI to the world's immediate GUI, and OnGUI
 * calls DrawDebugGUI for the content. UpdateFocus turns axis and button input into a focused
 * column and row, which Button compares with its own position while drawing. The focus may
 * overshoot between passes, because rows are only measured as they are drawn.
 */
#include "debug/panels/easy_debug_gui.h"

#include <algorithm>

#include "engine/editing.h"
#include "engine/world.h"

namespace wx {

// A held axis clicks again each time clickInterval has passed. The sign of downValue picks the
// direction: with -1, an axis value of -1 counts as pressed and -0.5 does not.
bool EasyDebugGui::AxisButton::Clicked(float axisValue, float now) {
  if (axisName.empty()) return false;
  // Back at rest, the last click is moved far into the past, so the next press need not wait out
  // the interval.
  if (axisValue == 0) lastDownTime = -100;
  const bool pressed = downValue > 0 ? axisValue >= downValue : axisValue <= downValue;
  if (!pressed || now - lastDownTime < clickInterval) return false;
  lastDownTime = now;
  return true;
}

engine::ImmediateGui& EasyDebugGui::gui() { return engine::ImmediateGui::Of(world()); }

void EasyDebugGui::OnEnable() { gui().drawing.Add(this, &EasyDebugGui::OnGUI); }
void EasyDebugGui::OnDisable() { gui().drawing.Remove(this, &EasyDebugGui::OnGUI); }

EasyDebugGui::AxisButton& EasyDebugGui::Axis(std::unique_ptr<AxisButton>& button, const std::string& axisName,
                                             float downValue) {
  // downValue counts only when the button is first made; later calls refresh the name alone.
  if (!button) button = std::make_unique<AxisButton>(axisName, downValue);
  button->axisName = axisName;
  return *button;
}

bool EasyDebugGui::AxisClicked(std::unique_ptr<AxisButton>& button, const std::string& axisName, float downValue) {
  AxisButton& axis = Axis(button, axisName, downValue);
  if (axis.axisName.empty()) return false;
  const float now = static_cast<float>(world().time().realtimeSinceStartup());
  return axis.Clicked(world().input().GetAxisRaw(axis.axisName), now);
}

void EasyDebugGui::UpdateFocus() {
  if (!engine::Editing::IsPlaying(world())) return;
  auto& input = world().input();
  // The else-if lets one press do only one thing, so the same button can serve to gain and to lose
  // focus.
  if (!isFocusing_ && !gainFocusButton.empty() && input.GetButtonDown(gainFocusButton)) {
    isFocusing_ = true;
  } else if (isFocusing_ && !loseFocusButton.empty() && input.GetButtonDown(loseFocusButton)) {
    isFocusing_ = false;
    return;
  }
  if (!isFocusing_) return;
  // There is no upper limit here, as the row's button count is known only once it is drawn;
  // ClampFocusX pulls the column back.
  if (AxisClicked(right_, horizontalAxis, 1)) ++focusButtonX_;
  if (AxisClicked(leftAxis_, horizontalAxis, -1)) focusButtonX_ = std::max(focusButtonX_ - 1, 0);
  if (AxisClicked(up_, verticalAxis, 1))
    focusButtonY_ = std::max(focusButtonY_ - 1, 0);
  else if (AxisClicked(down_, verticalAxis, -1))
    ++focusButtonY_;
  submitButtonDown_ = !submitButton.empty() && input.GetButtonDown(submitButton);
}

// Needs controlX_ to hold the finished row's button count: with 3 buttons, a focus of 5 becomes 2.
void EasyDebugGui::ClampFocusX() {
  // The lower bound is tested first: a row without buttons leaves -1, which focuses nothing.
  const int last = controlX_ - 1;
  if (focusButtonX_ < 0)
    focusButtonX_ = 0;
  else if (focusButtonX_ > last)
    focusButtonX_ = last;
}

void EasyDebugGui::OnGUI() {
  if (engine::Editing::EditingScenes(world()) && !drawInEditorMode) return;
  engine::ImmediateGui& pass = gui();
  if (skin) pass.skin = skin;
  // Reset on each pass, so a scale set while drawing does not carry over to the next one.
  lineHeightScale_ = 1;
  top_ = topLeft.y;
  left_ = topLeft.x;
  controlX_ = 0;
  controlY_ = 0;
  if (drawCloseButton) {
    if (Button("CLOSE", buttonWidth)) {
      SetEnabled(false);
      OnClosed();
    }
    NewLine();
  }
  DrawDebugGUI();
  if (!isFocusing_) pass.ClearKeyboardFocus();
  // controlY_ is now the index of the last row: after two NewLine calls, a focus on row 5 becomes
  // row 2.
  focusButtonY_ = std::clamp(focusButtonY_, 0, std::max(controlY_, 0));
  // The last row may not have been ended by NewLine, so its column is clamped here.
  if (controlY_ == focusButtonY_) ClampFocusX();
  // A submit press is used up by one pass.
  submitButtonDown_ = false;
}

void EasyDebugGui::NewLine() {
  top_ += verticleOffset + lineHeight * lineHeightScale_;
  left_ = topLeft.x;
  // Must come before controlX_ is zeroed, or the row would look empty.
  if (controlY_ == focusButtonY_) ClampFocusX();
  controlX_ = 0;
  ++controlY_;
}

std::string EasyDebugGui::Sized(std::string_view text) const {
  if (overrideTextSize == 0) return std::string(text);
  return engine::Format("<size={0}>{1}</size>", overrideTextSize, std::string(text));
}

void EasyDebugGui::Label(std::string_view text, float width) {
  // Labels and text fields move the cursor but leave controlX_ alone, so the focus skips them.
  gui().Label(engine::Rect(left_, top_, width, ScaledLineHeight()), Sized(text));
  left_ += width + horizontalOffset;
}

std::string EasyDebugGui::TextField(std::string_view text, float width) {
  std::string edited = gui().TextField(engine::Rect(left_, top_, width, ScaledLineHeight()), text);
  left_ += width + horizontalOffset;
  return edited;
}

bool EasyDebugGui::Button(std::string_view label, float width) {
  engine::ImmediateGui& pass = gui();
  // Compared before controlX_ is raised below, so the first button of a row is column 0.
  const bool focused = isFocusing_ && focusButtonX_ == controlX_ && focusButtonY_ == controlY_;
  if (focused) pass.SetNextControlName(std::string(focusControlName));
  bool clicked = pass.Button(engine::Rect(left_, top_, width, ScaledLineHeight()), Sized(label));
  if (focused) {
    pass.FocusControl(std::string(focusControlName));
    clicked = clicked || submitButtonDown_;
  }
  ++controlX_;
  left_ += width + horizontalOffset;
  return clicked;
}

void EasyDebugGui::DrawIntField(std::string_view label, int currentValue) {
  Label(engine::Format("{0}: {1}", std::string(label), currentValue), labelWidth);
}

void EasyDebugGui::DrawFloatField(std::string_view label, float currentValue) {
  Label(engine::Format("{0}: {1}", std::string(label), currentValue), labelWidth);
}

int EasyDebugGui::DrawIntFieldAdjuster(std::string_view label, int currentValue, int step) {
  DrawIntField(label, currentValue);
  // Both buttons are drawn before either result is applied, so the row keeps its two columns
  // whichever is clicked.
  const bool plus = Button("+");
  const bool minus = Button("-");
  // Checked: a value or step near the ends of int stays there.
  long long value = currentValue;
  if (plus) value += step;
  if (minus) value -= step;
  // With a step of 1, 2147483647 plus one is held as 2147483648 in the wider type and clamped
  // back.
  return static_cast<int>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

float EasyDebugGui::DrawFloatFieldAdjuster(std::string_view label, float currentValue, float step) {
  DrawFloatField(label, currentValue);
  const bool plus = Button("+");
  const bool minus = Button("-");
  if (plus) currentValue += step;
  if (minus) currentValue -= step;
  return currentValue;
}

void EasyDebugGui::DrawBehaviorEnabler(std::string_view label, engine::Behaviour* behaviour) {
  Label(label);
  // Without a behaviour the label stands alone and takes no focus column.
  if (!behaviour) return;
  if (Button(behaviour->enabled() ? "Disable" : "Enable")) behaviour->SetEnabled(!behaviour->enabled());
}

void EasyDebugGui::DrawSavableBoolSwitch(std::string_view label, Savable<bool>& savableBool) {
  Label(label);
  const bool value = savableBool.Value();
  if (Button(value ? "TRUE" : "FALSE")) savableBool.SetValue(!value);
}

void EasyDebugGui::DrawPrefsDataSetting(std::string_view title, std::string_view key,
                                        const std::vector<std::string>& buttonLabels) {
  const int saved = BasicDataTypeStorage::GetInt(key);
  // With three labels, a saved 2 shows the third and a saved 3 shows INVALID; the buttons are
  // drawn either way, so a valid choice can still be stored.
  const bool valid = saved >= 0 && static_cast<size_t>(saved) < buttonLabels.size();
  Label(engine::Format("{0}: {1}", std::string(title), valid ? buttonLabels[static_cast<size_t>(saved)] : "INVALID"),
        labelWidth);
  for (size_t i = 0; i < buttonLabels.size(); ++i)
    if (Button(buttonLabels[i])) BasicDataTypeStorage::SetInt(key, static_cast<int>(i));
  // Ends its own row, unlike the other Draw helpers here.
  NewLine();
}

}  // namespace wx
