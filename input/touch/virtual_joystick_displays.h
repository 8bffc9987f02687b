#pragma once
// Two ways to draw a VirtualJoystick on a canvas: a simple one that moves a handle sideways and
// follows the stick's centre, and a full one that sizes itself to the stick's reach, sits on the
// stick's centre while pressed, draws a line toward the finger and shows a direction arrow.
#include <vector>

#include "engine/component.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "input/touch/virtual_joystick.h"
#include "transitions/transition_manager.h"

namespace wx {

class VirtualJoystickDisplayer : public engine::Behaviour {
 public:
  engine::Ref<VirtualJoystick> joystick;
  float handleMaxOffsetX = 0.5f;  // canvas units at full strength
  engine::Ref<engine::Image> handleImage;
  engine::Ref<engine::Sprite> handleNormalSprite;
  engine::Ref<engine::Sprite> handlePressedSprite;

  // Without a stick or a handle it draws nothing.
  void Update() override;
};

class VirtualJoystickUi : public engine::Behaviour {
 public:
  engine::Ref<VirtualJoystick> joystick;
  // Hidden while the stick is not pressed.
  bool autoHide = false;
  // Sized from the stick's reach every frame.
  bool sizeByJoystickSize = true;
  float handleSize = 100;  // canvas units
  engine::Ref<engine::Image> handleImage;
  engine::Ref<engine::Sprite> handleSpriteNormal;
  engine::Ref<engine::Sprite> handleSpritePress;
  // A bar from the centre toward the finger.
  engine::Ref<engine::RectTransform> line;
  engine::Ref<TransitionManager> arrowTransition;
  float arrowBonusAngle = 90;  // degrees added to the line's angle
  engine::Vector2 defaultAnchoredPosition;

  float DefaultAnchoredPositionX() const { return defaultAnchoredPosition.x; }
  void SetDefaultAnchoredPositionX(float value) { defaultAnchoredPosition.x = value; }
  float DefaultAnchoredPositionY() const { return defaultAnchoredPosition.y; }
  void SetDefaultAnchoredPositionY(float value) { defaultAnchoredPosition.y = value; }

  // The rectangle's width times the local scale; set as a uniform scale.
  float JoystickSize() const;
  void SetJoystickSize(float value);
  float JoystickRadius() const { return JoystickSize() / 2; }
  void SetJoystickRadius(float value) { SetJoystickSize(value * 2); }
  // Canvas units per inch of the screen's width (100 without a canvas).
  float InchesToCanvasPixels() const;
  void SetVisible(bool visible);

  // Without a canvas above it, the display disables itself with a warning.
  void Start() override;
  void Update() override;

 private:
  engine::RectTransform* Rect() const;

  engine::Ref<engine::Canvas> canvas;
  std::vector<engine::Ref<engine::Graphic>> graphics;
};

}  // namespace wx
