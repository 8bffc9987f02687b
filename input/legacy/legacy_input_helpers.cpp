/*
 * Turns raw keys, typed text and axis values into events, polled once per frame. The two combos
 * share Step, which moves an index through the expected presses and raises the event at the end.
 * InputAxisButton turns an axis into a pressed state, then clicks on the press and repeats on a
 * timer.
 */
#include "input/legacy/legacy_input_helpers.h"

#include "engine/format.h"
#include "engine/input/input_devices.h"
#include "engine/log.h"
#include "engine/text/utf8.h"
#include "engine/ui/base_input_module.h"
#include "engine/ui/event_system.h"
#include "engine/world.h"
#include "input/vinput/vinput.h"

namespace wx {

namespace {

// Moves the combo on by one press: the expected one advances (completing at the end), another
// starts over.
void Step(int& index, int length, bool expected, engine::SceneEvent<void>& completed) {
  if (!expected) {
    // The press that breaks a combo is not tried as its first one: for A, B the presses A, A, B
    // leave the index at 0.
    index = 0;
    return;
  }
  if (++index < length) return;
  // Reset before the event, so a handler sees the combo ready to start again and may set the index
  // itself.
  index = 0;
  completed.Invoke();
}

// The text's characters, each as its UTF-8 bytes.
std::vector<std::string_view> Characters(std::string_view text) {
  std::vector<std::string_view> out;
  for (size_t at = 0; at < text.size();) {
    // At least one byte is taken, so the loop moves on even if the length comes back as 0.
    const size_t length = std::max<size_t>(1, engine::Utf8CharLength(text, at));
    out.push_back(text.substr(at, length));
    at += length;
  }
  return out;
}

}  // namespace

void ButtonCombo::Update() {
  const engine::InputDevices& input = world().input();
  if (buttonSequence.empty() || !input.anyKeyDown()) return;
  // The index and the sequence are both public and may change between frames, so the index is
  // brought into range before it is used.
  if (currentInputIndex < 0 || currentInputIndex >= static_cast<int>(buttonSequence.size())) currentInputIndex = 0;
  Step(currentInputIndex, static_cast<int>(buttonSequence.size()),
       input.GetKeyDown(buttonSequence[static_cast<size_t>(currentInputIndex)]), onComboComplete);
}

void KeyCharCombo::Update() {
  const engine::InputDevices& input = world().input();
  const auto characters = Characters(comboString);
  // Frames with neither a key down nor typed text leave the progress as it is.
  if (characters.empty() || (!input.anyKeyDown() && input.inputString().empty())) return;
  if (currentInputIndex < 0 || currentInputIndex >= static_cast<int>(characters.size())) currentInputIndex = 0;
  Step(currentInputIndex, static_cast<int>(characters.size()),
       input.inputString() == characters[static_cast<size_t>(currentInputIndex)], onComboComplete);
}

bool InputAxisButton::CanRead() const {
  if (!activeByInputModule) return true;
  const engine::EventSystem* system = engine::EventSystem::current(world());
  // Without an event system there is nothing to block the axis; a system with no current module
  // does block it.
  if (!system) return true;
  const engine::BaseInputModule* module = system->currentInputModule();
  return module && module->isActiveAndEnabled();
}

float InputAxisButton::Read() const {
  return useVinput ? Vinput::GetAxis(0, axisName) : world().input().GetAxis(axisName);
}

void InputAxisButton::Click() {
  Clicked.Invoke(this);
  onPress.Invoke();
}

void InputAxisButton::Update() {
  bool pressed = false;
  // An axis that may not be read counts as not pressed, so losing the input module in mid-press
  // also raises the release.
  if (CanRead()) {
    const float value = Read();
    pressed = invert ? value <= -pressMinAxisValue : value >= pressMinAxisValue;
  }
  if (pressed != isPressed) {
    isPressed = pressed;
    if (pressed)
      Click();
    else
      OnReleased();
  }
  if (isPressed) {
    timeSinceLastClick += world().time().deltaTime();
    // The first wait is longer than the rest: with the defaults, an axis held from 0 s clicks at
    // about 0, 0.5, 0.7 and 0.9 s. repeatTimes leaves out the first click, so 0 means that the
    // delay still applies.
    if (timeSinceLastClick >= (repeatTimes == 0 ? repeatDelay : repeatInterval)) {
      Click();
      timeSinceLastClick = 0;
      ++repeatTimes;
    }
  } else {
    timeSinceLastClick = 0;
    repeatTimes = 0;
  }
  if (logInfo) engine::Log::Info(engine::Format("Input {0} value = {1}", axisName, Read()), this);
}

void LegacyInputAgent::SetSimulateMouseWithTouches(bool value) { world().input().SetSimulateMouseWithTouches(value); }

}  // namespace wx
