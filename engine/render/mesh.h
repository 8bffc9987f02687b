#pragma once
// Meshes and what draws them: a mesh asset (its vertices and triangles), the mesh filter that
// holds the mesh of an object, and the renderers of a plain and of a skinned (animated) mesh.
#include <vector>

#include "engine/component.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/render/renderer.h"
#include "engine/resources.h"

namespace engine {

class Mesh : public Asset {
 public:
  explicit Mesh(std::string name = {}) : Asset(std::move(name)) {}
  std::vector<Vector3> vertices;
  // Three vertex indices per triangle.
  std::vector<int> triangles;
};

class MeshFilter : public Component {
 public:
  Ref<Mesh> mesh;
};

class MeshRenderer : public Renderer {};
class SkinnedMeshRenderer : public Renderer {};

}  // namespace engine
