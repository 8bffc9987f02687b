#pragma once
// Measures the velocity of a target object over a sliding window of time and writes the speed, or
// one component of the velocity, into number behaviours. A target with a rigid body is measured on
// each physics step, any other every frame.
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/physics/rigidbody.h"
#include "framework/numbers/number_behaviour.h"

namespace wx {

class Speedometer : public engine::Behaviour {
 public:
  enum class OutputSpeedTypes { Speed = 0, WorldX = 1, WorldY = 2, WorldZ = 3, LocalX = 4, LocalY = 5, LocalZ = 6 };
  struct Output {
    OutputSpeedTypes speedType = OutputSpeedTypes::Speed;
    engine::Ref<NumberBehaviour> numberBehaviour;
  };

  // How many seconds the window holds (its newest sample always stays).
  float sampleTime = 0;
  std::vector<Output> outputs;
  bool logInfo = false;

  engine::GameObject* Target() const { return target_.get(); }
  void SetTarget(engine::GameObject* target);
  engine::Vector3 Velocity() const { return velocity_; }
  // The value an output of this kind is given.
  float ValueOf(OutputSpeedTypes type) const;

  void OnEnable() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  engine::Vector3 CurrentPosition() const;
  void Measure(float deltaTime);

  engine::Ref<engine::GameObject> target_;
  engine::Ref<engine::Rigidbody> targetRigidbody_;
  engine::Vector3 lastPosition_ = engine::Vector3::zero;
  std::vector<engine::Vector3> sampleMotions_;
  std::vector<float> sampleDeltaTimes_;
  engine::Vector3 velocity_ = engine::Vector3::zero;
};

}  // namespace wx
