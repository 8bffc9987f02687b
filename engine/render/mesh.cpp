/*
 * Edits a mesh's triangle list by sub-mesh, joins several meshes into one, and recomputes bounds,
 * normals and tangents. Sub-meshes are ranges of one shared index list, and an empty range list
 * stands for a single sub-mesh covering everything. Joining builds its result apart, stores it
 * through the same sub-mesh calls and refreshes the bounds. Setting triangles refreshes none of
 * the derived data, so callers that need it must ask for it afterwards.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <cstddef>

#include "engine/game_object.h"

namespace engine {

namespace {
// A triangle of the list whose three indices lie within `count`.
bool InRange(const std::vector<int>& triangles, std::size_t first, std::size_t count) {
  // The list must hold first + 2; the callers' loops see to that and so skip an incomplete last
  // triangle.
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
  subMeshes_.clear();
  bounds_ = Bounds();
}

std::vector<Mesh::SubMesh> Mesh::Ranges() const {
  if (subMeshes_.empty()) return {{0, triangles.size()}};
  return subMeshes_;
}

// Lowering the count cuts the index list where the first dropped range starts: with ranges of 6, 3
// and 3 indices, a count of 1 leaves the first 6. Raising it adds empty ranges at the end, and a
// count below 1 is taken as 1.
void Mesh::SetSubMeshCount(int count) {
  std::vector<SubMesh> ranges = Ranges();
  const auto wanted = static_cast<std::size_t>(std::max(count, 1));
  if (wanted < ranges.size()) {
    triangles.resize(ranges[wanted].start);
    ranges.resize(wanted);
  }
  while (ranges.size() < wanted) ranges.push_back({triangles.size(), 0});
  // A single range is stored as none, so that Ranges() takes its length from the list as it is at
  // the time.
  subMeshes_ = ranges.size() == 1 ? std::vector<SubMesh>{} : ranges;
}

std::vector<int> Mesh::GetTriangles(int subMesh) const {
  const std::vector<SubMesh> ranges = Ranges();
  if (subMesh < 0 || static_cast<std::size_t>(subMesh) >= ranges.size()) return {};
  const SubMesh& range = ranges[static_cast<std::size_t>(subMesh)];
  // A stored range may reach past a list that has since become shorter: start 3 and count 6 in a
  // list of 7 yield four indices.
  const std::size_t end = std::min(range.start + range.count, triangles.size());
  if (range.start >= end) return {};
  return {triangles.begin() + static_cast<std::ptrdiff_t>(range.start),
          triangles.begin() + static_cast<std::ptrdiff_t>(end)};
}

// Rebuilds the whole list, because a part of another length shifts those after it: replacing 3
// indices of sub-mesh 0 with 6 moves sub-mesh 1 from start 3 to 6. GetTriangles reads the old list
// and ranges meanwhile, so both are replaced only after the loop. A sub-mesh that does not exist
// changes nothing.
void Mesh::SetTriangles(const std::vector<int>& indices, int subMesh) {
  std::vector<SubMesh> ranges = Ranges();
  if (subMesh < 0 || static_cast<std::size_t>(subMesh) >= ranges.size()) return;
  std::vector<int> rebuilt;
  for (std::size_t i = 0; i < ranges.size(); ++i) {
    const std::vector<int> part = i == static_cast<std::size_t>(subMesh) ? indices : GetTriangles(static_cast<int>(i));
    ranges[i] = {rebuilt.size(), part.size()};
    rebuilt.insert(rebuilt.end(), part.begin(), part.end());
  }
  triangles = std::move(rebuilt);
  subMeshes_ = ranges.size() == 1 ? std::vector<SubMesh>{} : ranges;
}

// Everything is gathered in locals and moved in at the end, so this mesh may itself be one of the
// sources.
void Mesh::CombineMeshes(const std::vector<CombineInstance>& combine, bool mergeSubMeshes, bool useMatrices) {
  std::vector<const CombineInstance*> taken;
  for (const CombineInstance& entry : combine)
    if (entry.mesh) taken.push_back(&entry);
  // An attribute is kept only if every source has it for each vertex; otherwise its array would
  // not line up with the merged vertices.
  bool colors = !taken.empty(), uvs = !taken.empty(), uvs2 = !taken.empty(), norms = !taken.empty(),
       tans = !taken.empty();
  for (const CombineInstance* entry : taken) {
    const Mesh& m = *entry->mesh;
    colors = colors && m.colors32.size() == m.vertices.size();
    uvs = uvs && m.uv.size() == m.vertices.size();
    uvs2 = uvs2 && m.uv2.size() == m.vertices.size();
    norms = norms && m.normals.size() == m.vertices.size();
    tans = tans && m.tangents.size() == m.vertices.size();
  }
  Mesh merged;
  std::vector<std::vector<int>> parts;
  for (const CombineInstance* entry : taken) {
    const Mesh& m = *entry->mesh;
    // Indices shift by the vertices already placed: after a source of 4 vertices, index 2 of the
    // next becomes 6.
    const int base = static_cast<int>(merged.vertices.size());
    for (std::size_t i = 0; i < m.vertices.size(); ++i) {
      merged.vertices.push_back(useMatrices ? entry->transform.MultiplyPoint3x4(m.vertices[i]) : m.vertices[i]);
      if (norms)
        merged.normals.push_back(useMatrices ? entry->transform.MultiplyVector(m.normals[i]).normalized()
                                             : m.normals[i]);
      if (tans) {
        const Vector4 t = m.tangents[i];
        const Vector3 turned =
            useMatrices ? entry->transform.MultiplyVector({t.x, t.y, t.z}).normalized() : Vector3{t.x, t.y, t.z};
        merged.tangents.emplace_back(turned.x, turned.y, turned.z, t.w);
      }
      if (colors) merged.colors32.push_back(m.colors32[i]);
      if (uvs) merged.uv.push_back(m.uv[i]);
      if (uvs2) merged.uv2.push_back(m.uv2[i]);
    }
    std::vector<int> indices = m.GetTriangles(entry->subMeshIndex);
    const int count = static_cast<int>(m.vertices.size());
    std::vector<int> placed;
    for (std::size_t k = 0; k + 2 < indices.size(); k += 3) {
      // Checked against the source's own vertices, because once shifted a bad index could land on
      // another source's vertex.
      const bool inside = indices[k] >= 0 && indices[k] < count && indices[k + 1] >= 0 && indices[k + 1] < count &&
                          indices[k + 2] >= 0 && indices[k + 2] < count;
      if (inside) placed.insert(placed.end(), {indices[k] + base, indices[k + 1] + base, indices[k + 2] + base});
    }
    // Without merging, each source gets a part, even an empty one, so sub-mesh numbers follow the
    // order of the entries that have a mesh.
    if (mergeSubMeshes && !parts.empty())
      parts.front().insert(parts.front().end(), placed.begin(), placed.end());
    else
      parts.push_back(std::move(placed));
  }
  vertices = std::move(merged.vertices);
  normals = std::move(merged.normals);
  tangents = std::move(merged.tangents);
  colors32 = std::move(merged.colors32);
  uv = std::move(merged.uv);
  uv2 = std::move(merged.uv2);
  triangles.clear();
  subMeshes_.clear();
  // The sub-meshes must exist first, as SetTriangles ignores a number out of range.
  SetSubMeshCount(static_cast<int>(parts.size()));
  for (std::size_t i = 0; i < parts.size(); ++i) SetTriangles(parts[i], static_cast<int>(i));
  RecalculateBounds();
}

// Falls back to the base class only without a filter; a filter that has no mesh gives default
// bounds.
Bounds MeshRenderer::localBounds() const {
  const auto* filter = GetComponent<MeshFilter>();
  if (!filter) return Renderer::localBounds();
  return filter->mesh ? filter->mesh->bounds() : Bounds();
}

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    bounds_ = Bounds();
    return;
  }
  // Starting from a vertex rather than zero keeps the origin out of the box unless the mesh
  // reaches it.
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
    // The cross product's length is twice the triangle's area, so larger faces weigh more in a
    // shared vertex's normal.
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
      // A triangle without area in uv space gives no direction, and dividing by its det would
      // spoil the sums of its vertices.
      if (det == 0) continue;
      // The direction in which u grows along the surface: for d1 = (1, 0) and d2 = (0, 1), det is
      // 1 and t is e1.
      const Vector3 t = (e1 * d2.y - e2 * d1.y) * (1 / det);
      for (std::size_t k : {a, b, c}) along[k] += t;
    }
  }
  tangents.resize(vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const Vector3 t = along[i].normalized();
    // Vertices left without a direction, as all are when the uv count differs from the vertex
    // count, take the x axis.
    tangents[i] = t == Vector3::zero ? Vector4(1, 0, 0, 1) : Vector4(t.x, t.y, t.z, 1);
  }
}

}  // namespace engine
