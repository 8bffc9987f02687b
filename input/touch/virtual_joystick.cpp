/*
 * Turns a finger or the mouse into a stick strength and passes it on as virtual axes or a number.
 * A press places the centre, and later frames measure the finger's offset from it in inches,
 * giving a raw strength of length up to 1. The smoothed strength, with the dead zone taken out,
 * follows that raw value. Readers take the smoothed one, optionally snapped to fixed directions. A
 * strength set from outside suspends polling for one Update, which lets demo mode drive the stick
 * from the axes.
 */
#include "input/touch/virtual_joystick.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/input/input_devices.h"
#include "engine/log.h"
#include "engine/math/mathf.h"
#include "engine/world.h"
#include "framework/math/math_addons.h"
#include "framework/numbers/screen_number_sync.h"
#include "input/vinput/vinput.h"

namespace wx {

namespace {

// The nearest multiple of the step, halves to the even multiple, wrapped into [-pi, pi].
float SnapAngle(double angle, double step) {
  auto snapped = static_cast<float>(step * std::nearbyint(angle / step));
  MathAddons::FormatAngleInRadian(snapped);
  return snapped;
}

// The direction of v times the length; zero for a zero vector.
engine::Vector2 Unit(engine::Vector2 v) {
  const float length = v.magnitude();
  return length > 0 ? v / length : engine::Vector2::zero;
}

}  // namespace

// ---- VirtualJoystickBase ---------------------------------------------------------------------

engine::Vector2 VirtualJoystickBase::StrengthDirFixed() const {
  const engine::Vector2 s = Strength();
  // A count of zero has to leave here, because the count divides the full circle below.
  if (fixedDirectionsCount <= 0 || s == engine::Vector2::zero) return s;
  const double angle = std::atan2(static_cast<double>(s.y), static_cast<double>(s.x));
  // Four directions make a step of 90 degrees, so an angle of 50 becomes 90.
  float snapped = SnapAngle(angle, 2 * std::numbers::pi / fixedDirectionsCount);
  if (snapToDirStrength > 0) {
    const double split = static_cast<double>(snapToDirSplitAngle) * std::numbers::pi / 180;
    const float target = split > 0 ? SnapAngle(angle, split) : snapped;
    if (target != snapped) {
      const float r = MathAddons::DeltaRadian(snapped, target);
      const float d = MathAddons::DeltaRadian(static_cast<float>(angle), snapped);
      // The pull happens once the finger is far enough from the fixed direction, and a greater
      // strength lowers that threshold. With 8 directions and a split of 90, an angle of 50 snaps
      // to 45 with target 90. Strength 0.5 needs 11.25 degrees of deviation, so the actual 5 leave
      // it at 45, while strength 0.9 needs 2.25 and turns it to 90.
      if (std::fabs(d) >= std::fabs(r) * 0.5f * (1 - snapToDirStrength)) snapped = target;
    }
  }
  return engine::Vector2(std::cos(snapped), std::sin(snapped)) * s.magnitude();
}

// ---- VirtualJoystick -------------------------------------------------------------------------

void VirtualJoystick::SetInchesForMaxStrength(float value) { inchesForMaxStrength = std::max(value, 0.01f); }

void VirtualJoystick::SetStrength(engine::Vector2 value) {
  SetIsPressed(value != engine::Vector2::zero);
  rawStrength = strength = value;
  // Without this flag the next Update would find no finger behind the press and release the stick
  // again.
  strengthIsSetExternallyLastFrame = true;
}

void VirtualJoystick::ResetFingerPosition() {
  // The centre stays where it is. If a finger is still tracked, the next Update measures from its
  // real position again.
  fingerPosition = centerPosition;
  strength = rawStrength = engine::Vector2::zero;
}

void VirtualJoystick::Update() {
  if (strengthIsSetExternallyLastFrame) {
    strengthIsSetExternallyLastFrame = false;
    return;
  }
  const bool handheld = world().platform().deviceType == engine::DeviceType::Handheld;
  // Handhelds use touches even when there are none, so that a lifted finger is noticed. On other
  // devices the mouse branch takes over once the last touch is gone, and releases the stick unless
  // the left button is down.
  if (handheld || world().input().touchCount() > 0)
    UpdateByTouches();
  else
    UpdateByMouse();
  if (logInfo) engine::Log::InfoFormat(this, "DPI (safe) = {0}", ScreenNumberSync::Dpi());
}

void VirtualJoystick::UpdateByTouches() {
  const engine::InputDevices& input = world().input();
  const int count = input.touchCount();
  if (!isPressed) {
    for (int i = 0; i < count; ++i) {
      const engine::Touch& touch = input.touches()[static_cast<size_t>(i)];
      // A finger has to land inside the area: one that slides in later has left the Began phase
      // and is ignored. If several land in the same frame, the last one is tracked.
      if (touch.phase != engine::TouchPhase::Began || !IsInViewportArea(inputViewportArea, touch.position)) continue;
      trackingFingerId = touch.fingerId;
      SetIsPressed(true);
      PlaceAt(touch.position);
    }
    return;
  }
  const engine::Touch* tracked = FindLiveTouch(input, trackingFingerId);
  if (tracked) {
    const float ppi = TouchUnits::PixelsPerInch();
    fingerPosition = tracked->position;
    UpdateStrength();
    // Raw strength is capped at length 1, so within reach this gives back the same centre. At 0.3
    // inches and 160 dots per inch the reach is 48 pixels; a finger 80 pixels away pulls the
    // centre 32 pixels along.
    if (centerFollowMaxStrength && rawStrength != engine::Vector2::zero)
      centerPosition = fingerPosition - rawStrength * inchesForMaxStrength * ppi;
    if (fixedDirectionsCount > 0 && alignCenterToFixedDir && tracked->phase == engine::TouchPhase::Stationary &&
        rawStrength != engine::Vector2::zero)
      centerPosition = fingerPosition - Unit(StrengthDirFixed()) * rawStrength.magnitude() * inchesForMaxStrength * ppi;
  }
  // A finger that ended, was cancelled or vanished from the list gives null and releases the
  // stick.
  SetIsPressed(tracked != nullptr);
}

void VirtualJoystick::UpdateByMouse() {
  const engine::InputDevices& input = world().input();
  if (!isPressed) {
    // This tests a held button, not a fresh click, so dragging into the area with the button down
    // also starts the stick.
    if (input.GetMouseButton(0) && IsInViewportArea(inputViewportArea, input.mousePosition())) {
      SetIsPressed(true);
      PlaceAt(input.mousePosition());
    }
    return;
  }
  if (!input.GetMouseButton(0)) {
    SetIsPressed(false);
    return;
  }
  fingerPosition = input.mousePosition();
  UpdateStrength();
}

void VirtualJoystick::PlaceAt(engine::Vector2 screenPoint) {
  const float ppi = TouchUnits::PixelsPerInch();
  engine::Vector2 q = screenPoint;
  // With the reset off, the centre is set back from the finger by the kept strength, so the new
  // touch continues from the old deflection.
  if (!resetStrengthOnTouch) q = screenPoint - rawStrength * inchesForMaxStrength * ppi;
  const float margin = borderSafeInches + inchesForMaxStrength;
  const engine::Vector2 screen = TouchUnits::ScreenInches();
  // The lower bound wins when the range is empty.
  auto clamp = [margin](float value, float high) { return std::max(margin, std::min(value, high)); };
  // The margin leaves room for the full reach plus the border, and x stays in the left half of the
  // screen. On 1600 by 800 pixels at 160 dots per inch with the defaults, both coordinates are
  // held between 0.4 and 4.6 inches. A touch 0.1 inches from the left edge thus puts the centre at
  // 0.4 and starts at full strength to the left.
  const engine::Vector2 centre(clamp(q.x / ppi, screen.x * 0.5f - margin), clamp(q.y / ppi, screen.y - margin));
  centerPosition = centre * ppi;
  fingerPosition = screenPoint;
  UpdateStrength();
}

void VirtualJoystick::UpdateStrength() {
  const engine::Vector2 d = TouchUnits::PixelsToInches(fingerPosition - centerPosition);
  const float distance = d.magnitude();
  rawStrength = distance > 0 && inchesForMaxStrength > 0
                    ? d / distance * engine::Mathf::Clamp01(distance / inchesForMaxStrength)
                    : engine::Vector2::zero;
  engine::Vector2 target = engine::Vector2::zero;
  if (rawStrength != engine::Vector2::zero) {
    const float n = inchesForMaxStrength > 0 ? noiseThresholdInches / inchesForMaxStrength : 1.f;
    // Rescaling makes the output grow from zero at the edge of the dead zone instead of jumping.
    // With the defaults n is about 0.167, so a raw length of 0.5 gives 0.4. The test for 1 avoids
    // a division by zero.
    const float t = n == 1 ? 0.f : engine::Mathf::Clamp01((rawStrength.magnitude() - n) / (1 - n));
    target = Unit(rawStrength) * t;
  }
  // Unscaled time keeps the stick responding while game time is paused or slowed.
  strength = engine::Vector2::MoveTowards(strength, target, maxStrengthSpeed * world().time().unscaledDeltaTime());
}

void VirtualJoystick::SetIsPressed(bool value) {
  // Leaving on an unchanged value limits the reset and the synced flag to real transitions;
  // UpdateByTouches calls this every frame of a press.
  if (value == isPressed) return;
  isPressed = value;
  if (!value && resetStrengthOnTouch) strength = rawStrength = engine::Vector2::zero;
  if (syncIsPressed) BoolBehaviour::Set(syncIsPressed, value);
}

// ---- VinputAxisByVirtualJoystick -------------------------------------------------------------

void VinputAxisByVirtualJoystick::SetEaseType(EaseType value) {
  easeType = value;
  // Dropping the cached function makes Eased look up the new curve on its next call.
  ease_ = nullptr;
}

float VinputAxisByVirtualJoystick::Eased(float value) {
  if (!ease_) ease_ = GetEasingFunction(easeType);
  // The curve sees the magnitude and the sign is put back, so both directions respond alike:
  // easeOutQuad turns -0.5 into -0.75.
  return engine::Mathf::Sign(value) * ease_(0, 1, std::fabs(value));
}

void VinputAxisByVirtualJoystick::Update() {
  if (inputDemoMode) return;
  const auto* stick = GetComponent<VirtualJoystickBase>();
  if (!stick) return;
  // Easing works on each component after snapping, so a curve other than linear can turn the
  // direction: easeOutQuad makes (0.6, 0.8) into (0.84, 0.96).
  const engine::Vector2 v = stick->StrengthDirFixed();
  Vinput::SetAxis(0, xAxisName, Eased(v.x), overrideValue);
  Vinput::SetAxis(0, yAxisName, Eased(v.y), overrideValue);
}

void VinputAxisByVirtualJoystick::LateUpdate() {
  if (!inputDemoMode) return;
  // Repeating this each frame renews the skip flag of a VirtualJoystick, so real fingers don't
  // move it during the demo.
  if (auto* stick = GetComponent<VirtualJoystickBase>())
    stick->SetStrength(Vinput::GetAxis2D(0, xAxisName, yAxisName, true));
}

// ---- VirtualJoystickBaseNumberSync -----------------------------------------------------------

float VirtualJoystickBaseNumberSync::SyncValue() {
  const auto stick = Actor();
  if (!stick) return 0;
  const engine::Vector2 s = stick->Strength();
  switch (numberType) {
    case NumberType::StrengthX:
      return s.x;
    case NumberType::StrengthY:
      return s.y;
    case NumberType::StrengthMagnitude:
      return s.magnitude();
  }
  return 0;
}

}  // namespace wx
