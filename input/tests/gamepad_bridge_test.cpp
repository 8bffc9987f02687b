#include <gtest/gtest.h>

#include <memory>

#include "engine/input/gamepad_devices.h"
#include "engine/testing/fixture.h"
#include "input/gamepad/gamepad_device_vibrator.h"
#include "input/gamepad/vinput_by_gamepad_device.h"
#include "input/vinput/vinput.h"

namespace wx {
namespace {

using engine::ControllerType;
using engine::GamepadController;
using engine::PadButton;

class GamepadBridgeTest : public engine::testing::EngineTest {
 protected:
  engine::GamepadDevices& package() { return world().input().gamepads(); }
  std::shared_ptr<GamepadController> Pad(const char* name) {
    auto pad = package().Connect({ControllerType::Joystick, name, {}, {}, {}});
    package().GetPlayer(0)->AssignController(pad);
    return pad;
  }
  VinputByGamepadDevice* Bridge() {
    auto* bridge = Make("bridge")->AddComponent<VinputByGamepadDevice>();
    bridge->autoGetActionNames = true;
    return bridge;
  }
};

TEST_F(GamepadBridgeTest, ThePackagesActionsAreCopiedUnderTheirNamesAndARemapReadsAnotherButton) {
  package().UseDefaultSetup();
  const auto pad = Pad("pad");
  VinputByGamepadDevice* bridge = Bridge();
  bridge->logInfo = true;
  package().FeedButton(pad, PadButton::East, true);
  package().FeedAxis(pad, engine::PadAxis::LeftX, -1);
  Tick();
  EXPECT_EQ(bridge->buttonNames, (std::vector<std::string>{"Submit", "Cancel", "Fire", "Jump"}));
  EXPECT_EQ(logs().Texts(engine::LogType::Log),
            (std::vector<std::string>{"4 buttons: Submit, Cancel, Fire, Jump", "2 axes: Horizontal, Vertical"}));
  EXPECT_TRUE(Vinput::GetButton("Cancel"));
  EXPECT_FALSE(Vinput::GetButton("Submit"));
  EXPECT_EQ(Vinput::GetAxis("Horizontal"), -1);

  bridge->RemapButtonsCommaSeperated("Submit,Cancel");
  Tick();
  EXPECT_TRUE(Vinput::GetButtonDown("Submit")) << "the package's Cancel, in the registry's Submit";
  bridge->RemapButtonsCommaSeperated("Submit");
  EXPECT_EQ(logs().Texts(engine::LogType::Warning),
            std::vector<std::string>{"Failed to split 2 button names from Submit"});
  bridge->RemapButtonsCommaSeperated("Submit, Fire");
  Tick();
  EXPECT_FALSE(Vinput::GetButton("Submit")) << "\" Fire\" is another action, which nobody holds";
  bridge->RemoveRemapButton("Submit");
  package().FeedButton(pad, PadButton::South, true);
  Tick();
  EXPECT_TRUE(Vinput::GetButton("Submit"));

  // Disabling the bridge releases every button, also those other sources feed.
  Vinput::SetButton("Other", true);
  Tick();
  bridge->SetEnabled(false);
  EXPECT_TRUE(Vinput::GetButtonUp("Submit"));
  EXPECT_TRUE(Vinput::GetButtonUp("Other"));
  EXPECT_EQ(Vinput::GetAxis("Horizontal"), 0);
}

TEST_F(GamepadBridgeTest, WithoutThePackageAtStartTheBridgeWritesNothing) {
  package().UseDefaultSetup();
  package().SetReady(false);
  VinputByGamepadDevice* bridge = Bridge();
  Tick();
  package().SetReady(true);
  package().FeedButton(Pad("pad"), PadButton::South, true);
  Tick();
  EXPECT_EQ(bridge->GamepadDevicePlayer(), nullptr);
  EXPECT_FALSE(Vinput::GetButton("Submit"));

  // A player id outside the package's players is refused, never used as an index.
  for (int id : {-1, 1 << 30}) {
    VinputByGamepadDevice* stray = Bridge();
    stray->playerId = id;
    auto* vibrator = Make("vibrator")->AddComponent<GamepadDeviceVibrator>();
    vibrator->playerId = id;
    Tick();
    EXPECT_EQ(stray->GamepadDevicePlayer(), nullptr) << id;
    EXPECT_EQ(vibrator->GamepadDevicePlayer(), nullptr) << id;
  }
}

TEST_F(GamepadBridgeTest, TheVibratorRumblesTheLastActivePadAndStopsNearZero) {
  package().UseDefaultSetup();
  const auto first = Pad("first"), second = Pad("second");
  auto* vibrator = Make("vibrator")->AddComponent<GamepadDeviceVibrator>();
  package().FeedButton(first, PadButton::South, true);
  vibrator->SetVibrationIntensity({0.5f, 0.25f});
  EXPECT_EQ(first->leftMotorLevel(), 0.5f);
  EXPECT_EQ(first->rightMotorLevel(), 0.25f);
  package().FeedButton(second, PadButton::South, true);
  vibrator->SetVibrationIntensity({0.5f, 0.25f});
  EXPECT_FALSE(first->isVibrating()) << "the pad that stopped being active";
  EXPECT_TRUE(second->isVibrating());
  vibrator->SetVibrationIntensity({0.000001f, 0});
  EXPECT_FALSE(second->isVibrating()) << "stopped rather than set to a tiny level";

  vibrator->vibrateTarget = GamepadDeviceVibrator::VibrateTarget::All;
  vibrator->SetVibrationIntensity({1, 1});
  EXPECT_TRUE(first->isVibrating());
  EXPECT_TRUE(second->isVibrating());
  vibrator->SetEnabled(false);
  EXPECT_FALSE(first->isVibrating()) << "disabling stops every pad";
  EXPECT_FALSE(second->isVibrating());

  package().SetReady(false);
  vibrator->SetVibrationIntensity({1, 1});
  EXPECT_EQ(vibrator->GamepadDevicePlayer(), nullptr);
  EXPECT_FALSE(first->isVibrating());
}

}  // namespace
}  // namespace wx
