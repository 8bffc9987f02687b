/*
 * Draws on-screen sticks on a canvas from the state of a joystick, which it reads but never
 * changes. One display slides a handle sideways and places itself by the centre's fraction of the
 * screen. The other scales itself to the stick's reach in inches, moves under the pressed centre,
 * and turns a line and an arrow toward the finger. That second display depends on Start having
 * collected its graphics and canvas, since its Update does nothing without a canvas.
 */
#include "input/touch/virtual_joystick_displays.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/math/mathf.h"
#include "engine/world.h"
#include "framework/extensions/transform_extension_methods.h"
#include "framework/numbers/screen_number_sync.h"

namespace wx {

namespace {
engine::Vector2 CanvasSize(const engine::Canvas* canvas) {
  const auto* rect = canvas ? dynamic_cast<const engine::RectTransform*>(canvas->transform()) : nullptr;
  // A missing canvas, or one without a RectTransform, counts as having no size, which callers
  // multiply into a zero position or scale.
  if (!rect) return engine::Vector2::zero;
  const engine::Rect area = rect->rect();
  return {area.width, area.height};
}
}  // namespace

// ---- VirtualJoystickDisplayer ----------------------------------------------------------------

void VirtualJoystickDisplayer::Update() {
  if (!joystick || !joystick->enabled() || !handleImage) return;
  if (auto* handle = dynamic_cast<engine::RectTransform*>(handleImage->transform()))
    handle->SetAnchoredPosition({joystick->RawStrength().x * handleMaxOffsetX, 0});
  const engine::Vector2 centre = joystick->CenterPosition();
  auto* own = dynamic_cast<engine::RectTransform*>(transform());
  const engine::Screen& screen = world().screen();
  // A zero centre means the stick was never placed, so the element keeps its initial position
  // until the first touch.
  if (centre != engine::Vector2::zero && own && screen.width > 0 && screen.height > 0) {
    const engine::Vector2 size = CanvasSize(GetComponentInParent<engine::Canvas>());
    // The centre's fraction of the screen is applied to the canvas size: pixel (400, 200) on a
    // 1600 by 800 screen becomes (200, 100) on an 800 by 400 canvas. This fits an element anchored
    // at the canvas's lower left corner.
    own->SetAnchoredPosition(
        {centre.x / static_cast<float>(screen.width) * size.x, centre.y / static_cast<float>(screen.height) * size.y});
  }
  handleImage->SetSprite(joystick->IsPressed() ? handlePressedSprite.get() : handleNormalSprite.get());
}

// ---- VirtualJoystickUi -----------------------------------------------------------------------

engine::RectTransform* VirtualJoystickUi::Rect() const { return dynamic_cast<engine::RectTransform*>(transform()); }

float VirtualJoystickUi::JoystickSize() const {
  const engine::RectTransform* rect = Rect();
  return rect ? rect->rect().width * rect->localScale().x : 0.f;
}

void VirtualJoystickUi::SetJoystickSize(float value) {
  engine::RectTransform* rect = Rect();
  // A rect without width can't be scaled to a size, and dividing by it would give an infinite or
  // undefined scale.
  if (!rect || rect->rect().width == 0) return;
  TransformExtensionMethods::SetUniformLocalScale(rect, value / rect->rect().width);
}

float VirtualJoystickUi::InchesToCanvasPixels() const {
  const float inches = ScreenNumberSync::ScreenIncheWidth();
  // Without a canvas or a known screen width, 100 canvas units stand for an inch. Otherwise a
  // canvas 800 wide on a screen of 10 inches gives 80.
  if (!canvas || inches <= 0) return 100;
  return CanvasSize(canvas.get()).x / inches;
}

void VirtualJoystickUi::SetVisible(bool visible) {
  // Switching the graphics rather than the object keeps Update running, so it can show them again.
  for (const auto& graphic : graphics)
    if (graphic) graphic->SetEnabled(visible);
}

void VirtualJoystickUi::Start() {
  graphics.clear();
  // Inactive children are included. The list is built once, so graphics added later are not hidden
  // or shown with the rest.
  for (engine::Graphic* graphic : gameObject()->GetComponentsInChildren<engine::Graphic>(true))
    graphics.emplace_back(graphic);
  canvas = GetComponentInParent<engine::Canvas>(true);
  if (!canvas) {
    engine::Log::Warning("VirtualJoystickUi is auto disabled for failing to find Canvas in parent.", this);
    SetEnabled(false);
    return;
  }
  // Updating at once gives the first drawn frame the right visibility, size and position.
  Update();
}

void VirtualJoystickUi::Update() {
  if (!joystick || !canvas) return;
  if (!joystick->gameObject()->activeInHierarchy() || !joystick->enabled() || (autoHide && !joystick->IsPressed())) {
    SetVisible(false);
    return;
  }
  SetVisible(true);
  engine::RectTransform* rect = Rect();
  if (!rect) return;
  const float width = rect->rect().width;
  // The diameter is widened by the handle's share of the width. A reach of 0.3 inches at 80 units
  // per inch, width 200 and handle 50 give 48 * 1.25 = 60, a scale of 0.3. This comes before
  // positioning, which needs the new size.
  if (sizeByJoystickSize && width > 0)
    SetJoystickSize(2 * joystick->InchesForMaxStrength() * InchesToCanvasPixels() * (1 + handleSize / width));
  if (joystick->IsPressed()) {
    if (auto* parent = dynamic_cast<engine::RectTransform*>(rect->parent())) {
      engine::Vector2 local;
      if (parent->ScreenPointToLocalPoint(joystick->CenterPosition(), canvas->worldCamera(), local)) {
        rect->SetLocalPosition({local.x, local.y, 0});
        const float size = JoystickSize();
        // The local position put the pivot on the stick's centre; this shifts the rect so that its
        // middle lies there. Pivot (0, 0) and size 60 move it by (-30, -30). The width serves for
        // both axes, so the rect is taken as square.
        rect->SetAnchoredPosition(rect->anchoredPosition() +
                                  engine::Vector2((rect->pivot().x - 0.5f) * size, (rect->pivot().y - 0.5f) * size));
      }
    }
  } else {
    rect->SetAnchoredPosition(defaultAnchoredPosition);
  }
  const engine::Vector2 raw = joystick->RawStrength();
  const float angle = raw == engine::Vector2::zero ? 0.f : std::atan2(raw.y, raw.x) * engine::Mathf::Rad2Deg;
  if (line) {
    line->SetSizeDelta({(width - handleSize) * 0.5f * raw.magnitude(), line->sizeDelta().y});
    TransformExtensionMethods::SetLocalEulerAngleZ(line.get(), angle);
  }
  if (arrowTransition) {
    // The arrow goes by the smoothed strength, so it can stay out while the finger rests in the
    // dead zone, where the line already shows the raw offset.
    if (joystick->Strength() == engine::Vector2::zero) {
      arrowTransition->TransitionOut();
    } else {
      arrowTransition->TransitionIn();
      TransformExtensionMethods::SetLocalEulerAngleZ(arrowTransition->transform(),
                                                     (line ? line->localEulerAngles().z : angle) + arrowBonusAngle);
    }
  }
  if (handleImage) handleImage->SetSprite(joystick->IsPressed() ? handleSpritePress.get() : handleSpriteNormal.get());
}

}  // namespace wx
