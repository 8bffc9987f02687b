/*
 * Runs an emitter's life: Step ages and moves the living particles, drops the spent ones, checks
 * the trigger shapes and then gives out new particles, which therefore first move in the next
 * step. Update feeds Step with frame time while the state is Playing; Simulate and a prewarmed
 * Play call it directly. `state_` says whether time runs, `emitting_` whether the run still gives
 * out particles, so a system whose emission has ended stays Playing until its last particle is
 * gone. Restart has to precede an emitting step, since it seeds the random source and sizes
 * `burstsDone_`.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/math/mathf.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace engine {

namespace {
constexpr float kFixedStep = 1.0f / 50.0f;
constexpr float kGravity = 9.81f;
constexpr float kShortestRun = 1e-4f;

// Depth first, each parent before its children; a child without a system is still searched below.
void Collect(Transform* at, std::vector<ParticleSystem*>& out) {
  for (Transform* child : at->children()) {
    if (auto* system = child->gameObject()->GetComponent<ParticleSystem>()) out.push_back(system);
    Collect(child, out);
  }
}
}  // namespace

std::vector<ParticleSystem*> ParticleSystem::SystemsWithChildren(bool withChildren) {
  std::vector<ParticleSystem*> systems{this};
  if (withChildren) Collect(transform(), systems);
  return systems;
}

void ParticleSystem::Awake() {
  // Without the children: each system decides by its own `playOnAwake` in its own Awake.
  if (main.playOnAwake) Play(false);
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* system : SystemsWithChildren(withChildren)) {
    // A paused system that is still emitting skips this and resumes where it was. One that only
    // finishes its last particles begins a new run and keeps them, as Restart does not clear.
    if (system->state_ == State::Stopped || !system->emitting_) {
      system->Restart();
      if (system->main.prewarm && system->main.loop) system->Step(system->main.duration);
    }
    system->state_ = State::Playing;
  }
}

void ParticleSystem::Pause(bool withChildren) {
  for (ParticleSystem* system : SystemsWithChildren(withChildren))
    if (system->state_ == State::Playing) system->state_ = State::Paused;
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  for (ParticleSystem* system : SystemsWithChildren(withChildren)) {
    system->emitting_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) system->particles_.clear();
    // With particles left the state stays as it is, so a playing system goes on moving them; Step
    // sets Stopped once the last is spent.
    if (system->particles_.empty()) system->state_ = State::Stopped;
  }
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* system : SystemsWithChildren(withChildren)) {
    system->particles_.clear();
    // A system still emitting goes on and fills up again; one past its emission has nothing left
    // to do.
    if (!system->emitting_) system->state_ = State::Stopped;
  }
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart, bool fixedTimeStep) {
  for (ParticleSystem* system : SystemsWithChildren(withChildren)) {
    // A stopped system has no run to continue, so it starts afresh even without `restart`.
    if (restart || system->state_ == State::Stopped) {
      system->particles_.clear();
      system->Restart();
    }
    float left = std::max(0.0f, seconds);
    while (left > 0) {
      // The last step takes what remains: 0.05 s runs as about 0.02, 0.02 and 0.01.
      // `simulationSpeed` plays no part here.
      const float step = fixedTimeStep ? std::min(left, kFixedStep) : left;
      system->Step(step);
      left -= step;
    }
    // Paused keeps Update from moving on from the moment reached.
    system->state_ = system->emitting_ || !system->particles_.empty() ? State::Paused : State::Stopped;
  }
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
  // Update skips a stopped system, so it has to play for these particles to move. `emitting_` is
  // left alone: particles given out by hand start no run.
  if (count > 0 && state_ == State::Stopped) state_ = State::Playing;
}

void ParticleSystem::Restart() {
  time_ = 0;
  emitCarry_ = 0;
  burstsDone_.assign(emission.bursts.size(), 0);
  emitting_ = true;
  hasLastPosition_ = false;
  // `runs_` changes the automatic seed at each restart. The start delay is drawn after seeding, so
  // a fixed `randomSeed` repeats it too.
  const std::uint32_t seed =
      useAutoRandomSeed ? static_cast<std::uint32_t>(GetInstanceID()) * 2654435761u + runs_++ : randomSeed;
  random_ = Random(seed);
  delayLeft_ = std::max(0.0f, main.startDelay.Draw(random_));
}

void ParticleSystem::Update() {
  if (state_ != State::Playing) return;
  Clock& clock = world().time();
  const float delta = main.useUnscaledTime ? clock.unscaledDeltaTime() : clock.deltaTime();
  Step(delta * main.simulationSpeed);
}

void ParticleSystem::Step(float seconds) {
  if (seconds <= 0) return;
  // The change of velocity over this step, added before the move: from rest, with modifier 1 and
  // 0.02 s, the speed becomes 0.1962 downwards and the particle falls about 0.0039.
  const Vector3 gravity{0, -kGravity * main.gravityModifier * seconds, 0};
  for (Particle& particle : particles_) {
    particle.remainingLifetime -= seconds;
    particle.velocity = particle.velocity + gravity;
    particle.position = particle.position + particle.velocity * seconds;
  }
  // Before the trigger check, so that a spent particle is not counted as entering.
  std::erase_if(particles_, [](const Particle& particle) { return particle.remainingLifetime <= 0; });
  CheckTriggers();

  const Vector3 here = transform()->position();
  if (emitting_ && emission.enabled) {
    float left = seconds;
    // The delay uses up part of the step and only the rest emits: with 0.01 s of delay left, a
    // step of 0.03 s emits for 0.02 s.
    if (delayLeft_ > 0) {
      const float waited = std::min(delayLeft_, left);
      delayLeft_ -= waited;
      left -= waited;
    }
    // The first step after a restart has no earlier position to measure from, so the way to the
    // starting place gives out nothing.
    if (delayLeft_ <= 0 && hasLastPosition_) {
      const float perDistance = emission.rateOverDistance.Draw(random_) * emission.rateOverDistanceMultiplier;
      emitCarry_ += std::max(0.0f, perDistance) * Vector3::Distance(here, lastPosition_);
    }
    while (emitting_ && left > 0) {
      // A run of no length would give segments of 0, `left` would never shrink and the loop would
      // not end.
      if (main.duration < kShortestRun) {
        emitting_ = false;
        break;
      }
      // Cuts the step at the end of the run: with a duration of 5, time 4.9 and 0.3 s left, a
      // looping system does 0.1 s, wraps to 0 and does 0.2 s.
      const float segment = std::min(left, main.duration - time_);
      const float perSecond = emission.rateOverTime.Draw(random_) * emission.rateOverTimeMultiplier;
      emitCarry_ += std::max(0.0f, perSecond) * segment;
      const float end = time_ + segment;
      for (size_t b = 0; b < emission.bursts.size(); ++b) {
        const ParticleBurst& burst = emission.bursts[b];
        const int cycles = std::max(1, burst.cycleCount);
        // Cycle k is due at `time` + k × `repeatInterval`, and the count done keeps it from firing
        // twice. With time 1, interval 0.5 and 3 cycles, a segment ending at 1.6 has fired those
        // due at 1 and 1.5.
        while (burstsDone_[b] < cycles && burst.time + burstsDone_[b] * burst.repeatInterval <= end) {
          Emit(burst.count);
          ++burstsDone_[b];
        }
      }
      time_ = end;
      left -= segment;
      if (time_ >= main.duration) {
        if (main.loop) {
          time_ = 0;
          std::fill(burstsDone_.begin(), burstsDone_.end(), 0);
        } else {
          emitting_ = false;
        }
      }
    }
    // The fraction is carried over, or low rates would never emit: 10 per second adds 0.2 in a
    // step of 0.02 s, about one particle every fifth step.
    const int whole = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(whole);
    Emit(whole);
  } else if (emitting_ && time_ + seconds >= main.duration && !main.loop) {
    emitting_ = false;
  }
  lastPosition_ = here;
  hasLastPosition_ = true;
  if (!emitting_ && particles_.empty()) state_ = State::Stopped;
}

void ParticleSystem::EmitOne() {
  // Particles over the limit are dropped, not owed: the caller has already counted them as given
  // out.
  if (particleCount() >= main.maxParticles) return;
  Vector3 position;
  Vector3 direction = Vector3::forward;
  if (shape.enabled) {
    switch (shape.shapeType) {
      case ParticleSystemShapeType::Sphere:
      case ParticleSystemShapeType::Hemisphere: {
        direction = random_.onUnitSphere();
        if (shape.shapeType == ParticleSystemShapeType::Hemisphere) direction.z = std::abs(direction.z);
        position = direction * (shape.radius * random_.value());
        break;
      }
      case ParticleSystemShapeType::Cone: {
        // One disc point sets both the place and the tilt, so particles fan out from the axis. At
        // 25 degrees the rim leaves at 25, a point halfway out at about 13, the centre straight
        // ahead.
        const Vector2 disc = random_.insideUnitCircle();
        const float spread = std::sin(shape.angle * Mathf::Deg2Rad);
        position = Vector3{disc.x, disc.y, 0} * shape.radius;
        direction = Vector3{disc.x * spread, disc.y * spread, std::cos(shape.angle * Mathf::Deg2Rad)}.normalized();
        break;
      }
      case ParticleSystemShapeType::Box:
        position = {random_.Range(-0.5f, 0.5f) * shape.boxSize.x, random_.Range(-0.5f, 0.5f) * shape.boxSize.y,
                    random_.Range(-0.5f, 0.5f) * shape.boxSize.z};
        break;
      case ParticleSystemShapeType::Circle: {
        const Vector2 disc = random_.insideUnitCircle();
        position = Vector3{disc.x, disc.y, 0} * shape.radius;
        // The exact centre has no outward direction to normalize.
        direction = disc.magnitude() > 0 ? Vector3{disc.x, disc.y, 0}.normalized() : Vector3::up;
        break;
      }
      case ParticleSystemShapeType::Edge:
        position = {random_.Range(-shape.radius, shape.radius), 0, 0};
        direction = Vector3::up;
        break;
      case ParticleSystemShapeType::Mesh:
        if (shape.mesh && !shape.mesh->vertices.empty()) {
          const auto& vertices = shape.mesh->vertices;
          position = vertices[static_cast<size_t>(random_.Range(0, static_cast<int>(vertices.size())))];
          if (position.magnitude() > 0) direction = position.normalized();
        }
        break;
    }
  }
  Particle particle;
  // Draws come in a fixed order from one random source; reordering them changes what a given
  // `randomSeed` produces.
  const float speed = main.startSpeed.Draw(random_) * main.startSpeedMultiplier;
  // World particles take the transform once, at birth; local ones are stored untransformed, and
  // WorldPosition applies the transform whenever it is asked.
  if (main.simulationSpace == ParticleSystemSimulationSpace::World) {
    particle.position = transform()->TransformPoint(position);
    particle.velocity = transform()->TransformDirection(direction) * speed;
  } else {
    particle.position = position;
    particle.velocity = direction * speed;
  }
  // The lower bound keeps the lifetime above 0, so a new particle is not already spent and
  // AgeProgress has something to divide by.
  particle.startLifetime = particle.remainingLifetime =
      std::max(1e-3f, main.startLifetime.Draw(random_) * main.startLifetimeMultiplier);
  particle.startSize = main.startSize.Draw(random_) * main.startSizeMultiplier;
  particle.startColor = main.startColor;
  particle.rotation = main.startRotationY.Draw(random_) * Mathf::Rad2Deg;
  particles_.push_back(particle);
}

Vector3 ParticleSystem::WorldPosition(const Particle& particle) const {
  return main.simulationSpace == ParticleSystemSimulationSpace::World ? particle.position
                                                                      : transform()->TransformPoint(particle.position);
}

Color ParticleSystem::CurrentColor(const Particle& particle) const {
  if (!colorOverLifetime.enabled) return particle.startColor;
  return particle.startColor * colorOverLifetime.color.Evaluate(particle.AgeProgress());
}

float ParticleSystem::CurrentSize(const Particle& particle) const {
  if (!sizeOverLifetime.enabled) return particle.startSize;
  return particle.startSize * sizeOverLifetime.size.Evaluate(particle.AgeProgress());
}

namespace {
// A shape on an object that is switched off, or a behaviour that is, reports nothing.
bool ShapeTakesPart(const Component& shape) {
  if (!shape.gameObject()->activeInHierarchy()) return false;
  // A component that is no Behaviour has no switch of its own and counts as on.
  const auto* behaviour = dynamic_cast<const Behaviour*>(&shape);
  return !behaviour || behaviour->enabled();
}
}  // namespace

void ParticleSystem::TriggerModule::SetCollider(int index, Component* collider) {
  if (index < 0) return;
  if (colliders.size() <= static_cast<std::size_t>(index)) colliders.resize(static_cast<std::size_t>(index) + 1);
  colliders[static_cast<std::size_t>(index)] = collider;
}

Component* ParticleSystem::TriggerModule::GetCollider(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= colliders.size()) return nullptr;
  return colliders[static_cast<std::size_t>(index)].get();
}

// Counts crossings from outside to inside. A particle that stays in, or passes between overlapping
// shapes, is not counted again; one that leaves and returns is.
void ParticleSystem::CheckTriggers() {
  if (!trigger.enabled) return;
  int entered = 0;
  for (Particle& particle : particles_) {
    const Vector3 at = WorldPosition(particle);
    bool inside = false;
    for (const Ref<Component>& slot : trigger.colliders) {
      // A sideways cast from Component to the shape interface; a component that does not implement
      // it gives null and is passed over.
      const auto* shape = dynamic_cast<const ParticleTriggerShape*>(slot.get());
      if (shape && ShapeTakesPart(*slot) && shape->ContainsForParticles(at)) inside = true;
    }
    if (inside && !particle.insideTrigger) ++entered;
    particle.insideTrigger = inside;
  }
  // Raised after the loop, so a listener that replaces the particles does not disturb the
  // iteration.
  if (entered > 0) particlesEnteredTrigger.Invoke(entered);
}

bool ParticleSystem::IsAlive(bool withChildren) {
  for (ParticleSystem* system : SystemsWithChildren(withChildren))
    if (system->isEmitting() || system->particleCount() > 0) return true;
  return false;
}

}  // namespace engine
