/*
 * Turns collider shapes, rings and screen fractions into calls on the debug drawing, whose colour
 * and matrix are shared state that outlives each call. The collider functions set the colour,
 * place the shapes through the matrix and finish on the identity, while the ring keeps the
 * caller's colour and puts the caller's matrix back. DrawChildCollidersGizmos hooks its
 * OnDrawGizmos to the drawing event while enabled, and that handler passes its settings to
 * DrawColliders.
 */
#include "debug/tools/gizmos_extended.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/math/mathf.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/physics/collider.h"
#include "engine/ui/canvas.h"
#include "engine/world.h"

namespace wx {

namespace {

engine::DebugDraw& Draw() { return engine::DebugDraw::Of(engine::World::Current()); }

// A null root gives an empty list, so callers need no check of their own. includeInactive matters
// only when children are searched.
std::vector<engine::Collider*> CollidersOf(engine::Transform* root, bool includeChildren, bool includeInactive) {
  if (!root) return {};
  if (includeChildren) return root->gameObject()->GetComponentsInChildren<engine::Collider>(includeInactive);
  return root->gameObject()->GetComponents<engine::Collider>();
}

}  // namespace

void GizmosExtended::DrawCapsule(engine::DebugDraw& draw, const engine::CapsuleCollider& capsule, bool wire) {
  using engine::Vector3;
  const int direction = capsule.direction();
  const Vector3 axis = direction == 0 ? Vector3::right : direction == 1 ? Vector3::up : Vector3::forward;
  // Up is at right angles to both the x and z axes; only a capsule along y needs another vector.
  const Vector3 perpendicular = direction == 1 ? Vector3::right : Vector3::up;
  const float radius = capsule.radius();
  // The height includes both round caps, so the cap centres sit half the height less one radius
  // from the middle. Height 2 and radius 0.5 give 0.5; a capsule shorter than its diameter gives 0
  // and becomes a single sphere shape.
  const float half = std::max(capsule.height() / 2 - radius, 0.f);
  const Vector3 offset = axis * half;
  const Vector3 center = capsule.center();
  if (wire) {
    draw.WireSphere(center + offset, radius);
    draw.WireSphere(center - offset, radius);
    for (float angle : {0.f, 90.f, 180.f, 270.f}) {
      // Only one component of axis is nonzero, so the Euler angles turn purely around the
      // capsule's axis and place four side lines a quarter turn apart.
      const Vector3 q = center + (engine::Quaternion::Euler(axis * angle) * perpendicular) * radius;
      draw.Line(q + offset, q - offset);
    }
    return;
  }
  // The solid form is a row of overlapping spheres, packed closer as the capsule gets thinner.
  // Height 2 and radius 0.5 give n = 21, hence 22 spheres from one cap centre to the other. A
  // radius of zero or less skips the division and uses n = 1.
  const int n = radius > 0 ? engine::Mathf::RoundToInt(capsule.height() * 5 / radius) + 1 : 1;
  for (int j = 0; j <= std::max(n, 0); ++j) {
    const float t = n == 0 ? 0.f : std::clamp(static_cast<float>(j) / static_cast<float>(n), 0.f, 1.f);
    draw.Sphere(center + offset * (2 * t - 1), radius);
  }
}

void GizmosExtended::DrawColliders(engine::Transform* collidersRoot, engine::Color color, bool includeChildren,
                                   bool wire) {
  engine::DebugDraw& draw = Draw();
  draw.color = color;
  for (engine::Collider* collider : CollidersOf(collidersRoot, includeChildren, false)) {
    // Centres and sizes are in the collider's local space, so the matrix must be set before each
    // shape to carry its position, rotation and scale. Collider types not matched below draw
    // nothing.
    draw.matrix = collider->transform()->localToWorldMatrix();
    if (auto* sphere = dynamic_cast<engine::SphereCollider*>(collider)) {
      wire ? draw.WireSphere(sphere->center(), sphere->radius()) : draw.Sphere(sphere->center(), sphere->radius());
    } else if (auto* box = dynamic_cast<engine::BoxCollider*>(collider)) {
      wire ? draw.WireBox(box->center(), box->size()) : draw.Box(box->center(), box->size());
    } else if (auto* mesh = dynamic_cast<engine::MeshCollider*>(collider)) {
      wire ? draw.WireMesh(mesh->sharedMesh()) : draw.SolidMesh(mesh->sharedMesh());
    } else if (auto* capsule = dynamic_cast<engine::CapsuleCollider*>(collider)) {
      DrawCapsule(draw, *capsule, wire);
    }
  }
  draw.matrix = engine::Matrix4x4::identity;
}

void GizmosExtended::DrawWireRing(engine::Vector3 center, float radius, engine::Vector3 up, int segments) {
  engine::DebugDraw& draw = Draw();
  const engine::Matrix4x4 kept = draw.matrix;
  // This replaces the current matrix instead of combining with it, so center and up are world
  // values. The points below lie in the local xz plane, which the rotation tilts to face up.
  draw.matrix =
      engine::Matrix4x4::TRS(center, engine::Quaternion::FromToRotation(engine::Vector3::up, up), engine::Vector3::one);
  // At least four segments also keeps the division away from zero. With 32 segments each step is
  // 11.25 degrees, and the last line ends at 360 degrees, closing the ring.
  segments = std::max(segments, 4);
  const float step = 360.f / static_cast<float>(segments);
  for (int i = 0; i < segments; ++i) {
    const engine::Vector3 from =
        engine::Quaternion::AngleAxis(step * static_cast<float>(i), engine::Vector3::up) * engine::Vector3::forward;
    const engine::Vector3 to =
        engine::Quaternion::AngleAxis(step * static_cast<float>(i + 1), engine::Vector3::up) * engine::Vector3::forward;
    draw.Line(from * radius, to * radius);
  }
  draw.matrix = kept;
}

void GizmosExtended::DrawChildCollidersAt(engine::Transform* collidersRoot, engine::Transform* targetWaypoint,
                                          engine::Color color) {
  engine::DebugDraw& draw = Draw();
  draw.color = color;
  if (targetWaypoint) draw.matrix = targetWaypoint->localToWorldMatrix();
  // Unlike DrawColliders, this search takes in inactive objects too.
  for (engine::Collider* collider : CollidersOf(collidersRoot, true, true)) {
    if (auto* mesh = dynamic_cast<engine::MeshCollider*>(collider))
      draw.WireMesh(mesh->sharedMesh());
    else if (auto* box = dynamic_cast<engine::BoxCollider*>(collider))
      draw.WireBox(box->center(), box->size());
    else if (auto* sphere = dynamic_cast<engine::SphereCollider*>(collider))
      draw.WireSphere(sphere->center(), sphere->radius());
  }
  draw.matrix = engine::Matrix4x4::identity;
}

void GizmosExtended::DrawViewportArea(const engine::Canvas* canvas, engine::Rect viewportArea, engine::Color color) {
  if (!canvas) return;
  // A canvas covers the screen: its pixel rectangle is the screen's.
  const engine::Screen& screen = canvas->world().screen();
  const float x = 0, y = 0;
  const auto w = static_cast<float>(screen.width);
  const auto h = static_cast<float>(screen.height);
  engine::DebugDraw& draw = Draw();
  draw.color = color;
  // Box wants a centre, hence the added half size. On a 1920 by 1080 screen, an area with x 0.25,
  // y 0, width 0.5 and height 1 is centred at (960, 540) and measures 960 by 1080. The current
  // matrix still applies.
  draw.Box(engine::Vector3(x + viewportArea.x * w + viewportArea.width * w / 2,
                           y + viewportArea.y * h + viewportArea.height * h / 2, 0),
           engine::Vector3(viewportArea.width * w, viewportArea.height * h, 0));
}

void DrawChildCollidersGizmos::OnEnable() {
  engine::DebugDraw::Of(world()).drawing.Add(this, &DrawChildCollidersGizmos::OnDrawGizmos);
}
void DrawChildCollidersGizmos::OnDisable() {
  // Names the same object and method as the Add in OnEnable, so the two must change together.
  engine::DebugDraw::Of(world()).drawing.Remove(this, &DrawChildCollidersGizmos::OnDrawGizmos);
}

void DrawChildCollidersGizmos::OnDrawGizmos() {
  if (drawMethod == DrawMethod::None) return;
  GizmosExtended::DrawColliders(transform(), color, includeChildren, drawMethod == DrawMethod::WireFrame);
}

}  // namespace wx
