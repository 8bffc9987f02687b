#pragma once
// Debug shapes over the scene: lines, rays, spheres, boxes and meshes, wire or solid, each in the
// current colour and under the current drawing matrix. Every frame, at the drawing step, the
// world's shape drawers run (in the order they were added) and fill that frame's list; the list
// stays readable until the next frame's pass. The window draws the list over the picture while
// `visible` is on (the debug panel's draw switch); nothing else shows it.
#include <vector>

#include "engine/event.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector.h"
#include "engine/object.h"

namespace engine {

class Mesh;
class World;

struct DebugShape {
  enum class Kind { Line = 0, WireSphere = 1, Sphere = 2, WireBox = 3, Box = 4, WireMesh = 5, Mesh = 6 };
  Kind kind = Kind::Line;
  // Lines: from `a` to `b`; spheres and boxes: the centre `a`; meshes: the mesh's own origin.
  Vector3 a;
  Vector3 b;
  float radius = 0;
  Vector3 size;
  const engine::Mesh* mesh = nullptr;
  Color color = Color::white;
  // The drawing matrix when the shape was drawn: the points above are in its space.
  Matrix4x4 matrix = Matrix4x4::identity;
};

class DebugDraw {
 public:
  // The shapes of that world, made (and hooked to the world's drawing step) on first use.
  static DebugDraw& Of(World& world);

  // Raised once per frame at the drawing step; shape drawers add their shapes from here.
  Event<> drawing;
  // Whether the window draws the shapes over the picture.
  bool visible = false;

  // The current colour and drawing matrix; reset to white and the identity before each pass.
  Color color = Color::white;
  Matrix4x4 matrix = Matrix4x4::identity;

  // Shapes may be drawn inside a pass or outside one (then they join the next pass's list).
  void Line(Vector3 from, Vector3 to);
  void Ray(Vector3 from, Vector3 direction) { Line(from, from + direction); }
  void WireSphere(Vector3 center, float radius);
  void Sphere(Vector3 center, float radius);
  void WireBox(Vector3 center, Vector3 size);
  void Box(Vector3 center, Vector3 size);
  void WireMesh(const engine::Mesh* mesh);
  void SolidMesh(const engine::Mesh* mesh);

  // The last pass's shapes, in drawing order.
  const std::vector<DebugShape>& shapes() const { return shapes_; }

 private:
  void Add(DebugShape shape);
  void RunPass();

  std::vector<DebugShape> shapes_, next_;
  bool hooked_ = false;
  bool inPass_ = false;
};

}  // namespace engine
