/*
 * Gives touch gestures their shared behaviour: the filter for touches, the recognized state and
 * the following of one finger. Update picks up a finger that begins on a valid touch and records
 * its movement, and LateUpdate lets it go once it has ended, so a derived gesture can still judge
 * the last record in its own Update. Recognition passes through SetIsRecognized, which raises the
 * event and starts the cool-down that clears it again. The axis output at the end hands a
 * gesture's value on to a number and a virtual axis.
 */
#include "input/touch/touch_gesture.h"

#include <algorithm>

#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/gui.h"
#include "engine/log.h"
#include "engine/render/texture.h"
#include "engine/ui/event_system.h"
#include "engine/world.h"
#include "input/vinput/vinput.h"

namespace wx {

namespace {

// A plain component has no enabled state of its own, so only its game object counts.
bool IsActiveAndEnabled(const engine::Component& component) {
  if (const auto* behaviour = dynamic_cast<const engine::Behaviour*>(&component))
    return behaviour->isActiveAndEnabled();
  return component.gameObject()->activeInHierarchy();
}

}  // namespace

// ---- TouchGesture ----------------------------------------------------------------------------

float TouchGesture::FrameRealDelta() const { return world().time().unscaledDeltaTime(); }

// Goes by the time of the last recognition, not by the recognized state: after one at 10 s with a
// cool-down of 0.3 it holds again from 10.3 s on, even if the state was cleared earlier.
bool TouchGesture::HasCooledDown() const {
  return static_cast<float>(world().time().realtimeSinceStartup()) - lastRecognizedTime >= coolDownTime;
}

void TouchGesture::SetIsRecognized(bool value) {
  // Setting the same value again does nothing, so a gesture may call this every frame: the event
  // is raised on the change to true and a running cool-down is not restarted.
  if (value == isRecognized) return;
  isRecognized = value;
  if (!value) {
    StopCoolDown();
    return;
  }
  // Stored before the event, so listeners already read the new time.
  lastRecognizedTime = static_cast<float>(world().time().realtimeSinceStartup());
  Recognized.Invoke(this);
  if (logInfo) engine::Log::Info(TypeName() + " recognized", this);
  if (coolDownTime > 0 && isActiveAndEnabled()) {
    if (logInfo) engine::Log::InfoFormat(this, "Start {0} with time {1}", "CoolDown", coolDownTime);
    StopCoolDown();
    coolDown_ = StartRoutine(CoolDown());
  }
}

// Counts real frame time, so a changed time scale does not stretch it. With 0.3 s and frames of
// 0.125 s it ends after the third, at 0.375.
engine::Routine TouchGesture::CoolDown() {
  float elapsed = 0;
  while (elapsed < coolDownTime) {
    co_await engine::NextFrame();
    elapsed += FrameRealDelta();
  }
  // The handle is given up first: SetIsRecognized(false) calls StopCoolDown, which would otherwise
  // stop the very routine that is running.
  coolDown_ = {};
  SetIsRecognized(false);
}

void TouchGesture::StopCoolDown() {
  if (coolDown_.IsRunning()) StopRoutine(coolDown_);
  coolDown_ = {};
}

void TouchGesture::OnDisable() {
  StopCoolDown();
  SetIsRecognized(false);
  // Back to the starting value far in the past, so that a recognition from before the disable does
  // not hold up the gesture after it.
  lastRecognizedTime = -999;
}

bool TouchGesture::IsTouchValid(const engine::Touch& touch) const {
  if (!IsInViewportArea(inputViewportArea, touch.position)) return false;
  if (ignoreTouchOverSceneObjectInEventSystem)
    if (const engine::EventSystem* system = engine::EventSystem::current(world()))
      if (system->IsPointerOverGameObject(touch.fingerId)) return false;
  for (const auto& entry : highPriorityViewportAreaInputs) {
    // Empty entries and inputs that are switched off claim no area.
    if (!entry || !IsActiveAndEnabled(*entry)) continue;
    const auto* area = dynamic_cast<const IViewportAreaInput*>(entry.get());
    // The list takes components of any kind; one without the area interface is logged and passed
    // over, and the touch is not refused because of it.
    if (!area) {
      engine::Log::InfoFormat(this, "{0} is not {1}. It cannot be used in {2}", entry->name(), "IViewportAreaInput",
                              "highPriorityViewportAreaInputs");
      continue;
    }
    if (IsInViewportArea(area->InputViewportArea(), touch.position)) return false;
  }
  return true;
}

// ---- SingleFingerTouchGesture ----------------------------------------------------------------

void SingleFingerTouchGesture::SetTrackingFingerId(int value) {
  if (value == trackingFingerId) return;
  trackingFingerId = value;
  // Giving up a finger keeps its data, so a gesture can still judge the touch that has just ended.
  if (value < 0) return;
  ClearTrackingData();
  OnStartTrackingFinger();
}

void SingleFingerTouchGesture::ClearTrackingData() {
  TouchStationaryFrames = TouchMovedFrames = 0;
  TouchDeltaPosition = TouchDeltaPositionToBegin = TouchMoveSpeed = engine::Vector2::zero;
  historyTouches.clear();
}

// Total movement over total time, so long frames weigh more: 10 pixels in 0.01 s and 10 in 0.03 s
// give 20 / 0.04 = 500, not the mean of the two speeds.
engine::Vector2 SingleFingerTouchGesture::HistoryMoveSpeed() const {
  engine::Vector2 moved;
  float time = 0;
  for (const engine::Touch& touch : historyTouches) {
    moved = moved + touch.deltaPosition;
    time += touch.deltaTime;
  }
  return time > 0 ? moved / time : engine::Vector2::zero;
}

void SingleFingerTouchGesture::Update() {
  const auto& touches = world().input().touches();
  if (trackingFingerId < 0) {
    for (const engine::Touch& touch : touches) {
      if (touch.phase != engine::TouchPhase::Began || !IsTouchValid(touch)) continue;
      // Must be set before Record, which measures the distance from it. The loop runs on, so of
      // several valid touches that begin in one frame the last is followed.
      TrackingFingerBeginPos = touch.position;
      SetTrackingFingerId(touch.fingerId);
      Record(touch);
    }
    return;
  }
  for (const engine::Touch& touch : touches)
    if (touch.fingerId == trackingFingerId) Record(touch);
}

void SingleFingerTouchGesture::Record(const engine::Touch& touch) {
  if (touch.phase == engine::TouchPhase::Stationary) ++TouchStationaryFrames;
  if (touch.phase == engine::TouchPhase::Moved) ++TouchMovedFrames;
  TouchDeltaPosition = touch.deltaPosition;
  TouchDeltaPositionToBegin = touch.position - TrackingFingerBeginPos;
  // A record without time keeps the previous speed instead of dividing by zero.
  if (touch.deltaTime > 0) TouchMoveSpeed = touch.deltaPosition / touch.deltaTime;
  historyTouches.push_back(touch);
  // A negative count is taken as 0, which keeps no records and makes HistoryMoveSpeed zero.
  const size_t kept = static_cast<size_t>(std::max(historyMoveSpeedFrameCount, 0));
  if (historyTouches.size() > kept)
    historyTouches.erase(historyTouches.begin(), historyTouches.end() - static_cast<long>(kept));
}

void SingleFingerTouchGesture::LateUpdate() {
  if (trackingFingerId < 0) return;
  for (const engine::Touch& touch : world().input().touches())
    if (touch.fingerId == trackingFingerId && HasEnded(touch)) {
      // Only the number is reset; the movement data stays readable until the next finger starts or
      // the gesture is disabled.
      trackingFingerId = -1;
      return;
    }
}

void SingleFingerTouchGesture::OnEnable() {
  // Removing before adding keeps the box from being drawn twice after another enable.
  engine::Gui::Of(world()).drawing.Remove(this, &SingleFingerTouchGesture::DrawDebugBox);
  engine::Gui::Of(world()).drawing.Add(this, &SingleFingerTouchGesture::DrawDebugBox);
}

void SingleFingerTouchGesture::DrawDebugBox() {
  float top = 0, height = 0;
  std::string text;
  if (!debugGui || !DebugBox(top, height, text)) return;
  constexpr float kWidth = 300;
  const engine::Rect box(static_cast<float>(world().screen().width) - kWidth, top, kWidth, height);
  engine::Gui& gui = engine::Gui::Of(world());
  // Drawn before the box, so the green lies behind the text.
  if (IsRecognized()) gui.DrawTexture(box, engine::Texture::whiteTexture(), engine::Color::green);
  gui.Box(box, std::move(text));
}

void SingleFingerTouchGesture::OnDisable() {
  engine::Gui::Of(world()).drawing.Remove(this, &SingleFingerTouchGesture::DrawDebugBox);
  // The finger is forgotten without waiting for its end; after enabling, only a touch that begins
  // anew is followed.
  trackingFingerId = -1;
  ClearTrackingData();
  TouchGesture::OnDisable();
}

// ---- TouchGestureAxisOutput ------------------------------------------------------------------

void TouchGestureAxisOutput::SetAxisValue(float value) {
  // With the default range of -10 to 10 a value of 12 is stored and passed on as 10.
  axisValue = valueRange.Clamp(value);
  if (numberBehaviour) {
    // The limits go in before the value, so the number already has the new range when the value
    // arrives.
    numberBehaviour->SetMaxValueAsFloat(valueRange.max);
    numberBehaviour->SetMinValueAsFloat(valueRange.min);
    numberBehaviour->SetValueAsFloat(axisValue);
  }
  if (!vinputAxisName.empty()) Vinput::SetAxis(vinputPlayerId, vinputAxisName, axisValue, overrideValue);
}

}  // namespace wx
