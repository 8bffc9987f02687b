#pragma once
// Particle systems at the disposal of scenes: their settings as properties that bindings drive,
// play and stop of a whole effect (at once or later), a restart after a pause, particles turned
// along their flight, events when a system comes alive or dies out and when its particles enter
// its trigger shapes, a trigger shape set from an event, and one colour key of the colour over
// lifetime shown as a colour displayer.
#include <vector>

#include "engine/component.h"
#include "engine/math/color.h"
#include "engine/object.h"
#include "engine/particles/particle_system.h"
#include "engine/scene_event.h"
#include "transitions/color_displayer.h"

namespace wx {

class ParticleSystemPropertyExposure : public engine::Behaviour {
 public:
  bool IsPlaying() const;
  void SetIsPlaying(bool playing);
  float StartSize() const;
  void SetStartSize(float value);
  float RateOverTime() const;
  void SetRateOverTime(float value);
  float RateOverDistance() const;
  void SetRateOverDistance(float value);
  float StartLifeTime() const;
  void SetStartLifeTime(float value);
  float StartSpeed() const;
  void SetStartSpeed(float value);
  float StartDelay() const;
  void SetStartDelay(float value);
  float InheritVelocityMultiplier() const;
  void SetInheritVelocityMultiplier(float value);
  float SimulationSpeed() const;
  void SetSimulationSpeed(float value);

 private:
  engine::ParticleSystem* System() const { return GetComponent<engine::ParticleSystem>(); }
};

class ParticleSystemsPlayer : public engine::Behaviour {
 public:
  engine::SceneEvent<void> onPlay;
  engine::SceneEvent<void> onStop;

  // Every system under the object, inactive ones included, collected on first use.
  const std::vector<engine::Ref<engine::ParticleSystem>>& ChildParticleSystems();
  void Play();
  // Emission stops; live particles finish their lives.
  void Stop();
  void PlayAfterDelay(float delay);
  void StopAfterDelay(float delay);

 private:
  std::vector<engine::Ref<engine::ParticleSystem>> childParticleSystems_;
  bool collected_ = false;
};

class ParticleSystemFunctions : public engine::Behaviour {
 public:
  engine::Ref<engine::ParticleSystem> targetParticleSystem;

  void Restart(float delayTime);
};

class ParticleRotationByVelocity : public engine::Behaviour {
 public:
  bool useTotalVelocity = false;

 protected:
  void LateUpdate() override;
};

class ParticleSystemAliveEventTrigger : public engine::Behaviour {
 public:
  engine::SceneEvent<void> onAliveToTrue;
  engine::SceneEvent<void> onAliveToFlase;
  engine::Ref<engine::ParticleSystem> targetParticleSystem;
  bool isCheckChildSystem = false;

  bool TargetIsAlive() const { return targetIsAlive_; }
  void SetTargetIsAlive(bool alive);

 protected:
  void Start() override;
  void Update() override;

 private:
  bool targetIsAlive_ = false;
};

class ParticleSystemTriggerEventTrigger : public engine::Behaviour {
 public:
  engine::SceneEvent<void> OnParticleTriggered;
  float minEnterNumForActiveEnteredEvent = 2;
  engine::SceneEvent<void> OnParticleTriggerEntered;

  // What the engine's trigger report does: with the number of particles that entered.
  void OnParticleTrigger(int entered);

 protected:
  void OnEnable() override;
};

class ParticleSystemTriggerColliderSetter : public engine::Behaviour {
 public:
  engine::Ref<engine::ParticleSystem> targetParticleSystem;
  int targetIndex = 0;

  void SetTriggerColliderAtIndex(engine::Component* collider);

 protected:
  void Awake() override;
};

class ParticleColorOverTimeColorDisplayer : public ColorDisplayer {
 public:
  int colorKeyIndex = 1;

  engine::Color GetDisplayingColor() override;
  void Display(engine::Color color) override;
};

}  // namespace wx
