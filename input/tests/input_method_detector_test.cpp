#include "input/method/input_method_detector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/input_devices.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/testing/fixture.h"
#include "input/method/hide_cursor_by_input_method.h"
#include "input/method/input_method_detector_gamepad_updater.h"
#include "input/method/input_method_detector_legacy_input_updater.h"

namespace wx {

// Readable failures: the member names.
static void PrintTo(InputMethod method, std::ostream* out) { *out << engine::EnumToString(method); }

namespace {

using engine::ControllerType;
using engine::KeyCode;
using engine::LogType;
using Change = std::pair<InputMethod, InputMethod>;
using Changes = std::vector<Change>;
using enum InputMethod;

class InputMethodDetectorTest : public engine::testing::EngineTest {
 protected:
  engine::InputDevices& input() { return world().input(); }
  void UsePhone() {
    world().platform().platform = engine::RuntimePlatform::Android;
    world().platform().deviceType = engine::DeviceType::Handheld;
  }
  template <class Updater = InputMethodDetectorLegacyInputUpdater>
  InputMethodDetector* MakeDetector(std::string name = "InputMethodDetector") {
    auto* object = Make(std::move(name));
    object->AddComponent<Updater>();
    return object->AddComponent<InputMethodDetector>();
  }
  void RecordChanges() {
    InputMethodDetector::InputMethodChanged().Add(
        [this](InputMethod now, InputMethod before) { changes.emplace_back(now, before); });
  }
  // A key held for one frame.
  void Press(std::initializer_list<KeyCode> keys) {
    for (KeyCode key : keys) input().PressKey(key);
    Tick();
    for (KeyCode key : keys) input().ReleaseKey(key);
  }
  float Now() { return static_cast<float>(world().time().realtimeSinceStartup()); }

  Changes changes;
};

TEST_F(InputMethodDetectorTest, APhoneStartsOnTouchAndFollowsPadsByNameAndTheScreen) {
  UsePhone();
  auto* detector = MakeDetector();
  EXPECT_EQ(detector->CurrentInputMethod(), Touch);
  RecordChanges();
  struct Case {
    const char* padName;
    InputMethod family;
  };
  const Case cases[] = {{"DualSense Wireless Controller", JoystickPS5},
                        {"Wireless Controller", JoystickPS4},
                        {"Xbox Wireless Controller", JoystickXbox},
                        {"Joy-Con (L)", JoystickSwitch},
                        {"USB Gamepad", Joystick}};
  for (const Case& c : cases) {
    input().ConnectJoystick(c.padName);
    Press({KeyCode::JoystickButton0});
    EXPECT_EQ(InputMethodDetector::CurrentInput(), c.family) << c.padName;
    input().DisconnectJoystick(c.padName);
    input().BeginTouch(1, {10, 10});
    Tick();
    EXPECT_EQ(InputMethodDetector::CurrentInput(), Touch);
    input().EndTouch(1);
    Tick();
  }
  ASSERT_GE(changes.size(), 2u);
  EXPECT_EQ(changes[0], Change(JoystickPS5, Touch));
  EXPECT_EQ(changes[1], Change(Touch, JoystickPS5));
}

TEST_F(InputMethodDetectorTest, ADesktopStartsOnKeyboardAndMouseOrOnTheKeyboardWhenTheyAreToldApart) {
  struct Case {
    bool distinguish;
    InputMethod atStart, afterMouseMove;
  };
  const Case cases[] = {{false, KeyboardMouse, KeyboardMouse}, {true, Keyboard, Mouse}};
  for (const Case& c : cases) {
    auto* object = Make("InputMethodDetector");
    object->SetActive(false);
    object->AddComponent<InputMethodDetectorLegacyInputUpdater>();
    auto* detector = object->AddComponent<InputMethodDetector>();
    detector->distinguishKeyboardMouse = c.distinguish;
    object->SetActive(true);
    EXPECT_EQ(detector->CurrentInputMethod(), c.atStart);
    Tick();
    input().MoveMouseBy({10, 0});
    Tick();
    EXPECT_EQ(detector->CurrentInputMethod(), c.afterMouseMove);
    engine::DestroyImmediate(object);
  }
}

TEST_F(InputMethodDetectorTest, AMouseMovementCountsOnlyWhenLongerThanHalf) {
  auto* detector = MakeDetector();
  Press({KeyCode::JoystickButton1});
  ASSERT_EQ(detector->CurrentInputMethod(), Joystick);
  input().MoveMouseBy({5, 0});
  Tick();
  EXPECT_FLOAT_EQ(input().GetAxis("Mouse X"), 0.5f);
  EXPECT_EQ(detector->CurrentInputMethod(), Joystick);
  input().MoveMouseBy({5.1f, 0});
  Tick();
  EXPECT_FLOAT_EQ(input().GetAxis("Mouse X"), 0.51f);
  EXPECT_EQ(detector->CurrentInputMethod(), KeyboardMouse);
}

TEST_F(InputMethodDetectorTest, TheEngineInputSamplerTellsKeysFromPadAndMouseButtons) {
  struct Case {
    std::vector<KeyCode> keys;
    bool keyboard, mouse, pad;
  };
  const Case cases[] = {
      {{KeyCode::JoystickButton0, KeyCode::UpArrow}, false, false, true},
      {{KeyCode::JoystickButton0, KeyCode::A}, true, false, true},
      {{KeyCode::Mouse0}, false, true, false},
      {{KeyCode::LeftShift, KeyCode::Mouse1}, false, true, false},
      {{KeyCode::UpArrow}, true, false, false},
  };
  auto* detector = MakeDetector();
  for (const Case& c : cases) {
    detector->lastKeyboardInputTime = detector->lastMouseInputTime = detector->lastJoystickInputTime = -5;
    for (KeyCode key : c.keys) input().PressKey(key);
    Tick();
    EXPECT_EQ(detector->lastKeyboardInputTime == Now(), c.keyboard) << c.keys.size() << " keys";
    EXPECT_EQ(detector->lastMouseInputTime == Now(), c.mouse);
    EXPECT_EQ(detector->lastJoystickInputTime == Now(), c.pad);
    for (KeyCode key : c.keys) input().ReleaseKey(key);
    Tick();
  }
}

TEST_F(InputMethodDetectorTest, ThePadSamplerNamesThePadByItsTableOrByTheConsole) {
  struct Case {
    engine::RuntimePlatform platform;
    const char* padName;
    InputMethod family;
  };
  const Case cases[] = {{engine::RuntimePlatform::LinuxPlayer, "XInput Gamepad 2", JoystickXbox},
                        {engine::RuntimePlatform::LinuxPlayer, "Sony DualSense", JoystickPS5},
                        {engine::RuntimePlatform::LinuxPlayer, "DualSense Wireless Controller", Joystick},
                        {engine::RuntimePlatform::PS5, "XInput Gamepad 1", JoystickPS5},
                        {engine::RuntimePlatform::Switch, "Sony DualShock 4", JoystickSwitch}};
  auto& pads = input().gamepads();
  engine::GamepadPlayer& player = pads.AddPlayer("Player0");
  auto* detector = MakeDetector<InputMethodDetectorGamepadUpdater>();
  for (const Case& c : cases) {
    world().platform().platform = c.platform;
    auto pad = pads.Connect({ControllerType::Joystick, c.padName, {}, {}, {}});
    player.SetLastActiveController(pad);
    Tick();
    EXPECT_EQ(detector->CurrentInputMethod(), c.family) << c.padName;
    pads.Disconnect(pad);
  }
}

TEST_F(InputMethodDetectorTest, OnAPhoneTheMouseIsNeverSampled) {
  struct Case {
    engine::DeviceType device;
    InputMethod expected;
  };
  const Case cases[] = {{engine::DeviceType::Handheld, Touch}, {engine::DeviceType::Desktop, Mouse}};
  engine::GamepadPlayer& player = input().gamepads().AddPlayer("Player0");
  player.SetLastActiveController(input().gamepads().Connect({ControllerType::Mouse, "Mouse", {}, {}, {}}));
  for (const Case& c : cases) {
    world().platform().deviceType = c.device;
    auto* detector = MakeDetector<InputMethodDetectorGamepadUpdater>();
    detector->distinguishKeyboardMouse = true;
    detector->CurrentInputMethod();
    world().RunFor(0.5f, 0.1f);
    EXPECT_EQ(detector->CurrentInputMethod(), c.expected) << engine::EnumToString(c.device);
    engine::DestroyImmediate(detector->gameObject());
  }
}

TEST_F(InputMethodDetectorTest, AnOverrideHoldsTheMethodUntilItIsCleared) {
  UsePhone();
  auto* detector = MakeDetector();
  input().ConnectJoystick("DualSense Wireless Controller");
  Press({KeyCode::JoystickButton0});
  ASSERT_EQ(detector->CurrentInputMethod(), JoystickPS5);
  RecordChanges();

  detector->SetOverrideInputMethod(JoystickXbox);
  input().BeginTouch(1, {3, 3});
  world().RunFor(0.3f, 0.1f);
  EXPECT_EQ(detector->CurrentInputMethod(), JoystickXbox);
  EXPECT_EQ(detector->currentInputMethod, JoystickPS5) << "stamping goes on, the method does not change";
  EXPECT_EQ(changes, (Changes{{JoystickXbox, JoystickPS5}}));

  detector->SetOverrideInputMethod(Unkown);
  EXPECT_EQ(changes.back(), Change(JoystickPS5, Unkown));
  Tick();
  EXPECT_EQ(detector->CurrentInputMethod(), Touch);
  EXPECT_EQ(changes, (Changes{{JoystickXbox, JoystickPS5}, {JoystickPS5, Unkown}, {Touch, JoystickPS5}}));
}

TEST_F(InputMethodDetectorTest, AnOverrideMenuIndexCountsFromNoOverrideInTheUnsignedOrder) {
  struct Case {
    int index;
    InputMethod chosen;
  };
  const Case cases[] = {{0, Unkown},         {1, KeyboardMouse},       {4, Joystick},
                        {7, JoystickSwitch}, {8, JoystickPS5},         {9, Touch},
                        {10, Unkown},        {11, KeyboardMouse},      {-1, Touch},
                        {-9, KeyboardMouse}, {INT_MAX, KeyboardMouse}, {INT_MIN, Keyboard}};
  auto* detector = MakeDetector();
  for (const Case& c : cases) {
    detector->SetOverrideInputMethodByIndex(c.index);
    EXPECT_EQ(detector->overrideInputMethod, c.chosen) << c.index;
  }
}

TEST_F(InputMethodDetectorTest, AForcedMethodStaysUntilADeviceIsUsedAgain) {
  auto* detector = MakeDetector();
  ASSERT_EQ(detector->CurrentInputMethod(), KeyboardMouse);
  Tick();
  detector->ForceChangeInputMethod(Touch);
  EXPECT_EQ(detector->CurrentInputMethod(), Touch);
  world().RunFor(1, 0.1f);
  EXPECT_EQ(detector->CurrentInputMethod(), Touch);
  Press({KeyCode::A});
  EXPECT_EQ(detector->CurrentInputMethod(), KeyboardMouse);
}

TEST_F(InputMethodDetectorTest, ASecondDetectorWarnsDestroysItselfAndTakesNoPart) {
  engine::Ref<InputMethodDetector> first = MakeDetector("First");
  ASSERT_EQ(first->CurrentInputMethod(), KeyboardMouse);
  auto* secondObject = Make("Second");
  engine::Ref<InputMethodDetector> second = secondObject->AddComponent<InputMethodDetector>();
  second->distinguishKeyboardMouse = true;
  RecordChanges();
  EXPECT_EQ(logs().Texts(LogType::Warning),
            (std::vector<std::string>{"InputMethodDetector is singleton, doesn't support multi instances! Destroy "
                                      "Second (InputMethodDetector). Current = First (InputMethodDetector)"}));
  EXPECT_EQ(logs().entries().back().contextId, secondObject->GetInstanceID());

  Press({KeyCode::K});
  EXPECT_FALSE(second);
  EXPECT_TRUE(engine::IsAlive(secondObject));
  EXPECT_EQ(InputMethodDetector::Instance(), first.get());
  EXPECT_TRUE(changes.empty()) << "nothing from the second";
  Press({KeyCode::JoystickButton5});
  EXPECT_EQ(first->CurrentInputMethod(), Joystick);
}

TEST_F(InputMethodDetectorTest, TheStaticOverrideLogsAndSwitchesTheCursorHiderBelowTheDetector) {
  InputMethodDetector::OverrideInputJoystickXbox();
  EXPECT_TRUE(logs().entries().empty()) << "nothing without a detector";

  auto* detector = MakeDetector();
  engine::Ref<HideCursorByInputMethod> hider =
      Make("Cursor", detector->gameObject())->AddComponent<HideCursorByInputMethod>();
  EXPECT_TRUE(input().cursorVisible());
  InputMethodDetector::OverrideInputJoystickXbox();
  EXPECT_EQ(detector->CurrentInputMethod(), JoystickXbox);
  EXPECT_FALSE(hider->enabled());
  InputMethodDetector::OverrideInputTouch();
  InputMethodDetector::OverrideInputClear();
  EXPECT_TRUE(hider->enabled());
  EXPECT_EQ(detector->overrideInputMethod, Unkown);
  EXPECT_EQ(
      logs().Texts(LogType::Log),
      (std::vector<std::string>{"Override input method to JoystickXbox.",
                                "Set HideCursorByInputMethod enabled to False.", "Override input method to Touch.",
                                "Set HideCursorByInputMethod enabled to True.", "Clear override input method."}));
}

TEST_F(InputMethodDetectorTest, TheCursorHiderShowsTheCursorOnlyForPointerMethods) {
  auto* detector = MakeDetector();
  auto* hider = Make("Cursor")->AddComponent<HideCursorByInputMethod>();
  struct Case {
    InputMethod method;
    bool visible;
  };
  const Case cases[] = {{Keyboard, false}, {JoystickPS4, false}, {Mouse, true}, {Touch, true}, {KeyboardMouse, true}};
  for (const Case& c : cases) {
    detector->ForceChangeInputMethod(c.method);
    EXPECT_EQ(input().cursorVisible(), c.visible) << engine::EnumToString(c.method);
  }
  detector->ForceChangeInputMethod(Keyboard);
  hider->SetEnabled(false);
  EXPECT_TRUE(input().cursorVisible());
  detector->ForceChangeInputMethod(Joystick);
  EXPECT_TRUE(input().cursorVisible()) << "a disabled hider does not listen";
}

TEST_F(InputMethodDetectorTest, AMissingSamplerIsReplacedByTheEngineInputOneWithAWarning) {
  auto* detector = Make("InputMethodDetector")->AddComponent<InputMethodDetector>();
  Tick();
  Tick();
  auto* added = detector->GetComponent<InputMethodDetectorLegacyInputUpdater>();
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(detector->Updater(), added);
  EXPECT_EQ(logs().Texts(LogType::Warning),
            (std::vector<std::string>{
                "Failed to get InputMethodDetectorUpdater. Auto add default InputMethodDetectorLegacyInputUpdater"}));
}

TEST_F(InputMethodDetectorTest, AnUnidentifiedDeviceLeavesTheMethodUnknownWithoutFeatures) {
  RecordChanges();
  EXPECT_EQ(InputMethodDetector::CurrentInput(), Unkown) << "no detector";
  world().platform().deviceType = engine::DeviceType::Unknown;
  auto* detector = MakeDetector();
  EXPECT_EQ(detector->CurrentInputMethod(), Unkown);
  EXPECT_FALSE(detector->CurrentInputMethodUsePointer());
  EXPECT_FALSE(detector->CurrentInputMethodIsJoystick());
  EXPECT_EQ(changes, (Changes{{Unkown, Unkown}})) << "only the registration's announcement";
  world().platform().deviceType = engine::DeviceType::Console;
  EXPECT_EQ(detector->CurrentInputMethod(), Joystick) << "worked out again at the next read";
}

TEST_F(InputMethodDetectorTest, RegistrationAnnouncesTheMethodAndTheDetectorOutlivesSceneLoadsByDefault) {
  world().scenes().Register("Home", [] {});
  UsePhone();
  RecordChanges();
  engine::Ref<InputMethodDetector> kept = MakeDetector();
  EXPECT_EQ(changes, (Changes{{Touch, Unkown}, {Touch, Unkown}})) << "the first read, then the registration";
  ASSERT_TRUE(world().scenes().LoadScene("Home").ok());
  EXPECT_TRUE(kept);
  engine::DestroyImmediate(kept->gameObject());

  auto* object = Make("InputMethodDetector");
  object->SetActive(false);
  engine::Ref<InputMethodDetector> dropped = object->AddComponent<InputMethodDetector>();
  dropped->keepAcrossSceneLoads = false;
  object->SetActive(true);
  EXPECT_EQ(InputMethodDetector::Instance(), dropped.get());
  ASSERT_TRUE(world().scenes().LoadScene("Home").ok());
  EXPECT_FALSE(dropped);
  EXPECT_EQ(InputMethodDetector::CurrentInput(), Unkown);
}

TEST_F(InputMethodDetectorTest, EachMethodHasTheFeaturesOfItsKind) {
  struct Case {
    InputMethodFeature feature;
    std::vector<InputMethod> methods;
  };
  const Case cases[] = {
      {InputMethodFeature::UseMouse, {KeyboardMouse, Mouse}},
      {InputMethodFeature::UseKeyboard, {KeyboardMouse, Keyboard}},
      {InputMethodFeature::IsJoystick, {Joystick, JoystickXbox, JoystickPS4, JoystickSwitch, JoystickPS5}},
      {InputMethodFeature::UsePointer, {KeyboardMouse, Mouse, Touch}},
      {static_cast<InputMethodFeature>(5), {}},
  };
  for (const Case& c : cases)
    for (InputMethod method : engine::EnumValues<InputMethod>()) {
      const bool listed = std::find(c.methods.begin(), c.methods.end(), method) != c.methods.end();
      EXPECT_EQ(InputMethodHasFeature(method, c.feature), listed)
          << engine::EnumToString(method) << " " << engine::EnumToString(c.feature);
    }
}

TEST_F(InputMethodDetectorTest, WithLogInfoTheDetectorAndTheEngineSamplerSayWhatTheySaw) {
  auto* detector = MakeDetector();
  detector->logInfo = true;
  detector->Updater()->joystickTypeByNames.clear();
  static_cast<InputMethodDetectorLegacyInputUpdater*>(detector->Updater())->logInfo = true;
  detector->CurrentInputMethod();
  Tick(0.5f);
  input().SetAxis("Joystick Horizontal", 0.6f);
  input().SetAxis("Joystick Vertical", 0.8f);
  Tick(0.5f);
  input().SetAxis("Joystick Horizontal", 0);
  input().SetAxis("Joystick Vertical", 0);
  input().ScrollMouse({0, 1});
  Tick(0.5f);
  input().PressKey(KeyCode::JoystickButton2);
  Tick(0.5f);
  input().PressKey(KeyCode::A);
  Tick(0.5f);
  world().platform().platform = engine::RuntimePlatform::Android;
  input().BeginTouch(1, {0, 0});
  input().BeginTouch(2, {9, 9});
  Tick(0.5f);
  EXPECT_EQ(logs().Texts(LogType::Log),
            (std::vector<std::string>{
                "CurrentInputMethod set to KeyboardMouse by platform: LinuxPlayer, deviceType: Desktop",
                "<color=yellow>Input method changed to <b>KeyboardMouse</b> from Unkown</color>",
                "KeyboardMouse specific: Mouse is the last input device",
                "Detect Joystick Axis Movement (0.60, 0.80) (1.00)",
                "<color=yellow>Input method changed to <b>Joystick</b> from KeyboardMouse</color>",
                "Detect mouse scroll wheel (0.1:f2)",
                "<color=yellow>Input method changed to <b>KeyboardMouse</b> from Joystick</color>",
                "KeyboardMouse specific: Mouse is the last input device",
                "Detect Joystick Button JoystickButton2 Down",  // asked by the keyboard sampler
                "Detect Joystick Button JoystickButton2 Down",  // and by the pad sampler
                "<color=yellow>Input method changed to <b>Joystick</b> from KeyboardMouse</color>",
                "Detect keyboard key down [a] isNullOrEmpty = False",
                "<color=yellow>Input method changed to <b>KeyboardMouse</b> from Joystick</color>",
                "KeyboardMouse specific: Keyboard is the last input device",
                "Detected touch input, count = 2",
                "<color=yellow>Input method changed to <b>Touch</b> from KeyboardMouse</color>",
            }));
}

TEST_F(InputMethodDetectorTest, WithLogInfoThePadSamplerSaysWhatItSaw) {
  engine::GamepadPlayer& player = input().gamepads().AddPlayer("Player0");
  player.SetLastActiveController(
      input().gamepads().Connect({ControllerType::Joystick, "XInput Gamepad 1", "XInput", "HID#01", "d74a350e"}));
  auto* detector = MakeDetector<InputMethodDetectorGamepadUpdater>();
  static_cast<InputMethodDetectorGamepadUpdater*>(detector->Updater())->logInfo = true;
  Tick(0.5f);
  EXPECT_EQ(logs().Texts(LogType::Log),
            (std::vector<std::string>{"Joystick timeStamp updated to 0.5",
                                      "Curernt joystick name = XInput Gamepad 1, hardwareName = XInput, "
                                      "hardwareIdentifier = HID#01, hardwareTypeGuid = d74a350e, "
                                      "id.controllerType = Joystick"}));
  EXPECT_EQ(detector->CurrentInputMethod(), JoystickXbox);
}

}  // namespace
}  // namespace wx
