#pragma once
// The base of what the user interface draws: a coloured rectangle of its object's RectTransform,
// drawn when it is active and enabled under an enabled canvas, and hit by pointers when it is a
// raycast target.
#include "engine/component.h"
#include "engine/math/color.h"
#include "engine/object.h"
#include "engine/render/material.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
 public:
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }
  // None draws with the default material.
  Material* material() const { return material_.get(); }
  void SetMaterial(Material* material) { material_ = material; }

  // The object's transform when it is a RectTransform (a graphic without one is not drawn).
  RectTransform* rectTransform() const;
  // The nearest canvas on the object or above it.
  Canvas* canvas() const;

  // Marks the graphic's mesh for rebuilding (its mesh modifiers run again at the rebuild): the
  // stamp goes up, and the drawer rebuilds a graphic whose stamp moved since it last drew it.
  void SetVerticesDirty() { ++verticesVersion_; }
  int verticesVersion() const { return verticesVersion_; }

 protected:
  Graphic() = default;

 private:
  Color color_ = Color::white;
  int verticesVersion_ = 0;
  bool raycastTarget_ = true;
  Ref<Material> material_;
};

}  // namespace engine
