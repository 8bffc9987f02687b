/*
 * Builds a graphic's mesh on request and caches it until the vertices are marked dirty or the set
 * of active modifiers changes. A subclass fills the mesh; if modifiers are active, it is then
 * unrolled into separate triangle corners, passed through each in turn and indexed afresh.
 */
#include "engine/ui/mesh_graphic.h"

#include <cstddef>

#include "engine/game_object.h"

namespace engine {

std::vector<MeshModifier*> MeshGraphic::ActiveModifiers() const {
  std::vector<MeshModifier*> modifiers;
  for (Component* component : gameObject()->components())
    if (auto* modifier = dynamic_cast<MeshModifier*>(component); modifier && modifier->ModifiesMesh())
      modifiers.push_back(modifier);
  return modifiers;
}

const MeshGraphic::Mesh& MeshGraphic::GetMesh() {
  // Asked before the versions are compared, so that a change it reports counts in this very call.
  if (SourceChanged()) SetVerticesDirty();
  std::vector<MeshModifier*> modifiers = ActiveModifiers();
  if (builtVersion_ == verticesVersion() && modifiers == builtModifiers_) return mesh_;
  mesh_.vertices.clear();
  mesh_.indices.clear();
  OnPopulateMesh(mesh_);
  if (!modifiers.empty()) {
    // The modifiers see the triangles' corners in order, and their list becomes the mesh.
    std::vector<UIVertex> corners;
    corners.reserve(mesh_.indices.size());
    const std::size_t count = mesh_.vertices.size();
    for (std::size_t i = 0; i + 2 < mesh_.indices.size(); i += 3) {
      const int a = mesh_.indices[i], b = mesh_.indices[i + 1], c = mesh_.indices[i + 2];
      // A triangle with an index outside the vertex list is dropped whole, which keeps the corners
      // in threes.
      if (a < 0 || b < 0 || c < 0 || static_cast<std::size_t>(a) >= count || static_cast<std::size_t>(b) >= count ||
          static_cast<std::size_t>(c) >= count)
        continue;
      corners.insert(corners.end(),
                     {mesh_.vertices[static_cast<std::size_t>(a)], mesh_.vertices[static_cast<std::size_t>(b)],
                      mesh_.vertices[static_cast<std::size_t>(c)]});
    }
    for (MeshModifier* modifier : modifiers) modifier->ModifyMesh(corners);
    mesh_.vertices = std::move(corners);
    mesh_.indices.clear();
    // Modifiers may change the number of corners; one or two left over at the end get no indices.
    const std::size_t triangles = mesh_.vertices.size() / 3;
    mesh_.indices.reserve(triangles * 3);
    for (std::size_t i = 0; i < triangles * 3; ++i) mesh_.indices.push_back(static_cast<int>(i));
  }
  builtVersion_ = verticesVersion();
  builtModifiers_ = std::move(modifiers);
  return mesh_;
}

}  // namespace engine
