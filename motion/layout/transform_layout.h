#pragma once
// Layouts that place the children of their object once, when asked: a ring of children around
// the object's own up axis.
#include "engine/component.h"

namespace wx {

class TransformLayout : public engine::Behaviour {
 public:
  // Places every child of the object now; later children are not placed until asked again.
  virtual void UpdateLayout() = 0;

 protected:
  TransformLayout() = default;
};

// The children stand evenly round a circle of radius `centreOffset` in the object's local x-z
// plane, the first on the local z axis, each turned to face outwards.
class TransformRingLayout : public TransformLayout {
 public:
  float centreOffset = 0;

  void UpdateLayout() override;
};

}  // namespace wx
