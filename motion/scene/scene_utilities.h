#pragma once
// Single-purpose components that scenes combine: a number that follows the distance to a target,
// a finder of the first ground collider, a device vibration, an adder of constraint sources, a
// finder of the main camera, a placer between a centre and the camera, a scaler that steps an
// object's scale through a list, and a setter of one animation parameter from bound events.
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/component.h"
#include "engine/constraint.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/render/camera.h"
#include "engine/transform.h"
#include "framework/numbers/number_behaviour_sync_base.h"
#include "framework/typed_events.h"

namespace wx {

class DistanceCalc : public NumberBehaviourSyncBase {
 public:
  engine::Ref<engine::Transform> target;
  float defaultValue = 20;

  DistanceCalc() = default;
  DistanceCalc(const DistanceCalc&) = default;

  engine::Transform* Target() const { return target.get(); }
  void SetTarget(engine::Transform* t) { target = t; }
  // Kept only when it is a transform; anything else clears the target.
  void SetTargetAsObject(engine::Object* object);
  engine::GameObject* TargetSceneObject() const;
  void SetTargetSceneObject(engine::GameObject* object);

  float MaxValueAsFloat() const override;
  float MinValueAsFloat() const override { return 0; }

 protected:
  // The distance to the target, or defaultValue without one.
  float SyncValue() override;
};

class GroundFinder : public engine::Behaviour {
 public:
  ColliderEvent OnFoundGround;
  std::string groundTag = "Ground";
  bool findOnCreate = true;
  std::vector<engine::Ref<engine::GameObject>> gourndFounds;
  engine::Ref<engine::Collider> groundColliderFound;

  GroundFinder();
  GroundFinder(const GroundFinder&) = default;

  void FindGround();
  void Awake() override;
};

class HandheldVibrate : public engine::Behaviour {
 public:
  HandheldVibrate();
  HandheldVibrate(const HandheldVibrate&) = default;
  void Vibrate();
};

class LookAtConstraintSourceSetter : public engine::Behaviour {
 public:
  engine::Ref<engine::Constraint> targetConstraint;
  float weightForNewSource = 1;

  void AddSource(engine::Transform* source);
};

class MainCameraFinder : public engine::Behaviour {
 public:
  TransformEvent onCameraFounded;
  engine::Ref<engine::Camera> cameraFounded;
  bool isFindOnStart = true;

  engine::Camera* CameraFounded() const { return cameraFounded.get(); }
  // A different camera is stored and announced; none is stored and not announced.
  void SetCameraFounded(engine::Camera* camera);

  void Start() override;
};

// Keeps its object on the line from a centre (or the "Camera Rig" object) towards the main
// camera, distanceFromCreature away from the centre.
class SetPositionFromCameraToPlayer : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> center;
  float distanceFromCreature = 5;

  void Update() override;
};

class TransformSteppingScaler : public engine::Behaviour {
 public:
  enum class LoopMethod { Loop = 0, PingPong = 1 };

  LoopMethod loopMethod = LoopMethod::PingPong;
  bool playOnStart = true;
  std::vector<engine::Vector3> steppingScales;
  float stepDuration = 0.083f;
  engine::Vector3 defaultScale = engine::Vector3::one;
  float timeElpasedInCurrentStep = 0;
  int currentIndex = -1;

  TransformSteppingScaler();
  TransformSteppingScaler(const TransformSteppingScaler&) = default;

  bool IsPlaying() const { return isPlaying_; }
  void SetIsPlaying(bool playing) { isPlaying_ = playing; }
  void Play() { isPlaying_ = true; }
  // Stops, and puts back the scale the object had when the scaler was made.
  void StopAndReset();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void NextStep();
  // A scaler stands still until it starts playing (at the start with playOnStart, or on Play).
  bool isPlaying_ = false;
  // PingPong's direction: +1 forwards, -1 back.
  int direction_ = 1;
};

class SetAnimatorProperty : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> targetAnimator;
  std::string propertyName = "Progress";

  SetAnimatorProperty();
  SetAnimatorProperty(const SetAnimatorProperty&) = default;

  void SetFloat(float value);
  void SetFloat(int intValue);
  void SetInteger(int value);
  // Truncated toward zero (saturating; NaN gives 0).
  void SetIngeter(float floatValue);
  void SetBool(bool value);
  // True above 0.
  void SetBool(float floatValue);
};

}  // namespace wx
