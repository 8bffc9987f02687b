#pragma once
// A graphic that builds its own mesh: a list of vertices in its rectangle's local space and a
// list of triangle indices into it. The mesh is built again when the graphic is marked dirty (and
// on its first request).
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace engine {

struct UIVertex {
  Vector3 position;
  Color color = Color::white;
  Vector2 uv0;
};

class MeshGraphic : public Graphic {
 public:
  struct Mesh {
    std::vector<UIVertex> vertices;
    // Three per triangle.
    std::vector<int> indices;
  };

  // The mesh as it stands, rebuilt first when the graphic was marked dirty since the last build.
  const Mesh& GetMesh();
  // The texture the mesh is drawn with; none for plain white.
  virtual Texture* mainTexture() const { return nullptr; }

 protected:
  MeshGraphic() = default;
  // Fills the emptied mesh.
  virtual void OnPopulateMesh(Mesh& mesh) = 0;

 private:
  Mesh mesh_;
  int builtVersion_ = -1;
};

}  // namespace engine
