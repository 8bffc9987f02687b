/*
 * Turns the recent path of one finger into a stick strength. Update claims a touch that begins in
 * the area and then adds its position in inches each frame; the history drops its oldest points as
 * the path grows. Strength is worked out from the two ends of that history on each read, so
 * clearing the history is what returns the stick to zero. When the finger rests and fixed
 * directions are set, the history itself is turned onto the snapped direction.
 */
#include "input/touch/swipe_virtual_joystick.h"

#include "engine/gui.h"
#include "engine/input/input_devices.h"
#include "engine/log.h"
#include "engine/math/mathf.h"
#include "engine/render/texture.h"
#include "engine/world.h"

namespace wx {

// ---- SwipHistory -----------------------------------------------------------------------------

void SwipeVirtualJoystick::SwipHistory::AddPoint(engine::Vector2 point) {
  if (historyPoints.empty()) {
    historyPoints.push_back(point);
    return;
  }
  const float step = engine::Vector2::Distance(point, historyPoints.back());
  // A resting finger adds no points, so the history, and with it the strength, stays as the last
  // movement left it.
  if (step == 0) return;
  historyPoints.push_back(point);
  length += step;
  Trim();
}

// Drops the oldest stretch only if more than the target remains. With a target of 0.2, stretches
// of 0.15 and 0.3 become 0.3 alone; that one stays, since removing it would leave 0.
void SwipeVirtualJoystick::SwipHistory::Trim() {
  while (historyPoints.size() >= 2 && length > targetLength) {
    const float rest = length - engine::Vector2::Distance(historyPoints[1], historyPoints[0]);
    if (!(rest > targetLength)) return;
    length = rest;
    historyPoints.erase(historyPoints.begin());
  }
}

void SwipeVirtualJoystick::SwipHistory::Clear() {
  historyPoints.clear();
  length = 0;
}

void SwipeVirtualJoystick::SwipHistory::AlignPointsToDir(engine::Vector2 oldestToLatestDir) {
  const float size = oldestToLatestDir.magnitude();
  if (historyPoints.size() < 2 || size == 0) return;
  const engine::Vector2 direction = oldestToLatestDir / size;
  // Measured before the loop moves the front point. From here on the length is the straight span,
  // which later calls of AddPoint add to.
  length = engine::Vector2::Distance(historyPoints.back(), historyPoints.front());
  const float step = length / static_cast<float>(historyPoints.size() - 1);
  // Runs backwards from the last point, which stays in place, since each point is set from its
  // newer neighbour. The test comes before the decrement, so the unsigned index stops after 0.
  for (size_t i = historyPoints.size() - 1; i-- > 0;) historyPoints[i] = historyPoints[i + 1] - direction * step;
}

// ---- SwipeVirtualJoystick --------------------------------------------------------------------

engine::Vector2 SwipeVirtualJoystick::Strength() const {
  const engine::Vector2 oldest = swipeHistoryInInches.OldestPoint(), latest = swipeHistoryInInches.LatestPoint();
  const engine::Vector2 span = latest - oldest;
  // An empty history, a single point or a path back to its start has no direction; returning here
  // also avoids dividing by a length of 0.
  if (span.sqrMagnitude() < 1e-10f) return engine::Vector2::zero;
  const float length = span.magnitude();
  const float range = maxStrengthSwipeLengthInInches - noiseInInches;
  // Uses the straight distance between the ends, not the path, so a curved swipe is weaker. With
  // the defaults 0.15 inch gives 0.1 / 0.2 = 0.5, and anything up to 0.05 gives 0.
  const float t = range == 0 ? 0.f : engine::Mathf::Clamp01((length - noiseInInches) / range);
  if (logInfo)
    engine::Log::InfoFormat(this, "oldToNew = {0:0.00}, swipeLength = {1:0.00}, pointsCount = {2}", length,
                            swipeHistoryInInches.Length(),
                            static_cast<int>(swipeHistoryInInches.HistoryPoints().size()));
  return span / length * t;
}

void SwipeVirtualJoystick::SetStrength(engine::Vector2) {
  engine::Log::Warning("SwipeVirtualJoystick doesn't support setting Strength", this);
}

void SwipeVirtualJoystick::SetIsPressed(bool value) {
  if (value == isPressed) return;
  isPressed = value;
  // Both a press and a release start from an empty history, so no strength is left after the
  // finger lifts.
  swipeHistoryInInches.Clear();
}

void SwipeVirtualJoystick::OnEnable() {
  // Removed first so that enabling again does not draw the history twice.
  engine::Gui::Of(world()).drawing.Remove(this, &SwipeVirtualJoystick::DrawHistory);
  engine::Gui::Of(world()).drawing.Add(this, &SwipeVirtualJoystick::DrawHistory);
}

void SwipeVirtualJoystick::OnDisable() {
  engine::Gui::Of(world()).drawing.Remove(this, &SwipeVirtualJoystick::DrawHistory);
}

void SwipeVirtualJoystick::DrawHistory() {
  if (!logInfo) return;
  const float height = static_cast<float>(world().screen().height);
  for (engine::Vector2 point : swipeHistoryInInches.HistoryPoints()) {
    const engine::Vector2 pixels = ScreenInchesToPixels(point);
    // Screen points count up from the bottom and the interface counts down from the top, hence
    // height - y; the 3 centres the square of 6 on the point.
    engine::Gui::Of(world()).DrawTexture(engine::Rect(pixels.x - 3, height - pixels.y - 3, 6, 6),
                                         engine::Texture::whiteTexture(), engine::Color::white);
  }
}

void SwipeVirtualJoystick::Update() {
  const engine::InputDevices& input = world().input();
  if (!isPressed) {
    for (const engine::Touch& touch : input.touches()) {
      if (touch.phase != engine::TouchPhase::Began || !IsInViewportArea(inputViewportArea, touch.position)) continue;
      trackingFingerId = touch.fingerId;
      SetIsPressed(true);
      // The loop goes on after a match, so of several touches that begin in one frame the last is
      // tracked. SetIsPressed does nothing the second time, and this Clear removes the earlier
      // finger's point.
      swipeHistoryInInches.Clear();
      swipeHistoryInInches.AddPoint(ScreenPixelToInches(touch.position));
    }
    return;
  }
  const engine::Touch* tracked = FindLiveTouch(input, trackingFingerId);
  if (tracked) {
    swipeHistoryInInches.AddPoint(ScreenPixelToInches(tracked->position));
    // The position is added first, so the aligned line ends where the finger is. The check for
    // zero strength keeps out a stretch that has no direction to snap.
    if (tracked->phase == engine::TouchPhase::Stationary && fixedDirectionsCount > 0 &&
        Strength() != engine::Vector2::zero)
      swipeHistoryInInches.AlignPointsToDir(StrengthDirFixed());
  }
  SetIsPressed(tracked != nullptr);
}

}  // namespace wx
