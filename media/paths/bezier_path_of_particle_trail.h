#pragma once
// Paths whose points come from live particles. The path of particles runs through all the live
// particles of the system on its object, from the emitter through the youngest to the oldest, and
// can be smoothed by a fixed number of points that chase the particle points. A particle trail records the points one
// particle of a system has passed, a new one whenever it has moved far enough, and starts afresh when a new particle
// takes its slot; it tells the particle's size as a tube size, so that a tube drawn along the trail follows it. The
// trails spawner makes one trail for each particle slot.
#include <vector>

#include "engine/component.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "framework/typed_events.h"
#include "media/paths/bezier_path.h"

namespace engine {
class ParticleSystem;
struct Particle;
}  // namespace engine

namespace wx {

class TemplateSpawner;

class BezierPathOfParticles : public BezierPath {
 public:
  // 0 or less: no smoothing.
  int smoothPointsCount = 10;
  // The share of the way to its particle point a smoothed point goes per second.
  float smoothFollowSpeed = 1;
  // The path starts at the particle system.
  bool attachToTransform = true;
  std::vector<engine::Vector3> points;
  std::vector<engine::Vector3> smoothPoints;

  const std::vector<engine::Vector3>& Points() const override { return smoothPointsCount > 0 ? smoothPoints : points; }

 protected:
  void Update() override;

 private:
  // Kept between frames so that sorting allocates nothing.
  std::vector<const engine::Particle*> order_;
};

class BezierPathOfParticleTrail : public BezierPath {
 public:
  engine::Ref<engine::ParticleSystem> targetParticleSystem;
  // The followed particle's index among the system's live particles.
  int particleIndex = 0;
  // In world units.
  float minimumVertexDistance = 0.1f;
  float particleSizeToTubeSize = 1;
  // Every frame the particle is followed, with the particle's size times particleSizeToTubeSize.
  FloatEvent onTubeSizeChanged;
  // The fixed points, then the moving head.
  std::vector<engine::Vector3> points;
  float lastUpdateParticleRemainingLife = 999;

  const std::vector<engine::Vector3>& Points() const override { return points; }

 protected:
  void OnEnable() override { points.clear(); }
  void Update() override;
};

// Makes `count` trails from its spawner's template when the scene starts, trail i following
// particle i.
class BezierPathOfParticleTrailsSpawner : public engine::Behaviour {
 public:
  engine::Ref<TemplateSpawner> spawner;
  int count = 100;

 protected:
  void Start() override;
};

}  // namespace wx
