#pragma once
// A graphic drawn in flat shapes of one colour each (the window draws them as they are): the
// story's pictures, the yard's touch stick.
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/ui/mesh_graphic.h"

namespace wx {

// Convex polygons in order, each of one colour, in the rectangle's local space.
class FlatShape : public engine::MeshGraphic {
 public:
  struct Piece {
    std::vector<engine::Vector2> points;
    engine::Color color;
  };
  std::vector<Piece> pieces;

  void AddPolygon(std::vector<engine::Vector2> points, engine::Color color);
  void AddCircle(engine::Vector2 centre, float radius, engine::Color color);
  // A band of the width along the points.
  void AddPath(const std::vector<engine::Vector2>& points, float width, engine::Color color);

 protected:
  void OnPopulateMesh(Mesh& mesh) override;
};

}  // namespace wx
