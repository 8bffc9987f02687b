#pragma once
// Particle systems: an emitter on a scene object that gives out particles at a rate over time
// or over the distance it travels and in timed bursts, from a shape, each particle starting
// with a lifetime, colour, size, speed and rotation of its own, and living (moving, fading,
// growing) until its lifetime is spent. Particles live in the emitter's own space (they follow
// the object) or in the world (they stay where they were given out). The system plays, pauses,
// stops emitting (the living particles finish) or stops with its particles cleared, and can be
// simulated ahead or back to any moment of its run. Its renderer is the `ParticleSystemRenderer`
// on the same object.
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math/color.h"
#include "engine/math/curve.h"
#include "engine/math/gradient.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace engine {

// A value that is one constant, or drawn between two constants for each particle.
struct MinMaxCurve {
  enum class Mode { Constant = 0, TwoConstants = 1 };
  Mode mode = Mode::Constant;
  float constantMin = 0;
  float constantMax = 0;

  MinMaxCurve() = default;
  MinMaxCurve(float constant) : constantMin(constant), constantMax(constant) {}  // NOLINT
  MinMaxCurve(float min, float max) : mode(Mode::TwoConstants), constantMin(min), constantMax(max) {}

  // The constant (the upper one of two).
  float constant() const { return constantMax; }
  void SetConstant(float value) {
    mode = Mode::Constant;
    constantMin = constantMax = value;
  }
  // The constant, or a value between the two drawn from the random source.
  float Draw(Random& random) const {
    return mode == Mode::Constant ? constantMax : random.Range(constantMin, constantMax);
  }
};

enum class ParticleSystemSimulationSpace { Local = 0, World = 1 };
enum class ParticleSystemShapeType { Sphere = 0, Hemisphere = 1, Cone = 4, Box = 5, Mesh = 6, Circle = 10, Edge = 12 };
enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

struct ParticleBurst {
  float time = 0;
  int count = 1;
  // How many times it repeats (at least once), `repeatInterval` seconds apart.
  int cycleCount = 1;
  float repeatInterval = 0.01f;
};

struct Particle {
  // In the system's space: its own for `Local`, the world's for `World`.
  Vector3 position;
  Vector3 velocity;
  float startLifetime = 1;
  float remainingLifetime = 1;
  float startSize = 1;
  Color startColor = Color::white;
  // Degrees about the Y axis.
  float rotation = 0;
  // Degrees about the three axes, for particles turned in three dimensions.
  Vector3 rotation3D;
  // Whether it lies inside one of the system's trigger shapes now.
  bool insideTrigger = false;

  // The velocity it moves with (no module adds to its own).
  Vector3 totalVelocity() const { return velocity; }

  float Age() const { return startLifetime - remainingLifetime; }
  // 0 at birth, 1 at death.
  float AgeProgress() const { return startLifetime > 0 ? Age() / startLifetime : 1; }
};

class ParticleSystem : public Behaviour {
 public:
  struct MainModule {
    // Seconds of one run of emission.
    float duration = 5;
    bool loop = true;
    // Starts as if it had already run a whole run.
    bool prewarm = false;
    MinMaxCurve startDelay = 0.0f;
    MinMaxCurve startLifetime = 5.0f;
    float startLifetimeMultiplier = 1;
    MinMaxCurve startSpeed = 5.0f;
    float startSpeedMultiplier = 1;
    MinMaxCurve startSize = 1.0f;
    float startSizeMultiplier = 1;
    // Radians about Y.
    MinMaxCurve startRotationY = 0.0f;
    // Radians about X and Z, kept for emitters turned in three dimensions: particles turn about Y
    // only.
    MinMaxCurve startRotationX = 0.0f;
    MinMaxCurve startRotationZ = 0.0f;
    Color startColor = Color::white;
    // Of the world's gravity (9.81 downwards).
    float gravityModifier = 0;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    float simulationSpeed = 1;
    bool useUnscaledTime = false;
    bool playOnAwake = true;
    int maxParticles = 1000;
  };
  struct EmissionModule {
    bool enabled = true;
    // Particles per second.
    MinMaxCurve rateOverTime = 10.0f;
    float rateOverTimeMultiplier = 1;
    // Particles per unit of distance the emitter moves.
    MinMaxCurve rateOverDistance = 0.0f;
    float rateOverDistanceMultiplier = 1;
    std::vector<ParticleBurst> bursts;
  };
  struct ShapeModule {
    bool enabled = true;
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    float radius = 1;
    // Degrees of the cone's opening.
    float angle = 25;
    Vector3 boxSize{1, 1, 1};
    Ref<Mesh> mesh;
    // Stretches the emitter's shape on its own axes.
    Vector3 scale{1, 1, 1};
  };
  // How much of the emitter's own velocity new particles take, kept for the platform: the
  // particles here start with their start speed alone.
  struct InheritVelocityModule {
    bool enabled = false;
    float curveMultiplier = 1;
  };
  struct ColorOverLifetimeModule {
    bool enabled = false;
    Gradient color;
  };
  struct SizeOverLifetimeModule {
    bool enabled = false;
    AnimationCurve size = AnimationCurve::Linear(0, 1, 1, 1);
  };

  MainModule main;
  EmissionModule emission;
  ShapeModule shape;
  InheritVelocityModule inheritVelocity;
  ColorOverLifetimeModule colorOverLifetime;
  SizeOverLifetimeModule sizeOverLifetime;
  // Shapes that report the particles entering them (a collider of the physics, say).
  struct TriggerModule {
    bool enabled = false;
    std::vector<Ref<Component>> colliders;
    // Puts the shape into the slot, growing the list with empty slots as needed (nothing for a
    // negative slot).
    void SetCollider(int index, Component* collider);
    Component* GetCollider(int index) const;
  };
  TriggerModule trigger;
  // After each step in which particles entered a trigger shape: with their number.
  Event<int> particlesEnteredTrigger;
  // On: every play from the stopped state draws other particles; off: `randomSeed` gives the
  // same particles on every run.
  bool useAutoRandomSeed = true;
  std::uint32_t randomSeed = 0;

  // Playing (with its children): emits (after the start delay) and moves its particles each frame.
  void Play(bool withChildren = true);
  // Keeps the particles where they are.
  void Pause(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  // Removes every particle.
  void Clear(bool withChildren = true);
  // Runs the system `seconds` ahead (from its start with `restart`) and leaves it paused; in
  // steps of 1/50 s with `fixedTimeStep`, else in one step.
  void Simulate(float seconds, bool withChildren = true, bool restart = true, bool fixedTimeStep = true);
  // Gives out `count` particles now.
  void Emit(int count);

  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  bool isStopped() const { return state_ == State::Stopped; }
  // Whether it still gives out particles (playing or paused, within its run).
  bool isEmitting() const { return !isStopped() && emitting_; }
  // Seconds into the current run.
  float time() const { return time_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Replaces the live particles (those without remaining life are dropped at the next step).
  void SetParticles(std::vector<Particle> particles) { particles_ = std::move(particles); }
  // Still emitting or with live particles, with its children's systems when asked.
  bool IsAlive(bool withChildren = true);
  // A particle's place, colour and size as drawn now.
  Vector3 WorldPosition(const Particle& particle) const;
  Color CurrentColor(const Particle& particle) const;
  float CurrentSize(const Particle& particle) const;

  // The systems on the object's children and below, in child order (this one first).
  std::vector<ParticleSystem*> SystemsWithChildren(bool withChildren);

 protected:
  void Awake() override;
  void Update() override;

 private:
  enum class State { Stopped, Playing, Paused };
  void Restart();
  void Step(float seconds);
  void EmitOne();
  void CheckTriggers();

  std::vector<Particle> particles_;
  State state_ = State::Stopped;
  bool emitting_ = false;
  float time_ = 0;
  float delayLeft_ = 0;
  float emitCarry_ = 0;
  std::vector<int> burstsDone_;
  bool hasLastPosition_ = false;
  Vector3 lastPosition_;
  Random random_;
  std::uint32_t runs_ = 0;
};

// A shape that particles can enter: what a trigger slot of a particle system holds.
class ParticleTriggerShape {
 public:
  virtual ~ParticleTriggerShape() = default;
  virtual bool ContainsForParticles(Vector3 worldPoint) const = 0;
};

// Draws the particles of the system on its object, with its materials.
class ParticleSystemRenderer : public Renderer {};

}  // namespace engine
