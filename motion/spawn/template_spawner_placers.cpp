/*
 * Positions spawned instances relative to the placer's own transform. The circle placer collects
 * instances as they are announced and arranges them together in LateUpdate, because an even spread
 * needs the final number; the cube placer needs no such number and places each one at once.
 */
#include "motion/spawn/template_spawner_placers.h"

#include "engine/math/quaternion.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace wx {

using engine::Quaternion;
using engine::Vector3;

namespace {
float Uniform(float min, float max) { return engine::World::Current().random().Range(min, max); }

// Placers write a pose only when it changes beyond the equality tolerance.
void Place(engine::Transform* t, const Vector3* position, const Quaternion* rotation) {
  if (rotation && !(t->rotation() == *rotation)) t->SetRotation(*rotation);
  if (position && !(t->position() == *position)) t->SetPosition(*position);
}
}  // namespace

void TemplateSpawnerPlacerCircle::OnSpawned(TemplateSpawner* /*spawner*/, engine::GameObject* instance) {
  spawnedInstancesThisFrame.emplace_back(instance);
}

void TemplateSpawnerPlacerCircle::OnDisable() {
  TemplateSpawnerListener::OnDisable();
  // Instances still waiting are dropped, so enabling the placer again doesn't move old ones.
  spawnedInstancesThisFrame.clear();
}

void TemplateSpawnerPlacerCircle::LateUpdate() {
  if (spawnedInstancesThisFrame.empty()) return;
  // Counts destroyed entries too, so their slots on the arc stay empty. BurstSpread over 0 to 360
  // with 4 entries gives 0, 90, 180 and 270; max itself isn't reached.
  const auto n = static_cast<float>(spawnedInstancesThisFrame.size());
  for (std::size_t i = 0; i < spawnedInstancesThisFrame.size(); ++i) {
    engine::GameObject* instance = spawnedInstancesThisFrame[i].get();
    if (!instance) continue;
    float angle = 0;
    if (arcMode == ArcModeTypes::Random)
      angle = angleRange.RandomValue();
    else if (arcMode == ArcModeTypes::BurstSpread)
      angle = angleRange.min + (angleRange.max - angleRange.min) / n * static_cast<float>(i);
    const Quaternion turn = Quaternion::AngleAxis(angle, Vector3::up);
    const Quaternion rotation = transform()->rotation() * turn;
    // Thickness 0 keeps instances on the rim; radius 2 with thickness 0.25 gives distances from
    // 1.5 to 2.
    const float distance = radius - Uniform(0, radiusThickness) * radius;
    const Vector3 position = transform()->TransformPoint(turn * Vector3::forward * distance);
    Place(instance->transform(), &position, &rotation);
  }
  spawnedInstancesThisFrame.clear();
}

void TemplateSpawnerPlacerCube::OnSpawned(TemplateSpawner* /*spawner*/, engine::GameObject* instance) {
  if (!instance) return;
  const float u1 = Uniform(0, 1), u2 = Uniform(0, 1), u3 = Uniform(0, 1);
  // Centres the box on the placer: a size of 4 gives offsets between -2 and 2.
  const Vector3 local((0.5f - u1) * size.x, (0.5f - u2) * size.y, (0.5f - u3) * size.z);
  const Vector3 position = transform()->TransformPoint(local);
  Place(instance->transform(), &position, nullptr);
}

}  // namespace wx
