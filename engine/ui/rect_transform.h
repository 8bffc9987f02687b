#pragma once
// The transform of a user-interface object: a rectangle placed inside its parent's rectangle.
//
// The anchors are fractions of the parent rectangle (both 0.5: its centre; 0 and 1: its full
// width or height). The rectangle's size is the distance between its anchors plus `sizeDelta`,
// and its pivot (a fraction of its own rectangle) sits `anchoredPosition` away from the point
// between the anchors that the pivot picks. A parent that is not a RectTransform counts as an
// empty rectangle at its origin. Because the placement is kept, children follow when their
// parent's rectangle changes size.
#include <array>

#include "engine/math/rect.h"
#include "engine/math/vector.h"
#include "engine/transform.h"

namespace engine {

class Camera;

class RectTransform : public Transform {
 public:
  RectTransform() = default;

  Vector2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 anchor) { anchorMin_ = anchor; }
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 anchor) { anchorMax_ = anchor; }
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 pivot) { pivot_ = pivot; }
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(Vector2 position) { anchoredPosition_ = position; }
  // The size beyond the distance between the anchors.
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 size) { sizeDelta_ = size; }
  // The lower-left corner relative to the lower-left anchor; setting it keeps the other corner.
  Vector2 offsetMin() const;
  void SetOffsetMin(Vector2 offset);
  // The upper-right corner relative to the upper-right anchor; setting it keeps the other corner.
  Vector2 offsetMax() const;
  void SetOffsetMax(Vector2 offset);

  // The rectangle in its own local space (the pivot at the origin).
  Rect rect() const;
  // The corners in world space: lower left, upper left, upper right, lower right.
  std::array<Vector3, 4> GetWorldCorners() const;
  // Where a screen point falls on the rectangle's plane, in its local space, seen through a
  // camera, or without one (none) as drawn straight onto the screen, where world units are
  // screen pixels. False when the plane is seen edge-on, or lies behind the camera.
  bool ScreenPointToLocalPoint(Vector2 screenPoint, const Camera* camera, Vector2& localPoint) const;
  bool ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const {
    return ScreenPointToLocalPoint(screenPoint, nullptr, localPoint);
  }
  bool ContainsScreenPoint(Vector2 screenPoint, const Camera* camera = nullptr) const;

  Vector3 localPosition() const override;
  void SetLocalPosition(Vector3 position) override;
  void CopyLocalPose(const Transform& other) override;
  Transform* NewEmpty() const override { return new RectTransform(); }

 private:
  // The parent's rectangle, and the point of it that the anchors and the pivot pick (both in
  // the parent's local space).
  Rect ParentRect() const;
  Vector2 AnchorReference() const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_;
  Vector2 sizeDelta_;
};

}  // namespace engine
