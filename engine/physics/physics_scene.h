#pragma once
// Inside the physics layer only: the Bullet side of one world's physics. This header and the
// physics layer's sources are the only code that includes Bullet's headers; nothing above sees
// Bullet's types.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/physics/physics_types.h"

namespace engine {
class World;
class GameObject;
class Collider;
class Rigidbody;
class Joint;
class ContactListener;
}  // namespace engine

namespace engine::physics_detail {

inline btVector3 ToBullet(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBullet(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBullet(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// A world pose as the transforms hold it, compared exactly: a transform that was written and read
// back compares equal until code moves it.
struct Pose {
  Vector3 position;
  Quaternion rotation = Quaternion::identity;
  friend bool operator==(const Pose& a, const Pose& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.position.z == b.position.z &&
           a.rotation.x == b.rotation.x && a.rotation.y == b.rotation.y && a.rotation.z == b.rotation.z &&
           a.rotation.w == b.rotation.w;
  }
  btTransform ToBullet() const {
    return btTransform(physics_detail::ToBullet(rotation), physics_detail::ToBullet(position));
  }
  static Pose FromBullet(const btTransform& t) {
    return {physics_detail::FromBullet(t.getOrigin()), physics_detail::FromBullet(t.getRotation())};
  }
};

class PhysicsScene;
struct BodyState;

// What a Bullet object's user pointer stands for.
struct Owner {
  enum class Kind { Collider, Body };
  explicit Owner(Kind k) : kind(k) {}
  Kind kind;
};

// A shape built for a collider: the Bullet shape in the collider's scaled space, and where it
// stands in the collider object's space (its centre, and the turn of a capsule's axis).
struct BuiltShape {
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleMesh> triangles;  // the triangles a mesh shape reads
  btTransform offset = btTransform::getIdentity();
  float volume = 0;
};
// The shape of the collider at the scale of its object (none for a collider without a shape:
// a plain collider, a mesh without triangles). `forQueries` leaves out the margins that smooth
// the simulation, so that closest points are exact.
BuiltShape BuildShape(const Collider& collider, Vector3 lossyScale, bool convexOnly, bool forQueries);

struct ColliderState : Owner {
  explicit ColliderState(Collider* c) : Owner(Kind::Collider), owner(c) {}
  ~ColliderState();
  Collider* owner;
  PhysicsScene* scene = nullptr;  // while it takes part
  BuiltShape built;
  // A collider that stands still, a trigger: an object of its own. Otherwise a child of its body.
  std::unique_ptr<btCollisionObject> object;
  BodyState* body = nullptr;  // the body it belongs to (a trigger too), while that body takes part
  int childIndex = -1;        // in the body's compound shape
  Vector3 builtScale;
  bool shapeDirty = true;
  // A standalone object: the world pose last applied; a child: its pose in the body's space.
  Pose lastPose;
  int lastLayer = 0;
  int order = 0;  // when it began taking part: queries answer in this order
  // Whether a listener hears this collider's contacts, kept while the objects stay the same.
  std::uint32_t listenerVersion = 0;
  std::uint32_t bodyListenerVersion = 0;
  bool listenersKnown = false;
  bool hasListeners = false;
};

struct BodyState : Owner {
  explicit BodyState(Rigidbody* r);
  ~BodyState();
  Rigidbody* owner;
  PhysicsScene* scene = nullptr;  // while it takes part
  std::unique_ptr<btCompoundShape> compound;
  btEmptyShape placeholder;  // the only child of a body without colliders
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderState*> children;  // in the compound's order
  float mass = 1;
  float drag = 0;
  float angularDrag = 0.05f;
  float maxAngularVelocity = 7;
  bool kinematic = false;
  bool useGravity = true;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  std::optional<Vector3> centerOfMassSet;
  Vector3 centerOfMass;  // in the body's space, as applied
  std::optional<Vector3> movePosition;
  std::optional<Quaternion> moveRotation;
  Pose lastPose;
  Vector3 velocityBeforeStep;  // for the contact reports of the step
  bool compoundDirty = true;
  // The pose of the object as the Bullet body stands (its centre of mass taken away).
  Pose BodyPose() const;
  void ApplyMassProperties();
  void ApplyConstraints();
  void ApplyGravityFlag(const btVector3& gravity);
};

struct JointState {
  explicit JointState(Joint* j) : owner(j) {}
  ~JointState();
  Joint* owner;
  PhysicsScene* scene = nullptr;
  std::unique_ptr<btTypedConstraint> constraint;  // while acting (none for a spring)
  BodyState* a = nullptr;
  BodyState* b = nullptr;  // none: the world
  bool dirty = true;
  bool acting = false;
  btVector3 connectedAnchorWorld;  // of a spring to the world
};

class PhysicsScene {
 public:
  explicit PhysicsScene(World& world);
  ~PhysicsScene();
  PhysicsScene(const PhysicsScene&) = delete;
  PhysicsScene& operator=(const PhysicsScene&) = delete;

  // The world's physics, made (and hooked to the physics steps) on first use.
  static PhysicsScene& Of(World& world);
  // None when the world has no physics yet.
  static PhysicsScene* Find(World& world);

  World& world() { return world_; }
  btDiscreteDynamicsWorld& dynamics() { return *dynamics_; }

  void AddBody(BodyState& body);
  void RemoveBody(BodyState& body);
  // A body became kinematic or dynamic, or its collision kind changed: back into the world.
  void ReAddBody(BodyState& body);
  void AddCollider(ColliderState& collider);
  void RemoveCollider(ColliderState& collider);
  void AddJoint(JointState& joint);
  void RemoveJoint(JointState& joint);

  // Brings the Bullet side up to date with the scene: new shapes, moved transforms (teleports),
  // changed layers, pending joints. Before every step and query.
  void Sync();
  // One physics step of dt seconds: the moves asked for, drag, the Bullet step, the poses written
  // to the transforms, then the contact reports.
  void Step(float dt);

  // Whether the two colliders may touch: their layers, the pairs set apart, and never two parts
  // of one body.
  bool ShouldMeet(const ColliderState& a, const ColliderState& b) const;
  // The collider that a Bullet object's part stands for (the child of a body at that index).
  static ColliderState* ColliderOf(const btCollisionObject* object, int childIndex);

  Vector3 gravity() const { return FromBullet(dynamics_->getGravity()); }
  void SetGravity(Vector3 gravity);
  float defaultMaxAngularSpeed = 7;
  void SetLayersMeet(int layer1, int layer2, bool meet);
  bool LayersMeet(int layer1, int layer2) const;
  void SetPairIgnored(const Collider& a, const Collider& b, bool ignored);
  bool PairIgnored(const Collider& a, const Collider& b) const;

  // Forgets the contact points of the object's pairs: a pair no longer allowed stops pushing now.
  void ClearContacts(const btCollisionObject* object);
  const btCollisionObject* ObjectOf(const ColliderState& collider) const;

  // Bullet's broad-phase groups: which kinds of object are paired at all.
  enum Group : int { kDynamic = 1, kStatic = 2, kKinematic = 4, kTrigger = 8, kQuery = 16 };

 private:
  struct Contact {
    Ref<Collider> a;
    Ref<Collider> b;
    bool trigger = false;
  };
  struct Report;
  // Puts a body into the Bullet world in its group (kinematic or dynamic), awake.
  void PutInWorld(BodyState& body);
  void AddStandalone(ColliderState& collider);
  void RemoveStandalone(ColliderState& collider);
  void AttachToBody(ColliderState& collider, BodyState& body);
  void DetachFromBody(ColliderState& collider);
  void RebuildCompound(BodyState& body);
  void SyncCollider(ColliderState& collider);
  void SyncBody(BodyState& body);
  void SyncJoint(JointState& joint);
  void ApplySprings(float dt);
  void BeforeStep(BodyState& body, float dt);
  void AfterStep(BodyState& body);
  void ReportContacts();
  bool HasListeners(ColliderState& collider);
  void Deliver(const Report& report, bool enter, bool exit);
  void Compact();

  World& world_;
  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
  std::vector<BodyState*> bodies_;         // taking part; none where one left
  std::vector<ColliderState*> colliders_;  // taking part; none where one left
  std::vector<JointState*> joints_;        // enabled; none where one left
  bool needsCompact_ = false;
  int nextOrder_ = 0;
  std::array<std::uint32_t, kLayerCount> layerMasks_;
  std::unordered_set<std::uint64_t> ignoredPairs_;
  // The pairs in contact after the last step (those that someone listens to), in report order.
  std::vector<Contact> touching_;
  std::unordered_map<std::uint64_t, std::size_t> touchingIndex_;
};

// The key of an unordered pair of instance ids.
std::uint64_t PairKey(int a, int b);

}  // namespace engine::physics_detail
