#pragma once
// On-screen analogue sticks for touch screens (and the mouse on desktops). A stick owns an area of
// the screen; a finger that lands there places the stick's centre under it, and dragging away from
// the centre gives a strength of length up to 1, measured in inches. The strength can be snapped to
// a few fixed directions. Beside a stick, VinputAxisByVirtualJoystick writes the strength into two
// virtual axes and VirtualJoystickBaseNumberSync shows it as a number.
#include <string>

#include "engine/component.h"
#include "engine/enum_names.h"
#include "engine/math/easing.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "framework/agents/agent_number_sync_base.h"
#include "framework/ease_type.h"
#include "framework/numbers/bool_behaviour.h"
#include "input/touch/viewport_area_input.h"

namespace wx {

class VirtualJoystickBase : public engine::Behaviour, public IViewportAreaInput {
 public:
  // Where a touch may start the stick, in fractions of the screen: the left half by default.
  engine::Rect inputViewportArea{0, 0, 0.5f, 1};
  // Evenly spaced directions the strength snaps to; 0 or less: any direction.
  int fixedDirectionsCount = 0;
  // Pull toward the grid of split angles, 0..1 (0: off).
  float snapToDirStrength = 0;
  float snapToDirSplitAngle = 45;  // degrees

  engine::Rect InputViewportArea() const override { return inputViewportArea; }
  virtual engine::Vector2 Strength() const = 0;
  virtual void SetStrength(engine::Vector2 value) = 0;
  // The strength turned to the nearest fixed direction (halves round to the even step), then
  // pulled onto the split-angle grid; its length kept.
  engine::Vector2 StrengthDirFixed() const;

  void SetInputViewportAreaX(float value) { inputViewportArea.x = value; }
  void SetInputViewportAreaY(float value) { inputViewportArea.y = value; }
  void SetInputViewportAreaWidth(float value) { inputViewportArea.width = value; }
  void SetInputViewportAreaHeight(float value) { inputViewportArea.height = value; }

  static engine::Vector2 ScreenPixelToInches(engine::Vector2 point) { return TouchUnits::PixelsToInches(point); }
  static engine::Vector2 ScreenInchesToPixels(engine::Vector2 point) { return TouchUnits::InchesToPixels(point); }
};

class VirtualJoystick : public VirtualJoystickBase {
 public:
  // Finger distance from the centre that gives full strength (at least 0.01 through the setter).
  float inchesForMaxStrength = 0.3f;
  float noiseThresholdInches = 0.05f;  // dead zone around the centre
  float maxStrengthSpeed = 999;        // strength units per second the smoothed strength follows at
  float borderSafeInches = 0.1f;       // margin the centre keeps from the screen's edges
  // A release zeroes the strength and a new touch starts from the centre.
  bool resetStrengthOnTouch = true;
  // A finger beyond full strength drags the centre behind it.
  bool centerFollowMaxStrength = false;
  // While the finger rests, the centre moves so that the raw direction is the snapped one.
  bool alignCenterToFixedDir = false;
  engine::Ref<BoolBehaviour> syncIsPressed;
  bool logInfo = false;

  float InchesForMaxStrength() const { return inchesForMaxStrength; }
  void SetInchesForMaxStrength(float value);
  bool IsPressed() const { return isPressed; }
  engine::Vector2 CenterPosition() const { return centerPosition; }
  engine::Vector2 FingerPosition() const { return fingerPosition; }
  engine::Vector2 RawStrength() const { return rawStrength; }
  // The stick was placed at least once.
  bool HaveBeenUsed() const { return centerPosition != engine::Vector2::zero; }

  engine::Vector2 Strength() const override { return strength; }
  // Sets both strengths and the pressed state; the next frame leaves the stick alone.
  void SetStrength(engine::Vector2 value) override;
  // The finger back on the centre, both strengths zero.
  void ResetFingerPosition();

  void Update() override;

 private:
  void UpdateByTouches();
  void UpdateByMouse();
  void PlaceAt(engine::Vector2 screenPoint);
  void UpdateStrength();
  void SetIsPressed(bool value);

  bool isPressed = false;
  int trackingFingerId = 0;
  engine::Vector2 centerPosition, fingerPosition;  // screen pixels
  engine::Vector2 strength, rawStrength;
  bool strengthIsSetExternallyLastFrame = false;
};

// Writes the snapped strength of the stick on its object into two axes of player 0, each through
// the chosen curve. In demo mode it writes nothing and shows on the stick what the axes hold.
class VinputAxisByVirtualJoystick : public engine::Behaviour {
 public:
  std::string xAxisName = "Horizontal";
  std::string yAxisName = "Vertical";
  bool overrideValue = false;
  bool inputDemoMode = false;

  EaseType GetEaseType() const { return easeType; }
  void SetEaseType(EaseType value);
  void SetEaseTypeToLinear() { SetEaseType(EaseType::linear); }
  void SetEaseTypeToOutSine() { SetEaseType(EaseType::easeOutSine); }
  void SetEaseTypeToOutQuad() { SetEaseType(EaseType::easeOutQuad); }
  void SetEaseTypeToOutCubic() { SetEaseType(EaseType::easeOutCubic); }
  void SetEaseTypeToOutQuart() { SetEaseType(EaseType::easeOutQuart); }
  void SetEaseTypeToOutQuint() { SetEaseType(EaseType::easeOutQuint); }
  void SetEaseTypeToOutExpo() { SetEaseType(EaseType::easeOutExpo); }
  void SetEaseTypeToOutCirc() { SetEaseType(EaseType::easeOutCirc); }

  void Update() override;
  // Demo mode, after every per-frame call.
  void LateUpdate() override;

 private:
  float Eased(float value);

  EaseType easeType = EaseType::linear;
  engine::easing::Function ease_ = nullptr;
};

class VirtualJoystickBaseNumberSync : public AgentNumberSyncBase<VirtualJoystickBase> {
 public:
  enum class NumberType { StrengthX = 0, StrengthY = 1, StrengthMagnitude = 2 };
  ENGINE_ENUM_NAMES(NumberType, "VirtualJoystickBaseNumberSync.NumberType", StrengthX, StrengthY, StrengthMagnitude)

  NumberType numberType = NumberType::StrengthX;

  float MaxValueAsFloat() const override { return numberType == NumberType::StrengthMagnitude ? 1.4142135f : 1.f; }
  float MinValueAsFloat() const override { return numberType == NumberType::StrengthMagnitude ? 0.f : -1.f; }

 protected:
  float SyncValue() override;
};

}  // namespace wx
