#include "engine/input/gamepad_devices.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float MotorLevel(float level) { return std::isnan(level) ? 0.f : std::clamp(level, 0.f, 1.f); }
}  // namespace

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
  AssignController(controller);
  lastActive_ = std::move(controller);
}

GamepadPlayer* GamepadDevices::GetPlayer(int id) {
  if (!ready_ || id < 0 || id >= playerCount()) return nullptr;
  return players_[static_cast<size_t>(id)].get();
}

GamepadPlayer& GamepadDevices::AddPlayer(std::string name) {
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

void GamepadDevices::Disconnect(const std::shared_ptr<GamepadController>& controller) {
  if (!controller) return;
  controller->StopVibration();
  controller->connected_ = false;
  std::erase(controllers_, controller);
  for (auto& player : players_) {
    std::erase(player->controllers_, controller);
    if (player->lastActive_ == controller) player->lastActive_.reset();
  }
}

}  // namespace engine
