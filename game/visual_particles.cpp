/*
 * Sets up a small glowing burst on a caller's object, scaling metres to pixels and returning the
 * system so the caller can tune it further.
 */
#include "game/visual_particles.h"

#include <string>

#include "engine/game_object.h"
#include "engine/particles/particle_system.h"
#include "engine/render/material.h"
#include "engine/world.h"

namespace wx {

engine::ParticleSystem* AddParticles(engine::GameObject& object, engine::Color color, float size, float lifetime) {
  auto* system = object.AddComponent<engine::ParticleSystem>();
  system->main.startColor = color;
  // A size of 0.2 gives particles from 14 to 20 pixels across.
  system->main.startSize = engine::MinMaxCurve(size * 0.7f * kVisualUnit, size * kVisualUnit);
  system->main.startLifetime = engine::MinMaxCurve(lifetime * 0.6f, lifetime);
  system->main.startSpeed = 0.4f * kVisualUnit;
  system->shape.shapeType = engine::ParticleSystemShapeType::Sphere;
  system->shape.radius = 0.1f * kVisualUnit;
  system->shape.boxSize = engine::Vector3::one * kVisualUnit;
  system->colorOverLifetime.enabled = true;
  // White keys keep the start colour's hue; only alpha changes, easing to 0.8 at 60% of life, then
  // dropping to 0.
  system->colorOverLifetime.color.SetKeys({{engine::Color::white, 0}, {engine::Color::white, 1}},
                                          {{1, 0}, {0.8f, 0.6f}, {0, 1}});
  system->sizeOverLifetime.enabled = true;
  system->sizeOverLifetime.size = engine::AnimationCurve::Linear(0, 1, 1, 0.2f);
  // The material is shared, so changing it here would alter everything else drawn with it.
  object.AddComponent<engine::ParticleSystemRenderer>()->SetSharedMaterial(
      engine::World::Current().resources().Load<engine::Material>(kGlowMaterialPath));
  return system;
}

}  // namespace wx
