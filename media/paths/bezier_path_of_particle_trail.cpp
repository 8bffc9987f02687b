/*
 * Turns live particles into path points every frame. One kind sorts all particles of a system and
 * lets a fixed set of smoothed points chase them; the other follows a single particle slot and
 * leaves points behind its moving head. The spawner creates the second kind and gives each trail
 * its slot index.
 */
#include "media/paths/bezier_path_of_particle_trail.h"

#include <algorithm>
#include <cstddef>

#include "engine/game_object.h"
#include "engine/particles/particle_system.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "motion/spawn/template_spawner.h"

namespace wx {

void BezierPathOfParticles::Update() {
  auto* system = GetComponent<engine::ParticleSystem>();
  if (!system) return;
  const std::vector<engine::Particle>& live = system->particles();
  // The pointers lead into the system's own particle list, so they are collected anew each frame
  // and not used after this update.
  order_.clear();
  for (const engine::Particle& particle : live) order_.push_back(&particle);
  // Longest life left first: the youngest first when all live as long.
  std::stable_sort(order_.begin(), order_.end(), [](const engine::Particle* a, const engine::Particle* b) {
    return a->remainingLifetime > b->remainingLifetime;
  });
  // Resizing to the particle count also drops the emitter point inserted in the frame before.
  points.resize(order_.size());
  for (std::size_t i = 0; i < order_.size(); ++i) points[i] = system->WorldPosition(*order_[i]);
  const engine::Vector3 emitter = system->transform()->position();
  if (attachToTransform) points.insert(points.begin(), emitter);
  if (smoothPointsCount <= 0) return;
  if (smoothPoints.size() != static_cast<std::size_t>(smoothPointsCount))
    smoothPoints.assign(static_cast<std::size_t>(smoothPointsCount), emitter);
  if (points.empty()) return;
  // At speed 1 a frame of 0.02 s covers 0.02 of the remaining way; the upper limit keeps long
  // frames from overshooting.
  const float share = std::clamp(world().time().deltaTime() * smoothFollowSpeed, 0.0f, 1.0f);
  for (std::size_t i = 0; i < smoothPoints.size(); ++i) {
    // Smoothed points beyond the number of path points all chase the last one.
    const engine::Vector3 target = points[std::min(i, points.size() - 1)];
    smoothPoints[i] = engine::Vector3::Lerp(smoothPoints[i], target, share);
  }
}

void BezierPathOfParticleTrail::Update() {
  engine::ParticleSystem* system = targetParticleSystem.get();
  if (!system || particleIndex < 0 || particleIndex >= system->particleCount()) return;
  const engine::Particle& particle = system->particles()[static_cast<std::size_t>(particleIndex)];
  // A longer life left than a frame ago: another particle has taken the slot.
  if (particle.remainingLifetime > lastUpdateParticleRemainingLife) points.clear();
  lastUpdateParticleRemainingLife = particle.remainingLifetime;
  // A placeholder for the head, overwritten with the particle's position just below.
  if (points.empty()) points.push_back(engine::Vector3::zero);
  const engine::Vector3 at = system->WorldPosition(particle);
  points.back() = at;
  // The first point is measured from this object's own position.
  const engine::Vector3 previous = points.size() > 1 ? points[points.size() - 2] : transform()->position();
  // With the previous point at 0 and the head at 0.2, the fixed point goes to 0.196 and a new head
  // is added at 0.2.
  if (engine::Vector3::Distance(previous, at) >= minimumVertexDistance) {
    // The point just fixed lies a little short of the head, so that no two points meet.
    points.back() = previous + (at - previous) * 0.98f;
    points.push_back(at);
  }
  onTubeSizeChanged.Invoke(system->CurrentSize(particle) * particleSizeToTubeSize);
}

void BezierPathOfParticleTrailsSpawner::Start() {
  if (!spawner) return;
  for (int i = 0; i < count; ++i) {
    BezierPathOfParticleTrail* trail = nullptr;
    // A failed spawn leaves only its own slot without a trail; the others keep their index.
    if (spawner->Spawn(&trail)) trail->particleIndex = i;
  }
}

}  // namespace wx
