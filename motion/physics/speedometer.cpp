/*
 * Derives a velocity from how far the target moved between samples, averaged over a window. Update
 * and FixedUpdate both offer a sample, but the presence of a rigid body picks one of them,
 * matching the clock on which the position changes. Measure then adds the sample, trims the
 * window, renews the velocity and passes it to the outputs. sampleMotions_ and sampleDeltaTimes_
 * run in parallel and must be trimmed together.
 */
#include "motion/physics/speedometer.h"

#include "engine/log.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace wx {

using engine::Vector3;

void Speedometer::SetTarget(engine::GameObject* target) {
  if (target_.get() == target) return;
  target_ = target;
  targetRigidbody_ = target ? target->GetComponent<engine::Rigidbody>() : nullptr;
}

Vector3 Speedometer::CurrentPosition() const {
  if (targetRigidbody_) return targetRigidbody_->position();
  if (target_) return target_->transform()->position();
  return Vector3::zero;
}

void Speedometer::OnEnable() {
  // Looked up anew, as the target may have gained or lost its body since.
  targetRigidbody_ = target_ ? target_->GetComponent<engine::Rigidbody>() : nullptr;
  lastPosition_ = CurrentPosition();
  sampleMotions_.clear();
  sampleDeltaTimes_.clear();
  velocity_ = Vector3::zero;
}

void Speedometer::Update() {
  if (!targetRigidbody_) Measure(engine::Time().deltaTime());
}

void Speedometer::FixedUpdate() {
  if (targetRigidbody_) Measure(engine::Time().fixedDeltaTime());
}

void Speedometer::Measure(float deltaTime) {
  const Vector3 position = CurrentPosition();
  sampleMotions_.push_back(position - lastPosition_);
  sampleDeltaTimes_.push_back(deltaTime);
  // The window: the newest samples whose durations stay within sampleTime, the newest always.
  float total = 0;
  std::size_t kept = 0;
  // Counts back from the newest. With sampleTime 0.05 and steps of 0.02 the totals are 0.02, 0.04
  // and 0.06, so two are kept; with sampleTime 0 just the newest is.
  for (std::size_t i = sampleDeltaTimes_.size(); i-- > 0;) {
    total += sampleDeltaTimes_[i];
    if (total > sampleTime && kept > 0) break;
    ++kept;
    if (total > sampleTime) break;
  }
  const std::size_t dropped = sampleDeltaTimes_.size() - kept;
  sampleMotions_.erase(sampleMotions_.begin(), sampleMotions_.begin() + static_cast<std::ptrdiff_t>(dropped));
  sampleDeltaTimes_.erase(sampleDeltaTimes_.begin(), sampleDeltaTimes_.begin() + static_cast<std::ptrdiff_t>(dropped));
  Vector3 motion = Vector3::zero;
  float duration = 0;
  for (std::size_t i = 0; i < sampleMotions_.size(); ++i) {
    motion += sampleMotions_[i];
    duration += sampleDeltaTimes_[i];
  }
  // With no time passed, the previous velocity stands and a division by zero is avoided.
  if (duration != 0) velocity_ = motion / duration;
  lastPosition_ = position;
  for (const Output& output : outputs)
    if (output.numberBehaviour) output.numberBehaviour->SetValueAsFloat(ValueOf(output.speedType));
  if (logInfo)
    engine::Log::InfoFormat(this, "{0}.velocity = {1}, speed = {2:0.000}", target_.get(), velocity_,
                            velocity_.magnitude());
}

float Speedometer::ValueOf(OutputSpeedTypes type) const {
  switch (type) {
    case OutputSpeedTypes::Speed:
      return velocity_.magnitude();
    case OutputSpeedTypes::WorldX:
      return velocity_.x;
    case OutputSpeedTypes::WorldY:
      return velocity_.y;
    case OutputSpeedTypes::WorldZ:
      return velocity_.z;
    // Local means the axes of this component's object, not the target's.
    case OutputSpeedTypes::LocalX:
      return transform()->InverseTransformVector(velocity_).x;
    case OutputSpeedTypes::LocalY:
      return transform()->InverseTransformVector(velocity_).y;
    case OutputSpeedTypes::LocalZ:
      return transform()->InverseTransformVector(velocity_).z;
  }
  return 0;
}

}  // namespace wx
