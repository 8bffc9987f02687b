#pragma once
// A rectangular mask: what lies below it in the user interface (not its own object's graphic) is
// seen, and hit by pointers, only inside its rectangle, less its padding. Masks above one another
// clip to what all of them leave.
#include <vector>

#include "engine/component.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace engine {

class Camera;
class GameObject;
class RectTransform;

class RectMask2D : public Behaviour {
 public:
  RectMask2D() = default;

  // How far the clipping area lies inside the rectangle: x left, y bottom, z right, w top.
  Vector4 padding() const { return padding_; }
  void SetPadding(Vector4 padding) { padding_ = padding; }

  RectTransform* rectTransform() const;
  // The clipping area in the rectangle's own space.
  Rect clipRect() const;

  // The enabled masks above the object, the innermost first.
  static std::vector<const RectMask2D*> MasksOver(const GameObject* object);
  // Whether a screen point, seen through the camera (none: straight onto the screen), lies inside
  // the clipping area of every enabled mask above the object.
  static bool IsVisibleAt(const GameObject* object, Vector2 screenPoint, const Camera* camera);

 private:
  Vector4 padding_;
};

}  // namespace engine
