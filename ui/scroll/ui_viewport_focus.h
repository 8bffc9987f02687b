#pragma once
// Moves a large panel (a map) so that one of its descendants shows at a chosen point of the
// screen, late in every frame, so that the view follows the target.
#include "engine/component.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "framework/finders/component_getter.h"

namespace wx {

class UiViewportFocus : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> target;
  // In viewport units of the main camera: (0.5, 0.5) is the screen's centre.
  engine::Vector2 focusViewportPoint{0.5f, 0.5f};
  // The target rests this far (in the panel's units) before the focus point: left and down.
  engine::Vector2 focusOffset;
  bool executeInEditor = false;
  ComponentGetter<engine::Canvas> cavnasGetter;

  engine::Transform* Target() const { return target.get(); }
  // Stores the target and focuses on it at once.
  void SetTarget(engine::Transform* value);
  void Focus();
  // Puts the target where the waypoint is (the next focus centres on it).
  void PositionTargetTo(const engine::Transform* waypoint);

  void LateUpdate() override { Focus(); }

 private:
  engine::Camera* CanvasCamera();
};

}  // namespace wx
