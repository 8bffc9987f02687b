#pragma once
// Meshes and what draws them: a mesh asset (its vertices with their normals, tangents, colours and
// texture coordinates, and its triangles), the mesh filter that holds the mesh of an object, and
// the renderers of a plain and of a skinned (animated) mesh.
#include <vector>

#include "engine/component.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/render/renderer.h"
#include "engine/resources.h"

namespace engine {

class Mesh : public Asset {
 public:
  explicit Mesh(std::string name = {}) : Asset(std::move(name)) {}
  // The lists beside the vertices are empty or hold one entry a vertex.
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector4> tangents;
  std::vector<Color32> colors32;
  std::vector<Vector2> uv;
  std::vector<Vector2> uv2;
  // Three vertex indices per triangle.
  std::vector<int> triangles;
  // Kept for the platform: a mesh that changes often, one that is not saved with the scene.
  bool markedDynamic = false;
  bool dontSave = false;

  // Empties every list.
  void Clear();
  // The box around the vertices (a point at the origin for none).
  Bounds bounds() const { return bounds_; }
  void RecalculateBounds();
  // Each vertex's normal: the normalised sum of the normals of the triangles it is in (triangles
  // with an index outside the vertex list are left out).
  void RecalculateNormals();
  // Tangents along the first texture coordinates' u; (1, 0, 0, 1) where they cannot be found.
  void RecalculateTangents();

 private:
  Bounds bounds_;
};

class MeshFilter : public Component {
 public:
  Ref<Mesh> mesh;
};

class MeshRenderer : public Renderer {};
class SkinnedMeshRenderer : public Renderer {};

}  // namespace engine
