/*
 * Collects debug shapes for one world. Of hooks RunPass into the world's drawing once; shapes
 * added between passes wait in next_, and each pass moves them into shapes_ in place of the last
 * pass's, then invokes `drawing`, whose handlers add to shapes_ directly.
 */
#include "engine/debug_draw.h"

#include <utility>

#include "engine/world.h"

namespace engine {

namespace {
constexpr char kDebugDrawKey = 0;
}  // namespace

DebugDraw& DebugDraw::Of(World& world) {
  DebugDraw& draw = world.Slot<DebugDraw>(&kDebugDrawKey);
  if (!draw.hooked_) {
    draw.hooked_ = true;
    // The hook keeps a reference, so it relies on the slot's object staying at its address.
    world.AddDrawHook([&draw] { draw.RunPass(); });
  }
  return draw;
}

void DebugDraw::RunPass() {
  shapes_ = std::exchange(next_, {});
  color = Color::white;
  matrix = Matrix4x4::identity;
  inPass_ = true;
  drawing.Invoke();
  inPass_ = false;
  // Reset again so that a handler's last color and matrix do not carry over to shapes added
  // between passes.
  color = Color::white;
  matrix = Matrix4x4::identity;
}

void DebugDraw::Add(DebugShape shape) {
  // Stamped at the call, so later changes affect only later shapes.
  shape.color = color;
  shape.matrix = matrix;
  (inPass_ ? shapes_ : next_).push_back(std::move(shape));
}

void DebugDraw::Line(Vector3 from, Vector3 to) { Add({DebugShape::Kind::Line, from, to, 0, {}, nullptr}); }
void DebugDraw::WireSphere(Vector3 center, float radius) {
  Add({DebugShape::Kind::WireSphere, center, {}, radius, {}, nullptr});
}
void DebugDraw::Sphere(Vector3 center, float radius) {
  Add({DebugShape::Kind::Sphere, center, {}, radius, {}, nullptr});
}
void DebugDraw::WireBox(Vector3 center, Vector3 size) {
  Add({DebugShape::Kind::WireBox, center, {}, 0, size, nullptr});
}
void DebugDraw::Box(Vector3 center, Vector3 size) { Add({DebugShape::Kind::Box, center, {}, 0, size, nullptr}); }
void DebugDraw::WireMesh(const engine::Mesh* mesh) {
  if (mesh) Add({DebugShape::Kind::WireMesh, {}, {}, 0, {}, mesh});
}
void DebugDraw::SolidMesh(const engine::Mesh* mesh) {
  if (mesh) Add({DebugShape::Kind::Mesh, {}, {}, 0, {}, mesh});
}

}  // namespace engine
