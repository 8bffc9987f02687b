#pragma once
// The gestures: a drag that turns finger speed into two axes, a slide (a fast stroke in a range of
// directions), a stationary hold, a tap that reports where it happened, a two-finger pinch; and
// the sources that press virtual buttons while gestures are recognized. Slide, hold and tap
// measure in pixels; drag and zoom in inches.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "framework/typed_events.h"
#include "input/touch/touch_gesture.h"

namespace wx {

class DragGesture : public SingleFingerTouchGesture {
 public:
  engine::Vector2 velocityToAxis{3, 3};
  TouchGestureAxisOutput axisOutputX;
  TouchGestureAxisOutput axisOutputY;

  float VelocityToAxisX() const { return velocityToAxis.x; }
  void SetVelocityToAxisX(float value) { velocityToAxis.x = value; }
  float VelocityToAxisY() const { return velocityToAxis.y; }
  void SetVelocityToAxisY(float value) { velocityToAxis.y = value; }
  void SetVelocityToAxisXY(float value) { velocityToAxis = {value, value}; }

  void Update() override;
  void OnDisable() override;

 protected:
  void OnStartTrackingFinger() override {}
};

class SlideGesture : public SingleFingerTouchGesture {
 public:
  float minTouchMoveSpeed = 3;  // pixels per second
  bool useHistorySpeed = false;
  float minTouchOffset = 0;  // pixels
  float dirAngle = 0;        // degrees, 0 to the right, counter-clockwise
  float dirAngleRange = 360;

  float LastTrackingMaxTouchMoveSpeed = 0;
  float LastTrackingMaxHistoryTouchMoveSpeed = 0;
  float LastTrackingMaxTouchOffset = 0;
  float LastTrackingMoveDirAngle = 0;

  // Whether the speed in use points within half the range of the angle (degrees).
  bool IsMoveVelocityInDirAngle(float angle, float angleRange) const;

  void Update() override;

 protected:
  void OnStartTrackingFinger() override;
  bool DebugBox(float& top, float& height, std::string& text) const override;

 private:
  engine::Vector2 Speed() const { return useHistorySpeed ? HistoryMoveSpeed() : TouchMoveSpeed; }
};

class StationaryTouchGesture : public SingleFingerTouchGesture {
 public:
  float stationaryTime = 0.1f;        // seconds
  float stationaryMoveDistance = 4;   // pixels
  // The last frame's movement (true) or the distance from the touch-down point (false).
  bool moveDistanceToLastPos = true;
  float stationaryMoveSpeed = 999999;  // pixels per second
  bool useHistorySpeed = false;
  // A gesture whose recognition breaks the hold.
  engine::Ref<SingleFingerTouchGesture> breakerGesture;
  bool breakUntilNextTouch = true;

  float stationaryTimeElapsed = 0;
  float lastBreakMoveDistance = 0;
  float lastBreakMoveSpeed = 0;
  bool hasBeenBrokenInCurrentTouch = false;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 protected:
  void OnStartTrackingFinger() override;
  bool DebugBox(float& top, float& height, std::string& text) const override;

 private:
  void OnBreakerRecognized(TouchGesture* breaker);
  engine::Ref<SingleFingerTouchGesture> subscribed_;
};

class TapGesture : public SingleFingerTouchGesture {
 public:
  float maxTouchDuration = 0.1f;  // seconds
  float maxMoveDistance = 4;      // pixels
  // The touch-down point of a recognized tap.
  Vector2Event onTapRecognizedAtScreenPoint;

  float touchTimeElapsed = 0;
  bool isTrackingTap = false;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 protected:
  void OnStartTrackingFinger() override;
  bool DebugBox(float& top, float& height, std::string& text) const override;

 private:
  void OnRecognized(TouchGesture* gesture);
};

// Two fingers spreading (positive) or closing (negative) as an axis.
class ZoomTouchGesture : public TouchGesture {
 public:
  float minZoomSpeed = 0.6f;  // inches per second
  TouchGestureAxisOutput axisOutput;

  float ZoomOutSpeedToAxis() const { return zoomOutSpeedToAxis; }
  void SetZoomOutSpeedToAxis(float value) { zoomOutSpeedToAxis = value; }

  void Update() override;
  void OnDisable() override;

 private:
  float zoomOutSpeedToAxis = 3;
  std::vector<const engine::Touch*> valid_;
};

// Player 0's button held while the gesture on this object is recognized.
class VinputButtonByTouchGesture : public engine::Behaviour {
 public:
  std::string buttonName = "Jump";
  bool overrideValue = false;

  void Update() override;
};

// One button per direction of the slide on this object: the first setting whose direction the
// slide passes when it is recognized is held for the whole recognition.
class VinputButtonsBySlideGesture : public engine::Behaviour {
 public:
  struct ButtonSlideSetting {
    std::string buttonName = "Submit";
    float dirAngle = 0;
    float dirAngleRange = 90;
  };
  std::vector<ButtonSlideSetting> buttonSlideSettings;
  // A recognized breaker releases every button.
  engine::Ref<TouchGesture> breakerGesture;
  bool overrideValue = false;

  SlideGesture* Slide() const { return GetComponent<SlideGesture>(); }
  // The index of the setting held, -1 for none.
  int SelectedSetting() const { return selectedSetting; }

  void Update() override;
  void OnDisable() override;

 private:
  void ReleaseAll();
  int selectedSetting = -1;
};

}  // namespace wx
