#include "media/paths/bezier_path_of_particle_trail.h"

#include <cstddef>

#include "engine/game_object.h"
#include "engine/particles/particle_system.h"
#include "engine/transform.h"
#include "motion/spawn/template_spawner.h"

namespace wx {

void BezierPathOfParticleTrail::Update() {
  engine::ParticleSystem* system = targetParticleSystem.get();
  if (!system || particleIndex < 0 || particleIndex >= system->particleCount()) return;
  const engine::Particle& particle = system->particles()[static_cast<std::size_t>(particleIndex)];
  // A longer life left than a frame ago: another particle has taken the slot.
  if (particle.remainingLifetime > lastUpdateParticleRemainingLife) points.clear();
  lastUpdateParticleRemainingLife = particle.remainingLifetime;
  if (points.empty()) points.push_back(engine::Vector3::zero);
  const engine::Vector3 at = system->WorldPosition(particle);
  points.back() = at;
  const engine::Vector3 previous = points.size() > 1 ? points[points.size() - 2] : transform()->position();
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
    if (spawner->Spawn(&trail)) trail->particleIndex = i;
  }
}

}  // namespace wx
