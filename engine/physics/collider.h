#pragma once
// A scene object's physics shapes. A collider on an object with a body, or below one (with no
// nearer body between), is part of that body; any other collider stands still where its object
// is. A trigger stops nothing and reports what overlaps it. A collider takes part while it is
// enabled and its object is active; its shape follows its object's transform, scale included.
#include <memory>

#include "engine/component.h"
#include "engine/math/bounds.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/physic_material.h"

namespace engine {

class Rigidbody;
class Mesh;
namespace physics_detail {
struct ColliderState;
class PhysicsScene;
}  // namespace physics_detail

// A plain Collider has no shape: it takes part in nothing.
class Collider : public Behaviour, public ParticleTriggerShape {
 public:
  Collider();
  // A copy starts outside the physics, with the same settings.
  Collider(const Collider& other);
  ~Collider() override;

  // A trigger reports overlaps instead of stopping what enters it.
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  // None: friction 0.6 and no bounce.
  PhysicMaterial* sharedMaterial() const { return material_.get(); }
  void SetSharedMaterial(PhysicMaterial* material) { material_ = material; }

  // The body this collider is part of: the nearest on its object or above it; none for a collider
  // that stands still.
  Rigidbody* attachedRigidbody() const;
  // The world box that holds the shape as its object stands now (zero size at the object's
  // position while the collider is disabled or its object inactive).
  Bounds bounds() const;
  // The point of the shape nearest to `point`; the point itself inside the shape. A mesh that is
  // not convex answers with the nearest point of its triangles.
  Vector3 ClosestPoint(Vector3 point) const;
  // The nearest point of the bounds.
  Vector3 ClosestPointOnBounds(Vector3 point) const { return bounds().ClosestPoint(point); }
  // A particle system's trigger slot counts the particles within the bounds.
  bool ContainsForParticles(Vector3 worldPoint) const override { return bounds().Contains(worldPoint); }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Its shape changed: built again before the next step or query.
  void ShapeChanged();

 private:
  friend class physics_detail::PhysicsScene;
  friend struct physics_detail::ColliderState;
  bool isTrigger_ = false;
  Ref<PhysicMaterial> material_;
  std::unique_ptr<physics_detail::ColliderState> state_;
};

class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  BoxCollider(const BoxCollider&) = default;
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 center);
  Vector3 size() const { return size_; }
  void SetSize(Vector3 size);

 private:
  Vector3 center_ = Vector3::zero;
  Vector3 size_ = Vector3::one;
};

class SphereCollider : public Collider {
 public:
  SphereCollider() = default;
  SphereCollider(const SphereCollider&) = default;
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 center);
  float radius() const { return radius_; }
  void SetRadius(float radius);

 private:
  Vector3 center_ = Vector3::zero;
  float radius_ = 0.5f;
};

// A cylinder with round ends along one local axis; its height counts the ends.
class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() = default;
  CapsuleCollider(const CapsuleCollider&) = default;
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 center);
  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }
  void SetHeight(float height);
  // 0 the X axis, 1 Y, 2 Z (anything else counts as Y).
  int direction() const { return direction_; }
  void SetDirection(int direction);

 private:
  Vector3 center_ = Vector3::zero;
  float radius_ = 0.5f;
  float height_ = 2;
  int direction_ = 1;
};

// The triangles of a mesh: as they are for a collider that stands still (or on a kinematic
// body), or their convex hull. A body that the physics moves needs a convex one.
class MeshCollider : public Collider {
 public:
  MeshCollider() = default;
  MeshCollider(const MeshCollider&) = default;
  Mesh* sharedMesh() const;
  void SetSharedMesh(Mesh* mesh);
  bool convex() const { return convex_; }
  void SetConvex(bool convex);

 private:
  Ref<Mesh> mesh_;
  bool convex_ = false;
};

}  // namespace engine
