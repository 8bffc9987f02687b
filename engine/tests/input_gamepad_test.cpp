/*
 * Checks how gamepad controllers drive the named actions of players. Controllers are connected and
 * players added to the world's GamepadDevices, a controller is assigned to a player, and control
 * values fed for it then appear as that player's actions. Unlike the queued keyboard and mouse
 * input, changes here can be read at once, so no test runs a frame. Disconnecting undoes the link
 * from both ends: the player forgets the pad and the pad stops vibrating.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/input/gamepad_devices.h"
#include "engine/testing/fixture.h"

namespace engine {
namespace {

class GamepadDevicesTest : public testing::EngineTest {
 protected:
  GamepadDevices& pads() { return world().input().gamepads(); }
  // Fills in the type and the name and leaves the rest empty, so the hardware name falls back to
  // the name. The shared pointer lets a test question a controller after it was disconnected.
  std::shared_ptr<GamepadController> Connect(ControllerType type, const char* name) {
    return pads().Connect({type, name, {}, {}, {}});
  }
};

// Ids count from 0 in the order of adding. An id outside that range gives null, and so does a
// valid one once the package is not ready, so callers must check the result.
TEST_F(GamepadDevicesTest, PlayersAreReachedByIdOnlyWhileThePackageIsReady) {
  GamepadPlayer& first = pads().AddPlayer("Player0");
  pads().AddPlayer("Player1");
  EXPECT_EQ(pads().GetPlayer(0), &first);
  EXPECT_EQ(pads().GetPlayer(1)->id(), 1);
  EXPECT_EQ(pads().GetPlayer(2), nullptr);
  EXPECT_EQ(pads().GetPlayer(-1), nullptr);
  pads().SetReady(false);
  EXPECT_EQ(pads().GetPlayer(0), nullptr);
}

TEST_F(GamepadDevicesTest, ActionsAreDeclaredInOrderAndReadByName) {
  pads().DeclareAction("Submit", GamepadActionType::Button);
  pads().DeclareAction("Move Horizontal", GamepadActionType::Axis);
  ASSERT_EQ(pads().actions().size(), 2u);
  EXPECT_EQ(pads().actions()[1].name, "Move Horizontal");
  EXPECT_EQ(pads().actions()[1].type, GamepadActionType::Axis);

  GamepadPlayer& player = pads().AddPlayer("Player0");
  // A declared action that nothing has set yet reads as false or 0.
  EXPECT_FALSE(player.GetButton("Submit"));
  EXPECT_EQ(player.GetAxis("Move Horizontal"), 0);
  player.SetButton("Submit", true);
  player.SetAxis("Move Horizontal", -0.25f);
  EXPECT_TRUE(player.GetButton("Submit"));
  EXPECT_FALSE(player.GetButton("submit")) << "names are exact";
  EXPECT_EQ(player.GetAxis("Move Horizontal"), -0.25f);
}

TEST_F(GamepadDevicesTest, APlayersLastControllerAndPadsForgetADisconnectedOne) {
  GamepadPlayer& player = pads().AddPlayer("Player0");
  auto keyboard = Connect(ControllerType::Keyboard, "Keyboard");
  auto padA = Connect(ControllerType::Joystick, "Sony DualSense");
  auto padB = Connect(ControllerType::Joystick, "XInput Gamepad 1");
  player.SetLastActiveController(keyboard);
  player.AssignController(padA);
  // Making padB the last active controller also gives it to the player, behind padA in the list.
  // The keyboard was last active too but is not a joystick, so it is not listed.
  player.SetLastActiveController(padB);
  EXPECT_EQ(player.lastActiveController(), padB);
  EXPECT_EQ(player.joysticks(), (std::vector<std::shared_ptr<GamepadController>>{padA, padB}));
  EXPECT_EQ(padA->hardwareName(), "Sony DualSense") << "defaults to the name";

  pads().Disconnect(padB);
  EXPECT_FALSE(padB->isConnected());
  // The player does not fall back to padA: there is no last active controller until one is used
  // again.
  EXPECT_EQ(player.lastActiveController(), nullptr);
  EXPECT_EQ(player.joysticks(), (std::vector<std::shared_ptr<GamepadController>>{padA}));
  EXPECT_EQ(pads().controllers().size(), 2u);
}

TEST_F(GamepadDevicesTest, VibrationSetsMotorLevelsOnConnectedPadsOnly) {
  struct Case {
    float left, right;
    float expectedLeft, expectedRight;
  };
  auto pad = Connect(ControllerType::Joystick, "Pad");
  // Levels are held within 0 to 1, so 2 becomes 1 and -1 becomes 0. A NaN becomes 0 as well, and
  // the other motor keeps its own level.
  const Case cases[] = {{0.25f, 0.75f, 0.25f, 0.75f}, {2, -1, 1, 0}, {NAN, 0.5f, 0, 0.5f}};
  for (const Case& c : cases) {
    pad->SetVibration(c.left, c.right);
    EXPECT_EQ(pad->leftMotorLevel(), c.expectedLeft);
    EXPECT_EQ(pad->rightMotorLevel(), c.expectedRight);
  }
  // The last case left the right motor at 0.5, and one running motor is enough.
  EXPECT_TRUE(pad->isVibrating());
  pad->StopVibration();
  EXPECT_FALSE(pad->isVibrating());

  auto mouse = Connect(ControllerType::Mouse, "Mouse");
  // Vibration is for joysticks: the same call on a connected mouse has no effect.
  mouse->SetVibration(1, 1);
  EXPECT_FALSE(mouse->isVibrating());
  pad->SetVibration(1, 1);
  pads().Disconnect(pad);
  EXPECT_FALSE(pad->isVibrating()) << "disconnecting stops it";
  pad->SetVibration(1, 1);
  EXPECT_FALSE(pad->isVibrating());
}

TEST_F(GamepadDevicesTest, APadsControlsBecomeItsPlayersActionsByTheMap) {
  // Sets up one player, the six actions and the map from pad controls to them. No controller is
  // assigned yet, which is why the test does it below.
  pads().UseDefaultSetup();
  ASSERT_EQ(pads().playerCount(), 1);
  ASSERT_EQ(pads().actions().size(), 6u);
  EXPECT_EQ(pads().actions()[0].name, "Horizontal");
  EXPECT_EQ(pads().actions()[0].type, GamepadActionType::Axis);
  EXPECT_EQ(pads().actions()[2].name, "Submit");
  GamepadPlayer& player = *pads().GetPlayer(0);
  const auto pad = Connect(ControllerType::Joystick, "Pad");
  const auto unassigned = Connect(ControllerType::Joystick, "Other pad");
  player.AssignController(pad);

  pads().FeedButton(pad, PadButton::South, true);
  pads().FeedButton(unassigned, PadButton::East, true);
  EXPECT_TRUE(player.GetButton("Submit"));
  EXPECT_FALSE(player.GetButton("Cancel")) << "a pad of no player feeds nobody";
  // Feeding a control is enough to make the pad the player's last active one. The test never sets
  // it directly.
  EXPECT_EQ(player.lastActiveController(), pad);

  // The stick past its dead zone of 0.2, rescaled; the pad of arrows adds a full step.
  const struct {
    float stick;
    bool right;
    float horizontal;
  } cases[] = {{0.1f, false, 0}, {0.2f, false, 0},    {0.6f, false, 0.5f},
               {-1, false, -1},  {-0.6f, true, 0.5f}, {1, true, 1}};
  for (const auto& c : cases) {
    pads().FeedAxis(pad, PadAxis::LeftX, c.stick);
    pads().FeedButton(pad, PadButton::DPadRight, c.right);
    // Past the dead zone the rest is stretched over the full range: (0.6 - 0.2) / (1 - 0.2) = 0.5.
    // With the arrow held, -0.6 gives -0.5 + 1 = 0.5, and 1 + 1 is held at 1.
    EXPECT_NEAR(player.GetAxis("Horizontal"), c.horizontal, 1e-6f) << c.stick << " " << c.right;
  }
  // A NaN is stored as 0, so it cannot spread into the actions computed from the stick.
  pads().FeedAxis(pad, PadAxis::LeftY, std::nanf(""));
  EXPECT_EQ(pad->GetAxis(PadAxis::LeftY), 0);

  // Submit is still held and Horizontal stands at 1 from the last case, so both must be let go
  // here or they would stick.
  pads().Disconnect(pad);
  EXPECT_FALSE(player.GetButton("Submit")) << "a pad that goes lets go of its actions";
  EXPECT_EQ(player.GetAxis("Horizontal"), 0);
  // Feeding a pad that is gone changes nothing, although the caller still holds the pointer.
  pads().FeedButton(pad, PadButton::South, true);
  EXPECT_FALSE(player.GetButton("Submit"));
}

}  // namespace
}  // namespace engine
