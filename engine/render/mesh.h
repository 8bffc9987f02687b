#pragma once
// Meshes and what draws them: a mesh asset (its vertices with their normals, tangents, colours and
// texture coordinates, and its triangles), the mesh filter that holds the mesh of an object, and
// the renderers of a plain and of a skinned (animated) mesh.
#include <cstddef>
#include <vector>

#include "engine/component.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/render/renderer.h"
#include "engine/resources.h"

namespace engine {

class Mesh;

// One mesh to merge: its mesh, where its vertices go (a transform into the merged mesh's space),
// and which of its sub-meshes is taken.
struct CombineInstance {
  Ref<Mesh> mesh;
  Matrix4x4 transform = Matrix4x4::identity;
  int subMeshIndex = 0;
};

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
  // Three vertex indices per triangle: all the sub-meshes' triangles, one after the other.
  std::vector<int> triangles;
  // Kept for the platform: a mesh that changes often, one that is not saved with the scene.
  bool markedDynamic = false;
  bool dontSave = false;

  // Empties every list (one sub-mesh is left, empty).
  void Clear();

  // The triangles fall into sub-meshes, each drawn with the material at its place in the
  // renderer's list. A mesh whose triangles were set as one list has one sub-mesh.
  int subMeshCount() const { return subMeshes_.empty() ? 1 : static_cast<int>(subMeshes_.size()); }
  // Sub-meshes beyond the count are added empty; a count below 1 counts as 1.
  void SetSubMeshCount(int count);
  // The sub-mesh's indices; empty for one outside the count.
  std::vector<int> GetTriangles(int subMesh) const;
  // Replaces the sub-mesh's indices (nothing for one outside the count).
  void SetTriangles(const std::vector<int>& indices, int subMesh);

  // Fills this mesh with the meshes of the list (missing ones left out, and sub-meshes outside
  // their mesh taken as empty), their vertices through their transforms when `useMatrices` (the
  // normals and tangents turned with them), into one sub-mesh when `mergeSubMeshes`, else one
  // sub-mesh each. Colours and texture coordinates are kept where every merged mesh has them.
  void CombineMeshes(const std::vector<CombineInstance>& combine, bool mergeSubMeshes = true, bool useMatrices = true);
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
  // Where each sub-mesh's indices start in `triangles` and how many there are; empty for one
  // sub-mesh of all of them.
  struct SubMesh {
    std::size_t start = 0;
    std::size_t count = 0;
  };
  std::vector<SubMesh> subMeshes_;
  // The ranges as they stand, with `triangles` grown or shrunk under a single sub-mesh.
  std::vector<SubMesh> Ranges() const;
};

class MeshFilter : public Component {
 public:
  Ref<Mesh> mesh;
};

// Draws the mesh of the mesh filter on its object.
class MeshRenderer : public Renderer {
 public:
  // The mesh's box; a point at the origin while its filter has no mesh. Without a filter it
  // draws the square of a plain renderer.
  Bounds localBounds() const override;
};
class SkinnedMeshRenderer : public Renderer {};

}  // namespace engine
