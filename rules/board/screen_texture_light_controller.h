#pragma once
// Follows the selection being built in the duel for a screen-space light: one waypoint on the last
// selected tile and one at the centre of the selection, both placed in front of a render camera,
// with the number of selected tiles. The light itself is set up in the scene.
#include "engine/component.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/render/camera.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "framework/finders/component_getter.h"
#include "framework/numbers/int_behaviour.h"

namespace wx {

class ScreenTextureLightController : public engine::Behaviour {
 public:
  engine::Ref<engine::Camera> renderCamera;
  // The number of selected tiles followed; 0 without a selection.
  engine::Ref<IntBehaviour> highlightsCount;
  engine::Ref<engine::Transform> lastHightlightWaypoint;
  engine::Ref<engine::Transform> hightlightsCenterWaypoint;
  // Finds the interface canvas among the component's parents.
  ComponentGetter<engine::Canvas> canvasGetter;
  // How far in front of the render camera the waypoints stand.
  float defaultDistanceToRenderCamera = 1;

  engine::Canvas* MyCanvas() { return canvasGetter.GetComponentInParent(this); }
  // The canvas's camera when it draws in screen space through one; none otherwise.
  engine::Camera* CanvasCamera();
  engine::Transform* RenderCameraTransform() const { return renderCamera ? renderCamera->transform() : nullptr; }
  // The camera on the transform's object, or none.
  void SetRenderCameraTransform(engine::Transform* value);

  void Update() override;

 private:
  // A point of the interface taken to the screen, then to the render camera's world at the
  // waypoints' depth.
  engine::Vector3 InFrontOfRenderCamera(engine::Vector3 interfacePoint);
};

}  // namespace wx
