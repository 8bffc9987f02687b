/*
 * Builds the concrete gestures on the shared finger tracking: drag, slide, hold, tap and
 * two-finger zoom, and two components that turn gestures into virtual buttons. The single-finger
 * gestures call the base Update or LateUpdate first, since it refreshes the tracked finger and its
 * movement, and then decide from those values whether they are recognized. Drag and zoom also
 * write a speed in inches per second, scaled, to their axes. The button components read the
 * recognized state in their own Update and pass it to the virtual input.
 */
#include "input/touch/touch_gestures.h"

#include <algorithm>
#include <cmath>

#include "engine/format.h"
#include "engine/log.h"
#include "engine/math/mathf.h"
#include "engine/world.h"
#include "input/vinput/vinput.h"

namespace wx {

namespace {

// The direction of a vector in degrees; 0 for a zero vector.
float AngleDegrees(engine::Vector2 v) {
  return v == engine::Vector2::zero ? 0.f : std::atan2(v.y, v.x) * engine::Mathf::Rad2Deg;
}

// The difference wrapped into (-180, 180].
float WrappedDifference(float difference) {
  // The floor brings the value into 0 up to 360, then the upper half is moved below zero: -190
  // becomes 170 and 190 becomes -170.
  difference -= 360 * std::floor(difference / 360);
  return difference > 180 ? difference - 360 : difference;
}

engine::Vector2 Unit(engine::Vector2 v) {
  const float length = v.magnitude();
  // Two fingers at the same point give a zero vector, which must not be divided by its length.
  return length > 0 ? v / length : engine::Vector2::zero;
}

}  // namespace

// ---- DragGesture -----------------------------------------------------------------------------

void DragGesture::Update() {
  SingleFingerTouchGesture::Update();
  const float delta = FrameRealDelta();
  // Without a finger both axes go to 0. A frame without time, while a finger is tracked, leaves
  // them as they were.
  if (TrackingFingerId() < 0) {
    axisOutputY.SetAxisValue(0);
    axisOutputX.SetAxisValue(0);
  } else if (delta > 0) {
    // At 100 dots per inch, 10 pixels in a frame of 0.02 s are 0.1 inch and so 5 inches per
    // second, before velocityToAxis and the clamping.
    const engine::Vector2 inches = TouchDeltaPosition * TouchUnits::InchesPerPixel();
    const engine::Vector2 velocity = inches / delta;
    const engine::Vector2 raw(velocity.x * velocityToAxis.x, velocity.y * velocityToAxis.y);
    axisOutputX.SetAxisValue(raw.x);
    axisOutputY.SetAxisValue(raw.y);
    if (logInfo)
      engine::Log::InfoFormat(
          this, "Delta inches = {0:f3}, velocity = {1:f2}, axis raw = {2:f2}, axis output = ({3:f2}, {4:f2})", inches,
          velocity, raw, axisOutputX.AxisValue(), axisOutputY.AxisValue());
  }
  // The state follows the clamped axes, so a finger that stops clears it. If the cool-down clears
  // it during a drag, the next moving frame recognizes it again and raises the event once more.
  SetIsRecognized(axisOutputX.AxisValue() != 0 || axisOutputY.AxisValue() != 0);
}

void DragGesture::OnDisable() {
  SingleFingerTouchGesture::OnDisable();
  SetIsRecognized(false);
  // Update no longer runs after this, so the axes are set to 0 here; otherwise the last speed
  // would remain in them.
  axisOutputX.SetAxisValue(0);
  axisOutputY.SetAxisValue(0);
}

// ---- SlideGesture ----------------------------------------------------------------------------

bool SlideGesture::IsMoveVelocityInDirAngle(float angle, float angleRange) const {
  // The range is the full width, half to each side, and the wrap makes it work across 180 degrees:
  // for 170 and a movement at -170 the difference of 340 becomes -20, inside a range of 60.
  return std::fabs(WrappedDifference(angle - AngleDegrees(Speed()))) <= angleRange / 2;
}

void SlideGesture::OnStartTrackingFinger() {
  // The maxima belong to one touch; the next finger starts them again from 0.
  LastTrackingMaxTouchMoveSpeed = LastTrackingMaxHistoryTouchMoveSpeed = LastTrackingMaxTouchOffset = 0;
}

void SlideGesture::Update() {
  SingleFingerTouchGesture::Update();
  // Leaves the values of the last touch in place, so the debug box can show them after the finger
  // has lifted.
  if (TrackingFingerId() < 0) return;
  const engine::Vector2 v = Speed();
  // The offset is the movement of this one frame, not the distance from the start. Nothing here
  // withdraws the recognition when the finger slows down; that is left to the cool-down or to
  // disabling.
  if (v.magnitude() >= minTouchMoveSpeed && TouchDeltaPosition.magnitude() >= minTouchOffset &&
      IsMoveVelocityInDirAngle(dirAngle, dirAngleRange))
    SetIsRecognized(true);
  LastTrackingMaxTouchMoveSpeed = std::max(LastTrackingMaxTouchMoveSpeed, TouchMoveSpeed.magnitude());
  LastTrackingMaxHistoryTouchMoveSpeed = std::max(LastTrackingMaxHistoryTouchMoveSpeed, HistoryMoveSpeed().magnitude());
  LastTrackingMaxTouchOffset = std::max(LastTrackingMaxTouchOffset, TouchDeltaPosition.magnitude());
  LastTrackingMoveDirAngle = AngleDegrees(v);
}

bool SlideGesture::DebugBox(float& top, float& height, std::string& text) const {
  // The boxes of the stationary and tap gestures end at 100 + 60 = 160, so this one sits directly
  // below them.
  top = 160;
  height = 90;
  text = engine::Format(
      "MaxTouchMoveSpeed: {0:0.00}\nMaxHistroyTouchSpeed: {1:0.00}\nMaxTouchOffset: {2:0.00}\nDirAngle: "
      "{3:0.0}\nDeltaDirAngle: {4:0.0}",
      LastTrackingMaxTouchMoveSpeed, LastTrackingMaxHistoryTouchMoveSpeed, LastTrackingMaxTouchOffset,
      LastTrackingMoveDirAngle, std::fabs(WrappedDifference(dirAngle - LastTrackingMoveDirAngle)));
  return true;
}

// ---- StationaryTouchGesture ------------------------------------------------------------------

bool StationaryTouchGesture::DebugBox(float& top, float& height, std::string& text) const {
  top = 100;
  height = 60;
  text = engine::Format("Stationary: time = {0:0.00}\nmv dist = {1:0.0}, mv speed = {2:0.0}", stationaryTimeElapsed,
                        lastBreakMoveDistance, lastBreakMoveSpeed);
  return true;
}

void StationaryTouchGesture::OnEnable() {
  SingleFingerTouchGesture::OnEnable();
  // Remembers which gesture was subscribed to, so that OnDisable unsubscribes from that one even
  // if breakerGesture has been changed since. A new breaker takes effect at the next enable.
  subscribed_ = breakerGesture;
  if (subscribed_) subscribed_->Recognized.Add(this, &StationaryTouchGesture::OnBreakerRecognized);
}

void StationaryTouchGesture::OnDisable() {
  SingleFingerTouchGesture::OnDisable();
  if (subscribed_) subscribed_->Recognized.Remove(this, &StationaryTouchGesture::OnBreakerRecognized);
  subscribed_ = nullptr;
}

void StationaryTouchGesture::OnBreakerRecognized(TouchGesture*) {
  // Holds until the next finger starts. With breakUntilNextTouch it blocks the rest of this touch;
  // without it only the time starts again from 0.
  hasBeenBrokenInCurrentTouch = true;
  SetIsRecognized(false);
  stationaryTimeElapsed = 0;
}

void StationaryTouchGesture::OnStartTrackingFinger() {
  stationaryTimeElapsed = 0;
  hasBeenBrokenInCurrentTouch = false;
}

void StationaryTouchGesture::Update() {
  SingleFingerTouchGesture::Update();
  if (TrackingFingerId() < 0 || (breakUntilNextTouch && hasBeenBrokenInCurrentTouch)) {
    SetIsRecognized(false);
    return;
  }
  // Measured from the last position, a slow drift passes for rest; measured from the beginning, it
  // adds up until it breaks the hold.
  const float distance = (moveDistanceToLastPos ? TouchDeltaPosition : TouchDeltaPositionToBegin).magnitude();
  const float speed = (useHistorySpeed ? HistoryMoveSpeed() : TouchMoveSpeed).magnitude();
  if (distance < stationaryMoveDistance && speed < stationaryMoveSpeed) {
    stationaryTimeElapsed += FrameRealDelta();
    // With a stationaryTime of 0.5 and frames of 0.125 s the fourth still frame recognizes it. The
    // elapsed time keeps growing, so a state cleared by the cool-down comes back in the next still
    // frame.
    SetIsRecognized(stationaryTime <= stationaryTimeElapsed);
    return;
  }
  // Kept for the debug box: the distance and speed that last broke the hold.
  lastBreakMoveDistance = distance;
  lastBreakMoveSpeed = speed;
  SetIsRecognized(false);
  stationaryTimeElapsed = 0;
}

// ---- TapGesture ------------------------------------------------------------------------------

void TapGesture::OnEnable() {
  SingleFingerTouchGesture::OnEnable();
  // Listens to its own event, so the tap point is reported on each change to recognized, whoever
  // sets it.
  Recognized.Add(this, &TapGesture::OnRecognized);
}

bool TapGesture::DebugBox(float& top, float& height, std::string& text) const {
  top = 100;
  height = 60;
  text = engine::Format("Touch time = {0:0.00}\nmv dist = {1:0.0}", touchTimeElapsed,
                        TouchDeltaPositionToBegin.magnitude());
  return true;
}

void TapGesture::OnDisable() {
  Recognized.Remove(this, &TapGesture::OnRecognized);
  SingleFingerTouchGesture::OnDisable();
}

// Reports where the finger went down, not where it was lifted.
void TapGesture::OnRecognized(TouchGesture*) { onTapRecognizedAtScreenPoint.Invoke(TrackingFingerBeginPos); }

void TapGesture::OnStartTrackingFinger() {
  touchTimeElapsed = 0;
  isTrackingTap = true;
}

void TapGesture::LateUpdate() {
  // Has to come first: it releases an ended finger, and a missing finger while isTrackingTap is
  // set is how the lift is noticed below.
  SingleFingerTouchGesture::LateUpdate();
  if (!isTrackingTap) return;
  if (TrackingFingerId() >= 0) {
    touchTimeElapsed += FrameRealDelta();
    return;
  }
  // Judged once per touch, in the frame of the lift, with both limits included. The distance to
  // the start is still there because releasing the finger keeps the data. A touch that is too long
  // or moves too far also clears an earlier recognition.
  SetIsRecognized(touchTimeElapsed <= maxTouchDuration && TouchDeltaPositionToBegin.magnitude() <= maxMoveDistance);
  isTrackingTap = false;
}

// ---- ZoomTouchGesture ------------------------------------------------------------------------

void ZoomTouchGesture::Update() {
  // The pointers refer to this frame's touch list, so they are collected anew in every Update.
  valid_.clear();
  for (const engine::Touch& touch : world().input().touches())
    if (IsTouchValid(touch)) valid_.push_back(&touch);
  const float delta = FrameRealDelta();
  if (valid_.size() < 2) {
    axisOutput.SetAxisValue(0);
  } else if (delta > 0) {
    const engine::Touch& a = *valid_[0];
    const engine::Touch& b = *valid_[1];
    // Points from b to a, so moving apart counts as positive for both. With a to the right of b, a
    // moving 10 right and b 10 left give 20 pixels; both moving 10 right give 0.
    const engine::Vector2 away = Unit(a.position - b.position);
    // Each finger's movement along the line, positive away from the other.
    const float apart =
        engine::Vector2::Dot(a.deltaPosition, away) + engine::Vector2::Dot(b.deltaPosition, away * -1.f);
    const float speed = apart * TouchUnits::InchesPerPixel() / delta;
    // Speeds below the minimum in either direction give 0, so small finger movements do not zoom;
    // the sign of the others is kept.
    axisOutput.SetAxisValue(std::fabs(speed) >= minZoomSpeed ? speed * zoomOutSpeedToAxis : 0.f);
  }
  SetIsRecognized(axisOutput.AxisValue() != 0);
}

void ZoomTouchGesture::OnDisable() {
  TouchGesture::OnDisable();
  SetIsRecognized(false);
  axisOutput.SetAxisValue(0);
}

// ---- Buttons by gestures ---------------------------------------------------------------------

void VinputButtonByTouchGesture::Update() {
  // Looked up in every frame; without a gesture on the object the button is written as released.
  const auto* gesture = GetComponent<TouchGesture>();
  Vinput::SetButton(0, buttonName, gesture && gesture->IsRecognized(), overrideValue);
}

void VinputButtonsBySlideGesture::Update() {
  const bool broken = breakerGesture && breakerGesture->IsRecognized();
  const SlideGesture* slide = Slide();
  if (broken || !slide || !slide->IsRecognized()) {
    selectedSetting = -1;
    ReleaseAll();
    return;
  }
  // The list may have become shorter since the choice was made, and the index is used below
  // without another check.
  if (selectedSetting >= static_cast<int>(buttonSlideSettings.size())) selectedSetting = -1;
  if (selectedSetting < 0) {
    // The first match wins where ranges overlap: with 0 and 90 degrees, each 100 wide, a slide at
    // 45 fits both and takes the earlier one. The choice then stays until the slide ends or is
    // broken, even if the finger turns.
    for (size_t i = 0; i < buttonSlideSettings.size() && selectedSetting < 0; ++i)
      if (slide->IsMoveVelocityInDirAngle(buttonSlideSettings[i].dirAngle, buttonSlideSettings[i].dirAngleRange))
        selectedSetting = static_cast<int>(i);
    // A slide in none of the directions presses nothing yet; the next frame tries again.
    if (selectedSetting < 0) return;
  }
  Vinput::SetButton(0, buttonSlideSettings[static_cast<size_t>(selectedSetting)].buttonName, true, overrideValue);
}

void VinputButtonsBySlideGesture::OnDisable() { ReleaseAll(); }

// Releases every listed button, not only the chosen one, so it needs no selection and can be
// called repeatedly.
void VinputButtonsBySlideGesture::ReleaseAll() {
  for (const ButtonSlideSetting& setting : buttonSlideSettings)
    Vinput::SetButton(0, setting.buttonName, false, overrideValue);
}

}  // namespace wx
