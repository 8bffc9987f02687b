#pragma once
// Debug shapes of colliders, rings and screen areas, drawn with the world's debug drawing.
#include "engine/component.h"
#include "engine/debug_draw.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"
#include "engine/transform.h"

namespace engine {
class Canvas;
class CapsuleCollider;
}  // namespace engine

namespace wx {

class GizmosExtended {
 public:
  // Every collider on the root (and below it with includeChildren), each in its own
  // transform's matrix; the drawing matrix is the identity afterwards.
  static void DrawColliders(engine::Transform* collidersRoot, engine::Color color, bool includeChildren, bool wire);
  static void DrawWireRing(engine::Vector3 center, float radius) {
    DrawWireRing(center, radius, engine::Vector3::up, 32);
  }
  static void DrawWireRing(engine::Vector3 center, float radius, engine::Vector3 up) {
    DrawWireRing(center, radius, up, 32);
  }
  static void DrawWireRing(engine::Vector3 center, float radius, engine::Vector3 up, int segments);
  // The colliders under the root drawn as if the root stood at the target's pose.
  static void DrawChildCollidersAt(engine::Transform* collidersRoot, engine::Transform* targetWaypoint,
                                   engine::Color color);
  // A flat box over the part of the canvas's pixel rectangle given as fractions.
  static void DrawViewportArea(const engine::Canvas* canvas, engine::Rect viewportArea, engine::Color color);
  static bool NotSelectedByParent(const engine::Component* /*component*/) { return true; }

  // One capsule, wire or solid, in the current matrix.
  static void DrawCapsule(engine::DebugDraw& draw, const engine::CapsuleCollider& capsule, bool wire);
};

// Draws the colliders of its object (and its descendants) each frame while its method is not None.
class DrawChildCollidersGizmos : public engine::Behaviour {
 public:
  enum class DrawMethod { None = -1, Solid = 0, WireFrame = 1 };
  engine::Color color{0.2f, 1, 0.2f, 1};
  bool includeChildren = true;
  DrawMethod drawMethod = DrawMethod::WireFrame;

  void OnEnable() override;
  void OnDisable() override;
  void OnDrawGizmos();
};

}  // namespace wx
