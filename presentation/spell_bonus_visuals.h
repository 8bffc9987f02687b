#pragma once
// How a spell's visuals grow with the cast's bonus power: the number of the cast beside each
// visual (its bonus power, or its power) mapped through curves onto one property (active
// children, a move's in position, particle colour, emission, shape radius, start lifetime, size
// and speed, scale); a particle system played backwards from a moment of its run; particles
// turned to the projectile's flight.
#include <array>

#include "engine/component.h"
#include "engine/math/color.h"
#include "engine/math/curve.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "framework/finders/component_getter.h"
#include "framework/numbers/number_behaviour.h"
#include "presentation/spell_projectile.h"

namespace engine {
class ParticleSystem;
}

namespace wx {

class DisplayChangerBySpellBonus : public engine::Behaviour {
 public:
  // The number of the cast on the same object: a number that is also an agent of the cast.
  NumberBehaviour* BonusPower() const;
  virtual void UpdateDisplay() = 0;
  void HandleBonusChange(NumberBehaviour* number, float amount);

 protected:
  void OnEnable() override;
  void Start() override { UpdateDisplay(); }
  // The number's value, 0 without one.
  float Bonus() const;
  engine::ParticleSystem* MyParticle() const;
};

class ActiveChildNumberBySpellBonus : public DisplayChangerBySpellBonus {
 public:
  engine::AnimationCurve childNumberBySpellBonus{{0, 3}, {4, 7}};
  void UpdateDisplay() override;
};

class MoveTransitionValueBySpellBonus : public DisplayChangerBySpellBonus {
 public:
  engine::AnimationCurve tranInXBySpellBonus{{0, 0}, {4, 0}};
  engine::AnimationCurve tranInYBySpellBonus{{0, 0}, {4, 0}};
  engine::AnimationCurve tranInZBySpellBonus{{0, 0}, {4, 0}};
  void UpdateDisplay() override;
};

class ParticleColorBySpellBonus : public DisplayChangerBySpellBonus {
 public:
  std::array<engine::Color, 5> particleStartColors{};
  // Every colour takes this red, green and blue and keeps its own alpha.
  void SetColorsIgnoreAlpha(engine::Color color);
  void UpdateDisplay() override;
};

class ParticleEmissionBySpellBonus : public DisplayChangerBySpellBonus {
 public:
  bool rateOverTime = true;
  engine::AnimationCurve particleEmissionRateOverTimeBySpellBonus{{0, 50}, {4, 100}};
  bool rateOverDistance = false;
  engine::AnimationCurve particleEmissionRateOverDistanceBySpellBonus{{0, 50}, {4, 100}};
  void UpdateDisplay() override;
};

class ParticleShapeRadiusBySpellBonus : public DisplayChangerBySpellBonus {
 public:
  engine::AnimationCurve shapeRadiusBySpellBonus{{0, 0.1f}, {4, 0.15f}};
  void UpdateDisplay() override;
};

class ParticleStartLifeTimeBySpellBonus : public DisplayChangerBySpellBonus {
 public:
  engine::AnimationCurve particleStartSizeBySpellBonus{{0, 1}, {4, 2}};
  void UpdateDisplay() override;
};

class ParticleStartSizeBySpellBonus : public DisplayChangerBySpellBonus {
 public:
  bool randomStartSize = false;
  engine::AnimationCurve particleStartSizeBySpellBonus{{0, 1}, {4, 2}};
  engine::AnimationCurve particleStartSizeMinBySpellBonus{{0, 1}, {4, 2}};
  engine::AnimationCurve particleStartSizeMaxBySpellBonus{{0, 1}, {4, 2}};
  void UpdateDisplay() override;
};

class ParticleStartSpeedBySpellBonus : public DisplayChangerBySpellBonus {
 public:
  engine::AnimationCurve particleStartSpeedBySpellBonus{{0, 1}, {4, 2}};
  void UpdateDisplay() override;
};

class ScaleBySpellBonus : public DisplayChangerBySpellBonus {
 public:
  bool separateAxes = false;
  engine::AnimationCurve scaleBySpellBonus{{0, 1}, {4, 1.5f}};
  engine::AnimationCurve scaleXBySpellBonus{{0, 1}, {4, 1.5f}};
  engine::AnimationCurve scaleYBySpellBonus{{0, 1}, {4, 1.5f}};
  engine::AnimationCurve scaleZBySpellBonus{{0, 1}, {4, 1.5f}};
  // Its own transform when none is set.
  engine::Ref<engine::Transform> targetTransform;
  void UpdateDisplay() override;

 protected:
  void Awake() override;
};

// Plays the particle system on its object backwards, from its state at `startTime` to its start.
class ParticleBackPlay : public engine::Behaviour {
 public:
  bool autoPlayOnStart = true;
  // How far back from startTime the playback has gone (0 or less).
  float simulationTimes = 0;
  float startTime = 2;
  float simulationSpeedScale = 1;
  bool isPlaying = false;

  void Reset();

 protected:
  void OnEnable() override;
  void Start() override { isPlaying = isPlaying || autoPlayOnStart; }
  void Update() override;

 private:
  engine::ParticleSystem* MyParticle() const;
};

// Turns the particles of its system, once at the start, by the projectile's flight about Y.
class ParticleRotationByProjectileDirection : public engine::Behaviour {
 public:
  ComponentGetter<SpellProjectile> projectileGetter;
  // From the projectile's source to its target, as a unit vector.
  engine::Vector3 DirectionVector();

 protected:
  void Start() override;
};

}  // namespace wx
