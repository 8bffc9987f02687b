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

// What changes a graphic's mesh each time the graphic rebuilds it: a component beside the graphic.
// The graphic hands it the mesh as a list of vertices in triangle order (three a triangle) and
// takes the changed list back as its triangles; the modifiers beside a graphic run in component
// order.
class MeshModifier {
 public:
  virtual void ModifyMesh(std::vector<UIVertex>& vertices) = 0;
  // Whether it changes meshes now (one that is not active and enabled does not).
  virtual bool ModifiesMesh() const = 0;

 protected:
  ~MeshModifier() = default;
};

class MeshGraphic : public Graphic {
 public:
  struct Mesh {
    std::vector<UIVertex> vertices;
    // Three per triangle.
    std::vector<int> indices;
  };

  // The mesh as it stands, rebuilt first when the graphic was marked dirty since the last build,
  // what it is built from changed, or a modifier beside it started or stopped changing it.
  const Mesh& GetMesh();
  // The modifiers beside the graphic that change its mesh now, in component order.
  std::vector<MeshModifier*> ActiveModifiers() const;
  // The texture the mesh is drawn with; none for plain white.
  virtual Texture* mainTexture() const { return nullptr; }

 protected:
  MeshGraphic() = default;
  // Fills the emptied mesh.
  virtual void OnPopulateMesh(Mesh& mesh) = 0;
  // Whether what the mesh is built from changed since the last call (a graphic that does not mark
  // itself dirty on every change tells it here).
  virtual bool SourceChanged() { return false; }

 private:
  Mesh mesh_;
  int builtVersion_ = -1;
  std::vector<MeshModifier*> builtModifiers_;
};

}  // namespace engine
