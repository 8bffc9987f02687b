#include "app/window/particle_draw.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/math/mathf.h"
#include "engine/particles/particle_system.h"
#include "engine/render/quality_settings.h"
#include "engine/transform.h"

namespace wx {

namespace {
constexpr int kRimPoints = DrawItem::kDiscRimPoints;
// Discs smaller than this are not worth their triangles; larger ones are clipped in size.
constexpr float kSmallest = 0.5f;
constexpr float kLargest = 400;
}  // namespace

void AddParticleMeshes(engine::World& world, const engine::Camera* camera, const engine::Screen& screen,
                       std::vector<DrawItem>& items) {
  const engine::Vector3 up = camera ? camera->transform()->up() : engine::Vector3::up;
  const float height = static_cast<float>(screen.height);
  // On the screen from the lower left, with the depth in front of the eye.
  auto onScreen = [&](engine::Vector3 point) { return engine::WorldToScreenPointOf(camera, point, screen); };
  // A lower quality level draws fewer of each system's particles: at the highest all of them, at
  // each level below one share fewer, spread evenly over the system's particles.
  const engine::QualitySettings& quality = engine::QualitySettings::Of(world);
  const std::size_t levels = static_cast<std::size_t>(std::max(quality.levelCount(), 1));
  const std::size_t drawnOfLevels =
      static_cast<std::size_t>(std::clamp(quality.GetQualityLevel(), 0, std::max(quality.levelCount(), 1) - 1)) + 1;
  for (engine::ParticleSystem* system : world.FindObjectsOfType<engine::ParticleSystem>()) {
    if (system->particleCount() == 0 || !system->gameObject()->activeInHierarchy()) continue;
    // A switched-off renderer hides its particles (they still move).
    const auto* renderer = system->GetComponent<engine::ParticleSystemRenderer>();
    if (renderer && !renderer->enabled()) continue;
    DrawItem item;
    item.kind = DrawItem::Kind::Mesh;
    item.discs = true;
    item.object = system->gameObject();
    float left = 0, right = 0, top = 0, bottom = 0;
    std::size_t index = 0;
    for (const engine::Particle& particle : system->particles()) {
      // drawnOfLevels of every `levels` particles, the first always among them.
      if ((index++ % levels) * drawnOfLevels % levels >= drawnOfLevels) continue;
      const engine::Vector3 world_at = system->WorldPosition(particle);
      const engine::Vector3 centre = onScreen(world_at);
      const float size = system->CurrentSize(particle);
      const engine::Vector3 edge = onScreen(world_at + up * (size / 2));
      const float radius = std::min(kLargest, engine::Vector2(edge.x - centre.x, edge.y - centre.y).magnitude());
      if (!std::isfinite(centre.x) || !std::isfinite(centre.y) || centre.z <= 0 || !(radius >= kSmallest)) continue;
      const engine::Color color = system->CurrentColor(particle);
      if (color.a <= 0) continue;
      const engine::Vector2 at{centre.x, height - centre.y};
      const int first = static_cast<int>(item.points.size());
      item.points.push_back({at, color});
      const engine::Color rim{color.r, color.g, color.b, 0};
      for (int i = 0; i < kRimPoints; ++i) {
        const float angle = static_cast<float>(i) * 2 * engine::Mathf::PI / kRimPoints;
        item.points.push_back({{at.x + radius * std::cos(angle), at.y + radius * std::sin(angle)}, rim});
        item.indices.insert(item.indices.end(), {first, first + 1 + i, first + 1 + (i + 1) % kRimPoints});
      }
      const bool firstDisc = first == 0;
      left = firstDisc ? at.x - radius : std::min(left, at.x - radius);
      right = firstDisc ? at.x + radius : std::max(right, at.x + radius);
      top = firstDisc ? at.y - radius : std::min(top, at.y - radius);
      bottom = firstDisc ? at.y + radius : std::max(bottom, at.y + radius);
    }
    if (item.points.empty()) continue;
    item.rect = {left, top, right - left, bottom - top};
    item.color = system->main.startColor;
    const engine::Material* material = renderer ? renderer->sharedMaterial() : nullptr;
    item.additive = material && material->blendMode() == engine::Material::BlendMode::Additive;
    items.push_back(std::move(item));
  }
}

}  // namespace wx
