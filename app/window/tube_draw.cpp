/*
 * Projects the world's meshes and lines onto the window and appends them as coloured triangle
 * items. AddWorldMeshes sorts and filters the renderers, then a MeshDrawer handles them one by
 * one: Start opens an item, Place projects points, and Finish computes the bounds and appends the
 * item if it has triangles. Colour is settled per point on the way, from the material and, for
 * meshes, also from vertex colour, texture and light. Meshes are appended before lines, whatever
 * their queues.
 */
#include "app/window/tube_draw.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/game_object.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/transform.h"

namespace wx {

namespace {
// A mesh or line without a material of its own.
constexpr engine::Color kMeshColor{0.25f, 0.5f, 0.2f, 1};
// Where the light comes from: above, to the left, in front.
const engine::Vector3 kTowardsLight = engine::Vector3{-0.4f, 0.6f, -0.7f}.normalized();

// Light scales only red, green and blue, so shading does not change transparency.
engine::Color Times(engine::Color a, engine::Color b, float light) {
  return {a.r * b.r * light, a.g * b.g * light, a.b * b.b * light, a.a * b.a};
}

bool Finite(engine::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Keeps the fractional part, also below zero: 1.25 gives 0.25 and -0.25 gives 0.75. Rounding can
// turn a tiny negative value into exactly 1, so users still have to clamp the index they derive
// from it.
float Wrapped(float value) { return std::isfinite(value) ? value - std::floor(value) : 0.0f; }

}  // namespace

// The fallback is returned as given, without tint or dimming. Shininess maps 0..1 to a brightness
// of 0.6..1, so 0.5 gives 0.8; a non-finite value counts as 0, and alpha is kept.
engine::Color MaterialDrawColor(const engine::Material* material, engine::Color fallback) {
  if (!material) return fallback;
  engine::Color color = material->color();
  if (material->HasColor(kTintColor)) color = color * material->GetColor(kTintColor);
  if (material->HasFloat(kShininess)) {
    const float shine = material->GetFloat(kShininess);
    const float light = 0.6f + 0.4f * (std::isfinite(shine) ? std::clamp(shine, 0.0f, 1.0f) : 0.0f);
    color = {color.r * light, color.g * light, color.b * light, color.a};
  }
  return color;
}

// Takes the nearest pixel, without blending. White is the neutral factor when multiplied into a
// colour, so a missing texture changes nothing. The pixel count must equal width times height,
// because the index at the end relies on it.
engine::Color SampleMainTexture(const engine::Material* material, engine::Vector2 uv) {
  const engine::Texture* texture = material ? material->mainTexture() : nullptr;
  if (!texture || texture->width() <= 0 || texture->height() <= 0 ||
      texture->pixels().size() !=
          static_cast<std::size_t>(texture->width()) * static_cast<std::size_t>(texture->height()))
    return engine::Color::white;
  const engine::Vector2 scale = material->mainTextureScale(), offset = material->mainTextureOffset();
  const float u = Wrapped(uv.x * scale.x + offset.x), v = Wrapped(uv.y * scale.y + offset.y);
  // Rows from the top: v counts from the bottom.
  const int x = std::clamp(static_cast<int>(u * static_cast<float>(texture->width())), 0, texture->width() - 1);
  // In a texture 4 pixels high, v = 0.25 gives row 3; v = 0 gives 4, which the clamp brings back
  // to the bottom row, 3.
  const int y = std::clamp(static_cast<int>((1 - v) * static_cast<float>(texture->height())), 0, texture->height() - 1);
  return engine::Color(texture->pixels()[static_cast<std::size_t>(y) * static_cast<std::size_t>(texture->width()) +
                                         static_cast<std::size_t>(x)]);
}

namespace {

// Borrows the camera and the screen, which must outlive it. A null camera is allowed.
class MeshDrawer {
 public:
  MeshDrawer(const engine::Camera* camera, const engine::Screen& screen) : camera_(camera), screen_(screen) {}

  // The point on the window (y down); none when the camera cannot place it.
  bool Place(engine::Vector3 world, engine::Vector2& on) const {
    if (!Finite(world)) return false;
    const engine::Vector3 point = engine::WorldToScreenPointOf(camera_, world, screen_);
    // Depth is tested only with a camera; without one, a point at any finite depth is kept.
    if (!Finite(point) || (camera_ && point.z <= 0)) return false;
    on = {point.x, static_cast<float>(screen_.height) - point.y};
    return true;
  }

  void AddMesh(const engine::MeshRenderer& renderer, const engine::Mesh& mesh, std::vector<DrawItem>& items) const {
    const engine::Transform* at = renderer.transform();
    const engine::Material* material = renderer.sharedMaterial();
    const engine::Color base = MaterialDrawColor(material, kMeshColor);
    DrawItem item = Start(renderer, base);
    item.additive = material && material->blendMode() == engine::Material::BlendMode::Additive;
    // Texture coordinates are used only when there is one for each vertex, which keeps the lookup
    // by vertex index in range.
    const bool textured = material && material->mainTexture() && mesh.uv.size() == mesh.vertices.size();
    // Maps a vertex to its point in the item, or -1 if it could not be placed. If vertex 1 of four
    // is dropped, this holds 0, -1, 1, 2.
    std::vector<int> placed(mesh.vertices.size(), -1);
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
      engine::Vector2 on;
      if (!Place(at->TransformPoint(mesh.vertices[i]), on)) continue;
      engine::Color own = i < mesh.colors32.size() ? engine::Color(mesh.colors32[i]) : engine::Color::white;
      if (textured) own = own * SampleMainTexture(material, mesh.uv[i]);
      float light = 1;
      if (i < mesh.normals.size()) {
        const engine::Vector3 normal = at->TransformDirection(mesh.normals[i]).normalized();
        // A surface turned away from the light keeps 0.7 of its brightness, and one facing it gets
        // the full 1.
        light = 0.7f + 0.3f * std::max(0.0f, engine::Vector3::Dot(normal, kTowardsLight));
      }
      placed[i] = static_cast<int>(item.points.size());
      item.points.push_back({on, Times(base, own, light)});
    }
    // One or two leftover indices at the end are ignored.
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
      int corners[3];
      bool whole = true;
      for (std::size_t k = 0; k < 3; ++k) {
        const int index = mesh.triangles[t + k];
        // The order matters: the sign and range are checked before the index is used for the
        // lookup. Once one corner fails, the whole triangle is skipped.
        whole = whole && index >= 0 && static_cast<std::size_t>(index) < placed.size() &&
                placed[static_cast<std::size_t>(index)] >= 0;
        if (whole) corners[k] = placed[static_cast<std::size_t>(index)];
      }
      if (whole) item.indices.insert(item.indices.end(), {corners[0], corners[1], corners[2]});
    }
    Finish(std::move(item), items);
  }

  // Needs at least two positions, since the fraction along the line divides by count - 1;
  // AddWorldMeshes filters out shorter lines.
  void AddLine(const engine::LineRenderer& line, std::vector<DrawItem>& items) const {
    const std::vector<engine::Vector3>& positions = line.positions();
    const engine::Material* material = line.sharedMaterial();
    const engine::Color color = MaterialDrawColor(material, kMeshColor);
    DrawItem item = Start(line, color);
    const engine::Vector3 up = camera_ ? camera_->transform()->up() : engine::Vector3::up;
    const std::size_t count = positions.size();
    const auto worldAt = [&](std::size_t i) {
      return line.useWorldSpace() ? positions[i] : line.transform()->TransformPoint(positions[i]);
    };
    for (std::size_t i = 0; i < count; ++i) {
      const float along = static_cast<float>(i) / static_cast<float>(count - 1);
      // Width runs evenly from start to end by position number, not by distance: widths 0.4 and
      // 0.2 give 0.3 at the middle of three positions, so half is 0.15.
      const float half = (line.startWidth() + (line.endWidth() - line.startWidth()) * along) / 2;
      engine::Vector2 centre, edge, before, after;
      // The edge point lies half a width along the camera's up, so its distance from the centre on
      // the window gives the half width in pixels. The first and last positions stand in for their
      // own missing neighbour.
      if (!Place(worldAt(i), centre) || !Place(worldAt(i) + up * half, edge) ||
          !Place(worldAt(i > 0 ? i - 1 : 0), before) || !Place(worldAt(std::min(i + 1, count - 1)), after))
        continue;
      // Across the line: square to its direction on the window there.
      engine::Vector2 heading = after - before;
      // Neighbours that fall on the same pixel give no direction, and normalizing would be
      // meaningless, so a vertical one is assumed.
      if (heading.magnitude() < 1e-4f) heading = {0, 1};
      heading = heading.normalized();
      const float radius = (edge - centre).magnitude();
      const engine::Vector2 across{-heading.y * radius, heading.x * radius};
      const int first = static_cast<int>(item.points.size());
      item.points.push_back({centre + across, color});
      item.points.push_back({centre - across, color});
      // From the second pair on, two triangles join it to the previous pair: with first = 2 they
      // are 0, 1, 2 and 1, 3, 2.
      if (first >= 2)
        item.indices.insert(item.indices.end(), {first - 2, first - 1, first, first - 1, first + 1, first});
    }
    Finish(std::move(item), items);
  }

 private:
  static DrawItem Start(const engine::Renderer& renderer, engine::Color color) {
    DrawItem item;
    item.kind = DrawItem::Kind::Mesh;
    item.object = renderer.gameObject();
    item.color = color;
    return item;
  }

  // An item without triangles is dropped even if it has points. Having indices implies having
  // points, so front() is valid. The rectangle covers every placed point, including those no
  // triangle uses.
  static void Finish(DrawItem item, std::vector<DrawItem>& items) {
    if (item.indices.empty()) return;
    float left = item.points.front().position.x, right = left;
    float top = item.points.front().position.y, bottom = top;
    for (const MeshPoint& point : item.points) {
      left = std::min(left, point.position.x);
      right = std::max(right, point.position.x);
      top = std::min(top, point.position.y);
      bottom = std::max(bottom, point.position.y);
    }
    item.rect = {left, top, right - left, bottom - top};
    items.push_back(std::move(item));
  }

  const engine::Camera* camera_;
  const engine::Screen& screen_;
};
}  // namespace

void AddWorldMeshes(engine::World& world, const engine::Camera* camera, const engine::Screen& screen,
                    std::vector<DrawItem>& items) {
  const MeshDrawer drawer(camera, screen);
  std::vector<engine::MeshRenderer*> renderers = world.FindObjectsOfType<engine::MeshRenderer>();
  const auto queue = [](const engine::MeshRenderer* renderer) {
    const engine::Material* material = renderer->sharedMaterial();
    // A mesh without a material is drawn among the solid ones.
    constexpr int kSolidQueue = 2000;
    return material ? material->renderQueue : kSolidQueue;
  };
  // The sort must be stable to keep the world's order among renderers of the same queue.
  std::stable_sort(
      renderers.begin(), renderers.end(),
      [&queue](const engine::MeshRenderer* a, const engine::MeshRenderer* b) { return queue(a) < queue(b); });
  for (engine::MeshRenderer* renderer : renderers) {
    if (!renderer->enabled() || !renderer->gameObject()->activeInHierarchy()) continue;
    const auto* filter = renderer->GetComponent<engine::MeshFilter>();
    if (filter && filter->mesh) drawer.AddMesh(*renderer, *filter->mesh, items);
  }
  for (engine::LineRenderer* line : world.FindObjectsOfType<engine::LineRenderer>())
    if (line->enabled() && line->gameObject()->activeInHierarchy() && line->positionCount() > 1)
      drawer.AddLine(*line, items);
}

}  // namespace wx
