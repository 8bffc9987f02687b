/*
 * Holds the keys, mouse, axes, pad names and touches that the game reads during a frame. Most
 * feeding calls queue a closure, and BeginFrame runs the queue in order after clearing the
 * previous frame's edges, movement and typed text, so a change shows from the next BeginFrame on.
 * Touch changes go through ProcessTouch, which may hold one back for a later frame and may also
 * drive the mouse from a finger. Key axes are eased last, from the keys' new state. Axis
 * definitions and the cursor are stored at once instead.
 */
#include "engine/input/input_devices.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/format.h"
#include "engine/internal_log.h"
#include "engine/math/mathf.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

// The key's position in the key bit sets. Values outside 1 to 511 give -1, which Bit reads as not
// set and SetKey ignores.
int Slot(KeyCode key) {
  const int value = static_cast<int>(key);
  return value > 0 && value < 512 ? value : -1;
}

// The character a key types, or 0 for a key that types none.
char TypedCharacter(KeyCode key) {
  const int value = static_cast<int>(key);
  // Letters come out in lower case whatever other keys are held; TypeText can add text of any
  // case.
  if (key >= KeyCode::A && key <= KeyCode::Z) return static_cast<char>('a' + (value - static_cast<int>(KeyCode::A)));
  if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9)
    return static_cast<char>('0' + (value - static_cast<int>(KeyCode::Alpha0)));
  if (key >= KeyCode::Keypad0 && key <= KeyCode::Keypad9)
    return static_cast<char>('0' + (value - static_cast<int>(KeyCode::Keypad0)));
  if (key == KeyCode::Space) return ' ';
  return 0;
}

// The larger in size; the earlier on a tie.
float Larger(float best, float value) { return std::fabs(value) > std::fabs(best) ? value : best; }

}  // namespace

std::vector<InputAxis> DefaultInputAxes() {
  using S = InputAxis::Source;
  using K = KeyCode;
  auto keys = [](std::string name, K positive, K negative, K altPositive, K altNegative, float speed, bool snap) {
    InputAxis axis;
    axis.name = std::move(name);
    axis.positiveKey = positive;
    axis.negativeKey = negative;
    axis.altPositiveKey = altPositive;
    axis.altNegativeKey = altNegative;
    // One speed serves both ways: at 3 units per second, going from 0 to 1 and back to 0 takes a
    // third of a second each.
    axis.gravity = speed;
    axis.sensitivity = speed;
    axis.snap = snap;
    return axis;
  };
  auto other = [](std::string name, S source, float dead, float sensitivity) {
    InputAxis axis;
    axis.name = std::move(name);
    axis.source = source;
    axis.dead = dead;
    axis.sensitivity = sensitivity;
    return axis;
  };
  // Buttons answer at once; the arrows ease in and out over a third of a second.
  constexpr float kButtonSpeed = 0;
  constexpr float kStickDeadZone = 0.19f;
  // "Horizontal" and "Vertical" each have a key entry and a stick entry. The key entry comes
  // first, so it wins a tie: keys at 1 against a stick at -1 read 1.
  return {
      keys("Horizontal", K::RightArrow, K::LeftArrow, K::D, K::A, 3, true),
      keys("Vertical", K::UpArrow, K::DownArrow, K::W, K::S, 3, true),
      keys("Fire", K::LeftControl, K::None, K::Mouse0, K::None, kButtonSpeed, false),
      keys("Jump", K::Space, K::None, K::JoystickButton3, K::None, kButtonSpeed, false),
      keys("Submit", K::Return, K::None, K::JoystickButton0, K::None, kButtonSpeed, false),
      keys("Cancel", K::Escape, K::None, K::JoystickButton1, K::None, kButtonSpeed, false),
      other("Mouse X", S::MouseX, 0, 0.1f),
      other("Mouse Y", S::MouseY, 0, 0.1f),
      other("Mouse ScrollWheel", S::MouseScrollWheel, 0, 0.1f),
      other("Horizontal", S::Analog, kStickDeadZone, 1),
      other("Vertical", S::Analog, kStickDeadZone, 1),
      other("Joystick Horizontal", S::Analog, kStickDeadZone, 1),
      other("Joystick Vertical", S::Analog, kStickDeadZone, 1),
  };
}

// eased_ runs parallel to axes_, one value per entry. Its size is taken from axes_, so axes_ has
// to be declared before it in the class.
InputDevices::InputDevices() : axes_(DefaultInputAxes()), eased_(axes_.size(), 0.f) {}

bool InputDevices::Bit(const KeyBits& bits, KeyCode key) {
  const int slot = Slot(key);
  return slot >= 0 && bits.test(static_cast<size_t>(slot));
}

bool InputDevices::anyKey() const { return held_.any(); }
bool InputDevices::anyKeyDown() const { return down_.any(); }

Touch InputDevices::GetTouch(int index) const {
  if (index < 0 || index >= touchCount()) {
    detail::EngineWarning(Format("There is no touch at index {0}; {1} touches are down.", index, touchCount()));
    return {};
  }
  return touches_[static_cast<size_t>(index)];
}

// ---- Axes and buttons -----------------------------------------------------------------------

void InputDevices::DefineAxis(InputAxis axis) {
  // Both vectors must grow together, since an entry and its eased value share an index. A name
  // already in the table gains a further entry; the old one is not replaced.
  axes_.push_back(std::move(axis));
  eased_.push_back(0.f);
}

bool InputDevices::HasAxis(std::string_view name, bool analogOnly) const {
  return std::any_of(axes_.begin(), axes_.end(), [&](const InputAxis& axis) {
    return axis.name == name && (!analogOnly || axis.source == InputAxis::Source::Analog);
  });
}

// Opposite directions cancel to 0, while two keys of the same direction still count as 1.
// Inversion is applied here, so the eased values made from this target already carry it.
float InputDevices::KeysTarget(const InputAxis& axis) const {
  float target = 0;
  if (GetKey(axis.positiveKey) || GetKey(axis.altPositiveKey)) target += 1;
  if (GetKey(axis.negativeKey) || GetKey(axis.altNegativeKey)) target -= 1;
  return axis.invert ? -target : target;
}

float InputDevices::EntryValue(size_t index, bool raw) const {
  const InputAxis& axis = axes_[index];
  const float sign = axis.invert ? -1.f : 1.f;
  switch (axis.source) {
    case InputAxis::Source::Keys:
      // No sign is applied here because KeysTarget has already inverted both the raw and the eased
      // value. The raw flag matters for this source alone.
      return raw ? KeysTarget(axis) : eased_[index];
    case InputAxis::Source::MouseX:
      return mouseDelta_.x * axis.sensitivity * sign;
    case InputAxis::Source::MouseY:
      return mouseDelta_.y * axis.sensitivity * sign;
    case InputAxis::Source::MouseScrollWheel:
      return scrollDelta_.y * axis.sensitivity * sign;
    case InputAxis::Source::Analog: {
      // Values are stored by name, so analog entries sharing a name read the same value, each with
      // its own dead zone and scale.
      auto it = analogValues_.find(axis.name);
      const float value = it != analogValues_.end() ? it->second : 0.f;
      // The dead zone is tested before scaling, and what passes is not rescaled: with 0.19, a
      // value of 0.1 reads 0 and 0.5 stays 0.5.
      return std::fabs(value) < axis.dead ? 0.f : value * axis.sensitivity * sign;
    }
  }
  return 0;
}

float InputDevices::ReadAxis(std::string_view name, bool raw) const {
  if (!HasAxis(name)) {
    detail::EngineError(Format("Input axis \"{0}\" is not defined.", name));
    return 0;
  }
  // Starting from 0 lets any entry of larger size replace it with its sign kept: eased keys at 0.4
  // and a stick at -0.9 read -0.9.
  float best = 0;
  for (size_t i = 0; i < axes_.size(); ++i)
    if (axes_[i].name == name) best = Larger(best, EntryValue(i, raw));
  return best;
}

// Applies one key test to the positive keys of the entries with this name; negative keys are not
// looked at. Keys are tested one by one, so with two keys on a button, pressing the second while
// the first is held counts as a new press, and letting go of one counts as a release though the
// other is still held.
template <class Test>
bool InputDevices::AnyPositiveKey(std::string_view name, Test test) const {
  if (!HasAxis(name)) {
    detail::EngineError(Format("Input button \"{0}\" is not defined.", name));
    return false;
  }
  return std::any_of(axes_.begin(), axes_.end(), [&](const InputAxis& axis) {
    return axis.name == name && (test(axis.positiveKey) || test(axis.altPositiveKey));
  });
}

bool InputDevices::GetButton(std::string_view name) const {
  return AnyPositiveKey(name, [this](KeyCode key) { return GetKey(key); });
}
bool InputDevices::GetButtonDown(std::string_view name) const {
  return AnyPositiveKey(name, [this](KeyCode key) { return GetKeyDown(key); });
}
bool InputDevices::GetButtonUp(std::string_view name) const {
  return AnyPositiveKey(name, [this](KeyCode key) { return GetKeyUp(key); });
}

void InputDevices::EaseKeyAxes(float deltaTime) {
  for (size_t i = 0; i < axes_.size(); ++i) {
    const InputAxis& axis = axes_[i];
    if (axis.source != InputAxis::Source::Keys) continue;
    const float target = KeysTarget(axis);
    float& value = eased_[i];
    // The product is negative only when the target opposes the current value. From 1 with the
    // negative key pressed, speed 3 and a 0.1 second frame, snapping gives -0.3, where easing
    // through would give 0.7.
    if (axis.snap && target * value < 0) value = 0;
    // Sensitivity sets the pace toward a direction, gravity the pace back to rest. Holding both
    // directions makes the target 0, so gravity applies then too.
    if (target != 0)
      value = axis.sensitivity > 0 ? Mathf::MoveTowards(value, target, axis.sensitivity * deltaTime) : target;
    else
      value = axis.gravity > 0 ? Mathf::MoveTowards(value, 0, axis.gravity * deltaTime) : 0;
  }
}

// ---- Feeding --------------------------------------------------------------------------------

void InputDevices::SetKey(KeyCode key, bool held) {
  const int slot = Slot(key);
  if (slot < 0) return;
  const auto bit = static_cast<size_t>(slot);
  // Edges are set only on a change of state, so a repeated press adds neither a second down edge
  // nor another character. A press and release applied in one frame leave both edges set with the
  // key no longer held.
  if (held && !held_.test(bit)) {
    down_.set(bit);
    if (char typed = TypedCharacter(key)) inputString_ += typed;
  }
  // The old state is needed for this comparison, so held_ is written last.
  if (!held && held_.test(bit)) up_.set(bit);
  held_.set(bit, held);
}

void InputDevices::PressKey(KeyCode key) {
  // The closures capture this, so the object must stay at its address while changes are queued.
  queued_.push_back([this, key] { SetKey(key, true); });
}
void InputDevices::ReleaseKey(KeyCode key) {
  queued_.push_back([this, key] { SetKey(key, false); });
}
void InputDevices::TypeText(std::string text) {
  queued_.push_back([this, text = std::move(text)] { inputString_ += text; });
}

void InputDevices::MoveMouseTo(Vector2 position) {
  queued_.push_back([this, position] {
    // The difference is taken when the change is applied, before the position is overwritten, so
    // moves queued together add up: from x 0 to 10 and then to 4 gives 10 - 6 = 4.
    mouseDelta_ = mouseDelta_ + (position - mousePosition_);
    mousePosition_ = position;
  });
}
void InputDevices::PlaceMouseAt(Vector2 position) {
  // Leaves mouseDelta_ alone, so the jump does not show on the mouse axes.
  queued_.push_back([this, position] { mousePosition_ = position; });
}
void InputDevices::MoveMouseBy(Vector2 delta) {
  queued_.push_back([this, delta] {
    mouseDelta_ = mouseDelta_ + delta;
    mousePosition_ = mousePosition_ + delta;
  });
}
void InputDevices::ScrollMouse(Vector2 delta) {
  queued_.push_back([this, delta] { scrollDelta_ = scrollDelta_ + delta; });
}
void InputDevices::SetMousePresent(bool present) {
  queued_.push_back([this, present] { mousePresent_ = present; });
}

void InputDevices::SetAxis(std::string_view name, float value) {
  // Checked at the call, not when the change is applied, so the warning comes at once and nothing
  // is queued.
  if (!HasAxis(name, true)) {
    detail::EngineWarning(Format("Input axis \"{0}\" has no stick or trigger entry to set.", name));
    return;
  }
  // NaN fails every ordering comparison, so the dead zone test would let it through.
  if (std::isnan(value)) value = 0;
  // The name is copied because the caller's text may be gone when the closure runs. The value then
  // stays until it is set again; BeginFrame does not clear it.
  queued_.push_back([this, name = std::string(name), value] { analogValues_[name] = value; });
}

void InputDevices::ConnectJoystick(std::string name) {
  queued_.push_back([this, name = std::move(name)] { joystickNames_.push_back(name); });
}
void InputDevices::DisconnectJoystick(std::string name) {
  queued_.push_back([this, name = std::move(name)] {
    // Searched when applied, so a pad connected earlier in the same queue is found. Of several
    // pads with the same name, the first is removed.
    auto it = std::find(joystickNames_.begin(), joystickNames_.end(), name);
    if (it == joystickNames_.end()) {
      detail::EngineWarning(Format("No pad named \"{0}\" is connected.", name));
      return;
    }
    joystickNames_.erase(it);
  });
}

// ---- Touches --------------------------------------------------------------------------------

void InputDevices::BeginTouch(int fingerId, Vector2 position) {
  queued_.push_back([this, fingerId, position] { ProcessTouch({TouchChange::Begin, fingerId, position}); });
}
void InputDevices::MoveTouch(int fingerId, Vector2 position) {
  queued_.push_back([this, fingerId, position] { ProcessTouch({TouchChange::Move, fingerId, position}); });
}
void InputDevices::EndTouch(int fingerId) {
  queued_.push_back([this, fingerId] { ProcessTouch({TouchChange::End, fingerId, {}}); });
}
void InputDevices::CancelTouch(int fingerId) {
  queued_.push_back([this, fingerId] { ProcessTouch({TouchChange::Cancel, fingerId, {}}); });
}

// Once one change of a finger is held back, its later changes wait behind it to keep their order.
// Two taps by one finger fed in a single frame thus show over four frames as Began, Ended, Began,
// Ended.
void InputDevices::ProcessTouch(const TouchEvent& event) {
  const bool held = std::find(waitingFingers_.begin(), waitingFingers_.end(), event.fingerId) != waitingFingers_.end();
  if (!held && ApplyTouch(event)) {
    SimulateMouse(event);
    return;
  }
  if (!held) waitingFingers_.push_back(event.fingerId);
  waitingTouches_.push_back(event);
}

// Returns true when the change is dealt with, whether applied or refused with a warning, and false
// when it must be tried again next frame.
bool InputDevices::ApplyTouch(const TouchEvent& event) {
  auto touch =
      std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == event.fingerId; });
  // An ended touch stays listed until the next BeginFrame, so it must be told apart from a live
  // one.
  const bool ending =
      touch != touches_.end() && (touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled);
  switch (event.change) {
    case TouchChange::Begin:
      if (event.fingerId < 0 || event.fingerId > kMaxFingerId) {
        detail::EngineWarning(
            Format("Touch {0} is refused: finger ids run from 0 to {1}.", event.fingerId, kMaxFingerId));
        return true;
      }
      if (ending) return false;  // the same finger again: after the end has been seen
      if (touch != touches_.end()) {
        detail::EngineWarning(Format("Touch {0} has already begun.", event.fingerId));
        return true;
      }
      touches_.push_back({event.fingerId, event.position, {}, 0.f, TouchPhase::Began});
      return true;
    case TouchChange::Move:
      if (touch == touches_.end() || ending) {
        detail::EngineWarning(Format("There is no touch {0} to move.", event.fingerId));
        return true;
      }
      touch->deltaPosition = touch->deltaPosition + (event.position - touch->position);
      touch->position = event.position;
      // A touch that moves in its first frame stays Began, so its beginning is not hidden; the
      // movement still shows in the position and delta.
      if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
      return true;
    case TouchChange::End:
    case TouchChange::Cancel:
      if (touch == touches_.end() || ending) {
        detail::EngineWarning(Format("There is no touch {0} to end.", event.fingerId));
        return true;
      }
      if (touch->phase == TouchPhase::Began) return false;  // let the beginning be seen first
      touch->phase = event.change == TouchChange::End ? TouchPhase::Ended : TouchPhase::Canceled;
      return true;
  }
  return true;
}

void InputDevices::SimulateMouse(const TouchEvent& event) {
  // One finger at a time plays the left mouse button. Refused beginnings reach this point too, so
  // the touch is looked up to make sure that it really began.
  if (event.change == TouchChange::Begin && simulateMouseWithTouches_ && mouseFinger_ < 0 &&
      std::any_of(touches_.begin(), touches_.end(),
                  [&](const Touch& t) { return t.fingerId == event.fingerId && t.phase == TouchPhase::Began; })) {
    mouseFinger_ = event.fingerId;
    mouseDelta_ = mouseDelta_ + (event.position - mousePosition_);
    mousePosition_ = event.position;
    SetKey(MouseButtonKey(0), true);
    return;
  }
  // simulateMouseWithTouches_ is not consulted from here on: a finger that pressed the button
  // still releases it if the setting is turned off meanwhile.
  if (event.fingerId != mouseFinger_) return;
  if (event.change == TouchChange::Move) {
    mouseDelta_ = mouseDelta_ + (event.position - mousePosition_);
    mousePosition_ = event.position;
    return;
  }
  if (event.change == TouchChange::End || event.change == TouchChange::Cancel) {
    // Another finger already on the screen does not take over; the next one to begin does.
    mouseFinger_ = -1;
    SetKey(MouseButtonKey(0), false);
  }
}

// ---- Frame ----------------------------------------------------------------------------------

void InputDevices::BeginFrame(float unscaledDeltaTime) {
  down_.reset();
  up_.reset();
  inputString_.clear();
  mouseDelta_ = Vector2::zero;
  scrollDelta_ = Vector2::zero;
  // Endings were set during the previous frame's update, so they have been readable for a whole
  // frame by now.
  std::erase_if(touches_,
                [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  // Zero, negative, NaN and infinite times all count as 0, which leaves axes with an easing speed
  // where they are.
  const float frameTime = unscaledDeltaTime > 0 && std::isfinite(unscaledDeltaTime) ? unscaledDeltaTime : 0.f;
  // Runs before new changes are applied, so a touch that gets none this frame reads Stationary,
  // and one that begins this frame keeps a deltaTime of 0.
  for (Touch& touch : touches_) {
    touch.phase = TouchPhase::Stationary;
    touch.deltaPosition = Vector2::zero;
    touch.deltaTime = frameTime;
  }

  // Held-back touch changes are older than the queue, so they go first. The list is moved out
  // because ProcessTouch may add to it again, and the finger marks are cleared because a marked
  // finger's changes would just be put back.
  auto waiting = std::exchange(waitingTouches_, {});
  waitingFingers_.clear();
  for (const TouchEvent& event : waiting) ProcessTouch(event);
  // A change queued while these run (by a sink or hook) waits for the next frame.
  auto queued = std::exchange(queued_, {});
  for (auto& apply : queued) apply();

  // Comes after all changes, so a key pressed in this frame starts to move its axis in this frame.
  EaseKeyAxes(frameTime);
}

void InputDevices::SetCursor(Texture* texture, Vector2 hotspot, CursorMode mode) {
  cursorTexture_ = texture;
  cursorHotspot_ = hotspot;
  cursorMode_ = mode;
}

}  // namespace engine
