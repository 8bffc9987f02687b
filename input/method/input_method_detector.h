#pragma once
// The detector of the input method the player is using now: it stamps the last time each kind
// of device was used (keyboard, mouse, touch screen, pad) and publishes the kind with the newest
// stamp through InputMethodChanged. One detector per world registers itself when it is created
// and keeps its object across scene loads by default; nothing creates one on demand, so without
// it the current input reads Unkown and no change is announced. A developer override forces a
// method for testing.
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/world.h"
#include "input/method/input_method.h"
#include "input/method/input_method_detector_updater.h"

namespace wx {

class InputMethodDetector : public engine::Behaviour {
 public:
  // Handlers take (newInputMethod, oldInputMethod).
  using InputMethodChangedEvent = engine::Event<InputMethod, InputMethod>;

  InputMethod currentInputMethod = InputMethod::Unkown;
  bool keepAcrossSceneLoads = true;
  // Never sample the keyboard / the mouse.
  bool ignoreKeyboard = false;
  bool ignoreMouse = false;
  // Report keyboard and mouse as Keyboard and Mouse instead of KeyboardMouse.
  bool distinguishKeyboardMouse = false;
  bool logInfo = false;
  // A forced method; Unkown means none.
  InputMethod overrideInputMethod = InputMethod::Unkown;
  // The sampler; the one on this object when not set.
  engine::Ref<InputMethodDetectorUpdater> updater;
  // Seconds of real time since start-up at the last use of each device.
  float lastKeyboardInputTime = 0;
  float lastMouseInputTime = 0;
  float lastTouchInputTime = 0;
  float lastJoystickInputTime = -1;

  // The registered detector, or none.
  static InputMethodDetector* Instance();
  // Unkown without a registered detector, else its CurrentInputMethod.
  static InputMethod CurrentInput();
  // Raised when the detected method changes, when a detector registers while handlers are
  // subscribed, and when an override is set or cleared.
  static InputMethodChangedEvent& InputMethodChanged();

  // The override when set; else the detected method, first worked out from the device type while
  // it is still Unkown (so reading it can raise InputMethodChanged).
  InputMethod CurrentInputMethod();
  bool CurrentInputMethodUseMouse() { return CurrentInputMethodHasFeature(InputMethodFeature::UseMouse); }
  bool CurrentInputMethodUseKeyboard() { return CurrentInputMethodHasFeature(InputMethodFeature::UseKeyboard); }
  bool CurrentInputMethodIsJoystick() { return CurrentInputMethodHasFeature(InputMethodFeature::IsJoystick); }
  bool CurrentInputMethodUsePointer() { return CurrentInputMethodHasFeature(InputMethodFeature::UsePointer); }
  bool CurrentInputMethodHasFeature(InputMethodFeature feature) {
    return InputMethodHasFeature(CurrentInputMethod(), feature);
  }

  bool IgnoreKeyboard() const { return ignoreKeyboard; }
  void SetIgnoreKeyboard(bool value) { ignoreKeyboard = value; }
  bool IgnoreMouse() const { return ignoreMouse; }
  void SetIgnoreMouse(bool value) { ignoreMouse = value; }

  // Android, iOS and Switch.
  static bool SupportTouchAsInputMethod();
  // Unless the device is a handheld or a console.
  static bool SupportMouse();

  // The sampler: the field, else the one on this object, else a new engine-input sampler added
  // with a warning. Kept in the field.
  InputMethodDetectorUpdater* Updater();

  // Makes the method current as if its device had just been used, alone, and keeps it until a
  // device is used again (no effect on the method while an override is set).
  void ForceChangeInputMethod(InputMethod inputMethod);
  void SetOverrideInputMethod(InputMethod newOverrideInputMethod);
  // For a menu whose first entry stands for no override; the rest follow OverrideMenuOrder.
  void SetOverrideInputMethodByIndex(int inputMethodIndex);

  // Overrides the registered detector's method (nothing without one), logs it, and switches the
  // cursor hider below the detector on exactly when the method in force uses a pointer or is
  // Unkown. For scene buttons and debug menus.
  static void OverrideInputMethod(InputMethod inputMethod);
  static void OverrideInputJoystick() { OverrideInputMethod(InputMethod::Joystick); }
  static void OverrideInputJoystickXbox() { OverrideInputMethod(InputMethod::JoystickXbox); }
  static void OverrideInputJoystickPS4() { OverrideInputMethod(InputMethod::JoystickPS4); }
  static void OverrideInputJoystickPS5() { OverrideInputMethod(InputMethod::JoystickPS5); }
  static void OverrideInputJoystickSwitch() { OverrideInputMethod(InputMethod::JoystickSwitch); }
  static void OverrideInputKeyboard() { OverrideInputMethod(InputMethod::Keyboard); }
  static void OverrideInputMouse() { OverrideInputMethod(InputMethod::Mouse); }
  static void OverrideInputKeyboardMouse() { OverrideInputMethod(InputMethod::KeyboardMouse); }
  static void OverrideInputTouch() { OverrideInputMethod(InputMethod::Touch); }
  static void OverrideInputClear() { OverrideInputMethod(InputMethod::Unkown); }

  // Every method in ascending order of its value read as unsigned, so Unkown comes last.
  static constexpr InputMethod OverrideMenuOrder[] = {
      InputMethod::KeyboardMouse, InputMethod::Keyboard,    InputMethod::Mouse,          InputMethod::Joystick,
      InputMethod::JoystickXbox,  InputMethod::JoystickPS4, InputMethod::JoystickSwitch, InputMethod::JoystickPS5,
      InputMethod::Touch,         InputMethod::Unkown};

  void Awake() override;
  void Update() override;

 private:
  float Now() const;
  void WorkOutInitialInputMethod();
  // Stores a detected method and announces it; nothing while an override is set.
  void SetDetectedInputMethod(InputMethod inputMethod);
  void RaiseOverrideEvent();

  static inline engine::PerWorld<engine::Ref<InputMethodDetector>> instance_;
  static inline engine::PerWorld<InputMethodChangedEvent> inputMethodChanged_;
};

}  // namespace wx
