#pragma once
// Behaviours that keep one object's pose tied to something else every frame: a fixed world scale
// or rotation whatever the parents do, a smoothed and clamped look at a target, a face turned to
// the camera, a follower that trails behind a moving target, UI elements pinned over world
// objects or the pointer, an object in one camera's view that tracks an object seen by another,
// and an agent whose setters change single values of a UI rectangle.
#include <string_view>

#include "engine/component.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/render/camera.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/agents/agent_behaviour.h"
#include "framework/values/clamp_range.h"
#include "framework/values/smooth_rotation.h"

namespace wx {

// Holds the object's world scale, axis by axis (an axis whose world scale is 0 is left alone).
class KeepLossyScale : public engine::Behaviour {
 public:
  engine::Vector3 targetLossyScale = engine::Vector3::one;
  void LateUpdate() override;
};

class KeepRotation : public engine::Behaviour {
 public:
  bool getRotationOnCreate = true;
  engine::Vector3 targetEulerAngles = engine::Vector3::zero;
  bool isLocal = false;

  float TargetEulerAnglesX() const { return targetEulerAngles.x; }
  void SetTargetEulerAnglesX(float v) { targetEulerAngles.x = v; }
  float TargetEulerAnglesY() const { return targetEulerAngles.y; }
  void SetTargetEulerAnglesY(float v) { targetEulerAngles.y = v; }
  float TargetEulerAnglesZ() const { return targetEulerAngles.z; }
  void SetTargetEulerAnglesZ(float v) { targetEulerAngles.z = v; }

  void Awake() override;
  void LateUpdate() override;
};

// A smoothed look at a target, its yaw, pitch and roll (relative to the parent) each kept within
// its range.
class LookAt : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> target;
  engine::Vector3 localOffset = engine::Vector3::zero;
  engine::Vector3 bonusRotation = engine::Vector3::zero;
  SmoothRotation smoothRotation{1, 1, engine::Vector3::zero, 999, 0};
  ClampRangeFloat yawAngleRange{-180, 180};
  ClampRangeFloat pitchAngleRange{-90, 90};
  ClampRangeFloat rollAngleRange{-180, 180};
  bool instantLookWhenEnabled = false;

  LookAt();
  LookAt(const LookAt&) = default;

  engine::Transform* Target() const { return target.get(); }
  void SetTarget(engine::Transform* t) { target = t; }
  void LookAtTargetInstantly() { LookAtTarget(true); }
  void LookAtTarget(bool instant);

  void OnEnable() override { LookAtTarget(instantLookWhenEnabled); }
  void LateUpdate() override { LookAtTarget(false); }
};

// Faces the main camera when enabled and every frame.
class LookAtCamera : public engine::Behaviour {
 public:
  engine::Vector3 additionalRotation = engine::Vector3::zero;
  bool parallelToCameraPlane = false;
  bool supportMultiCameras = false;

  void LookAtMainCamera();
  void LookAt(const engine::Camera* camera);

  void OnEnable() override { LookAtMainCamera(); }
  void Update() override { LookAtMainCamera(); }
};

// Trails `distance` behind a target (behind its forward axis, or its movement) and `height`
// above it, turning and rising with damping, looking at the target. On physics steps when the
// target has a rigid body, after the frame's updates otherwise.
class SmoothFollowBehind : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> target;
  engine::Vector3 lookPositionOffset = engine::Vector3::zero;
  float distance = 3;
  float height = 2;
  float heightDamping = 2, rotationDamping = 3;
  bool followMoveDir = false;
  float minSpeedToFollowMoveDir = 0.1f;
  engine::Vector3 oldTargetPosition = engine::Vector3::zero;

  void OnEnable() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  // One step of the follow over dt.
  void Follow(float dt);

 private:
  bool TargetHasBody() const;
};

// Pins a UI element over a point on screen, in its parent rectangle's plane; parks it at
// defaultAnchoredPosition when there is nothing to show.
class MapPositionToRectTransformBase : public engine::Behaviour {
 public:
  engine::Vector2 defaultAnchoredPosition{999999, 999999};
  bool limitToScreen = false;
  float bleedLeft = 0, bleedRight = 0, bleedTop = 0, bleedBottom = 0;

  bool OutOfSight() const { return outOfSight_; }

  virtual bool HasTarget() = 0;
  // In pixels, with depth.
  virtual engine::Vector3 TargetScreenPosition() = 0;
  void LateUpdate() override;

 protected:
  MapPositionToRectTransformBase() = default;
  MapPositionToRectTransformBase(const MapPositionToRectTransformBase&) = default;

 private:
  // The camera the canvas above the element is drawn through; none for an overlay canvas.
  const engine::Camera* CanvasCamera();
  engine::Ref<engine::Canvas> canvas_;
  bool outOfSight_ = false;
};

class MapPositionToRectTransform : public MapPositionToRectTransformBase {
 public:
  engine::Ref<engine::Camera> sourceCamera;
  engine::Ref<engine::Transform> waypoint;

  MapPositionToRectTransform() = default;
  MapPositionToRectTransform(const MapPositionToRectTransform&) = default;

  engine::Camera* SourceCamera() const { return sourceCamera.get(); }
  void SetSourceCamera(engine::Camera* camera) { sourceCamera = camera; }
  engine::Transform* Waypoint() const { return waypoint.get(); }
  void SetWaypoint(engine::Transform* t) { waypoint = t; }

  bool HasTarget() override;
  engine::Vector3 TargetScreenPosition() override;

 private:
  engine::Camera* Camera() const;
};

class MapMousePositionToRectTransform : public MapPositionToRectTransformBase {
 public:
  MapMousePositionToRectTransform() = default;
  MapMousePositionToRectTransform(const MapMousePositionToRectTransform&) = default;
  bool HasTarget() override { return true; }
  engine::Vector3 TargetScreenPosition() override;
};

// Keeps the object, in front of its own camera, over the place where a waypoint appears in
// another camera.
class MapPositionBetweenCameras : public engine::Behaviour {
 public:
  engine::Ref<engine::Camera> sourceCamera;
  engine::Ref<engine::Camera> destCamera;
  engine::Ref<engine::Transform> waypoint;
  float zDepth = 0;

  void Start() override;
  void LateUpdate() override;
};

// Bindable setters of single values of a UI rectangle (the one on the same object by default).
class RectTransformAgent : public AgentBehaviour<engine::RectTransform> {
 public:
  RectTransformAgent();
  RectTransformAgent(const RectTransformAgent&) = default;

  ActorType DefaultActor() const override;

  void SetAnchoredPositionX(float v);
  void SetAnchoredPositionY(float v);
  void SetAnchorMinX(float v);
  void SetAnchorMinY(float v);
  void SetAnchorMaxX(float v);
  void SetAnchorMaxY(float v);
  void SetAnchorsMinMaxX(float v);
  void SetAnchorsMinMaxY(float v);
  void SetPivotX(float v);
  void SetPivotY(float v);
  void SetSizeDeltaX(float v);
  void SetSizeDeltaY(float v);

 private:
  // The actor, or none after the warning "Actor is null, cannot <operation>.".
  engine::RectTransform* ActorFor(std::string_view operation);
};

}  // namespace wx
