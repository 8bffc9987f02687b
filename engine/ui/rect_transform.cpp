/*
 * Turns anchors, pivot, anchored position and size delta into a rectangle and a local position,
 * and projects screen points onto it. Neither result is cached: rect() asks the parent for its
 * rectangle, which asks its own, and so on up to the first parent that is not a RectTransform.
 * localPosition() builds on the same chain, while the base Transform keeps the z.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/render/camera.h"

namespace engine {

Vector2 RectTransform::offsetMin() const { return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_); }

void RectTransform::SetOffsetMin(Vector2 offset) {
  // Moving the lower-left corner by 10 at width 100 and pivot 0.25 leaves width 90 and shifts the
  // pivot by 7.5, so the upper end stays 75 from the old pivot position (7.5 + 67.5).
  const Vector2 change = offset - offsetMin();
  sizeDelta_ = sizeDelta_ - change;
  anchoredPosition_ = anchoredPosition_ + Vector2::Scale(change, Vector2::one - pivot_);
}

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one - pivot_);
}

void RectTransform::SetOffsetMax(Vector2 offset) {
  const Vector2 change = offset - offsetMax();
  sizeDelta_ = sizeDelta_ + change;
  anchoredPosition_ = anchoredPosition_ + Vector2::Scale(change, pivot_);
}

Rect RectTransform::ParentRect() const {
  const auto* parentRect = dynamic_cast<const RectTransform*>(parent());
  return parentRect ? parentRect->rect() : Rect();
}

Rect RectTransform::rect() const {
  // A parent 200 wide with anchors 0 and 1 and a size delta of -20 gives 180, from -90 to 90 at
  // pivot 0.5. Nothing clamps the result, so a large negative delta gives a negative size.
  const Vector2 size = Vector2::Scale(ParentRect().size(), anchorMax_ - anchorMin_) + sizeDelta_;
  return Rect(Vector2::zero - Vector2::Scale(size, pivot_), size);
}

Vector2 RectTransform::AnchorReference() const {
  const Rect parentRect = ParentRect();
  const Vector2 anchor = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
  return parentRect.position() + Vector2::Scale(parentRect.size(), anchor);
}

Vector3 RectTransform::localPosition() const {
  const Vector2 at = AnchorReference() + anchoredPosition_;
  return {at.x, at.y, Transform::localPosition().z};
}

void RectTransform::SetLocalPosition(Vector3 position) {
  anchoredPosition_ = Vector2(position) - AnchorReference();
  // x and y live in anchoredPosition_, so the base gets zeros there; localPosition() reads back
  // its z alone.
  Transform::SetLocalPosition({0, 0, position.z});
}

void RectTransform::CopyLocalPose(const Transform& other) {
  Transform::CopyLocalPose(other);
  if (const auto* rect = dynamic_cast<const RectTransform*>(&other)) {
    anchorMin_ = rect->anchorMin_;
    anchorMax_ = rect->anchorMax_;
    pivot_ = rect->pivot_;
    anchoredPosition_ = rect->anchoredPosition_;
    sizeDelta_ = rect->sizeDelta_;
  }
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  const Rect r = rect();
  return {TransformPoint({r.xMin(), r.yMin()}), TransformPoint({r.xMin(), r.yMax()}),
          TransformPoint({r.xMax(), r.yMax()}), TransformPoint({r.xMax(), r.yMin()})};
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint, const Camera* camera, Vector2& localPoint) const {
  // A ray through the screen point: along +z without a camera, else from the camera's near plane
  // to its far plane.
  Vector3 origin(screenPoint.x, screenPoint.y, 0);
  Vector3 direction = Vector3::forward;
  if (camera) {
    origin = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, camera->nearClipPlane()});
    direction = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, camera->farClipPlane()}) - origin;
  }
  const Vector3 normal = rotation() * Vector3::forward;
  const float along = Vector3::Dot(direction, normal);
  if (std::fabs(along) < 1e-6f) return false;
  const float distance = Vector3::Dot(position() - origin, normal) / along;
  // Without a camera a negative distance is accepted, since the ray starts at z 0 and the plane
  // may lie at a lower z.
  if (camera && distance < 0) return false;
  localPoint = InverseTransformPoint(origin + direction * distance);
  return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint, const Camera* camera) const {
  Vector2 local;
  if (!ScreenPointToLocalPoint(screenPoint, camera, local)) return false;
  const Rect r = rect();
  // Points on the border count as inside.
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace engine
