// The colliders' shapes: as Bullet shapes for the simulation and the queries, and as plain
// geometry for bounds and closest points, which read the transforms directly so that they are
// right between steps too.
#include "engine/physics/shapes.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_scene.h"
#include "engine/render/mesh.h"
#include "engine/transform.h"

namespace engine::physics_detail {

namespace {

constexpr float kPi = 3.14159265f;
// The smallest size a shape is built with: Bullet cannot work with flat or empty shapes.
constexpr float kMinimumExtent = 1e-4f;
// The margin Bullet keeps round convex shapes for a steady simulation, at most a tenth of the
// shape's smallest half size.
constexpr float kMargin = 0.04f;

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float MaxComponent(Vector3 v) { return std::max({v.x, v.y, v.z}); }

// The valid triangles of a mesh: three indices in range each.
template <class F>
void ForEachTriangle(const Mesh& mesh, F&& f) {
  // A signed count lets the int indices be compared without a conversion that would turn -1 into a
  // huge number.
  const auto count = static_cast<long long>(mesh.vertices.size());
  // Adding 2 to i, instead of subtracting from the unsigned size, keeps short lists from wrapping
  // round. A leftover of one or two indices is ignored: 7 indices give two triangles.
  for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
    const int a = mesh.triangles[i], b = mesh.triangles[i + 1], c = mesh.triangles[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
    f(mesh.vertices[static_cast<std::size_t>(a)], mesh.vertices[static_cast<std::size_t>(b)],
      mesh.vertices[static_cast<std::size_t>(c)]);
  }
}

// The turn that lays Bullet's Y-axis capsule along the collider's axis.
btQuaternion CapsuleTurn(int direction) {
  // A turn of -90° about Z takes +Y to +X, and one of +90° about X takes +Y to +Z. Any other
  // direction counts as Y.
  if (direction == 0) return btQuaternion(btVector3(0, 0, 1), -kPi / 2);
  if (direction == 2) return btQuaternion(btVector3(1, 0, 0), kPi / 2);
  return btQuaternion::getIdentity();
}

// Has to agree with CapsuleTurn on the axis for each direction, including the fallback to Y, or
// bounds and closest points would not match the simulated capsule.
Vector3 AxisVector(int direction) {
  return direction == 0 ? Vector3::right : direction == 2 ? Vector3::forward : Vector3::up;
}

// A capsule's radius and half length of its segment at the scale of its object.
void CapsuleSize(const CapsuleCollider& c, Vector3 scale, float& radius, float& halfSegment) {
  // The scale must come in without signs, as both callers' Abs ensures.
  const int d = c.direction() == 0 || c.direction() == 2 ? c.direction() : 1;
  const float axisScale = scale[d];
  // The larger of the two side scales keeps the cross-section round under uneven scaling.
  const float sideScale = d == 0   ? std::max(scale.y, scale.z)
                          : d == 1 ? std::max(scale.x, scale.z)
                                   : std::max(scale.x, scale.y);
  radius = std::max(c.radius() * sideScale, kMinimumExtent);
  // The height includes both caps. Height 2, radius 0.5 and scale (1, 2, 3) along Y give a radius
  // of 1.5 and a half segment of 2 - 1.5 = 0.5. A capsule shorter than its diameter shrinks to a
  // sphere with a half segment of 0.
  halfSegment = std::max(c.height() * axisScale * 0.5f - radius, 0.f);
}

Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
  const Vector3 ab = b - a;
  const float length = Vector3::Dot(ab, ab);
  // A capsule shrunk to a sphere has equal ends; returning here avoids a division by zero.
  if (length <= 0) return a;
  // t is how far along the segment p projects, held to its ends: from (0, 0, 0) to (4, 0, 0), the
  // point (1, 3, 0) gives 0.25 and (5, 1, 0) gives 1.
  const float t = std::clamp(Vector3::Dot(p - a, ab) / length, 0.f, 1.f);
  return a + ab * t;
}

// The nearest point of a triangle to p (Ericson, Real-Time Collision Detection, 5.1.5).
Vector3 ClosestOnTriangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c) {
  const Vector3 ab = b - a, ac = c - a, ap = p - a;
  const float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
  // The regions are tested in turn, corners and edges before the face. Here p lies behind a along
  // both edges, so the corner itself is nearest.
  if (d1 <= 0 && d2 <= 0) return a;
  const Vector3 bp = p - b;
  const float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return b;
  const float vc = d1 * d4 - d3 * d2;
  // d1 - d3 is the squared length of ab, so the quotient is the fraction of the edge at which p
  // projects.
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  const Vector3 cp = p - c;
  const float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return c;
  const float vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  const float va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  // What is left projects inside the face, and va, vb and vc are the unscaled weights of the
  // corners. For (0, 0, 0), (1, 0, 0), (0, 1, 0) and p = (0.25, 0.25, 1) they are 0.5, 0.25 and
  // 0.25, giving (0.25, 0.25, 0).
  const float denominator = 1 / (va + vb + vc);
  return a + ab * (vb * denominator) + ac * (vc * denominator);
}

}  // namespace

// Scale is baked into the shape and its offset, so the result is placed with the object's position
// and rotation alone. The shape stays null for a mesh collider without a mesh or without a valid
// triangle, so callers must test it. convexOnly asks for a hull even from a mesh that is not
// marked convex, and forQueries drops the margin of boxes and hulls.
BuiltShape BuildShape(const Collider& collider, Vector3 lossyScale, bool convexOnly, bool forQueries) {
  BuiltShape built;
  // Sizes use the scale without its sign, while centres keep the sign so that a mirrored object
  // mirrors its offset. With scale (-2, 1, 1), a unit box centred at (1, 0, 0) gets half sizes (1,
  // 0.5, 0.5) and the offset (-2, 0, 0).
  const Vector3 scale = Abs(lossyScale);
  if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
    Vector3 half = Vector3::Scale(Abs(box->size()), scale) * 0.5f;
    half = Vector3::Max(half, Vector3(kMinimumExtent, kMinimumExtent, kMinimumExtent));
    auto shape = std::make_unique<btBoxShape>(ToBullet(half));
    // A half size of 0.5 gets the full 0.04, one of 0.1 gets 0.01. Bullet's box takes the margin
    // out of its half sizes, so the outer size does not grow.
    shape->setMargin(forQueries ? 0.f : std::min(kMargin, 0.1f * std::min({half.x, half.y, half.z})));
    built.shape = std::move(shape);
    built.offset.setOrigin(ToBullet(Vector3::Scale(box->center(), lossyScale)));
    built.volume = 8 * half.x * half.y * half.z;
  } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
    // Bullet's sphere cannot become an ellipsoid, so the largest axis scale sets the radius.
    const float radius = std::max(std::fabs(sphere->radius()) * MaxComponent(scale), kMinimumExtent);
    built.shape = std::make_unique<btSphereShape>(radius);
    built.offset.setOrigin(ToBullet(Vector3::Scale(sphere->center(), lossyScale)));
    built.volume = 4.f / 3.f * kPi * radius * radius * radius;
  } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
    float radius = 0, halfSegment = 0;
    CapsuleSize(*capsule, scale, radius, halfSegment);
    // Bullet wants the length between the cap centres, not the full height.
    built.shape = std::make_unique<btCapsuleShape>(radius, 2 * halfSegment);
    built.offset =
        btTransform(CapsuleTurn(capsule->direction()), ToBullet(Vector3::Scale(capsule->center(), lossyScale)));
    // The cylinder between the caps plus the two half spheres.
    built.volume = kPi * radius * radius * (2 * halfSegment) + 4.f / 3.f * kPi * radius * radius * radius;
  } else if (const auto* meshCollider = dynamic_cast<const MeshCollider*>(&collider)) {
    const Mesh* mesh = meshCollider->sharedMesh();
    if (!mesh) return built;
    Bounds box;
    bool any = false;
    auto grow = [&](Vector3 v) {
      // The first vertex starts the box, so that it spans mesh points and nothing else.
      if (!any) box = Bounds(v, Vector3::zero);
      box.Encapsulate(v);
      any = true;
    };
    if (meshCollider->convex() || convexOnly) {
      auto hull = std::make_unique<btConvexHullShape>();
      ForEachTriangle(*mesh, [&](Vector3 a, Vector3 b, Vector3 c) {
        for (Vector3 v : {a, b, c}) {
          const Vector3 scaled = Vector3::Scale(v, lossyScale);
          // false puts off the bounds update, which would otherwise run for every point;
          // recalcLocalAabb does it once at the end. Vertices that no valid triangle uses do not
          // enter the hull.
          hull->addPoint(ToBullet(scaled), false);
          grow(scaled);
        }
      });
      if (!any) return built;
      hull->recalcLocalAabb();
      hull->setMargin(forQueries ? 0.f : std::min(kMargin, 0.1f * std::max(MaxComponent(box.extents), kMinimumExtent)));
      built.shape = std::move(hull);
    } else {
      auto triangles = std::make_unique<btTriangleMesh>();
      ForEachTriangle(*mesh, [&](Vector3 a, Vector3 b, Vector3 c) {
        const Vector3 sa = Vector3::Scale(a, lossyScale), sb = Vector3::Scale(b, lossyScale),
                      sc = Vector3::Scale(c, lossyScale);
        // false skips Bullet's search for an equal vertex, which would slow down the build of a
        // large mesh.
        triangles->addTriangle(ToBullet(sa), ToBullet(sb), ToBullet(sc), false);
        grow(sa);
        grow(sb);
        grow(sc);
      });
      if (!any) return built;
      built.shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
      // The BVH shape reads its triangles through a plain pointer, so the result must own them for
      // as long as the shape lives. Moving the unique_ptr leaves their address unchanged.
      built.triangles = std::move(triangles);
    }
    const Vector3 size = box.size();
    // A mesh counts with the volume of its box. The floor on each side keeps a flat mesh above
    // zero: a 10 by 10 sheet counts as 0.01.
    built.volume =
        std::max(size.x, kMinimumExtent) * std::max(size.y, kMinimumExtent) * std::max(size.z, kMinimumExtent);
  }
  return built;
}

Pose ColliderPose(const Collider& collider) {
  const Transform* t = collider.transform();
  // Leaves the scale out, because BuildShape has already applied it to the shape and the offset.
  return {t->position(), t->rotation()};
}

Bounds WorldBounds(const Collider& collider) {
  const Transform* t = collider.transform();
  // This box is the answer when no branch below finds any geometry.
  Bounds box(t->position(), Vector3::zero);
  bool any = false;
  auto grow = [&](Vector3 world) {
    if (!any) box = Bounds(world, Vector3::zero);
    box.Encapsulate(world);
    any = true;
  };
  const Vector3 scale = Abs(t->lossyScale());
  if (const auto* b = dynamic_cast<const BoxCollider*>(&collider)) {
    const Vector3 half = b->size() * 0.5f;
    // Bits 0, 1 and 2 of the corner number choose the side on X, Y and Z: corner 5 is +X, -Y, +Z.
    // A negative size only changes the order in which the corners come.
    for (int corner = 0; corner < 8; ++corner)
      grow(t->TransformPoint(b->center() + Vector3(corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                                                   corner & 4 ? half.z : -half.z)));
  } else if (const auto* s = dynamic_cast<const SphereCollider*>(&collider)) {
    const float r = std::fabs(s->radius()) * MaxComponent(scale);
    // Bounds takes the full size, hence twice the radius on each axis.
    box = Bounds(t->TransformPoint(s->center()), Vector3(2 * r, 2 * r, 2 * r));
  } else if (const auto* c = dynamic_cast<const CapsuleCollider*>(&collider)) {
    float r = 0, halfSegment = 0;
    CapsuleSize(*c, scale, r, halfSegment);
    const Vector3 center = t->TransformPoint(c->center());
    const Vector3 axis = t->rotation() * AxisVector(c->direction());
    // The box around the two end spheres also holds the cylinder between them. Along X, with a
    // half segment of 1 and a radius of 0.5, it reaches 1.5 each way on X and 0.5 on the other
    // axes.
    for (float side : {-1.f, 1.f}) {
      const Vector3 end = center + axis * (halfSegment * side);
      grow(end - Vector3(r, r, r));
      grow(end + Vector3(r, r, r));
    }
  } else if (const auto* m = dynamic_cast<const MeshCollider*>(&collider)) {
    if (const Mesh* mesh = m->sharedMesh())
      ForEachTriangle(*mesh, [&](Vector3 a, Vector3 b2, Vector3 c2) {
        // Turning each vertex, and not a local box, keeps the result tight for a rotated mesh.
        grow(t->TransformPoint(a));
        grow(t->TransformPoint(b2));
        grow(t->TransformPoint(c2));
      });
  }
  return box;
}

std::optional<Vector3> ClosestPointOnShape(const Collider& collider, Vector3 point) {
  const Transform* t = collider.transform();
  const Vector3 scale = Abs(t->lossyScale());
  if (const auto* b = dynamic_cast<const BoxCollider*>(&collider)) {
    // Clamping each axis in the object's own space is exact for the scaled box.
    const Vector3 local = t->InverseTransformPoint(point);
    // Abs keeps low at or below high, which std::clamp requires.
    const Vector3 half = Abs(b->size()) * 0.5f;
    const Vector3 low = b->center() - half, high = b->center() + half;
    const Vector3 clamped(std::clamp(local.x, low.x, high.x), std::clamp(local.y, low.y, high.y),
                          std::clamp(local.z, low.z, high.z));
    // An inside point goes back untouched, without rounding from the trip through object space.
    if (clamped.x == local.x && clamped.y == local.y && clamped.z == local.z) return point;
    return t->TransformPoint(clamped);
  }
  if (const auto* s = dynamic_cast<const SphereCollider*>(&collider)) {
    const Vector3 center = t->TransformPoint(s->center());
    const float r = std::fabs(s->radius()) * MaxComponent(scale);
    const Vector3 away = point - center;
    const float distance = away.magnitude();
    // This also catches a point exactly at the centre, so the division below never sees a distance
    // of 0.
    if (distance <= r) return point;
    return center + away * (r / distance);
  }
  if (const auto* c = dynamic_cast<const CapsuleCollider*>(&collider)) {
    float r = 0, halfSegment = 0;
    CapsuleSize(*c, scale, r, halfSegment);
    const Vector3 center = t->TransformPoint(c->center());
    const Vector3 axis = t->rotation() * AxisVector(c->direction());
    // From the nearest point of the segment on, a capsule behaves like a sphere of radius r.
    const Vector3 onAxis = ClosestOnSegment(center - axis * halfSegment, center + axis * halfSegment, point);
    const Vector3 away = point - onAxis;
    const float distance = away.magnitude();
    if (distance <= r) return point;
    return onAxis + away * (r / distance);
  }
  if (const auto* m = dynamic_cast<const MeshCollider*>(&collider)) {
    const Mesh* mesh = m->sharedMesh();
    if (!mesh) return std::nullopt;
    if (m->convex()) {
      // A hull without a margin, built anew for each call at the current scale. Asking for
      // convexOnly is what makes the cast to btConvexShape below valid.
      BuiltShape built = BuildShape(collider, t->lossyScale(), true, true);
      if (!built.shape) return std::nullopt;
      const btTransform shapePose = ColliderPose(collider).ToBullet() * built.offset;
      // A sphere of radius 0 stands in for the point, so the convex distance routine can be used.
      btSphereShape probe(0);
      const auto distance = ClosestPoints(*static_cast<btConvexShape*>(built.shape.get()), shapePose, probe,
                                          btTransform(btQuaternion::getIdentity(), ToBullet(point)));
      // Touching or overlapping means the point is in the hull; no result is answered the same
      // way.
      if (!distance || distance->distance <= 0) return point;
      return distance->pointOnFirst;
    }
    // A triangle mesh has no inside here, so the answer lies on a triangle even for a point the
    // mesh encloses. With no valid triangle it stays empty.
    std::optional<Vector3> best;
    float bestDistance = std::numeric_limits<float>::infinity();
    ForEachTriangle(*mesh, [&](Vector3 a, Vector3 b2, Vector3 c2) {
      const Vector3 q = ClosestOnTriangle(point, t->TransformPoint(a), t->TransformPoint(b2), t->TransformPoint(c2));
      const float d = (q - point).sqrMagnitude();
      if (d < bestDistance) {
        bestDistance = d;
        best = q;
      }
    });
    return best;
  }
  return std::nullopt;
}

std::optional<ShapeDistance> ClosestPoints(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                                           const btTransform& poseB) {
  btVoronoiSimplexSolver simplex;
  // GJK measures the gap between separate shapes; this solver gives the depth when they overlap.
  btGjkEpaPenetrationDepthSolver depth;
  btGjkPairDetector detector(&a, &b, &simplex, &depth);
  btGjkPairDetector::ClosestPointInput input;
  input.m_transformA = poseA;
  input.m_transformB = poseB;
  btPointCollector result;
  detector.getClosestPoints(input, result, nullptr);
  if (!result.m_hasResult) return std::nullopt;
  // The collector gives the point on B and the normal from B towards A.
  const btVector3 onB = result.m_pointInWorld;
  // For a normal of (0, 1, 0) and a distance of 2, the point on A is 2 above the point on B. A
  // negative distance moves it the other way, into B.
  const btVector3 onA = onB + result.m_normalOnBInWorld * result.m_distance;
  return ShapeDistance{FromBullet(onA), FromBullet(onB), result.m_distance};
}

}  // namespace engine::physics_detail
