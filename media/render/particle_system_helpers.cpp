/*
 * Links particle systems to scene events, bindings and engine callbacks through small components
 * that share no state with each other. Some look the system up on their own object at each call,
 * others hold a reference that can be empty or outlive its system, so a system is tested before it
 * is used. Control comes from outside calls that play, stop, restart or set a value, or from the
 * frame callbacks, which poll for life and rewrite particle rotations. Results leave as scene
 * events or as values written back into the system.
 */
#include "media/render/particle_system_helpers.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/math/quaternion.h"
#include "engine/routine.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace wx {

using engine::ParticleSystem;

// --- ParticleSystemPropertyExposure --------------------------------------------------------------

bool ParticleSystemPropertyExposure::IsPlaying() const { return System() && System()->isPlaying(); }

void ParticleSystemPropertyExposure::SetIsPlaying(bool playing) {
  ParticleSystem* system = System();
  // Setting the state the system is already in does nothing, so a binding that repeats true does
  // not call Play again on a running effect.
  if (!system || system->isPlaying() == playing) return;
  if (playing)
    system->Play();
  else
    system->Stop();
}

// Writes a getter and a setter for one float setting. FIELD is pasted in as a member path, so the
// StartSize line yields StartSize() and SetStartSize(float) on main.startSizeMultiplier. Without a
// system the getter gives 0 and the setter drops the value.
#define WX_EXPOSE(NAME, FIELD)                                                                     \
  float ParticleSystemPropertyExposure::NAME() const { return System() ? System()->FIELD : 0.0f; } \
  void ParticleSystemPropertyExposure::Set##NAME(float value) {                                    \
    if (ParticleSystem* system = System()) system->FIELD = value;                                  \
  }
WX_EXPOSE(StartSize, main.startSizeMultiplier)
WX_EXPOSE(RateOverTime, emission.rateOverTimeMultiplier)
WX_EXPOSE(RateOverDistance, emission.rateOverDistanceMultiplier)
WX_EXPOSE(StartLifeTime, main.startLifetimeMultiplier)
WX_EXPOSE(StartSpeed, main.startSpeedMultiplier)
WX_EXPOSE(InheritVelocityMultiplier, inheritVelocity.curveMultiplier)
WX_EXPOSE(SimulationSpeed, main.simulationSpeed)
#undef WX_EXPOSE

// The start delay has no multiplier of its own here: its constant is the multiplier of a delay of
// one second.
float ParticleSystemPropertyExposure::StartDelay() const { return System() ? System()->main.startDelay.constant() : 0; }
void ParticleSystemPropertyExposure::SetStartDelay(float value) {
  if (ParticleSystem* system = System()) system->main.startDelay.SetConstant(value);
}

// --- ParticleSystemsPlayer -----------------------------------------------------------------------

const std::vector<engine::Ref<ParticleSystem>>& ParticleSystemsPlayer::ChildParticleSystems() {
  // A flag rather than a test for an empty list, so an object without systems is not searched
  // again on each call. Systems added after the first use are not picked up.
  if (!collected_) {
    collected_ = true;
    for (ParticleSystem* system : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
      childParticleSystems_.emplace_back(system);
  }
  return childParticleSystems_;
}

// Nested systems are entries of the list themselves, so each gets its own call. Entries destroyed
// since the collection are skipped, and the event fires after the loop even if nothing was played.
void ParticleSystemsPlayer::Play() {
  for (const auto& system : ChildParticleSystems())
    if (system) system->Play(false);
  onPlay.Invoke();
}

void ParticleSystemsPlayer::Stop() {
  for (const auto& system : ChildParticleSystems())
    if (system) system->Stop(false);
  onStop.Invoke();
}

void ParticleSystemsPlayer::PlayAfterDelay(float delay) {
  // Nothing pending is cancelled here: PlayAfterDelay(1) followed at once by StopAfterDelay(3)
  // does both, in that order. The child systems are looked at when the delay is over, not when it
  // is set.
  Invoke([this] { Play(); }, delay);
}

void ParticleSystemsPlayer::StopAfterDelay(float delay) {
  Invoke([this] { Stop(); }, delay);
}

// --- ParticleSystemFunctions ---------------------------------------------------------------------

namespace {
// The reference is taken by value so that it lives in the routine's own frame across the waits. A
// later change of targetParticleSystem therefore does not redirect a restart already under way.
engine::Routine RestartAfter(engine::Ref<ParticleSystem> system, float delayTime) {
  if (!system) {
    co_await engine::WaitFrames(1);
    co_return;
  }
  system->Stop();
  co_await engine::WaitForSeconds(delayTime);
  // Tested again because the system may have been destroyed during the wait.
  if (system) system->Play();
}
}  // namespace

// Each call starts another routine and leaves earlier ones running, so two overlapping restarts
// each stop and play the system.
void ParticleSystemFunctions::Restart(float delayTime) { StartRoutine(RestartAfter(targetParticleSystem, delayTime)); }

// --- ParticleRotationByVelocity ------------------------------------------------------------------

namespace {
// Brings an angle into one positive turn. std::fmod keeps the sign, hence the second step: 450
// gives 90, and -90 stays -90 until 360 is added, giving 270.
float Turn360(float degrees) {
  const float wrapped = std::fmod(degrees, 360.0f);
  return wrapped < 0 ? wrapped + 360.0f : wrapped;
}
}  // namespace

void ParticleRotationByVelocity::LateUpdate() {
  auto* system = GetComponent<ParticleSystem>();
  if (!system) return;
  // A working copy: the new rotations reach the system only through SetParticles at the end.
  std::vector<engine::Particle> particles = system->particles();
  const bool world = system->main.simulationSpace == engine::ParticleSystemSimulationSpace::World;
  for (engine::Particle& particle : particles) {
    const engine::Quaternion q = engine::Quaternion::Euler(particle.rotation3D);
    // The particle's present up direction is kept as the hint for the new rotation, so its roll
    // carries over from frame to frame instead of snapping to a fixed up.
    const engine::Vector3 up = q * engine::Vector3::up;
    engine::Vector3 v = useTotalVelocity ? particle.totalVelocity() : particle.velocity;
    // In world simulation the velocity is in world axes and is brought into this object's axes
    // first. In other simulation spaces it is used as it stands.
    if (world) v = transform()->InverseTransformVector(v);
    const engine::Vector3 euler = engine::Quaternion::LookRotation(v, up).eulerAngles();
    particle.rotation3D = {Turn360(euler.x), Turn360(euler.y), Turn360(euler.z)};
  }
  system->SetParticles(std::move(particles));
}

// --- ParticleSystemAliveEventTrigger -------------------------------------------------------------

void ParticleSystemAliveEventTrigger::SetTargetIsAlive(bool alive) {
  // Only a change raises an event. The state begins as false, so a system found alive at the first
  // update raises onAliveToTrue, while one that is not alive raises nothing.
  if (alive == targetIsAlive_) return;
  targetIsAlive_ = alive;
  if (alive)
    onAliveToTrue.Invoke();
  else
    onAliveToFlase.Invoke();
}

void ParticleSystemAliveEventTrigger::Start() {
  if (!targetParticleSystem) targetParticleSystem = GetComponentInParent<ParticleSystem>(true);
}

void ParticleSystemAliveEventTrigger::Update() {
  // Once the target is gone the polling ceases and the last state stays, without a closing event.
  if (targetParticleSystem) SetTargetIsAlive(targetParticleSystem->IsAlive(isCheckChildSystem));
}

// --- ParticleSystemTriggerEventTrigger -----------------------------------------------------------

void ParticleSystemTriggerEventTrigger::OnEnable() {
  if (auto* system = GetComponent<ParticleSystem>())
    ListenWhileEnabled(
        system->particlesEnteredTrigger, [this](int entered) { OnParticleTrigger(entered); }, this);
}

void ParticleSystemTriggerEventTrigger::OnParticleTrigger(int entered) {
  if (!GetComponent<ParticleSystem>()) return;
  if (entered > 0) OnParticleTriggered.Invoke();
  // The comparison is strict. With the default of 2, one or two entering particles raise only
  // OnParticleTriggered, and three raise both events.
  if (static_cast<float>(entered) > minEnterNumForActiveEnteredEvent) OnParticleTriggerEntered.Invoke();
}

// --- ParticleSystemTriggerColliderSetter ---------------------------------------------------------

void ParticleSystemTriggerColliderSetter::Awake() {
  if (!targetParticleSystem) targetParticleSystem = GetComponentInParent<ParticleSystem>(true);
}

// The slot comes from targetIndex, so an event that passes just a collider can drive this. A null
// or destroyed collider is ignored, which means a slot cannot be emptied this way.
void ParticleSystemTriggerColliderSetter::SetTriggerColliderAtIndex(engine::Component* collider) {
  if (targetParticleSystem && engine::IsAlive(collider))
    targetParticleSystem->trigger.SetCollider(targetIndex, collider);
}

// --- ParticleColorOverTimeColorDisplayer ---------------------------------------------------------

engine::Color ParticleColorOverTimeColorDisplayer::GetDisplayingColor() {
  auto* system = GetComponent<ParticleSystem>();
  if (!system) return engine::Color::white;
  const auto& keys = system->colorOverLifetime.color.colorKeys();
  // White also stands for an index outside the keys, so callers cannot tell that case from a key
  // that is white.
  if (colorKeyIndex < 0 || static_cast<std::size_t>(colorKeyIndex) >= keys.size()) return engine::Color::white;
  return keys[static_cast<std::size_t>(colorKeyIndex)].color;
}

void ParticleColorOverTimeColorDisplayer::Display(engine::Color color) {
  auto* system = GetComponent<ParticleSystem>();
  if (!system) return;
  engine::Gradient& gradient = system->colorOverLifetime.color;
  std::vector<engine::GradientColorKey> keys = gradient.colorKeys();
  if (colorKeyIndex < 0 || static_cast<std::size_t>(colorKeyIndex) >= keys.size()) {
    engine::Log::WarningFormat(this, "{0} out of range.", colorKeyIndex);
    return;
  }
  // Only the colour of this key changes; its time, the other keys, the alpha keys and the mode are
  // carried into a rebuilt gradient, which replaces the old one in a single assignment.
  keys[static_cast<std::size_t>(colorKeyIndex)].color = color;
  engine::Gradient rebuilt;
  rebuilt.mode = gradient.mode;
  rebuilt.SetKeys(keys, gradient.alphaKeys());
  gradient = rebuilt;
}

}  // namespace wx
