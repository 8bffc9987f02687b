/*
 * Turns the bonus number of a cast into visible properties and runs two other particle effects.
 * Each bonus visual updates once in Start and again when the number found in OnEnable changes:
 * HandleBonusChange calls UpdateDisplay, which reads Bonus afresh and evaluates its curves or
 * colour table. ParticleBackPlay keeps its own playback time and rebuilds the system every frame
 * to show an earlier moment. ParticleRotationByProjectileDirection reads the projectile once, so
 * its source and target must be set before Start.
 */
#include "presentation/spell_bonus_visuals.h"

#include <cmath>

#include "duel/creature.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/particles/particle_system.h"
#include "engine/world.h"
#include "framework/agents/agent.h"
#include "rules/spells/spell_cast_info.h"
#include "transitions/transform_transitions.h"

namespace wx {

// The first matching component wins, and the search runs again at every call; no result is cached.
NumberBehaviour* DisplayChangerBySpellBonus::BonusPower() const {
  for (NumberBehaviour* number : gameObject()->GetComponents<NumberBehaviour>())
    if (dynamic_cast<IAgent<SpellCastInfo>*>(number)) return number;
  return nullptr;
}

float DisplayChangerBySpellBonus::Bonus() const {
  NumberBehaviour* number = BonusPower();
  return number ? number->ValueAsFloat() : 0.0f;
}

engine::ParticleSystem* DisplayChangerBySpellBonus::MyParticle() const {
  return GetComponent<engine::ParticleSystem>();
}

void DisplayChangerBySpellBonus::HandleBonusChange(NumberBehaviour*, float) { UpdateDisplay(); }

void DisplayChangerBySpellBonus::OnEnable() {
  NumberBehaviour* number = BonusPower();
  if (!number) return;
  ListenWhileEnabled(number->ValueAsFloatChanged, this, &DisplayChangerBySpellBonus::HandleBonusChange);
}

// The curve gives the highest child index shown, not a count: the default value of 3 at bonus 0
// activates children 0 to 3, which is four.
void ActiveChildNumberBySpellBonus::UpdateDisplay() {
  if (!BonusPower()) return;
  const float shown = childNumberBySpellBonus.Evaluate(Bonus());
  const std::vector<engine::Transform*> children = transform()->children();
  for (size_t i = 0; i < children.size(); ++i) children[i]->gameObject()->SetActive(shown >= static_cast<float>(i));
}

void MoveTransitionValueBySpellBonus::UpdateDisplay() {
  auto* widget = GetComponent<MoveTransitionWidget>();
  if (!BonusPower() || !widget) return;
  const float bonus = Bonus();
  widget->SetPosIn(
      {tranInXBySpellBonus.Evaluate(bonus), tranInYBySpellBonus.Evaluate(bonus), tranInZBySpellBonus.Evaluate(bonus)});
  // Applies the last progress again, so a move already under way or finished takes the new end at
  // once.
  widget->UpdateTransitionProgress(widget->lastUpdateProgress);
}

void ParticleColorBySpellBonus::SetColorsIgnoreAlpha(engine::Color color) {
  for (engine::Color& entry : particleStartColors) entry = {color.r, color.g, color.b, entry.a};
  UpdateDisplay();
}

void ParticleColorBySpellBonus::UpdateDisplay() {
  engine::ParticleSystem* system = MyParticle();
  if (!BonusPower() || !system) return;
  const float bonus = Bonus();
  // The bonus is cut to an index, so 2.7 picks entry 2. Negative values, NaN and 5 or more leave
  // the colour as it was.
  if (!(bonus >= 0) || bonus >= static_cast<float>(particleStartColors.size())) return;
  system->main.startColor = particleStartColors[static_cast<size_t>(bonus)];
  if (system->main.prewarm) {
    // Shown at once, not only by the particles to come.
    system->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    system->Clear();
    system->main.prewarm = true;
    // With prewarm on, Play starts as if a full loop had already run, so the emptied system is
    // filled again in the new colour.
    system->Play();
  }
}

void ParticleEmissionBySpellBonus::UpdateDisplay() {
  engine::ParticleSystem* system = MyParticle();
  if (!BonusPower() || !system) return;
  const float bonus = Bonus();
  // A rate whose flag is off keeps what the system already has.
  if (rateOverTime) system->emission.rateOverTime.SetConstant(particleEmissionRateOverTimeBySpellBonus.Evaluate(bonus));
  if (rateOverDistance)
    system->emission.rateOverDistance.SetConstant(particleEmissionRateOverDistanceBySpellBonus.Evaluate(bonus));
}

// BonusPower is not required here: without a number the curve is read at 0, by default a radius of
// 0.1.
void ParticleShapeRadiusBySpellBonus::UpdateDisplay() {
  if (engine::ParticleSystem* system = MyParticle()) system->shape.radius = shapeRadiusBySpellBonus.Evaluate(Bonus());
}

void ParticleStartLifeTimeBySpellBonus::UpdateDisplay() {
  engine::ParticleSystem* system = MyParticle();
  if (!BonusPower() || !system) return;
  // The curve feeds the lifetime here, whatever its name says.
  system->main.startLifetimeMultiplier = particleStartSizeBySpellBonus.Evaluate(Bonus());
}

void ParticleStartSizeBySpellBonus::UpdateDisplay() {
  engine::ParticleSystem* system = MyParticle();
  if (!BonusPower() || !system) return;
  const float bonus = Bonus();
  // Each particle takes a random size between the values of the two curves.
  if (randomStartSize)
    system->main.startSize = engine::MinMaxCurve(particleStartSizeMinBySpellBonus.Evaluate(bonus),
                                                 particleStartSizeMaxBySpellBonus.Evaluate(bonus));
  else
    system->main.startSize.SetConstant(particleStartSizeBySpellBonus.Evaluate(bonus));
}

void ParticleStartSpeedBySpellBonus::UpdateDisplay() {
  engine::ParticleSystem* system = MyParticle();
  if (!BonusPower() || !system) return;
  system->main.startSpeedMultiplier = particleStartSpeedBySpellBonus.Evaluate(Bonus());
}

void ScaleBySpellBonus::Awake() {
  if (!targetTransform) targetTransform = transform();
}

// Without a number the scale is still written, from the curves at 0.
void ScaleBySpellBonus::UpdateDisplay() {
  if (!targetTransform) return;
  const float bonus = Bonus();
  targetTransform->SetLocalScale(separateAxes ? engine::Vector3{scaleXBySpellBonus.Evaluate(bonus),
                                                                scaleYBySpellBonus.Evaluate(bonus),
                                                                scaleZBySpellBonus.Evaluate(bonus)}
                                              : engine::Vector3::one * scaleBySpellBonus.Evaluate(bonus));
}

// Backward playback.

engine::ParticleSystem* ParticleBackPlay::MyParticle() const { return GetComponent<engine::ParticleSystem>(); }

void ParticleBackPlay::OnEnable() {
  if (engine::ParticleSystem* system = MyParticle()) system->Simulate(startTime, true, false, true);
}

void ParticleBackPlay::Reset() {
  simulationTimes = 0;
  if (engine::ParticleSystem* system = MyParticle()) system->Simulate(startTime, true, false, true);
  isPlaying = true;
}

// A particle system runs only forwards, so each frame clears it and simulates from its start to a
// slightly earlier moment. With startTime 2 and steps of 0.02 the moments are 1.98, 1.96 and so
// on.
void ParticleBackPlay::Update() {
  engine::ParticleSystem* system = MyParticle();
  if (!isPlaying || !system) return;
  // The seed mode may only change while the system is stopped, and the Simulate below, with
  // restart off, counts on from this emptied state.
  system->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
  // The same particles on every replay.
  system->useAutoRandomSeed = false;
  system->Play(false);
  const engine::Clock& clock = world().time();
  const float delta = system->main.useUnscaledTime ? clock.unscaledDeltaTime() : clock.deltaTime();
  simulationTimes -= delta * system->main.simulationSpeed * simulationSpeedScale;
  system->Simulate(startTime + simulationTimes, false, false, true);
  // Once the moment falls below 0 the system is left empty, and Update does nothing more until
  // Reset sets the time back.
  if (startTime + simulationTimes < 0) {
    system->Play(false);
    system->Stop(false, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    isPlaying = false;
  }
}

// Rotation by the flight.

engine::Vector3 ParticleRotationByProjectileDirection::DirectionVector() {
  const SpellProjectile* projectile = projectileGetter.GetComponentInParent(this);
  if (!projectile) {
    engine::Log::Warning("Failed to get SpellProjectile in parent. DirectionVector will always be forward.", this);
    return engine::Vector3::forward;
  }
  if (!projectile->Source() || !projectile->Target()) return engine::Vector3::forward;
  const engine::Vector3 d = projectile->Target()->position() - projectile->Source()->position();
  // Points closer than 0.00001 have no usable direction; the zero vector makes Start add no turn.
  return d.magnitude() > 0.00001f ? d.normalized() : engine::Vector3::zero;
}

void ParticleRotationByProjectileDirection::Start() {
  engine::ParticleSystem* system = GetComponent<engine::ParticleSystem>();
  const engine::Vector3 d = DirectionVector();
  if (!system) return;
  // Signed about Y: a flight to the right turns one way, to the left the other.
  const float a = (d.x == 0 && d.z == 0) ? 0.0f : std::atan2(d.x, d.z);
  // Added to the system's own rotation, in radians: a flight along +x adds about 1.57, along -x
  // about -1.57. A second run would add the turn again.
  system->main.startRotationY.SetConstant(system->main.startRotationY.constant() + a);
}

}  // namespace wx
