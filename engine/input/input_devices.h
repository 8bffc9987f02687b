#pragma once
// The device input of one world: keyboard, mouse, touches, the named axes and buttons, the
// connected pads' names and the gamepad device package.
//
// Tests and front ends feed it through the setters (PressKey, MoveMouseTo, BeginTouch, SetAxis,
// ConnectJoystick...). Every change is queued and reaches the readers at the start of the next
// frame, so that all components of a frame see the same input: "down" and "up" are true only
// in the frame in which the change arrives, and a press and a release queued between two frames
// both show (down and up in that frame).
#include <bitset>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/enum_names.h"
#include "engine/input/gamepad_devices.h"
#include "engine/input/input_axis.h"
#include "engine/input/key_code.h"
#include "engine/math/vector.h"
#include "engine/object.h"

namespace engine {

class Texture;

// How a cursor picture is shown: by the system's cursor where it can, or drawn into the frame.
enum class CursorMode { Auto = 0, ForceSoftware = 1 };
ENGINE_NAMESPACE_ENUM_NAMES(CursorMode, "CursorMode", Auto, ForceSoftware)

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };
ENGINE_NAMESPACE_ENUM_NAMES(TouchPhase, "TouchPhase", Began, Moved, Stationary, Ended, Canceled)

struct Touch {
  int fingerId = 0;
  // Screen pixels from the lower left corner.
  Vector2 position;
  // The movement since the previous frame.
  Vector2 deltaPosition;
  // Real seconds since the previous frame's record of this finger (0 in the frame it began).
  float deltaTime = 0;
  TouchPhase phase = TouchPhase::Began;
};

class InputDevices {
 public:
  InputDevices();
  // Queued changes refer to this object.
  InputDevices(const InputDevices&) = delete;
  InputDevices& operator=(const InputDevices&) = delete;

  // ---- Keyboard (mouse buttons and pad buttons are keys too: Mouse0.., JoystickButton0..)
  bool GetKey(KeyCode key) const { return Bit(held_, key); }
  bool GetKeyDown(KeyCode key) const { return Bit(down_, key); }
  bool GetKeyUp(KeyCode key) const { return Bit(up_, key); }
  // Some key or button is held / went down in this frame.
  bool anyKey() const;
  bool anyKeyDown() const;
  // The text typed in this frame.
  const std::string& inputString() const { return inputString_; }

  // ---- Mouse: buttons 0 (left), 1 (right), 2 (middle) and the extra buttons up to 6.
  bool GetMouseButton(int button) const { return GetKey(MouseButtonKey(button)); }
  bool GetMouseButtonDown(int button) const { return GetKeyDown(MouseButtonKey(button)); }
  bool GetMouseButtonUp(int button) const { return GetKeyUp(MouseButtonKey(button)); }
  // Screen pixels from the lower left corner.
  Vector2 mousePosition() const { return mousePosition_; }
  // The movement in this frame.
  Vector2 mouseDelta() const { return mouseDelta_; }
  Vector2 mouseScrollDelta() const { return scrollDelta_; }
  bool mousePresent() const { return mousePresent_; }

  // ---- Touches, in the order they began.
  static constexpr int kMaxFingerId = 1023;
  int touchCount() const { return static_cast<int>(touches_.size()); }
  // A touch outside 0..touchCount-1 is reported and reads as a default touch.
  Touch GetTouch(int index) const;
  const std::vector<Touch>& touches() const { return touches_; }

  // ---- Named axes and buttons. A name the table does not define is reported as an error and
  // reads 0 or false.
  float GetAxis(std::string_view name) const { return ReadAxis(name, false); }
  float GetAxisRaw(std::string_view name) const { return ReadAxis(name, true); }
  // Whether a positive key of the name is held / went down / went up in this frame.
  bool GetButton(std::string_view name) const;
  bool GetButtonDown(std::string_view name) const;
  bool GetButtonUp(std::string_view name) const;
  const std::vector<InputAxis>& axes() const { return axes_; }
  // Adds an entry to the table (a name may have several).
  void DefineAxis(InputAxis axis);

  // ---- Pads: the names of the connected pads, in connection order.
  const std::vector<std::string>& GetJoystickNames() const { return joystickNames_; }
  GamepadDevices& gamepads() { return gamepads_; }
  const GamepadDevices& gamepads() const { return gamepads_; }

  // Touches also count as the mouse: the first finger down moves it and holds its left button
  // (off by default; set at once).
  bool simulateMouseWithTouches() const { return simulateMouseWithTouches_; }
  void SetSimulateMouseWithTouches(bool value) { simulateMouseWithTouches_ = value; }

  // ---- The mouse cursor (an output: set at once).
  bool cursorVisible() const { return cursorVisible_; }
  void SetCursorVisible(bool visible) { cursorVisible_ = visible; }
  // The cursor's picture (none: the system's own cursor), the pixel of it that points (from its
  // upper left corner), and whether the front end draws it into the frame itself, so that what
  // records the frames sees it, or may leave it to the system.
  const Ref<Texture>& cursorTexture() const { return cursorTexture_; }
  Vector2 cursorHotspot() const { return cursorHotspot_; }
  CursorMode cursorMode() const { return cursorMode_; }
  void SetCursor(Texture* texture, Vector2 hotspot, CursorMode mode);

  // ---- Feeding (seen from the start of the next frame).
  // A key that types a character (letters in lower case, digits, space) also types it.
  void PressKey(KeyCode key);
  void ReleaseKey(KeyCode key);
  void TypeText(std::string text);
  void MoveMouseTo(Vector2 position);
  void MoveMouseBy(Vector2 delta);
  // The mouse is found standing at the position, as a front end first learns where it is: the
  // position changes, and no movement is counted.
  void PlaceMouseAt(Vector2 position);
  void PressMouseButton(int button) { PressKey(MouseButtonKey(button)); }
  void ReleaseMouseButton(int button) { ReleaseKey(MouseButtonKey(button)); }
  void ScrollMouse(Vector2 delta);
  void SetMousePresent(bool present);
  // Finger ids run from 0 to kMaxFingerId; another is reported and refused, as is a finger id
  // that is already down. A touch that begins and ends
  // between two frames reads Began in the first of them and Ended in the next.
  void BeginTouch(int fingerId, Vector2 position);
  void MoveTouch(int fingerId, Vector2 position);
  void EndTouch(int fingerId);
  void CancelTouch(int fingerId);
  // The value of the name's stick or trigger entries (Analog); held until set again. A name
  // without such an entry is reported and ignored.
  void SetAxis(std::string_view name, float value);
  void ConnectJoystick(std::string name);
  // Removes the first connected pad of that name (reported when there is none).
  void DisconnectJoystick(std::string name);

  // Called by the world at the start of every frame: ends the previous frame's edges and takes
  // in the queued changes.
  void BeginFrame(float unscaledDeltaTime);

 private:
  static constexpr int kKeySlots = 512;
  using KeyBits = std::bitset<kKeySlots>;
  enum class TouchChange { Begin, Move, End, Cancel };
  struct TouchEvent {
    TouchChange change;
    int fingerId;
    Vector2 position;
  };
  static bool Bit(const KeyBits& bits, KeyCode key);
  float ReadAxis(std::string_view name, bool raw) const;
  float EntryValue(size_t index, bool raw) const;
  float KeysTarget(const InputAxis& axis) const;
  // Whether the test holds for a positive key of an entry of that name (a name without entries
  // is reported).
  template <class Test>
  bool AnyPositiveKey(std::string_view name, Test test) const;
  bool HasAxis(std::string_view name, bool analogOnly = false) const;
  void SetKey(KeyCode key, bool held);
  // Applies the change, or holds it back to the next frame together with the finger's later
  // changes, so that each finger's changes keep their order.
  void ProcessTouch(const TouchEvent& event);
  // False when the change has to wait for the next frame.
  bool ApplyTouch(const TouchEvent& event);
  void SimulateMouse(const TouchEvent& event);
  void EaseKeyAxes(float deltaTime);

  KeyBits held_, down_, up_;
  std::string inputString_;
  Vector2 mousePosition_, mouseDelta_, scrollDelta_;
  bool mousePresent_ = true;
  bool cursorVisible_ = true;
  Ref<Texture> cursorTexture_;
  Vector2 cursorHotspot_;
  CursorMode cursorMode_ = CursorMode::Auto;
  bool simulateMouseWithTouches_ = false;
  int mouseFinger_ = -1;  // the finger that moves the mouse while touches count as it
  std::vector<Touch> touches_;
  std::vector<InputAxis> axes_;
  std::vector<float> eased_;  // per entry: the eased value of key entries
  std::map<std::string, float, std::less<>> analogValues_;
  std::vector<std::string> joystickNames_;
  GamepadDevices gamepads_;

  std::vector<std::function<void()>> queued_;
  std::vector<TouchEvent> waitingTouches_;  // touch changes held back to the next frame
  std::vector<int> waitingFingers_;         // fingers with changes held back in this frame
};

}  // namespace engine
