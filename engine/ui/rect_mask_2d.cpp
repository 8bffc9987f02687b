/*
 * Works out the area a mask leaves visible and tests screen points against all the active masks
 * above an object. The test walks up the parents and stops at the first mask that excludes the
 * point; with no masks the point is visible.
 */
#include "engine/ui/rect_mask_2d.h"

#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* RectMask2D::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Rect RectMask2D::clipRect() const {
  const RectTransform* rect = rectTransform();
  if (!rect) return {};
  const Rect r = rect->rect();
  // The upper edges move inwards by subtraction: a rectangle from 0 to 50 in height with a top
  // padding of 5 ends at 45.
  return Rect::MinMaxRect(r.xMin() + padding_.x, r.yMin() + padding_.y, r.xMax() - padding_.z, r.yMax() - padding_.w);
}

std::vector<const RectMask2D*> RectMask2D::MasksOver(const GameObject* object) {
  std::vector<const RectMask2D*> masks;
  for (const Transform* at = object ? object->transform()->parent() : nullptr; at; at = at->parent())
    if (const auto* mask = at->gameObject()->GetComponent<RectMask2D>(); mask && mask->isActiveAndEnabled())
      masks.push_back(mask);
  return masks;
}

bool RectMask2D::IsVisibleAt(const GameObject* object, Vector2 screenPoint, const Camera* camera) {
  for (const RectMask2D* mask : MasksOver(object)) {
    const RectTransform* rect = mask->rectTransform();
    Vector2 local;
    // A point that cannot be mapped into the mask's rectangle counts as hidden.
    if (!rect || !rect->ScreenPointToLocalPoint(screenPoint, camera, local)) return false;
    const Rect area = mask->clipRect();
    if (local.x < area.xMin() || local.x > area.xMax() || local.y < area.yMin() || local.y > area.yMax()) return false;
  }
  return true;
}

}  // namespace engine
