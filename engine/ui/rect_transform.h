#pragma once
// A user-interface rectangle: its lower-left and upper-right corners are placed by offsets from
// its anchors (fractions of the parent rectangle). It sits beside the object's Transform, which
// keeps the object's place in the hierarchy.
#include "engine/component.h"
#include "engine/math/vector.h"

namespace engine {

class RectTransform : public Component {
 public:
  RectTransform() = default;

  Vector2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 anchor) { anchorMin_ = anchor; }
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 anchor) { anchorMax_ = anchor; }
  // The lower-left corner relative to the lower-left anchor.
  Vector2 offsetMin() const { return offsetMin_; }
  void SetOffsetMin(Vector2 offset) { offsetMin_ = offset; }
  // The upper-right corner relative to the upper-right anchor.
  Vector2 offsetMax() const { return offsetMax_; }
  void SetOffsetMax(Vector2 offset) { offsetMax_ = offset; }

 private:
  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 offsetMin_;
  Vector2 offsetMax_;
};

}  // namespace engine
