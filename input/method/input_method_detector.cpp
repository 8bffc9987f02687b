/*
 * Decides which input method the player is using by comparing when each kind of device was last
 * used. Update refreshes the time stamps, the newest one picks the method, and
 * SetDetectedInputMethod stores it and tells the listeners. Touches are read here; the keyboard,
 * mouse and pads are left to the updater component. An override takes the place of the detected
 * method and keeps it from changing until it is cleared. Awake registers a single detector, which
 * CurrentInput and OverrideInputMethod go through.
 */
#include "input/method/input_method_detector.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "engine/game_object.h"
#include "engine/input/input_devices.h"
#include "engine/log.h"
#include "input/method/hide_cursor_by_input_method.h"
#include "input/method/input_method_detector_legacy_input_updater.h"

namespace wx {

InputMethodDetector* InputMethodDetector::Instance() { return instance_->get(); }

// A plain read can have effects: the first one may work out the initial method and raise the
// change event.
InputMethod InputMethodDetector::CurrentInput() {
  InputMethodDetector* detector = Instance();
  return detector ? detector->CurrentInputMethod() : InputMethod::Unkown;
}

InputMethodDetector::InputMethodChangedEvent& InputMethodDetector::InputMethodChanged() { return *inputMethodChanged_; }

bool InputMethodDetector::SupportTouchAsInputMethod() {
  const engine::RuntimePlatform platform = engine::World::Current().platform().platform;
  return platform == engine::RuntimePlatform::Android || platform == engine::RuntimePlatform::IPhonePlayer ||
         platform == engine::RuntimePlatform::Switch;
}

bool InputMethodDetector::SupportMouse() {
  const engine::DeviceType type = engine::World::Current().platform().deviceType;
  // Device types other than these two, an undetermined one included, count as having a mouse.
  return type != engine::DeviceType::Handheld && type != engine::DeviceType::Console;
}

float InputMethodDetector::Now() const { return static_cast<float>(world().time().realtimeSinceStartup()); }

void InputMethodDetector::Awake() {
  engine::Ref<InputMethodDetector>& registered = *instance_;
  // The detector registered first stays; a later one destroys only its own component, not its game
  // object.
  if (registered && registered.get() != this) {
    engine::Log::WarningFormat(gameObject(),
                               "InputMethodDetector is singleton, doesn't support multi instances! Destroy {0}. "
                               "Current = {1}",
                               this, registered.get());
    engine::Destroy(this);
    return;
  }
  // Registered before the event below, so a handler that asks for the instance gets this one.
  registered = this;
  if (keepAcrossSceneLoads) world().DontDestroyOnLoad(gameObject());
  // With no listeners yet, the initial method is left to the first read.
  if (!InputMethodChanged().Empty()) InputMethodChanged().Invoke(CurrentInputMethod(), InputMethod::Unkown);
}

// Finds the updater once and keeps it; if the object has none, the default one is added to it.
InputMethodDetectorUpdater* InputMethodDetector::Updater() {
  if (!updater) updater = GetComponent<InputMethodDetectorUpdater>();
  if (!updater) {
    engine::Log::Warning(
        "Failed to get InputMethodDetectorUpdater. Auto add default InputMethodDetectorLegacyInputUpdater", this);
    updater = gameObject()->AddComponent<InputMethodDetectorLegacyInputUpdater>();
  }
  return updater.get();
}

InputMethod InputMethodDetector::CurrentInputMethod() {
  // The override comes first, then the detected method; the platform is asked only while nothing
  // has been detected.
  if (overrideInputMethod != InputMethod::Unkown) return overrideInputMethod;
  if (currentInputMethod == InputMethod::Unkown) WorkOutInitialInputMethod();
  return currentInputMethod;
}

// Guesses from the device type and stamps the matching device as just used, so that the next
// Update agrees with the guess instead of undoing it.
void InputMethodDetector::WorkOutInitialInputMethod() {
  const engine::Platform& platform = world().platform();
  const float now = Now();
  InputMethod method = InputMethod::Unkown;
  switch (platform.deviceType) {
    case engine::DeviceType::Handheld:
      lastTouchInputTime = now;
      method = InputMethod::Touch;
      break;
    case engine::DeviceType::Console:
      lastJoystickInputTime = now;
      if (InputMethodDetectorUpdater* sampler = Updater()) method = sampler->GetCurrentJoystickInputMethod();
      break;
    case engine::DeviceType::Desktop:
      lastKeyboardInputTime = now;
      // A second behind, so the keyboard is clearly the newer: at 5 s the stamps are 5 and 4, and
      // Update keeps Keyboard.
      lastMouseInputTime = distinguishKeyboardMouse ? now - 1 : now;
      method = distinguishKeyboardMouse ? InputMethod::Keyboard : InputMethod::KeyboardMouse;
      break;
    default:
      return;  // worked out again at the next read
  }
  if (logInfo)
    engine::Log::InfoFormat(this, "CurrentInputMethod set to {0} by platform: {1}, deviceType: {2}", method,
                            platform.platform, platform.deviceType);
  SetDetectedInputMethod(method);
}

void InputMethodDetector::Update() {
  // A newcomer that lost the registration waits for its destruction without taking part.
  if (Instance() != this) return;
  const engine::InputDevices& input = world().input();
  if (SupportTouchAsInputMethod() && input.touchCount() > 0) {
    lastTouchInputTime = Now();
    if (logInfo) engine::Log::InfoFormat(this, "Detected touch input, count = {0}", input.touchCount());
  }
  InputMethodDetectorUpdater* sampler = Updater();
  if (!sampler) return;
  // The sampler is handed the stamp itself to update; an ignored device keeps its old stamp and
  // loses to newer input.
  if (!ignoreKeyboard) sampler->UpdateKeyboardTimestamp(lastKeyboardInputTime);
  if (!ignoreMouse && SupportMouse()) sampler->UpdateMouseTimestamp(lastMouseInputTime);
  sampler->UpdateJoystickTimestamp(lastJoystickInputTime);

  // Strict comparisons: a tie never switches to the later row.
  const float keyboardOrMouse = std::max(lastKeyboardInputTime, lastMouseInputTime);
  // With touch and pad both at 12 and the mouse at 10, touch fails this test and the pad is
  // chosen; with the mouse at 12 too, keyboard and mouse win.
  if (lastTouchInputTime > keyboardOrMouse && lastTouchInputTime > lastJoystickInputTime) {
    SetDetectedInputMethod(InputMethod::Touch);
  } else if (lastJoystickInputTime > keyboardOrMouse) {
    SetDetectedInputMethod(sampler->GetCurrentJoystickInputMethod());
  } else if (keyboardOrMouse > 0) {
    // Reached only with a stamp above 0, so the method stays as it is before any input. When the
    // two are told apart, equal stamps mean Keyboard.
    if (!distinguishKeyboardMouse)
      SetDetectedInputMethod(InputMethod::KeyboardMouse);
    else
      SetDetectedInputMethod(lastMouseInputTime > lastKeyboardInputTime ? InputMethod::Mouse : InputMethod::Keyboard);
  }
}

void InputMethodDetector::SetDetectedInputMethod(InputMethod inputMethod) {
  // The stamps go on being updated under an override, so the first Update after it is cleared
  // catches up with the device used last.
  if (inputMethod == currentInputMethod || overrideInputMethod != InputMethod::Unkown) return;
  const InputMethod previous = currentInputMethod;
  // Stored before the event, so a handler that reads the current method gets the new one.
  currentInputMethod = inputMethod;
  if (logInfo) {
    engine::Log::InfoFormat(this, "<color=yellow>Input method changed to <b>{0}</b> from {1}</color>", inputMethod,
                            previous);
    if (inputMethod == InputMethod::KeyboardMouse)
      engine::Log::InfoFormat(this, "KeyboardMouse specific: {0} is the last input device",
                              lastKeyboardInputTime > lastMouseInputTime ? "Keyboard" : "Mouse");
  }
  // Last: a handler may destroy the detector.
  InputMethodChanged().Invoke(inputMethod, previous);
}

void InputMethodDetector::ForceChangeInputMethod(InputMethod inputMethod) {
  const float now = Now();
  // Makes all stamps at least a second old, so the one set below is strictly the newest. Forcing
  // Touch at 20 s with the mouse at 20 and touch at 15 gives 19 and 20. Without this a tie would
  // let the next Update switch back.
  for (float* stamp : {&lastKeyboardInputTime, &lastMouseInputTime, &lastTouchInputTime, &lastJoystickInputTime})
    *stamp = std::min(*stamp, now - 1);
  switch (inputMethod) {
    case InputMethod::KeyboardMouse:
      lastKeyboardInputTime = now;
      lastMouseInputTime = now;
      break;
    case InputMethod::Keyboard:
      lastKeyboardInputTime = now;
      break;
    case InputMethod::Mouse:
      lastMouseInputTime = now;
      break;
    case InputMethod::Touch:
      lastTouchInputTime = now;
      break;
    // Whatever is not named above is stamped as a pad, and the next Update asks the sampler which
    // kind it is.
    default:
      lastJoystickInputTime = now;
      break;
  }
  // The forced method is not locked: newer input from another device replaces it.
  SetDetectedInputMethod(inputMethod);
}

void InputMethodDetector::SetOverrideInputMethod(InputMethod newOverrideInputMethod) {
  if (newOverrideInputMethod == overrideInputMethod) return;
  overrideInputMethod = newOverrideInputMethod;
  RaiseOverrideEvent();
}

void InputMethodDetector::RaiseOverrideEvent() {
  InputMethodChangedEvent& changed = InputMethodChanged();
  if (changed.Empty()) return;
  // While an override is set, the previous method passed on is the detected one, even if another
  // override was in force before.
  if (overrideInputMethod != InputMethod::Unkown)
    changed.Invoke(overrideInputMethod, currentInputMethod);
  else
    changed.Invoke(CurrentInputMethod(), InputMethod::Unkown);
}

void InputMethodDetector::SetOverrideInputMethodByIndex(int inputMethodIndex) {
  constexpr auto count = static_cast<std::int64_t>(std::size(OverrideMenuOrder));
  // In 64 bits, and by remainder rather than by adding the count in a loop: any int is safe.
  std::int64_t position = static_cast<std::int64_t>(inputMethodIndex) - 1;
  // The index counts from 1. Past the end it goes to the first entry, while below 1 it wraps from
  // the end: index 0 gives position -1, which becomes count - 1, the last entry.
  if (position >= count) position = 0;
  if (position < 0) position = (position % count + count) % count;
  SetOverrideInputMethod(OverrideMenuOrder[position]);
}

void InputMethodDetector::OverrideInputMethod(InputMethod inputMethod) {
  // Held as a Ref rather than a bare pointer, so that it can be tested again after the handlers
  // have run.
  engine::Ref<InputMethodDetector> detector = Instance();
  if (!detector) return;
  detector->SetOverrideInputMethod(inputMethod);
  if (!detector) return;  // a handler destroyed it
  if (inputMethod == InputMethod::Unkown)
    engine::Log::Info("Clear override input method.", detector.get());
  else
    engine::Log::InfoFormat(detector.get(), "Override input method to {0}.", inputMethod);

  engine::Ref<HideCursorByInputMethod> hider = detector->GetComponentInChildren<HideCursorByInputMethod>(true);
  if (!hider) return;
  const InputMethod inForce = detector->CurrentInputMethod();
  // The hider is switched off for a method without a pointer, so overriding to Keyboard, say,
  // leaves the cursor visible.
  const bool enable = inForce == InputMethod::Unkown || InputMethodHasFeature(inForce, InputMethodFeature::UsePointer);
  // Tested again because reading the current method above can run handlers, which may destroy the
  // hider.
  if (!hider || hider->enabled() == enable) return;
  hider->SetEnabled(enable);
  if (hider) engine::Log::InfoFormat(hider.get(), "Set {0} enabled to {1}.", "HideCursorByInputMethod", enable);
}

}  // namespace wx
