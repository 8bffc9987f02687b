#pragma once
// Scrolls the scroll view beside it, every frame, so that the selected item (or a given one) lies
// inside the viewport, less a margin (`bleeding`, in viewport units) at each end: long lists so
// stay usable with keys and pads. An item past one end of the band is brought in until its edge
// meets that end; an item longer than the band is centred on it (also when it stands past only one
// end, which would otherwise send it to and fro between the ends). The scroll view then keeps its
// normalised position within 0..1, so the content never leaves its scroll range.
//
// The margin is taken inside the viewport at the bottom as at every other end: the vertical band
// runs from yMin + bleeding.y to yMax - bleeding.y. A band from yMin - bleeding.y would reach the
// margin below the viewport's bottom edge, so that an item brought in from below would stop with
// its lower part still hidden by the margin it was meant to keep clear of.
#include "engine/component.h"
#include "engine/enum_names.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace wx {

class ScrollRectKeepChildContentInView : public engine::Behaviour {
 public:
  enum class TargetSource { CurrentSelected = 0, Specify = 1 };
  ENGINE_ENUM_NAMES(TargetSource, "ScrollRectKeepChildContentInView.TargetSource", CurrentSelected, Specify)

  TargetSource targetSource = TargetSource::CurrentSelected;
  engine::Ref<engine::RectTransform> keepInViewTarget;
  engine::Vector2 bleeding;

  engine::RectTransform* KeepInViewTarget() const { return keepInViewTarget.get(); }
  void SetKeepInViewTarget(engine::RectTransform* target) { keepInViewTarget = target; }
  // The rectangle of the component's object (none for none, or an object without one).
  void SetKeepInViewTarget(const engine::Component* component);

  void KeepInView();
  void Update() override { KeepInView(); }

 private:
  engine::RectTransform* Target() const;
};

}  // namespace wx
