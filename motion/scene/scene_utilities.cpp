/*
 * Gives scenes small independent helpers that measure a distance, find the ground or the main
 * camera, place an object toward the camera, step through scales and pass values to constraints
 * and animators. Some act by themselves in Awake, Start or Update; others wait for a call or for a
 * message registered in their constructor. Results are kept in the component's own fields, and the
 * finders also announce them through events.
 */
#include "motion/scene/scene_utilities.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/constraint.h"
#include "engine/game_object.h"
#include "engine/handheld.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/world.h"
#include "framework/math/math_addons.h"

namespace wx {

// Anything but a Transform, null included, clears the target; a game object has to go through
// SetTargetSceneObject.
void DistanceCalc::SetTargetAsObject(engine::Object* object) { target = dynamic_cast<engine::Transform*>(object); }

engine::GameObject* DistanceCalc::TargetSceneObject() const { return target ? target->gameObject() : nullptr; }

void DistanceCalc::SetTargetSceneObject(engine::GameObject* object) {
  target = engine::IsAlive(object) ? object->transform() : nullptr;
}

float DistanceCalc::MaxValueAsFloat() const { return detail::kMaxFloat; }

float DistanceCalc::SyncValue() {
  if (!target) return defaultValue;
  return engine::Vector3::Distance(transform()->position(), target->position());
}

GroundFinder::GroundFinder() { RegisterMessage("FindGround", &GroundFinder::FindGround); }

void GroundFinder::Awake() {
  if (findOnCreate) FindGround();
}

void GroundFinder::FindGround() {
  // The list is rebuilt on each call, whereas groundColliderFound keeps its earlier value when no
  // tagged object has a collider.
  gourndFounds.clear();
  for (engine::GameObject* object : world().FindGameObjectsWithTag(groundTag)) gourndFounds.emplace_back(object);
  for (const auto& ground : gourndFounds) {
    if (!ground) continue;
    if (auto* collider = ground->GetComponent<engine::Collider>()) {
      // Stored before the event, so a handler can already read it. Only the first tagged object
      // with a collider is announced.
      groundColliderFound = collider;
      OnFoundGround.Invoke(engine::Ref<engine::Collider>(collider));
      return;
    }
  }
}

HandheldVibrate::HandheldVibrate() { RegisterMessage("Vibrate", &HandheldVibrate::Vibrate); }

void HandheldVibrate::Vibrate() { engine::Handheld::Vibrate(); }

void LookAtConstraintSourceSetter::AddSource(engine::Transform* source) {
  if (!targetConstraint) return;
  engine::ConstraintSource added;
  added.sourceTransform = source;
  added.weight = weightForNewSource;
  targetConstraint->AddSource(added);
}

void MainCameraFinder::SetCameraFounded(engine::Camera* camera) {
  // Setting the same camera again raises no event. Setting null clears the field silently.
  if (camera == cameraFounded.get()) return;
  cameraFounded = camera;
  if (camera) onCameraFounded.Invoke(engine::Ref<engine::Transform>(camera->transform()));
}

void MainCameraFinder::Start() {
  // A camera assigned beforehand wins: it is neither replaced nor announced here.
  if (isFindOnStart && !cameraFounded) SetCameraFounded(engine::Camera::main());
}

void SetPositionFromCameraToPlayer::Update() {
  engine::Transform* centre = center.get();
  // The rig is looked up by name in every frame in which center is unset; the result is not stored
  // in center.
  if (!centre) {
    engine::GameObject* rig = world().Find("Camera Rig");
    centre = rig ? rig->transform() : nullptr;
  }
  engine::Camera* camera = engine::Camera::main();
  if (!centre || !camera) return;
  const engine::Vector3 c = centre->position();
  const engine::Vector3 toCamera = camera->transform()->position() - c;
  const float length = toCamera.magnitude();
  // A camera practically at the centre gives no direction, and dividing by its length would blow
  // up; the object then sits on the centre itself. Otherwise, with the centre at the origin, the
  // camera at (0, 0, 10) and a distance of 2, it goes to (0, 0, 2).
  const engine::Vector3 direction = length > 1e-5f ? toCamera / length : engine::Vector3::zero;
  transform()->SetPosition(c + direction * distanceFromCreature);
}

TransformSteppingScaler::TransformSteppingScaler() {
  RegisterMessage("Play", &TransformSteppingScaler::Play);
  RegisterMessage("StopAndReset", &TransformSteppingScaler::StopAndReset);
}

void TransformSteppingScaler::Awake() {
  defaultScale = transform()->localScale();
  // One before the first entry, so the first NextStep lands on index 0.
  currentIndex = -1;
}

void TransformSteppingScaler::Start() {
  if (playOnStart) isPlaying_ = true;
}

void TransformSteppingScaler::Update() {
  if (!isPlaying_) return;
  timeElpasedInCurrentStep += world().time().deltaTime();
  // At most one step per frame, and the excess is dropped: with a stepDuration of 0.5 and frames
  // of 0.3, the step comes at 0.6 and counting restarts from 0. The first scale therefore appears
  // only after a full step.
  if (timeElpasedInCurrentStep >= stepDuration) {
    timeElpasedInCurrentStep = 0;
    NextStep();
  }
}

void TransformSteppingScaler::NextStep() {
  // The cap keeps the count, and the index sums below, within int.
  const int count = static_cast<int>(std::min<std::size_t>(steppingScales.size(), 1u << 30));
  if (count == 0) return;
  if (loopMethod == LoopMethod::PingPong && count > 1) {
    // Turns round before leaving the list, so the ends are not repeated: three scales run 0, 1, 2,
    // 1, 0, 1. The clamp matters when the list has shrunk: index 4 with two scales left turns to 3
    // and is clamped to 1.
    if (currentIndex + direction_ >= count || currentIndex + direction_ < 0) direction_ = -direction_;
    currentIndex = std::clamp(currentIndex + direction_, 0, count - 1);
  } else {
    currentIndex = currentIndex + 1 < count ? currentIndex + 1 : 0;
  }
  transform()->SetLocalScale(steppingScales[static_cast<std::size_t>(currentIndex)]);
}

void TransformSteppingScaler::StopAndReset() {
  isPlaying_ = false;
  timeElpasedInCurrentStep = 0;
  currentIndex = -1;
  // Ping-pong may have stopped on its way back; from index -1 the next run has to go forward.
  direction_ = 1;
  transform()->SetLocalScale(defaultScale);
}

SetAnimatorProperty::SetAnimatorProperty() {
  RegisterMessage("SetFloat", [](Object& self, const std::any& arg) {
    auto& me = static_cast<SetAnimatorProperty&>(self);
    if (const auto* f = std::any_cast<float>(&arg)) me.SetFloat(*f);
    if (const auto* i = std::any_cast<int>(&arg)) me.SetFloat(*i);
  });
  // The cast names the exact signature to register.
  RegisterMessage("SetInteger", static_cast<void (SetAnimatorProperty::*)(int)>(&SetAnimatorProperty::SetInteger));
  // A separate message with this spelling, taking a float; senders must use the same name.
  RegisterMessage("SetIngeter", static_cast<void (SetAnimatorProperty::*)(float)>(&SetAnimatorProperty::SetIngeter));
  RegisterMessage("SetBool", [](Object& self, const std::any& arg) {
    auto& me = static_cast<SetAnimatorProperty&>(self);
    if (const auto* b = std::any_cast<bool>(&arg)) me.SetBool(*b);
    if (const auto* f = std::any_cast<float>(&arg)) me.SetBool(*f);
  });
}

void SetAnimatorProperty::SetFloat(float value) {
  if (targetAnimator) targetAnimator->SetFloat(propertyName, value);
}

void SetAnimatorProperty::SetFloat(int intValue) { SetFloat(static_cast<float>(intValue)); }

void SetAnimatorProperty::SetInteger(int value) {
  if (targetAnimator) targetAnimator->SetInteger(propertyName, value);
}

// A plain cast of a float beyond int's range is undefined in C++, hence the saturating conversion.
void SetAnimatorProperty::SetIngeter(float floatValue) { SetInteger(engine::Mathf::ToIntSaturating(floatValue)); }

void SetAnimatorProperty::SetBool(bool value) {
  if (targetAnimator) targetAnimator->SetBool(propertyName, value);
}

// Only values above zero count as true: 0.1 does, while 0, negatives and NaN do not.
void SetAnimatorProperty::SetBool(float floatValue) { SetBool(floatValue > 0); }

}  // namespace wx
