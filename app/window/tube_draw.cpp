#include "app/window/tube_draw.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/render/material.h"
#include "engine/render/tube_mesh.h"
#include "engine/transform.h"

namespace wx {

namespace {
// A tube without a material of its own.
constexpr engine::Color kTubeColor{0.25f, 0.5f, 0.2f, 1};

// The point at `place` (0 to 1) along the polyline.
engine::Vector3 At(const std::vector<engine::Vector3>& points, float place) {
  const float scaled = std::clamp(place, 0.0f, 1.0f) * static_cast<float>(points.size() - 1);
  const size_t i = std::min(static_cast<size_t>(scaled), points.size() - 2);
  const float t = scaled - static_cast<float>(i);
  return points[i] + (points[i + 1] - points[i]) * t;
}
}  // namespace

void AddTubeMeshes(engine::World& world, const engine::Camera* camera, const engine::Screen& screen,
                   std::vector<DrawItem>& items) {
  const engine::Vector3 up = camera ? camera->transform()->up() : engine::Vector3::up;
  auto onScreen = [&](engine::Vector3 point) { return engine::WorldToScreenPointOf(camera, point, screen); };
  const float height = static_cast<float>(screen.height);
  for (engine::TubeRenderer* tube : world.FindObjectsOfType<engine::TubeRenderer>()) {
    if (!tube->enabled() || tube->points.size() < 2 || tube->progress <= 0 || !tube->gameObject()->activeInHierarchy())
      continue;
    const int rings = static_cast<int>(tube->points.size()) * 2;
    DrawItem item;
    item.kind = DrawItem::Kind::Mesh;
    item.object = tube->gameObject();
    const engine::Material* material = tube->sharedMaterial();
    const engine::Color color = material ? material->color() : kTubeColor;
    item.color = color;
    for (int r = 0; r <= rings; ++r) {
      const float place = tube->progress * static_cast<float>(r) / static_cast<float>(rings);
      const engine::Vector3 middle = At(tube->points, place);
      const engine::Vector3 centre = onScreen(middle);
      const engine::Vector3 edge = onScreen(middle + up * tube->RadiusAt(place));
      if (!std::isfinite(centre.x) || !std::isfinite(centre.y) || centre.z <= 0) continue;
      const float radius = engine::Vector2(edge.x - centre.x, edge.y - centre.y).magnitude();
      // Across the tube: square to its direction on screen.
      const engine::Vector3 ahead = onScreen(At(tube->points, std::min(1.0f, place + 0.01f)));
      engine::Vector2 along{ahead.x - centre.x, -(ahead.y - centre.y)};
      if (along.magnitude() < 1e-4f) along = {0, -1};
      along = along.normalized();
      const engine::Vector2 across{-along.y * radius, along.x * radius};
      const engine::Vector2 at{centre.x, height - centre.y};
      const int first = static_cast<int>(item.points.size());
      item.points.push_back({{at.x + across.x, at.y + across.y}, color});
      item.points.push_back({{at.x - across.x, at.y - across.y}, color});
      if (first >= 2)
        item.indices.insert(item.indices.end(), {first - 2, first - 1, first, first - 1, first + 1, first});
    }
    if (item.indices.empty()) continue;
    // The strip's bounds.
    const auto [minX, maxX] =
        std::minmax_element(item.points.begin(), item.points.end(),
                            [](const MeshPoint& a, const MeshPoint& b) { return a.position.x < b.position.x; });
    const auto [minY, maxY] =
        std::minmax_element(item.points.begin(), item.points.end(),
                            [](const MeshPoint& a, const MeshPoint& b) { return a.position.y < b.position.y; });
    item.rect = {minX->position.x, minY->position.y, maxX->position.x - minX->position.x,
                 maxY->position.y - minY->position.y};
    items.push_back(std::move(item));
  }
}

}  // namespace wx
