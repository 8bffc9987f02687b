/*
 * Turns the control states fed for connected pads into named action values for players. A fed
 * button or axis is stored on the controller, then FedBy looks up the players holding that pad and
 * UpdateActions rebuilds their mapped actions from the pads assigned to them. The device list and
 * the players share the controller objects, so disconnecting clears the object itself as well as
 * removing it from both.
 */
#include "engine/input/gamepad_devices.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// NaN is tested first because std::clamp would hand it back unchanged.
float MotorLevel(float level) { return std::isnan(level) ? 0.f : std::clamp(level, 0.f, 1.f); }
size_t Index(PadButton button) { return static_cast<size_t>(button); }
size_t Index(PadAxis axis) { return static_cast<size_t>(axis); }
// An enum can hold a cast value outside its names; this check keeps such values from indexing the
// button bits or the axis array.
bool Known(PadButton button) { return static_cast<int>(button) >= 0 && static_cast<int>(button) < kPadButtonCount; }
bool Known(PadAxis axis) { return static_cast<int>(axis) >= 0 && static_cast<int>(axis) < kPadAxisCount; }
}  // namespace

// With a dead zone of 0.2, 0.6 gives (0.6 - 0.2) / 0.8 = 0.5 and -0.6 gives -0.5. Infinities read
// 0, as NaN does.
float PadAxisPastDeadZone(float value, float deadZone) {
  if (!std::isfinite(value)) return 0;
  // The cap at 0.99 keeps the divisor 1 - deadZone above zero.
  deadZone = std::isfinite(deadZone) ? std::clamp(deadZone, 0.f, 0.99f) : 0.f;
  const float size = std::min(std::fabs(value), 1.f);
  if (size <= deadZone) return 0;
  return std::copysign((size - deadZone) / (1 - deadZone), value);
}

GamepadMap DefaultGamepadMap() {
  GamepadMap map;
  map.buttons = {
      {PadButton::South, "Submit"}, {PadButton::East, "Cancel"}, {PadButton::West, "Fire"}, {PadButton::North, "Jump"}};
  map.axes = {{"Horizontal", PadAxis::LeftX, PadButton::DPadRight, PadButton::DPadLeft},
              {"Vertical", PadAxis::LeftY, PadButton::DPadUp, PadButton::DPadDown}};
  return map;
}

bool GamepadController::GetButton(PadButton button) const { return Known(button) && buttons_.test(Index(button)); }
float GamepadController::GetAxis(PadAxis axis) const { return Known(axis) ? axes_[Index(axis)] : 0.f; }

void GamepadController::SetVibration(float leftMotor, float rightMotor) {
  if (!connected_ || info_.type != ControllerType::Joystick) return;
  left_ = MotorLevel(leftMotor);
  right_ = MotorLevel(rightMotor);
}

void GamepadController::StopVibration() {
  left_ = 0;
  right_ = 0;
}

bool GamepadPlayer::GetButton(std::string_view action) const {
  auto it = buttons_.find(action);
  return it != buttons_.end() && it->second;
}

float GamepadPlayer::GetAxis(std::string_view action) const {
  auto it = axes_.find(action);
  return it != axes_.end() ? it->second : 0.f;
}

// Connection is tested on reading, since SetLastActiveController stores the pointer it is given
// without that test.
std::shared_ptr<GamepadController> GamepadPlayer::lastActiveController() const {
  return lastActive_ && lastActive_->isConnected() ? lastActive_ : nullptr;
}

std::vector<std::shared_ptr<GamepadController>> GamepadPlayer::joysticks() const {
  std::vector<std::shared_ptr<GamepadController>> out;
  for (const auto& c : controllers_)
    if (c->isConnected() && c->type() == ControllerType::Joystick) out.push_back(c);
  return out;
}

void GamepadPlayer::SetButton(std::string_view action, bool held) {
  auto it = buttons_.find(action);
  if (it == buttons_.end()) it = buttons_.emplace(std::string(action), false).first;
  it->second = held;
}

void GamepadPlayer::SetAxis(std::string_view action, float value) {
  auto it = axes_.find(action);
  if (it == axes_.end()) it = axes_.emplace(std::string(action), 0.f).first;
  it->second = value;
}

void GamepadPlayer::AssignController(std::shared_ptr<GamepadController> controller) {
  if (!controller || !controller->isConnected()) return;
  if (std::find(controllers_.begin(), controllers_.end(), controller) == controllers_.end())
    controllers_.push_back(std::move(controller));
}

void GamepadPlayer::SetLastActiveController(std::shared_ptr<GamepadController> controller) {
  // Passed as a copy because the pointer is still needed below. Null assigns nothing but still
  // clears the last active controller.
  AssignController(controller);
  lastActive_ = std::move(controller);
}

GamepadPlayer* GamepadDevices::GetPlayer(int id) {
  if (!ready_ || id < 0 || id >= playerCount()) return nullptr;
  return players_[static_cast<size_t>(id)].get();
}

GamepadPlayer& GamepadDevices::AddPlayer(std::string name) {
  // The id is the count before the insertion, so it equals the player's index, which GetPlayer
  // relies on. Being held by unique_ptr, a player keeps its address when the vector grows.
  players_.push_back(std::make_unique<GamepadPlayer>(playerCount(), std::move(name)));
  return *players_.back();
}

void GamepadDevices::DeclareAction(std::string name, GamepadActionType type) {
  actions_.push_back({std::move(name), type});
}

std::shared_ptr<GamepadController> GamepadDevices::Connect(ControllerInfo info) {
  if (info.hardwareName.empty()) info.hardwareName = info.name;
  controllers_.push_back(std::make_shared<GamepadController>(++lastControllerId_, std::move(info)));
  return controllers_.back();
}

// The state is cleared on the shared object because other holders may keep it. The actions are
// rebuilt after the pad has left the player's list: "Submit" held by this pad alone is released,
// but stays held if another of the player's pads holds it.
void GamepadDevices::Disconnect(const std::shared_ptr<GamepadController>& controller) {
  if (!controller) return;
  controller->StopVibration();
  controller->connected_ = false;
  controller->buttons_.reset();
  controller->axes_.fill(0);
  std::erase(controllers_, controller);
  for (auto& player : players_) {
    const bool held = std::erase(player->controllers_, controller) > 0;
    if (player->lastActive_ == controller) player->lastActive_.reset();
    if (held) UpdateActions(*player);
  }
}

void GamepadDevices::SetMap(GamepadMap map) {
  map_ = std::move(map);
  hasMap_ = true;
  auto declare = [this](const std::string& name, GamepadActionType type) {
    // A name that is already declared keeps its first type.
    const bool known =
        std::any_of(actions_.begin(), actions_.end(), [&](const GamepadAction& a) { return a.name == name; });
    if (!known) DeclareAction(name, type);
  };
  for (const auto& axis : map_.axes) declare(axis.action, GamepadActionType::Axis);
  for (const auto& button : map_.buttons) declare(button.action, GamepadActionType::Button);
  // Controls held at this moment take effect under the new map without another feed.
  for (auto& player : players_) UpdateActions(*player);
}

void GamepadDevices::UseDefaultSetup() {
  if (players_.empty()) AddPlayer("Player0");
  if (!hasMap_) SetMap(DefaultGamepadMap());
}

// A controller constructed without Connect also reports itself connected, so being in the list is
// checked too.
bool GamepadDevices::Holds(const std::shared_ptr<GamepadController>& pad) const {
  return pad && pad->isConnected() && std::find(controllers_.begin(), controllers_.end(), pad) != controllers_.end();
}

void GamepadDevices::FeedButton(const std::shared_ptr<GamepadController>& pad, PadButton button, bool held) {
  if (!Holds(pad) || !Known(button)) return;
  pad->buttons_.set(Index(button), held);
  // A release updates the actions but does not make the pad the last active one.
  FedBy(pad, held);
}

void GamepadDevices::FeedAxis(const std::shared_ptr<GamepadController>& pad, PadAxis axis, float value) {
  if (!Holds(pad) || !Known(axis)) return;
  value = std::isfinite(value) ? std::clamp(value, -1.f, 1.f) : 0.f;
  // The value is stored before the dead zone is applied, so a later map with another dead zone
  // still works from the full reading.
  pad->axes_[Index(axis)] = value;
  FedBy(pad, PadAxisPastDeadZone(value, map_.deadZone) != 0);
}

void GamepadDevices::FedBy(const std::shared_ptr<GamepadController>& pad, bool active) {
  for (auto& player : players_) {
    const auto& held = player->controllers_;
    if (std::find(held.begin(), held.end(), pad) == held.end()) continue;
    if (active) player->SetLastActiveController(pad);
    UpdateActions(*player);
  }
}

// Mapped actions are first reset, then raised by the pads that hold them. Starting from zero is
// what lets a release show, and buttons that share an action combine as an "or". Actions outside
// the map are left alone.
void GamepadDevices::UpdateActions(GamepadPlayer& player) {
  for (const auto& entry : map_.buttons) player.SetButton(entry.action, false);
  for (const auto& entry : map_.axes) player.SetAxis(entry.action, 0);
  for (const auto& pad : player.controllers_) {
    if (!pad->isConnected() || pad->type() != ControllerType::Joystick) continue;
    for (const auto& entry : map_.buttons)
      if (pad->GetButton(entry.button)) player.SetButton(entry.action, true);
    for (const auto& entry : map_.axes) {
      // A stick at -0.6 with a dead zone of 0.2 gives -0.5; holding the positive button as well
      // makes 0.5. A stick at 0.6 with that button would make 1.5 and is clamped to 1.
      float value = PadAxisPastDeadZone(pad->GetAxis(entry.axis), map_.deadZone);
      if (pad->GetButton(entry.positive)) value += 1;
      if (pad->GetButton(entry.negative)) value -= 1;
      value = std::clamp(value, -1.f, 1.f);
      // Several pads of one player: the one pushed furthest.
      if (std::fabs(value) > std::fabs(player.GetAxis(entry.action))) player.SetAxis(entry.action, value);
    }
  }
}

}  // namespace engine
