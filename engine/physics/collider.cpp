/*
 * Keeps a collider's settings and its place in the physics scene. Enabling hands its state to the
 * scene of its world; disabling, or destruction while the state still names a scene, takes it out
 * again. The shape setters store a value and raise a dirty flag on the state, so several changes
 * in a row cost one flag and no rebuilding here. Bounds and nearest points are worked out by the
 * shape helpers from the collider as it stands.
 */
#include "engine/physics/collider.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shapes.h"
#include "engine/render/mesh.h"
#include "engine/transform.h"

namespace engine {

using physics_detail::ColliderState;
using physics_detail::PhysicsScene;

namespace {
// Guards the setters against NaN and infinity one component at a time: (NaN, 2, 3) is stored as
// (0, 2, 3).
float Finite(float value) { return std::isfinite(value) ? value : 0.f; }
Vector3 Finite(Vector3 v) { return {Finite(v.x), Finite(v.y), Finite(v.z)}; }
}  // namespace

Collider::Collider() : state_(std::make_unique<ColliderState>(this)) {}

// The state is made anew, not shared, because it is built with a pointer to its owner.
Collider::Collider(const Collider& other)
    : Behaviour(other),
      isTrigger_(other.isTrigger_),
      material_(other.material_),
      state_(std::make_unique<ColliderState>(this)) {}

Collider::~Collider() {
  // Must run before state_ is freed, since the scene was given a reference to that object.
  if (state_->scene) state_->scene->RemoveCollider(*state_);
}

void Collider::OnEnable() { PhysicsScene::Of(world()).AddCollider(*state_); }

void Collider::OnDisable() {
  if (state_->scene) state_->scene->RemoveCollider(*state_);
}

void Collider::SetIsTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  // A trigger stands as an object of its own, a solid part of a body in the body: it takes part
  // again as what it is now.
  if (PhysicsScene* scene = state_->scene) {
    scene->RemoveCollider(*state_);
    scene->AddCollider(*state_);
  }
}

void Collider::ShapeChanged() { state_->shapeDirty = true; }

// A collider without an object has no parents to search.
Rigidbody* Collider::attachedRigidbody() const { return gameObject() ? GetComponentInParent<Rigidbody>() : nullptr; }

Bounds Collider::bounds() const {
  if (!isActiveAndEnabled()) return Bounds(transform()->position(), Vector3::zero);
  return physics_detail::WorldBounds(*this);
}

Vector3 Collider::ClosestPoint(Vector3 point) const {
  // Without a nearest point from the shape, the answer is the object's position.
  return physics_detail::ClosestPointOnShape(*this, Finite(point)).value_or(transform()->position());
}

void BoxCollider::SetCenter(Vector3 center) {
  center_ = Finite(center);
  ShapeChanged();
}
void BoxCollider::SetSize(Vector3 size) {
  size_ = Finite(size);
  ShapeChanged();
}

void SphereCollider::SetCenter(Vector3 center) {
  center_ = Finite(center);
  ShapeChanged();
}
void SphereCollider::SetRadius(float radius) {
  radius_ = Finite(radius);
  ShapeChanged();
}

void CapsuleCollider::SetCenter(Vector3 center) {
  center_ = Finite(center);
  ShapeChanged();
}
void CapsuleCollider::SetRadius(float radius) {
  radius_ = Finite(radius);
  ShapeChanged();
}
void CapsuleCollider::SetHeight(float height) {
  height_ = Finite(height);
  ShapeChanged();
}
void CapsuleCollider::SetDirection(int direction) {
  direction_ = direction;
  ShapeChanged();
}

Mesh* MeshCollider::sharedMesh() const { return mesh_.get(); }
void MeshCollider::SetSharedMesh(Mesh* mesh) {
  mesh_ = mesh;
  ShapeChanged();
}
void MeshCollider::SetConvex(bool convex) {
  convex_ = convex;
  ShapeChanged();
}

}  // namespace engine
