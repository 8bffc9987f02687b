#include "engine/render/mesh.h"

#include <cstddef>

namespace engine {

namespace {
// A triangle of the list whose three indices lie within `count`.
bool InRange(const std::vector<int>& triangles, std::size_t first, std::size_t count) {
  for (std::size_t k = first; k < first + 3; ++k)
    if (triangles[k] < 0 || static_cast<std::size_t>(triangles[k]) >= count) return false;
  return true;
}
}  // namespace

void Mesh::Clear() {
  vertices.clear();
  normals.clear();
  tangents.clear();
  colors32.clear();
  uv.clear();
  uv2.clear();
  triangles.clear();
  bounds_ = Bounds();
}

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    bounds_ = Bounds();
    return;
  }
  Vector3 low = vertices.front(), high = vertices.front();
  for (const Vector3& v : vertices) {
    low = Vector3::Min(low, v);
    high = Vector3::Max(high, v);
  }
  bounds_.SetMinMax(low, high);
}

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vector3::zero);
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    if (!InRange(triangles, i, vertices.size())) continue;
    const Vector3 a = vertices[static_cast<std::size_t>(triangles[i])];
    const Vector3 b = vertices[static_cast<std::size_t>(triangles[i + 1])];
    const Vector3 c = vertices[static_cast<std::size_t>(triangles[i + 2])];
    const Vector3 face = Vector3::Cross(b - a, c - a);
    for (std::size_t k = i; k < i + 3; ++k) normals[static_cast<std::size_t>(triangles[k])] += face;
  }
  for (Vector3& n : normals) n = n.normalized();
}

void Mesh::RecalculateTangents() {
  std::vector<Vector3> along(vertices.size(), Vector3::zero);
  if (uv.size() == vertices.size()) {
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
      if (!InRange(triangles, i, vertices.size())) continue;
      const auto a = static_cast<std::size_t>(triangles[i]), b = static_cast<std::size_t>(triangles[i + 1]),
                 c = static_cast<std::size_t>(triangles[i + 2]);
      const Vector3 e1 = vertices[b] - vertices[a], e2 = vertices[c] - vertices[a];
      const Vector2 d1 = uv[b] - uv[a], d2 = uv[c] - uv[a];
      const float det = d1.x * d2.y - d2.x * d1.y;
      if (det == 0) continue;
      const Vector3 t = (e1 * d2.y - e2 * d1.y) * (1 / det);
      for (std::size_t k : {a, b, c}) along[k] += t;
    }
  }
  tangents.resize(vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const Vector3 t = along[i].normalized();
    tangents[i] = t == Vector3::zero ? Vector4(1, 0, 0, 1) : Vector4(t.x, t.y, t.z, 1);
  }
}

}  // namespace engine
