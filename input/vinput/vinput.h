#pragma once
// The virtual input registry: named virtual buttons and axes per player, the one place where the
// game reads player input. Every input source writes its names in every frame (false and 0
// included); several writers of one name in a frame combine, buttons by OR and axes by sum,
// unless a writer overrides. Readers only read by name. The registry is per world (what would
// be process-wide state), comes into being at its first use and is never saved.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/vector.h"

namespace wx {

namespace vinput_detail {
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
};
template <class T>
using NameMap = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;
}  // namespace vinput_detail

class VinputButton {
 public:
  // The current value.
  bool Button() const { return button_; }
  // The only way to write: the first write of a frame first keeps the value the button had, so
  // that the edges compare with the start of the frame of the last write.
  void SetButton(bool value);
  bool ButtonDown() const { return button_ && !buttonLastFrame_; }
  bool ButtonUp() const { return !button_ && buttonLastFrame_; }
  bool StateChangedThisFrame() const { return button_ != buttonLastFrame_; }
  bool HasBeenSetThisFrame() const;

  bool buttonLastFrame() const { return buttonLastFrame_; }
  int lastSetFrameCount() const { return lastSetFrameCount_; }

 private:
  bool button_ = false;
  bool buttonLastFrame_ = false;
  int lastSetFrameCount_ = -1;
};

class VinputAxis {
 public:
  float AxisValue() const { return axisValue_; }
  // Stores the value and stamps the current frame.
  void SetAxisValue(float value);
  bool HasBeenSetInThisFrame() const;

  int lastSetFrameCount() const { return lastSetFrameCount_; }

 private:
  float axisValue_ = 0;
  int lastSetFrameCount_ = -1;
};

class Vinput {
 public:
  // One player's input. An entry is created with its initial state by the first read or write
  // of its name (names are compared exactly) and is never removed.
  struct InputData {
    vinput_detail::NameMap<VinputAxis> axisDictionary;
    vinput_detail::NameMap<VinputButton> buttonDictionary;

    VinputAxis& Axis(std::string_view name);
    VinputButton& Button(std::string_view name);
  };

  // Player ids run from 0 to kMaxPlayers - 1. Other ids are refused with a warning (reads give
  // false or 0, writes do nothing), so that a bad id cannot grow the player list without bound.
  static constexpr int kMaxPlayers = 16;

  // Reads create the entry of the name (and the players up to the id) when missing.
  static bool GetButton(int playerId, std::string_view buttonName);
  static bool GetButton(std::string_view buttonName) { return GetButton(0, buttonName); }
  static bool GetButtonDown(int playerId, std::string_view buttonName);
  static bool GetButtonDown(std::string_view buttonName) { return GetButtonDown(0, buttonName); }
  static bool GetButtonUp(int playerId, std::string_view buttonName);
  static bool GetButtonUp(std::string_view buttonName) { return GetButtonUp(0, buttonName); }
  static float GetAxis(int playerId, std::string_view axisName);
  static float GetAxis(std::string_view axisName) { return GetAxis(0, axisName); }
  // The two axes as a vector; with clampLength1 a vector longer than 1 is scaled to length 1
  // (shorter ones are never scaled up).
  static engine::Vector2 GetAxis2D(int playerId, std::string_view xAxisName, std::string_view yAxisName,
                                   bool clampLength1);
  static engine::Vector2 GetAxis2D(std::string_view xAxisName, std::string_view yAxisName, bool clampLength1) {
    return GetAxis2D(0, xAxisName, yAxisName, clampLength1);
  }

  // Without overrideValue, a button already written in this frame keeps true when it was true
  // (OR) and an axis adds to its value (sum, not clamped); with it, the value replaces them.
  static void SetButton(int playerId, std::string_view buttonName, bool button, bool overrideValue = false);
  static void SetButton(std::string_view buttonName, bool button, bool overrideValue = false) {
    SetButton(0, buttonName, button, overrideValue);
  }
  static void SetAxis(int playerId, std::string_view axisName, float axisValue, bool overrideValue = false);
  static void SetAxis(std::string_view axisName, float axisValue, bool overrideValue = false) {
    SetAxis(0, axisName, axisValue, overrideValue);
  }

  // True when some button of some player went down.
  static bool AnyButtonDown();
  // Every axis of every player to 0 and every button to false, through their setters and stamped
  // with this frame (a held button reads ButtonUp; later writes of the frame add to 0). Also
  // runs after every single-mode scene load.
  static void ResetAllInputValues();

  // The players' data; index = player id.
  static const std::vector<InputData>& PlayerInputDatas();

 private:
  // The player's data (created up to the id), or none for an id out of range.
  static InputData* Player(int playerId);
};

}  // namespace wx
