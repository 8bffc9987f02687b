#pragma once
// The gamepad device package: a layer that maps pads, keyboards and mice to named actions per
// player, tells which controller a player used last, and drives the pads' vibration motors.
// Tests and front ends feed it; game code reads it through the world's InputDevices. Its changes
// are seen at once (it is polled, it has no per-frame edges).
#include <array>
#include <bitset>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/enum_names.h"

namespace engine {

enum class ControllerType { Keyboard = 0, Mouse = 1, Joystick = 2, Custom = 20 };
ENGINE_NAMESPACE_ENUM_NAMES(ControllerType, "ControllerType", Keyboard, Mouse, Joystick, Custom)

enum class GamepadActionType { Axis = 0, Button = 1 };
ENGINE_NAMESPACE_ENUM_NAMES(GamepadActionType, "GamepadActionType", Axis, Button)

// The controls of a standard pad, by where they sit (South is A on an Xbox pad, cross on a
// PlayStation one).
enum class PadButton {
  South = 0,
  East,
  West,
  North,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DPadUp,
  DPadDown,
  DPadLeft,
  DPadRight,
};
ENGINE_NAMESPACE_ENUM_NAMES(PadButton, "PadButton", South, East, West, North, Back, Guide, Start, LeftStick, RightStick,
                            LeftShoulder, RightShoulder, DPadUp, DPadDown, DPadLeft, DPadRight)
inline constexpr int kPadButtonCount = 15;
// Sticks in -1..1 with up and right positive; triggers in 0..1.
enum class PadAxis { LeftX = 0, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
ENGINE_NAMESPACE_ENUM_NAMES(PadAxis, "PadAxis", LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger)
inline constexpr int kPadAxisCount = 6;

// A stick's value past its dead zone: 0 inside it, rising from 0 at its edge to 1 at the end of
// the travel, with the sign kept; clamped to -1..1 (NaN reads 0).
float PadAxisPastDeadZone(float value, float deadZone);

// Which pad controls make which actions.
struct GamepadMap {
  struct Button {
    PadButton button;
    std::string action;
  };
  // The action's value is the stick's (past the dead zone) plus 1 while the positive button is
  // held and minus 1 while the negative one is, clamped to -1..1.
  struct Axis {
    std::string action;
    PadAxis axis;
    PadButton positive;
    PadButton negative;
  };
  std::vector<Button> buttons;
  std::vector<Axis> axes;
  float deadZone = 0.2f;
};
// South "Submit", East "Cancel", West "Fire", North "Jump"; "Horizontal" and "Vertical" from the
// left stick and the pad of arrows.
GamepadMap DefaultGamepadMap();

// An action the package declares (its name is what players are read by).
struct GamepadAction {
  std::string name;
  GamepadActionType type = GamepadActionType::Button;
};

// What a controller reports about itself when it connects.
struct ControllerInfo {
  ControllerType type = ControllerType::Joystick;
  std::string name;
  std::string hardwareName;
  std::string hardwareIdentifier;
  std::string hardwareTypeGuid;
};

// One connected device. Held through shared pointers, so that a holder of a disconnected one
// still reads it safely (it reports not connected and ignores vibration).
class GamepadController {
 public:
  GamepadController(int id, ControllerInfo info) : id_(id), info_(std::move(info)) {}

  int id() const { return id_; }
  ControllerType type() const { return info_.type; }
  const std::string& name() const { return info_.name; }
  const std::string& hardwareName() const { return info_.hardwareName; }
  const std::string& hardwareIdentifier() const { return info_.hardwareIdentifier; }
  const std::string& hardwareTypeGuid() const { return info_.hardwareTypeGuid; }
  bool isConnected() const { return connected_; }

  // Motor levels in 0..1 (NaN counts as 0); only pads that are connected vibrate.
  void SetVibration(float leftMotor, float rightMotor);
  void StopVibration();
  float leftMotorLevel() const { return left_; }
  float rightMotorLevel() const { return right_; }
  bool isVibrating() const { return left_ > 0 || right_ > 0; }

  // The controls as last fed.
  bool GetButton(PadButton button) const;
  float GetAxis(PadAxis axis) const;

 private:
  friend class GamepadDevices;
  int id_;
  ControllerInfo info_;
  bool connected_ = true;
  float left_ = 0;
  float right_ = 0;
  std::bitset<kPadButtonCount> buttons_;
  std::array<float, kPadAxisCount> axes_{};
};

// One player of the package: its actions' states and the controllers assigned to it.
class GamepadPlayer {
 public:
  GamepadPlayer(int id, std::string name) : id_(id), name_(std::move(name)) {}

  int id() const { return id_; }
  const std::string& name() const { return name_; }

  // Actions by name; an action never fed reads released or 0.
  bool GetButton(std::string_view action) const;
  float GetAxis(std::string_view action) const;
  // The controller this player used last; none when it was never set or has disconnected.
  std::shared_ptr<GamepadController> lastActiveController() const;
  // The connected pads assigned to this player, in assignment order.
  std::vector<std::shared_ptr<GamepadController>> joysticks() const;

  void SetButton(std::string_view action, bool held);
  void SetAxis(std::string_view action, float value);
  void AssignController(std::shared_ptr<GamepadController> controller);
  // Also assigns the controller when it is not yet assigned.
  void SetLastActiveController(std::shared_ptr<GamepadController> controller);

 private:
  friend class GamepadDevices;
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };
  int id_;
  std::string name_;
  std::unordered_map<std::string, bool, NameHash, std::equal_to<>> buttons_;
  std::unordered_map<std::string, float, NameHash, std::equal_to<>> axes_;
  std::vector<std::shared_ptr<GamepadController>> controllers_;
  std::shared_ptr<GamepadController> lastActive_;
};

class GamepadDevices {
 public:
  // False while the package is starting up or missing: no player can be reached then.
  bool isReady() const { return ready_; }
  void SetReady(bool ready) { ready_ = ready; }

  // The player with this id; none when the package is not ready or there is no such player.
  // A player lives as long as the package.
  GamepadPlayer* GetPlayer(int id);
  int playerCount() const { return static_cast<int>(players_.size()); }
  // Adds the next player (ids count from 0).
  GamepadPlayer& AddPlayer(std::string name);

  const std::vector<GamepadAction>& actions() const { return actions_; }
  void DeclareAction(std::string name, GamepadActionType type);

  std::shared_ptr<GamepadController> Connect(ControllerInfo info);
  // Stops its vibration, releases its controls and takes it from the players.
  void Disconnect(const std::shared_ptr<GamepadController>& controller);

  // ---- Pads' controls become the actions of the players they are assigned to, by the map.
  const GamepadMap& map() const { return map_; }
  // Declares the map's actions (those not yet declared) as well.
  void SetMap(GamepadMap map);
  // A player 0 when there is none, and the default map when none is set: what a front end with
  // real pads needs.
  void UseDefaultSetup();
  // A control of a connected pad changed: the actions of its players follow, and a press (or a
  // stick pushed past its dead zone) makes the pad the last active controller of its players.
  void FeedButton(const std::shared_ptr<GamepadController>& pad, PadButton button, bool held);
  void FeedAxis(const std::shared_ptr<GamepadController>& pad, PadAxis axis, float value);
  const std::vector<std::shared_ptr<GamepadController>>& controllers() const { return controllers_; }

 private:
  bool ready_ = true;
  std::vector<std::unique_ptr<GamepadPlayer>> players_;
  std::vector<GamepadAction> actions_;
  std::vector<std::shared_ptr<GamepadController>> controllers_;
  int lastControllerId_ = 0;
  GamepadMap map_;
  bool hasMap_ = false;

  // The map's actions of a player from the pads assigned to it.
  void UpdateActions(GamepadPlayer& player);
  bool Holds(const std::shared_ptr<GamepadController>& pad) const;
  void FedBy(const std::shared_ptr<GamepadController>& pad, bool active);
};

}  // namespace engine
