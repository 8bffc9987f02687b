/*
 * Shifts the panel it sits on so that the target lands on a chosen point of the main camera's
 * viewport. Focus turns that point into screen coordinates, then into the panel's own space, and
 * moves the panel by the gap between it and the target. SetTarget runs it at once, LateUpdate
 * repeats it.
 */
#include "ui/scroll/ui_viewport_focus.h"

#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace wx {

void UiViewportFocus::SetTarget(engine::Transform* value) {
  target = value;
  Focus();
}

engine::Camera* UiViewportFocus::CanvasCamera() {
  const engine::Canvas* canvas = cavnasGetter.GetComponentInParent(this);
  return canvas && canvas->renderMode() == engine::Canvas::RenderMode::ScreenSpaceCamera ? canvas->worldCamera()
                                                                                         : nullptr;
}

void UiViewportFocus::Focus() {
  const engine::Camera* main = engine::Camera::main();
  auto* rect = dynamic_cast<engine::RectTransform*>(transform());
  if (!main || !target || !rect || !cavnasGetter.GetComponentInParent(this)) return;
  const engine::Vector3 screen = main->ViewportToScreenPoint({focusViewportPoint.x, focusViewportPoint.y, 0});
  engine::Vector2 focus;
  if (!rect->ScreenPointToLocalPoint({screen.x, screen.y}, CanvasCamera(), focus)) return;
  const engine::Vector3 at = rect->InverseTransformPoint(target->position());
  // With the focus at (0, 0), the target at (120, -40) and an offset of (10, 0), the move is
  // (-130, 40), which leaves the target at (-10, 0).
  const engine::Vector3 move(focus.x - at.x - focusOffset.x, focus.y - at.y - focusOffset.y, -at.z);
  rect->SetPosition(rect->position() + rect->TransformVector(move));
}

void UiViewportFocus::PositionTargetTo(const engine::Transform* waypoint) {
  if (target && engine::IsAlive(waypoint)) target->SetPosition(waypoint->position());
}

}  // namespace wx
