/*
 * Holds each world's list of players and the frame-stamped state of their buttons and axes. A read
 * or write by name passes through Player, which checks the id and grows the list, and then through
 * FindOrAdd, which supplies the entry. Writes without override use the entry's frame stamp to
 * choose between combining with the stored value and replacing it.
 */
#include "input/vinput/vinput.h"

#include "engine/log.h"
#include "engine/scene.h"
#include "engine/world.h"

namespace wx {

namespace {

int CurrentFrame() { return engine::Time().frameCount(); }

// The map hashes and compares string views directly, so a std::string is built only when the name
// is missing. The returned reference survives later insertions, because an unordered_map does not
// move its elements when it rehashes.
template <class T>
T& FindOrAdd(vinput_detail::NameMap<T>& map, std::string_view name) {
  auto it = map.find(name);
  if (it == map.end()) it = map.emplace(std::string(name), T{}).first;
  return it->second;
}

// The registry of one world; it resets itself after every single-mode scene load of that world.
// (The world's scenes go before its per-world state, so the handler never outlives the registry.)
struct Registry {
  Registry() {
    // The handler captures this, so the registry has to stay at the address where it was
    // constructed.
    engine::World::Current().scenes().sceneLoaded.Add([this](engine::Scene, engine::LoadSceneMode mode) {
      if (mode == engine::LoadSceneMode::Single) Reset();
    });
  }
  void Reset() {
    for (Vinput::InputData& player : players) {
      for (auto& [name, axis] : player.axisDictionary) axis.SetAxisValue(0);
      for (auto& [name, button] : player.buttonDictionary) button.SetButton(false);
    }
  }
  std::vector<Vinput::InputData> players = std::vector<Vinput::InputData>(1);
};

engine::PerWorld<Registry> registry;

}  // namespace

// Only the first write of a frame moves the old value into buttonLastFrame_. Example: a button
// held since frame 10 is written false and then true in frame 11; the first write keeps true as
// the previous value, the second leaves it alone, so the button reads held with no new ButtonDown.
// The edges move on only with a write, which is why sources must write in every frame.
void VinputButton::SetButton(bool value) {
  const int frame = CurrentFrame();
  if (lastSetFrameCount_ != frame) buttonLastFrame_ = button_;
  button_ = value;
  lastSetFrameCount_ = frame;
}

bool VinputButton::HasBeenSetThisFrame() const { return lastSetFrameCount_ == CurrentFrame(); }

void VinputAxis::SetAxisValue(float value) {
  axisValue_ = value;
  lastSetFrameCount_ = CurrentFrame();
}

bool VinputAxis::HasBeenSetInThisFrame() const { return lastSetFrameCount_ == CurrentFrame(); }

VinputAxis& Vinput::InputData::Axis(std::string_view name) { return FindOrAdd(axisDictionary, name); }
VinputButton& Vinput::InputData::Button(std::string_view name) { return FindOrAdd(buttonDictionary, name); }

Vinput::InputData* Vinput::Player(int playerId) {
  if (playerId < 0 || playerId >= kMaxPlayers) {
    engine::Log::WarningFormat("Vinput player id {0} is out of range (0 to {1}); the input is ignored.", playerId,
                               kMaxPlayers - 1);
    return nullptr;
  }
  auto& players = registry->players;
  // Growing the list may move the players, so a pointer from an earlier call must not be kept
  // across a call with a higher id.
  if (static_cast<size_t>(playerId) >= players.size()) players.resize(static_cast<size_t>(playerId) + 1);
  return &players[static_cast<size_t>(playerId)];
}

const std::vector<Vinput::InputData>& Vinput::PlayerInputDatas() { return registry->players; }

bool Vinput::GetButton(int playerId, std::string_view buttonName) {
  InputData* player = Player(playerId);
  return player && player->Button(buttonName).Button();
}

bool Vinput::GetButtonDown(int playerId, std::string_view buttonName) {
  InputData* player = Player(playerId);
  return player && player->Button(buttonName).ButtonDown();
}

bool Vinput::GetButtonUp(int playerId, std::string_view buttonName) {
  InputData* player = Player(playerId);
  return player && player->Button(buttonName).ButtonUp();
}

float Vinput::GetAxis(int playerId, std::string_view axisName) {
  InputData* player = Player(playerId);
  return player ? player->Axis(axisName).AxisValue() : 0.f;
}

engine::Vector2 Vinput::GetAxis2D(int playerId, std::string_view xAxisName, std::string_view yAxisName,
                                  bool clampLength1) {
  engine::Vector2 v(GetAxis(playerId, xAxisName), GetAxis(playerId, yAxisName));
  // A vector of almost no length skips the square root. Example: (1, 1) has length about 1.414 and
  // becomes about (0.707, 0.707), while (0.5, 0) stays as it is.
  if (clampLength1 && v.sqrMagnitude() >= 1e-10f) {
    const float length = v.magnitude();
    if (length > 1) v = engine::Vector2(v.x / length, v.y / length);
  }
  return v;
}

void Vinput::SetButton(int playerId, std::string_view buttonName, bool button, bool overrideValue) {
  InputData* player = Player(playerId);
  if (!player) return;
  VinputButton& entry = player->Button(buttonName);
  // A value left from an earlier frame is not combined, otherwise a button once true could never
  // be released.
  if (!overrideValue && entry.HasBeenSetThisFrame()) button = button || entry.Button();
  entry.SetButton(button);
}

void Vinput::SetAxis(int playerId, std::string_view axisName, float axisValue, bool overrideValue) {
  InputData* player = Player(playerId);
  if (!player) return;
  VinputAxis& entry = player->Axis(axisName);
  // Example: writes of 0.75 and 0.5 in one frame give 1.25; the first write of the next frame
  // starts afresh instead of adding to that.
  if (!overrideValue && entry.HasBeenSetInThisFrame()) axisValue += entry.AxisValue();
  entry.SetAxisValue(axisValue);
}

bool Vinput::AnyButtonDown() {
  for (const InputData& player : registry->players)
    for (const auto& [name, button] : player.buttonDictionary)
      if (button.ButtonDown()) return true;
  return false;
}

void Vinput::ResetAllInputValues() { registry->Reset(); }

}  // namespace wx
