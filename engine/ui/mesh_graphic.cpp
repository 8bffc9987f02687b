#include "engine/ui/mesh_graphic.h"

namespace engine {

const MeshGraphic::Mesh& MeshGraphic::GetMesh() {
  if (builtVersion_ != verticesVersion()) {
    mesh_.vertices.clear();
    mesh_.indices.clear();
    OnPopulateMesh(mesh_);
    builtVersion_ = verticesVersion();
  }
  return mesh_;
}

}  // namespace engine
