/*
 * Keeps a list of flat coloured convex polygons and turns them into triangles when the mesh is
 * filled. Circles and paths both end in AddPolygon, which stores the points and marks the vertices
 * dirty; OnPopulateMesh then reads the stored pieces in order.
 */
#include "game/flat_shape.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace wx {

using engine::Color;
using engine::Vector2;

void FlatShape::AddPolygon(std::vector<Vector2> points, Color color) {
  if (points.size() >= 3) pieces.push_back({std::move(points), color});
  SetVerticesDirty();
}

void FlatShape::AddCircle(Vector2 centre, float radius, Color color) {
  constexpr int kSides = 24;
  std::vector<Vector2> points;
  for (int i = 0; i < kSides; ++i) {
    const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kSides;
    points.push_back(centre + Vector2{std::cos(angle), std::sin(angle)} * radius);
  }
  AddPolygon(std::move(points), color);
}

void FlatShape::AddPath(const std::vector<Vector2>& points, float width, Color color) {
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const Vector2 along = points[i + 1] - points[i];
    const float length = along.magnitude();
    // Skips a repeated point, whose zero length would be a divisor below; the negated test skips a
    // NaN length too.
    if (!(length > 0)) continue;
    const Vector2 across = Vector2{-along.y, along.x} * (width / 2 / length);
    AddPolygon({points[i] - across, points[i + 1] - across, points[i + 1] + across, points[i] + across}, color);
    // A joint, so that the bends have no gaps.
    AddCircle(points[i + 1], width / 2, color);
  }
}

void FlatShape::OnPopulateMesh(Mesh& mesh) {
  for (const Piece& piece : pieces) {
    const int first = static_cast<int>(mesh.vertices.size());
    for (const Vector2& point : piece.points)
      mesh.vertices.push_back(engine::UIVertex{{point.x, point.y, 0}, piece.color, {}});
    // A fan from the first point: four points give the triangles 0-1-2 and 0-2-3, which covers the
    // outline correctly because the pieces are convex.
    for (int i = 1; i + 1 < static_cast<int>(piece.points.size()); ++i)
      mesh.indices.insert(mesh.indices.end(), {first, first + i, first + i + 1});
  }
}

}  // namespace wx
