#pragma once
// The common machinery of the touch gestures: which touches a gesture may use (its screen area,
// touches over the interface, the areas of inputs that win over it), the recognized state with
// its event and cool-down, the tracking of one finger with its movement, and the axis output
// through which a gesture feeds a number and a virtual axis.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/input/input_devices.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "framework/numbers/number_behaviour.h"
#include "framework/values/clamp_range.h"
#include "input/touch/viewport_area_input.h"

namespace wx {

class TouchGesture : public engine::Behaviour, public IViewportAreaInput {
 public:
  // Raised when the gesture becomes recognized.
  engine::Event<TouchGesture*> Recognized;
  // Real seconds a recognition stays before it clears by itself (0 or less: it stays).
  float coolDownTime = 0.3f;
  engine::Rect inputViewportArea{0, 0, 0.5f, 1};
  // Refuse touches over an element of the interface.
  bool ignoreTouchOverSceneObjectInEventSystem = true;
  // Inputs whose areas win over this gesture (sticks, other gestures).
  std::vector<engine::Ref<engine::Component>> highPriorityViewportAreaInputs;
  bool logInfo = false;

  engine::Rect InputViewportArea() const override { return inputViewportArea; }
  bool IsRecognized() const { return isRecognized; }
  void SetIsRecognized(bool value);
  // At least coolDownTime seconds of real time have passed since the last recognition.
  bool HasCooledDown() const;
  float LastRecognizedTime() const { return lastRecognizedTime; }
  bool IsTouchValid(const engine::Touch& touch) const;

  void OnDisable() override;

 protected:
  // The real time of the current frame.
  float FrameRealDelta() const;

 private:
  engine::Routine CoolDown();
  void StopCoolDown();

  bool isRecognized = false;
  float lastRecognizedTime = -999;
  engine::RoutineHandle coolDown_;
};

// A gesture that follows one finger.
class SingleFingerTouchGesture : public TouchGesture {
 public:
  int historyMoveSpeedFrameCount = 3;
  bool debugGui = false;

  int TrackingFingerId() const { return trackingFingerId; }
  // A new finger (0 or more) clears the tracking data and starts the gesture's own tracking.
  void SetTrackingFingerId(int value);
  const std::vector<engine::Touch>& HistoryTouches() const { return historyTouches; }
  // The kept records' movement over their time, (0, 0) without time.
  engine::Vector2 HistoryMoveSpeed() const;

  engine::Vector2 TrackingFingerBeginPos;   // pixels
  int TouchStationaryFrames = 0;
  int TouchMovedFrames = 0;
  engine::Vector2 TouchDeltaPosition;        // pixels, the last frame's movement
  engine::Vector2 TouchDeltaPositionToBegin; // pixels
  engine::Vector2 TouchMoveSpeed;            // pixels per second

  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;

 protected:
  virtual void OnStartTrackingFinger() = 0;
  // With debugGui: the top and height of the gesture's box at the right edge of the screen and
  // its text; false for a gesture without one.
  virtual bool DebugBox(float& /*top*/, float& /*height*/, std::string& /*text*/) const { return false; }

 private:
  void Record(const engine::Touch& touch);
  void ClearTrackingData();
  // The debug box, green while recognized.
  void DrawDebugBox();

  int trackingFingerId = -1;
  std::vector<engine::Touch> historyTouches;
};

// A gesture's axis: the value clamped into its range, written to a number and to a virtual axis.
struct TouchGestureAxisOutput {
  ClampRangeFloat valueRange{-10, 10};
  std::string vinputAxisName;  // empty: no virtual axis
  int vinputPlayerId = 0;
  bool overrideValue = false;
  engine::Ref<NumberBehaviour> numberBehaviour;

  float AxisValue() const { return axisValue; }
  void SetAxisValue(float value);

 private:
  float axisValue = 0;
};

}  // namespace wx
