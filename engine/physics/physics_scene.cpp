/*
 * Mirrors one world's colliders, bodies and joints into a Bullet dynamics world, steps it, and
 * carries poses and contacts back out. A step first brings Bullet up to date with moved transforms
 * and dirty flags, then applies spring forces and body settings, simulates, writes poses to the
 * transforms and finally calls the listeners. A collider is either an object of its own in Bullet
 * or a child shape in its body's compound; user pointers on objects and shapes lead from Bullet
 * back to these states. Removal leaves a null in the lists, which are compacted later, so loops
 * over them must test their entries.
 */
#include "engine/physics/physics_scene.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/joint.h"
#include "engine/physics/physic_material.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shapes.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace engine::physics_detail {

namespace {

// A contact counts as touching within this distance; a trigger's only once the shapes overlap.
constexpr float kContactDistance = 0.01f;
// Bodies slower than this (metres and radians per second) for two seconds fall asleep.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;

// Shapes carry a ColliderState pointer, whereas collision objects carry an Owner pointer. The two
// must be read back as the type they were stored as, because the trip through void* adjusts
// nothing. A shape with no user pointer, such as the placeholder, gives null.
ColliderState* ShapeOwner(const btCollisionShape* shape) {
  return shape ? static_cast<ColliderState*>(shape->getUserPointer()) : nullptr;
}

// The collider of a wrapped part: a body's child carries its collider on its shape; a triangle of
// a mesh, on the mesh's own object.
ColliderState* WrappedCollider(const btCollisionObjectWrapper* wrapper) {
  // The shape is asked first: for a part of a compound, the collision object is the whole body and
  // cannot tell which collider was hit.
  if (ColliderState* c = ShapeOwner(wrapper->getCollisionShape())) return c;
  const auto* owner = static_cast<const Owner*>(wrapper->getCollisionObject()->getUserPointer());
  if (owner && owner->kind == Owner::Kind::Collider) return static_cast<ColliderState*>(const_cast<Owner*>(owner));
  return nullptr;
}

// Two parts of bodies (or a part and another object) meet only as their colliders allow.
bool ChildShapesMeet(const btCollisionShape* a, const btCollisionShape* b) {
  const ColliderState* ca = ShapeOwner(a);
  const ColliderState* cb = ShapeOwner(b);
  // A shape without a collider, or a collider that is in no scene, is let through rather than
  // filtered.
  if (!ca || !cb || !ca->scene) return true;
  // Layers and ignored pairs for the parts of a body are decided here, since needsCollision sees
  // the body as one object and cannot tell its parts apart.
  return ca->scene->ShouldMeet(*ca, *cb);
}

// A missing collider or material counts as friction 0.6; the caller pairs that with bounce 0 and
// the Average rule.
float Friction(const ColliderState* c) {
  const PhysicMaterial* m = c ? c->owner->sharedMaterial() : nullptr;
  return m ? m->dynamicFriction : 0.6f;
}

// The contact's friction and bounce from the two colliders' materials.
bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int,
                      const btCollisionObjectWrapper* w1, int, int) {
  const ColliderState* a = WrappedCollider(w0);
  const ColliderState* b = WrappedCollider(w1);
  // With neither collider known, the point keeps the values Bullet has already combined.
  if (!a && !b) return true;
  const PhysicMaterial* ma = a ? a->owner->sharedMaterial() : nullptr;
  const PhysicMaterial* mb = b ? b->owner->sharedMaterial() : nullptr;
  const auto average = PhysicMaterialCombine::Average;
  point.m_combinedFriction = PhysicMaterial::Combine(Friction(a), ma ? ma->frictionCombine : average, Friction(b),
                                                     mb ? mb->frictionCombine : average);
  point.m_combinedRestitution = PhysicMaterial::Combine(ma ? ma->bounciness : 0, ma ? ma->bounceCombine : average,
                                                        mb ? mb->bounciness : 0, mb ? mb->bounceCombine : average);
  return true;
}

// These hooks are global variables in Bullet, shared by all of its worlds in the process, so the
// functions behind them find their scene through the colliders and keep no state. CombineMaterials
// runs for objects that carry CF_CUSTOM_MATERIAL_CALLBACK.
struct CallbacksInstaller {
  CallbacksInstaller() {
    gCompoundChildShapePairCallback = ChildShapesMeet;
    gCompoundCompoundChildShapePairCallback = ChildShapesMeet;
    gContactAddedCallback = CombineMaterials;
  }
};

// What Bullet's own test of a pair says, and then which kinds of object meet at all: a trigger
// meets what it overlaps when one side has a body, anything else meets a body the physics moves.
class Dispatcher final : public btCollisionDispatcher {
 public:
  Dispatcher(btCollisionConfiguration* configuration, PhysicsScene& scene)
      : btCollisionDispatcher(configuration), scene_(scene) {}

  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    // Standing colliders are put to sleep when added, so one with a sleeping body resting on it
    // costs nothing here until either of them wakes.
    if (!a->isActive() && !b->isActive()) return false;
    // Asked both ways because each object keeps its own list of others to ignore; bodies linked by
    // a joint's constraint are left out through it.
    if (!a->checkCollideWith(b) || !b->checkCollideWith(a)) return false;
    const auto* oa = static_cast<const Owner*>(a->getUserPointer());
    const auto* ob = static_cast<const Owner*>(b->getUserPointer());
    if (!oa || !ob) return true;
    auto collider = [](const Owner* o) {
      return o->kind == Owner::Kind::Collider ? static_cast<const ColliderState*>(o) : nullptr;
    };
    auto body = [](const Owner* o) {
      return o->kind == Owner::Kind::Body ? static_cast<const BodyState*>(o) : nullptr;
    };
    const ColliderState* ca = collider(oa);
    const ColliderState* cb = collider(ob);
    const bool trigger = (ca && ca->owner->isTrigger()) || (cb && cb->owner->isTrigger());
    // A trigger below a body is an object of its own, so its body is found through ca->body or
    // cb->body and not through the owner's kind.
    const bool anyBody = body(oa) || body(ob) || (ca && ca->body) || (cb && cb->body);
    const bool anyDynamic = (body(oa) && !body(oa)->kinematic) || (body(ob) && !body(ob)->kinematic);
    // A kinematic body against a standing collider has no dynamic side and is dropped, yet the
    // same body against a trigger passes, because for triggers a body of either kind is enough.
    if (trigger ? !anyBody : !anyDynamic) return false;
    // When one side is a body the answer stays true here, and ChildShapesMeet then decides part by
    // part.
    if (ca && cb) return scene_.ShouldMeet(*ca, *cb);
    return true;
  }

 private:
  PhysicsScene& scene_;
};

// The world's slot holds this wrapper so that it can exist while its scene is still null, which is
// how Find tells that none was made.
struct SceneHolder {
  std::unique_ptr<PhysicsScene> scene;
};
// Its address is the key of the slot; the value is never read.
const char kSceneKey = 0;

// The pose of a collider's object in the space of a body's object.
Pose RelativePose(const Transform& bodyTransform, const Transform& colliderTransform) {
  // Scale is left out on purpose of the result: the offset is in world units, turned into the
  // body's axes. A body at (1, 0, 0) and a collider at (3, 0, 0), both unrotated, give (2, 0, 0).
  const Quaternion inverse = Quaternion::Inverse(bodyTransform.rotation());
  return {inverse * (colliderTransform.position() - bodyTransform.position()), inverse * colliderTransform.rotation()};
}

std::vector<ContactListener*> ListenersOf(GameObject* object) {
  std::vector<ContactListener*> out;
  for (ContactListener* listener : object->GetComponents<ContactListener>()) {
    // A listener that is not a Behaviour has no enabled state and is taken as it is; one that is
    // must be active and enabled at this moment.
    const auto* behaviour = dynamic_cast<const Behaviour*>(listener);
    if (!behaviour || behaviour->isActiveAndEnabled()) out.push_back(listener);
  }
  return out;
}

}  // namespace

// The same key for either order of the two ids: 7 and 3, or 3 and 7, both give 7 in the upper half
// and 3 in the lower. Ids are compared as signed numbers before the cast, so negative ones also
// keep one fixed order.
std::uint64_t PairKey(int a, int b) {
  const auto low = static_cast<std::uint32_t>(std::min(a, b));
  const auto high = static_cast<std::uint32_t>(std::max(a, b));
  return (static_cast<std::uint64_t>(high) << 32) | low;
}

ColliderState::~ColliderState() = default;

BodyState::BodyState(Rigidbody* r) : Owner(Kind::Body), owner(r), compound(std::make_unique<btCompoundShape>(false)) {
  // Bullet needs a shape on a body at all times, so the placeholder fills the compound until
  // colliders arrive. The mass and inertia of 1 below last until ApplyMassProperties runs.
  compound->addChildShape(btTransform::getIdentity(), &placeholder);
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, compound.get(), btVector3(1, 1, 1));
  // Bullet's damping stays at zero because BeforeStep applies drag itself; setting both would slow
  // the body twice.
  info.m_linearDamping = 0;
  info.m_angularDamping = 0;
  info.m_linearSleepingThreshold = kSleepLinear;
  info.m_angularSleepingThreshold = kSleepAngular;
  body = std::make_unique<btRigidBody>(info);
  // Cast to Owner first, because readers turn the void pointer back into an Owner and look at its
  // kind before going further.
  body->setUserPointer(static_cast<Owner*>(this));
  body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
}

BodyState::~BodyState() = default;

// Bullet places a body by its centre of mass, the engine by its object's origin. With the centre
// at (0, 1, 0), no rotation and Bullet's origin at (0, 5, 0), the object stands at (0, 4, 0).
Pose BodyState::BodyPose() const {
  const btTransform& t = body->getWorldTransform();
  const Quaternion rotation = FromBullet(t.getRotation());
  return {FromBullet(t.getOrigin()) - rotation * centerOfMass, rotation};
}

void BodyState::ApplyMassProperties() {
  if (kinematic) {
    // A mass of 0 makes Bullet mark the body static, so that flag is swapped for the kinematic one
    // right after.
    body->setMassProps(0, btVector3(0, 0, 0));
    body->setCollisionFlags((body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                            btCollisionObject::CF_KINEMATIC_OBJECT);
    // A kinematic body must not fall asleep, or its moves would be passed over.
    body->setActivationState(DISABLE_DEACTIVATION);
  } else {
    // Each part's share of the mass by its volume, with its own inertia moved to the centre of
    // mass (the products of inertia left out).
    float volume = 0;
    for (ColliderState* c : children)
      if (c && c->built.shape && c->childIndex >= 0) volume += c->built.volume;
    btVector3 inertia(0, 0, 0);
    for (ColliderState* c : children) {
      if (!c || !c->built.shape || c->childIndex < 0 || volume <= 0) continue;
      // For example, a mass of 6 over volumes 1 and 2 is shared as 2 and 4.
      const float share = mass * c->built.volume / volume;
      btVector3 own(0, 0, 0);
      c->built.shape->calculateLocalInertia(share, own);
      // Child positions in the compound are already measured from the centre of mass, so
      // RebuildCompound must have placed them before this runs. A share of 2 at (0, 3, 0) adds 2 *
      // 9 = 18 about x and z and nothing about y.
      const btVector3 d = compound->getChildTransform(c->childIndex).getOrigin();
      inertia += own + share * btVector3(d.y() * d.y() + d.z() * d.z(), d.x() * d.x() + d.z() * d.z(),
                                         d.x() * d.x() + d.y() * d.y());
    }
    // Without any volume there is nothing to share by, and the body gets an inertia equal to its
    // mass on all three axes so that it can still turn.
    if (volume <= 0) inertia = btVector3(mass, mass, mass);
    body->setMassProps(mass, inertia);
    body->setCollisionFlags(body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    // Forced, because Bullet's setActivationState refuses to leave DISABLE_DEACTIVATION, and a
    // body that was kinematic would otherwise never sleep again.
    if (body->getActivationState() == DISABLE_DEACTIVATION) body->forceActivationState(ACTIVE_TAG);
  }
  // setMassProps changes the inertia in the body's own axes; this derives the world one from it
  // and the current rotation.
  body->updateInertiaTensor();
  ApplyConstraints();
}

void BodyState::ApplyConstraints() {
  // A factor of 0 cancels motion along an axis and 1 leaves it, so freezing position y alone gives
  // (1, 0, 1).
  auto free = [&](RigidbodyConstraints flag) { return HasConstraint(constraints, flag) ? 0.f : 1.f; };
  body->setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX),
                                  free(RigidbodyConstraints::FreezePositionY),
                                  free(RigidbodyConstraints::FreezePositionZ)));
  body->setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                   free(RigidbodyConstraints::FreezeRotationY),
                                   free(RigidbodyConstraints::FreezeRotationZ)));
}

// Bullet stores gravity as a force worked out from the body's mass at the time of the call, so
// this must follow a change of mass.
void BodyState::ApplyGravityFlag(const btVector3& gravity) {
  if (useGravity) {
    body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(gravity);
  } else {
    // The flag keeps the world's own gravity from being written over the zero set here, both when
    // it changes and when the body is added again.
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(btVector3(0, 0, 0));
  }
}

JointState::~JointState() = default;

// ---- The scene ------------------------------------------------------------------------------

PhysicsScene::PhysicsScene(World& world) : world_(world) {
  // A function-local static, so the hooks are set once, by the first scene made.
  static const CallbacksInstaller installed;
  configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<Dispatcher>(configuration_.get(), *this);
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  // The world keeps plain pointers to these four parts, so they must outlive it.
  dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                        configuration_.get());
  dynamics_->setGravity(btVector3(0, -9.81f, 0));
  // Bullet then refreshes the bounding boxes of active objects alone, which is why code here that
  // moves an object calls updateSingleAabb itself.
  dynamics_->setForceUpdateAllAabbs(false);
  // All bits set: each layer meets all the others, and itself.
  layerMasks_.fill(~0u);
}

PhysicsScene::~PhysicsScene() {
  // Whatever still takes part leaves before Bullet's world goes.
  for (JointState* j : joints_)
    if (j) RemoveJoint(*j);
  // Colliders go before bodies so that RemoveBody finds no parts left to set up as standalone
  // objects. RemoveCollider nulls the entry in place, so this loop's iterators stay valid.
  for (ColliderState* c : colliders_)
    if (c) RemoveCollider(*c);
  for (BodyState* b : bodies_)
    if (b) RemoveBody(*b);
}

// Makes the scene on first use and hooks it into the world's physics step. The hook holds a plain
// pointer, so the scene must not be replaced while the world can still step.
PhysicsScene& PhysicsScene::Of(World& world) {
  SceneHolder& holder = world.Slot<SceneHolder>(&kSceneKey);
  if (!holder.scene) {
    holder.scene = std::make_unique<PhysicsScene>(world);
    PhysicsScene* scene = holder.scene.get();
    world.AddPhysicsStepHook([scene] { scene->Step(scene->world().time().fixedDeltaTime()); });
  }
  return *holder.scene;
}

// Gives null until Of has made a scene, and makes none itself, for callers that must not start
// physics just by asking.
PhysicsScene* PhysicsScene::Find(World& world) { return world.Slot<SceneHolder>(&kSceneKey).scene.get(); }

void PhysicsScene::SetGravity(Vector3 gravity) {
  dynamics_->setGravity(ToBullet(gravity));
  for (BodyState* b : bodies_)
    if (b && b->useGravity) b->body->activate(true);
}

void PhysicsScene::SetLayersMeet(int layer1, int layer2, bool meet) {
  if (layer1 < 0 || layer2 < 0 || layer1 >= kLayerCount || layer2 >= kLayerCount) return;
  const auto bit1 = 1u << static_cast<unsigned>(layer1), bit2 = 1u << static_cast<unsigned>(layer2);
  auto& row1 = layerMasks_[static_cast<std::size_t>(layer1)];
  auto& row2 = layerMasks_[static_cast<std::size_t>(layer2)];
  // An unchanged setting returns here, so repeating it does not wipe contacts.
  if (((row1 & bit2) != 0) == meet) return;
  // The table is kept symmetric so that LayersMeet can read one row: parting layers 3 and 5 clears
  // bit 5 in row 3 and bit 3 in row 5.
  row1 = meet ? row1 | bit2 : row1 & ~bit2;
  row2 = meet ? row2 | bit1 : row2 & ~bit1;
  // Contact points found under the old rule are dropped, or they could still push or be reported.
  // The filter uses lastLayer, the layer each collider had when last looked at.
  for (ColliderState* c : colliders_)
    if (c && (c->lastLayer == layer1 || c->lastLayer == layer2)) ClearContacts(ObjectOf(*c));
}

bool PhysicsScene::LayersMeet(int layer1, int layer2) const {
  // Layers outside the table have no bits and count as meeting.
  if (layer1 < 0 || layer2 < 0 || layer1 >= kLayerCount || layer2 >= kLayerCount) return true;
  return (layerMasks_[static_cast<std::size_t>(layer1)] >> static_cast<unsigned>(layer2)) & 1u;
}

void PhysicsScene::SetPairIgnored(const Collider& a, const Collider& b, bool ignored) {
  const std::uint64_t key = PairKey(a.GetInstanceID(), b.GetInstanceID());
  // insert and erase tell whether the set changed; if it did not, existing contacts are left
  // alone.
  if (ignored ? !ignoredPairs_.insert(key).second : ignoredPairs_.erase(key) == 0) return;
  // For a part of a body this clears the contacts of the whole body, since manifolds are found by
  // object. Those still allowed are found again by the next collision pass.
  for (const Collider* c : {&a, &b})
    if (c->state_ && c->state_->scene == this) ClearContacts(ObjectOf(*c->state_));
}

bool PhysicsScene::PairIgnored(const Collider& a, const Collider& b) const {
  return ignoredPairs_.count(PairKey(a.GetInstanceID(), b.GetInstanceID())) != 0;
}

bool PhysicsScene::ShouldMeet(const ColliderState& a, const ColliderState& b) const {
  if (&a == &b) return false;
  // Parts of one body never meet each other or that body's triggers. The null test matters:
  // without it two colliders with no body would compare equal and never meet.
  if (a.body && a.body == b.body) return false;
  // Reads the layer from the object now, not lastLayer, so a change counts before SyncCollider has
  // noticed it.
  if (!LayersMeet(a.owner->gameObject()->layer(), b.owner->gameObject()->layer())) return false;
  return ignoredPairs_.empty() || !PairIgnored(*a.owner, *b.owner);
}

ColliderState* PhysicsScene::ColliderOf(const btCollisionObject* object, int childIndex) {
  const auto* owner = static_cast<const Owner*>(object->getUserPointer());
  if (!owner) return nullptr;
  if (owner->kind == Owner::Kind::Collider) return static_cast<ColliderState*>(const_cast<Owner*>(owner));
  const auto* body = static_cast<const BodyState*>(owner);
  // The index comes from a contact point and counts the compound's children. It fits this list
  // because RebuildCompound lists the parts with a shape first, in the order it adds them; an
  // index outside the list gives null.
  if (childIndex < 0 || childIndex >= static_cast<int>(body->children.size())) return nullptr;
  return body->children[static_cast<std::size_t>(childIndex)];
}

const btCollisionObject* PhysicsScene::ObjectOf(const ColliderState& collider) const {
  // A trigger below a body has both an object and a body, and its own object is the one that makes
  // its contacts, so that is tried first.
  if (collider.object) return collider.object.get();
  if (collider.body) return collider.body->body.get();
  return nullptr;
}

// The manifolds stay in place and lose their points; Bullet fills them again if the pair still
// meets.
void PhysicsScene::ClearContacts(const btCollisionObject* object) {
  if (!object) return;
  for (int i = 0; i < dispatcher_->getNumManifolds(); ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    if (m->getBody0() == object || m->getBody1() == object) m->clearManifold();
  }
}

// ---- Taking part ------------------------------------------------------------------------------

void PhysicsScene::AddBody(BodyState& body) {
  if (body.scene) return;
  // Set before the colliders are added again below, because AddCollider attaches to a body only if
  // that body is in this scene.
  body.scene = this;
  bodies_.push_back(&body);
  Rigidbody& rb = *body.owner;
  body.lastPose = {rb.transform()->position(), rb.transform()->rotation()};
  // The colliders that stood on their own below the body become its parts.
  for (Collider* c : rb.gameObject()->GetComponentsInChildren<Collider>())
    if (c->state_ && c->state_->scene == this && c->attachedRigidbody() == &rb) {
      // Leaving and joining again turns a standalone object into a part, or gives a trigger its
      // body. The collider gets a new order number, and contacts it had end unreported.
      RemoveCollider(*c->state_);
      AddCollider(*c->state_);
    }
  body.compoundDirty = true;
  // Needed even with no colliders at all, since this is what puts the body into Bullet's world.
  RebuildCompound(body);
  for (JointState* j : joints_)
    if (j) j->dirty = true;
}

void PhysicsScene::RemoveBody(BodyState& body) {
  if (body.scene != this) return;
  for (JointState* j : joints_)
    if (j && (j->a == &body || j->b == &body)) {
      // A constraint refers to both of its bodies, so it must go before either leaves the world.
      // The joint stays listed and dirty, and SyncJoint decides later whether it can act again.
      if (j->constraint) dynamics_->removeConstraint(j->constraint.get());
      j->constraint.reset();
      j->acting = false;
      j->a = j->b = nullptr;
      j->dirty = true;
    }
  if (body.body->isInWorld()) dynamics_->removeRigidBody(body.body.get());
  body.scene = nullptr;
  // The entry is nulled rather than erased, so a loop over the list that led here does not lose
  // its place.
  std::replace(bodies_.begin(), bodies_.end(), &body, static_cast<BodyState*>(nullptr));
  needsCompact_ = true;
  // Its parts stand on their own again (until they leave too); the body keeps no shape of theirs.
  std::vector<ColliderState*> parts = std::move(body.children);
  // A moved-from vector is valid but its content is not specified, hence the clear.
  body.children.clear();
  auto empty = std::make_unique<btCompoundShape>(false);
  empty->addChildShape(btTransform::getIdentity(), &body.placeholder);
  // The body is given the new shape before the old compound is destroyed by the assignment below,
  // so it never points at a freed shape.
  body.body->setCollisionShape(empty.get());
  body.compound = std::move(empty);
  body.compoundDirty = true;
  for (ColliderState* c : colliders_)
    if (c && c->body == &body) c->body = nullptr;  // its triggers
  for (ColliderState* c : parts) {
    c->body = nullptr;
    c->childIndex = -1;
    // A part's shape is built with different arguments from a standalone one, so it has to be
    // built afresh.
    c->shapeDirty = true;
    if (c->scene == this) AddStandalone(*c);
  }
  for (JointState* j : joints_)
    if (j) j->dirty = true;
}

// Bullet sorts a body into its lists, with its group and mask, when it is added. A change of mass
// or of kinematic therefore needs the body taken out and put back.
void PhysicsScene::ReAddBody(BodyState& body) {
  if (body.scene != this || !body.body->isInWorld()) return;
  dynamics_->removeRigidBody(body.body.get());
  body.ApplyMassProperties();
  PutInWorld(body);
}

void PhysicsScene::PutInWorld(BodyState& body) {
  const int group = body.kinematic ? kKinematic : kDynamic;
  // A pair is kept when each side's group is in the other's mask. Leaving static and kinematic out
  // here drops pairs that needsCollision would turn down anyway.
  const int mask = body.kinematic ? (kDynamic | kTrigger | kQuery) : ~0;
  dynamics_->addRigidBody(body.body.get(), group, mask);
  // Comes after addRigidBody, which can write the world's gravity into the body.
  body.ApplyGravityFlag(dynamics_->getGravity());
  if (body.kinematic) body.body->setActivationState(DISABLE_DEACTIVATION);
  body.body->activate(true);
}

void PhysicsScene::AddCollider(ColliderState& collider) {
  if (collider.scene) return;
  collider.scene = this;
  // Rises with each addition, so colliders can be put in the order they were enabled even after
  // the list changes; one that leaves and returns counts as the newest.
  collider.order = ++nextOrder_;
  collider.lastLayer = collider.owner->gameObject()->layer();
  colliders_.push_back(&collider);
  Rigidbody* rb = collider.owner->attachedRigidbody();
  // A body that has not joined this scene yet does not count. The collider stands alone until
  // AddBody takes it over.
  BodyState* body = rb && rb->state_->scene == this ? rb->state_.get() : nullptr;
  // Triggers stay out of the compound because they need flags of their own, without contact
  // response, while a compound has one set for all its parts. They only remember the body.
  if (body && !collider.owner->isTrigger()) {
    AttachToBody(collider, *body);
  } else {
    collider.body = body;
    AddStandalone(collider);
  }
}

void PhysicsScene::RemoveCollider(ColliderState& collider) {
  if (collider.scene != this) return;
  // The object is tested first because a trigger below a body has both and was never one of the
  // body's children.
  if (collider.object)
    RemoveStandalone(collider);
  else if (collider.body)
    DetachFromBody(collider);
  collider.body = nullptr;
  collider.scene = nullptr;
  std::replace(colliders_.begin(), colliders_.end(), &collider, static_cast<ColliderState*>(nullptr));
  needsCompact_ = true;
  // Its contacts end without a report.
  Collider* gone = collider.owner;
  std::erase_if(touching_, [gone](const Contact& c) { return c.a.get() == gone || c.b.get() == gone; });
  // Erasing shifted the positions the index refers to, so it is built anew. Contacts with a
  // destroyed collider have no id to file under and are left out.
  touchingIndex_.clear();
  for (std::size_t i = 0; i < touching_.size(); ++i)
    if (touching_[i].a && touching_[i].b)
      touchingIndex_[PairKey(touching_[i].a->GetInstanceID(), touching_[i].b->GetInstanceID())] = i;
}

void PhysicsScene::AddStandalone(ColliderState& c) {
  Collider& collider = *c.owner;
  const Transform* t = collider.transform();
  // The scale, pose and layer noted here are what SyncCollider compares against to see a change.
  c.builtScale = t->lossyScale();
  c.built = BuildShape(collider, c.builtScale, false, false);
  c.shapeDirty = false;
  c.lastPose = ColliderPose(collider);
  c.lastLayer = collider.gameObject()->layer();
  // The collider stays listed without an object; a dirty shape or a new scale makes SyncCollider
  // try again.
  if (!c.built.shape) return;  // nothing to take part with until it has a shape
  c.built.shape->setUserPointer(&c);
  c.object = std::make_unique<btCollisionObject>();
  c.object->setCollisionShape(c.built.shape.get());
  c.object->setUserPointer(static_cast<Owner*>(&c));
  // Placed before it is added, because Bullet works out the bounding box from this transform on
  // adding.
  c.object->setWorldTransform(c.lastPose.ToBullet() * c.built.offset);
  c.object->setInterpolationWorldTransform(c.object->getWorldTransform());
  int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  int group = kStatic, mask = kDynamic | kTrigger | kQuery;
  if (collider.isTrigger()) {
    // Overlaps with a trigger are found but push nothing. Its mask lets all groups through, and
    // needsCollision sorts them out.
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE;
    group = kTrigger;
    mask = ~0;
  } else {
    flags |= btCollisionObject::CF_STATIC_OBJECT;
  }
  c.object->setCollisionFlags(flags);
  dynamics_->addCollisionObject(c.object.get(), group, mask);
  // A trigger stays awake so that its overlaps with sleeping bodies are still tested. A standing
  // collider sleeps so that it does not keep the pairs around it busy.
  c.object->forceActivationState(collider.isTrigger() ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
}

void PhysicsScene::RemoveStandalone(ColliderState& c) {
  if (c.object) {
    // Taken out of Bullet's world while the object still exists, since the world holds a plain
    // pointer to it.
    dynamics_->removeCollisionObject(c.object.get());
    c.object.reset();
  }
}

void PhysicsScene::AttachToBody(ColliderState& c, BodyState& body) {
  c.body = &body;
  body.children.push_back(&c);
  // Whatever was built while the collider stood alone must be built again as a part.
  c.shapeDirty = true;
  // Built at once, so that the body's mass and centre are right from the start.
  RebuildCompound(body);
}

void PhysicsScene::DetachFromBody(ColliderState& c) {
  BodyState* body = c.body;
  if (!body) return;
  // A trigger without a shape can come here too: it has a body but is not among the children, so
  // not finding it is no error.
  auto it = std::find(body->children.begin(), body->children.end(), &c);
  if (it != body->children.end()) {
    body->children.erase(it);
    body->compoundDirty = true;
  }
  c.body = nullptr;
  c.childIndex = -1;
  // The compound drops the shape before the shape goes.
  if (body->scene == this) RebuildCompound(*body);
}

void PhysicsScene::RebuildCompound(BodyState& body) {
  const bool inWorld = body.body->isInWorld();
  // The body is out of Bullet's world while its shapes are replaced, so nothing cached there for
  // its pairs outlives them. PutInWorld brings it back with the new mass.
  if (inWorld) dynamics_->removeRigidBody(body.body.get());
  const Pose objectPose{body.owner->transform()->position(), body.owner->transform()->rotation()};
  // Kept across the rebuild, so adding or removing a part does not stop a moving body.
  const btVector3 linear = body.body->getLinearVelocity(), angular = body.body->getAngularVelocity();

  auto compound = std::make_unique<btCompoundShape>(false);
  std::vector<ColliderState*> placed;
  std::vector<btTransform> poses;
  float volume = 0;
  btVector3 weighted(0, 0, 0);
  for (ColliderState* c : body.children) {
    Collider& collider = *c->owner;
    const Transform* t = collider.transform();
    // A part's shape is built again only when it is dirty or its scale changed; otherwise the same
    // shape object moves into the new compound.
    if (c->shapeDirty || !(t->lossyScale() == c->builtScale)) {
      c->builtScale = t->lossyScale();
      c->built = BuildShape(collider, c->builtScale, true, false);
      c->shapeDirty = false;
    }
    // A collider on the body's own object gets the exact identity, free of the rounding that
    // inverting the rotation would bring.
    c->lastPose = t == body.owner->transform() ? Pose{} : RelativePose(*body.owner->transform(), *t);
    c->childIndex = -1;
    if (!c->built.shape) continue;
    c->built.shape->setUserPointer(c);
    const btTransform pose = c->lastPose.ToBullet() * c->built.offset;
    placed.push_back(c);
    poses.push_back(pose);
    volume += c->built.volume;
    // Sums towards the centre of mass by volume: volume 1 at x = 0 and volume 3 at x = 4 give 12 /
    // 4 = 3.
    weighted += pose.getOrigin() * c->built.volume;
  }
  // A centre set by hand wins; without one or any volume, the object's origin serves.
  body.centerOfMass = body.centerOfMassSet ? *body.centerOfMassSet
                      : volume > 0         ? FromBullet(weighted / volume)
                                           : Vector3::zero;
  const btVector3 com = ToBullet(body.centerOfMass);
  std::vector<ColliderState*> children;
  for (std::size_t i = 0; i < placed.size(); ++i) {
    btTransform pose = poses[i];
    // Bullet takes the compound's origin as the centre of mass, so the parts are shifted against
    // it. In the example above they land at x = -3 and x = 1.
    pose.setOrigin(pose.getOrigin() - com);
    // Shapes are added in this same order, so i is also the child's index in the compound, as
    // ColliderOf and ApplyMassProperties rely on.
    placed[i]->childIndex = static_cast<int>(i);
    compound->addChildShape(pose, placed[i]->built.shape.get());
    children.push_back(placed[i]);
  }
  // The parts without a shape stay listed after those with one.
  for (ColliderState* c : body.children)
    if (c->childIndex < 0) children.push_back(c);
  if (placed.empty()) compound->addChildShape(btTransform::getIdentity(), &body.placeholder);
  body.children = std::move(children);
  body.body->setCollisionShape(compound.get());
  body.compound = std::move(compound);
  body.compoundDirty = false;

  btTransform world = objectPose.ToBullet();
  // The reverse of BodyPose: an unrotated object at (10, 0, 0) with its centre at (3, 0, 0) has
  // its Bullet body at (13, 0, 0).
  world.setOrigin(world * com);
  body.body->setWorldTransform(world);
  body.body->setInterpolationWorldTransform(world);
  // Records the transform as seen, so SyncBody does not take this placement for a move by code.
  body.lastPose = objectPose;
  // Has to come after the new compound and child indexes are in place, as it reads both.
  body.ApplyMassProperties();
  body.body->setLinearVelocity(linear);
  body.body->setAngularVelocity(angular);
  if (body.scene == this) PutInWorld(body);
}

void PhysicsScene::AddJoint(JointState& joint) {
  if (joint.scene) return;
  joint.scene = this;
  // No constraint is made here. That waits for Sync, when both bodies have had the chance to join.
  joint.dirty = true;
  joints_.push_back(&joint);
}

void PhysicsScene::RemoveJoint(JointState& joint) {
  if (joint.scene != this) return;
  if (joint.constraint) dynamics_->removeConstraint(joint.constraint.get());
  joint.constraint.reset();
  joint.acting = false;
  joint.a = joint.b = nullptr;
  joint.scene = nullptr;
  std::replace(joints_.begin(), joints_.end(), &joint, static_cast<JointState*>(nullptr));
  needsCompact_ = true;
}

// ---- Keeping in step ----------------------------------------------------------------------------

void PhysicsScene::Sync() {
  // Colliders come first because they mark compounds dirty, bodies next because they rebuild them,
  // and joints last because their frames are taken from the finished body poses.
  for (std::size_t i = 0; i < colliders_.size(); ++i)
    if (ColliderState* c = colliders_[i]) SyncCollider(*c);
  for (std::size_t i = 0; i < bodies_.size(); ++i)
    if (BodyState* b = bodies_[i]) SyncBody(*b);
  for (std::size_t i = 0; i < joints_.size(); ++i)
    if (JointState* j = joints_[i]) SyncJoint(*j);
  Compact();
}

void PhysicsScene::SyncCollider(ColliderState& c) {
  Collider& collider = *c.owner;
  const Transform* t = collider.transform();
  const int layer = collider.gameObject()->layer();
  if (layer != c.lastLayer) {
    c.lastLayer = layer;
    // Points found under the old layer would otherwise linger, though the new layer may not meet
    // the other side.
    ClearContacts(ObjectOf(c));
  }
  if (c.body && !c.object) {
    // A part of a body: its shape or its place in the body changed.
    if (c.shapeDirty || !(t->lossyScale() == c.builtScale)) c.body->compoundDirty = true;
    // Compared in the body's space, so a part carried along by its body is not seen as moved. A
    // collider on the body's own object cannot shift against it.
    if (t != c.body->owner->transform() && !(RelativePose(*c.body->owner->transform(), *t) == c.lastPose))
      c.body->compoundDirty = true;
    return;
  }
  if (c.shapeDirty || !(t->lossyScale() == c.builtScale)) {
    RemoveStandalone(c);
    AddStandalone(c);
    return;
  }
  if (!c.object) return;
  const Pose pose = ColliderPose(collider);
  // A collider that has not moved leaves here, so the box update and the waking below are paid for
  // moves alone.
  if (pose == c.lastPose) return;
  c.lastPose = pose;
  c.object->setWorldTransform(pose.ToBullet() * c.built.offset);
  c.object->setInterpolationWorldTransform(c.object->getWorldTransform());
  dynamics_->updateSingleAabb(c.object.get());
  // Whatever rests on a moved collider wakes up.
  ClearContacts(c.object.get());
  // Forced, because a plain activate does nothing to static or kinematic objects. Once awake, the
  // collider gets its pairs with sleeping bodies past the first test in needsCollision.
  c.object->activate(true);
}

void PhysicsScene::SyncBody(BodyState& body) {
  if (body.compoundDirty) RebuildCompound(body);
  const Transform* t = body.owner->transform();
  const Pose now{t->position(), t->rotation()};
  // AfterStep and RebuildCompound store the transform they leave behind, so a difference here
  // means something else moved it.
  if (now == body.lastPose) return;
  // Code moved the transform: the body goes there at once, keeping its velocities.
  body.lastPose = now;
  btTransform world = now.ToBullet();
  world.setOrigin(world * ToBullet(body.centerOfMass));
  body.body->setWorldTransform(world);
  body.body->setInterpolationWorldTransform(world);
  body.body->activate(true);
  if (body.body->isInWorld()) dynamics_->updateSingleAabb(body.body.get());
}

// Called at the end of Sync and of Step, once the loops over these lists are done.
void PhysicsScene::Compact() {
  if (!needsCompact_) return;
  needsCompact_ = false;
  std::erase(bodies_, nullptr);
  std::erase(colliders_, nullptr);
  std::erase(joints_, nullptr);
}

// ---- The step -----------------------------------------------------------------------------------

void PhysicsScene::BeforeStep(BodyState& body, float dt) {
  btRigidBody& rb = *body.body;
  // Taken before drag and the solver; Deliver uses it for the relative velocity of a collision.
  body.velocityBeforeStep = FromBullet(rb.getLinearVelocity());
  if (body.movePosition || body.moveRotation) {
    // Starts from where the body is, so a move of position alone keeps the rotation and the other
    // way round.
    Pose target = body.BodyPose();
    if (body.movePosition) target.position = *body.movePosition;
    if (body.moveRotation) target.rotation = Quaternion::Normalize(*body.moveRotation);
    // A requested move is used up by one step.
    body.movePosition.reset();
    body.moveRotation.reset();
    btTransform world = target.ToBullet();
    world.setOrigin(world * ToBullet(body.centerOfMass));
    rb.setWorldTransform(world);
    // A kinematic body travels from where it stood (Bullet takes its velocity from the two
    // poses); any other body is put there.
    if (!body.kinematic) rb.setInterpolationWorldTransform(world);
    rb.activate(true);
    dynamics_->updateSingleAabb(&rb);
  }
  // Drag is for awake dynamic bodies; a kinematic one keeps the velocity its moves give it.
  if (body.kinematic || !rb.isActive()) return;
  // Dividing, rather than subtracting, can never reverse the motion however large the drag. With
  // dt 0.02 and drag 5, a speed of 10 becomes 10 / 1.1, about 9.09.
  if (body.drag > 0) rb.setLinearVelocity(rb.getLinearVelocity() / (1 + dt * body.drag));
  if (body.angularDrag > 0) rb.setAngularVelocity(rb.getAngularVelocity() / (1 + dt * body.angularDrag));
  const float spin = rb.getAngularVelocity().length();
  // Scales the whole vector, so the axis of the spin is kept: 14 with a maximum of 7 is halved.
  if (spin > body.maxAngularVelocity) rb.setAngularVelocity(rb.getAngularVelocity() * (body.maxAngularVelocity / spin));
}

void PhysicsScene::AfterStep(BodyState& body) {
  btRigidBody& rb = *body.body;
  if (!rb.isActive()) return;
  if (!body.kinematic) {
    // The solver may have added spin during the step, so the cap is applied again.
    const float spin = rb.getAngularVelocity().length();
    if (spin > body.maxAngularVelocity)
      rb.setAngularVelocity(rb.getAngularVelocity() * (body.maxAngularVelocity / spin));
  }
  const Pose pose = body.BodyPose();
  if (pose == body.lastPose) return;
  Transform* t = body.owner->transform();
  t->SetPositionAndRotation(pose.position, pose.rotation);
  // Read back from the transform, not copied from pose: what it returns may differ by rounding,
  // and SyncBody would then take that for a move by code.
  body.lastPose = {t->position(), t->rotation()};
}

void PhysicsScene::Step(float dt) {
  // Written this way round so that NaN is turned away along with zero and negative steps.
  if (!(dt > 0)) return;
  Sync();
  // Comes after Sync, which settles the joints and bodies it uses, and before the simulation,
  // which consumes the forces.
  ApplySprings(dt);
  for (std::size_t i = 0; i < bodies_.size(); ++i)
    if (BodyState* b = bodies_[i]) BeforeStep(*b, dt);
  // With zero substeps allowed, Bullet takes a single step of exactly dt and interpolates nothing,
  // so the poses read afterwards are the simulated ones.
  dynamics_->stepSimulation(dt, 0, dt);
  for (std::size_t i = 0; i < bodies_.size(); ++i)
    if (BodyState* b = bodies_[i]) AfterStep(*b);
  ReportContacts();
  // Listeners may have removed things during the reports, so the lists are compacted again.
  Compact();
}

// ---- Joints ---------------------------------------------------------------------------------------

void PhysicsScene::SyncJoint(JointState& joint) {
  Joint& j = *joint.owner;
  Rigidbody* own = j.body();
  Rigidbody* other = j.connectedBody();
  BodyState* a = own && own->state_->scene == this && own->isActiveAndEnabled() ? own->state_.get() : nullptr;
  BodyState* b = other && other->state_->scene == this ? other->state_.get() : nullptr;
  // No connected body means the joint holds to the world. One that is named but not in this scene
  // leaves the joint idle, as does a joint from a body to itself.
  const bool ready = a && (!other || b) && a != b;
  // The constraint is kept while the joint is clean and its two ends are the same; rebuilding it
  // would take the current pose as its new rest.
  if (!joint.dirty && joint.acting == ready && joint.a == a && joint.b == b) return;
  if (joint.constraint) dynamics_->removeConstraint(joint.constraint.get());
  joint.constraint.reset();
  joint.dirty = false;
  joint.a = a;
  joint.b = b;
  joint.acting = ready;
  if (!ready) return;

  btRigidBody& ra = *a->body;
  const btTransform poseA = ra.getWorldTransform();
  const btVector3 anchorWorld = ToBullet(own->transform()->TransformPoint(j.anchor()));
  // With the automatic anchor, both ends start at the same world point, so the joint is at rest
  // when made.
  btVector3 connectedWorld = anchorWorld;
  if (!j.autoConfigureConnectedAnchor())
    connectedWorld =
        other ? ToBullet(other->transform()->TransformPoint(j.connectedAnchor())) : ToBullet(j.connectedAnchor());
  if (j.autoConfigureConnectedAnchor()) {
    // The point found is written back to the joint, in the other body's space or in world space
    // when there is none.
    const Vector3 found =
        other ? other->transform()->InverseTransformPoint(FromBullet(anchorWorld)) : FromBullet(anchorWorld);
    j.connectedAnchor_ = found;
  }
  // Bullet's shared fixed body stands in for the world, with the identity pose, so world points
  // serve as its local ones.
  btRigidBody& rb = b ? *b->body : btTypedConstraint::getFixedBody();
  const btTransform poseB = b ? rb.getWorldTransform() : btTransform::getIdentity();
  joint.connectedAnchorWorld = connectedWorld;

  if (dynamic_cast<FixedJoint*>(&j)) {
    btTransform frameA(btQuaternion::getIdentity(), poseA.inverse() * anchorWorld);
    // Body a's frame seen from b, which freezes the present angle between the two. The origin is
    // then replaced by the connected anchor, so a hand-set anchor draws the bodies together
    // without turning them.
    btTransform frameB = poseB.inverse() * poseA * frameA;
    frameB.setOrigin(poseB.inverse() * connectedWorld);
    joint.constraint = std::make_unique<btFixedConstraint>(ra, rb, frameA, frameB);
  } else if (auto* hinge = dynamic_cast<HingeJoint*>(&j)) {
    Vector3 axis = own->transform()->TransformDirection(hinge->axis()).normalized();
    // An axis of zero length gives no direction to turn about, so the object's right is used.
    if (axis == Vector3::zero) axis = own->transform()->right();
    const btVector3 axisWorld = ToBullet(axis);
    // The transpose of a rotation is its inverse, so this takes the world axis into the body's own
    // axes.
    const btVector3 axisA = poseA.getBasis().transpose() * axisWorld;
    const btVector3 axisB = poseB.getBasis().transpose() * axisWorld;
    auto constraint = std::make_unique<btHingeConstraint>(ra, rb, poseA.inverse() * anchorWorld,
                                                          poseB.inverse() * connectedWorld, axisA, axisB);
    // The limits are given in degrees and Bullet wants radians: 90 becomes about 1.5708.
    if (hinge->useLimits()) constraint->setLimit(hinge->minAngle() * 0.017453292f, hinge->maxAngle() * 0.017453292f);
    joint.constraint = std::move(constraint);
  }
  // A spring pulls with forces of its own each step.
  if (joint.constraint) dynamics_->addConstraint(joint.constraint.get(), true);
  ra.activate(true);
  if (b) rb.activate(true);
}

void PhysicsScene::ApplySprings(float /*dt*/) {
  for (JointState* joint : joints_) {
    // An acting joint without a constraint is one that SyncJoint left to forces; acting also
    // guarantees that joint->a is set.
    if (!joint || !joint->acting || joint->constraint) continue;
    auto* spring = dynamic_cast<SpringJoint*>(joint->owner);
    if (!spring) continue;
    btRigidBody& ra = *joint->a->body;
    const btVector3 pa = ToBullet(spring->transform()->TransformPoint(spring->anchor()));
    const btVector3 pb = joint->b
                             ? ToBullet(spring->connectedBody()->transform()->TransformPoint(spring->connectedAnchor()))
                             : joint->connectedAnchorWorld;
    const btVector3 d = pb - pa;
    const float length = d.length();
    // Ends that coincide give no direction to pull along, and dividing by the length would fail.
    if (length < 1e-6f) continue;
    // Between the two distances the rest length is the length itself, so the spring does not pull.
    // With limits 1 and 3, a length of 5 rests at 3 and is stretched by 2. The inner max keeps
    // clamp's bounds in order when the maximum is below the minimum.
    const float rest =
        std::clamp(length, spring->minDistance(), std::max(spring->minDistance(), spring->maxDistance()));
    const btVector3 direction = d / length;
    auto velocityAt = [](const btRigidBody& body, const btVector3& p) {
      return body.getVelocityInLocalPoint(p - body.getCenterOfMassPosition());
    };
    // The velocity of the far end seen from the near one, each including its body's spin. Along
    // direction it is positive while the ends part, so the damper then pulls them together.
    btVector3 relative = -velocityAt(ra, pa);
    if (joint->b) relative += velocityAt(*joint->b->body, pb);
    // With spring 10, a stretch of 2, damper 1 and ends parting at 0.5, the pull is 20 + 0.5 =
    // 20.5.
    const float pull = spring->spring() * (length - rest) + spring->damper() * relative.dot(direction);
    // A spring at rest applies nothing and wakes nobody, so its bodies can fall asleep.
    if (pull == 0) continue;
    const btVector3 force = direction * pull;
    ra.applyForce(force, pa - ra.getCenterOfMassPosition());
    ra.activate(true);
    if (joint->b) {
      btRigidBody& rb = *joint->b->body;
      rb.applyForce(-force, pb - rb.getCenterOfMassPosition());
      rb.activate(true);
    }
  }
}

// ---- Contact reports --------------------------------------------------------------------------

struct PhysicsScene::Report {
  // References rather than plain pointers, because a listener may destroy a collider while reports
  // are still waiting.
  Ref<Collider> a;
  Ref<Collider> b;
  bool trigger = false;
  std::vector<ContactPoint> points;  // as a sees them
  Vector3 impulse;                   // on a
};

bool PhysicsScene::HasListeners(ColliderState& c) {
  GameObject* object = c.owner->gameObject();
  GameObject* bodyObject = c.body ? c.body->owner->gameObject() : object;
  // The answer is cached until the hierarchy version of the collider's object or of its body's
  // object changes. Disabled listeners count here too; ListenersOf leaves them out at delivery.
  if (c.listenersKnown && c.listenerVersion == object->hierarchyVersion() &&
      c.bodyListenerVersion == bodyObject->hierarchyVersion())
    return c.hasListeners;
  c.listenersKnown = true;
  c.listenerVersion = object->hierarchyVersion();
  c.bodyListenerVersion = bodyObject->hierarchyVersion();
  c.hasListeners = !object->GetComponents<ContactListener>().empty() ||
                   (bodyObject != object && !bodyObject->GetComponents<ContactListener>().empty());
  return c.hasListeners;
}

void PhysicsScene::ReportContacts() {
  std::vector<Report> current;
  // Maps a pair to its place in current, so several manifolds of the same two colliders end up in
  // one report.
  std::unordered_map<std::uint64_t, std::size_t> index;
  for (int i = 0; i < dispatcher_->getNumManifolds(); ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const int n = m->getNumContacts();
    if (n == 0) continue;
    // The first point names the colliders for the whole manifold.
    ColliderState* a = ColliderOf(m->getBody0(), m->getContactPoint(0).m_index0);
    ColliderState* b = ColliderOf(m->getBody1(), m->getContactPoint(0).m_index1);
    if (!a || !b || !a->scene || !b->scene) continue;
    // Pairs nobody listens to are not tracked at all, so a listener added during a contact first
    // hears of it as an enter.
    if (!HasListeners(*a) && !HasListeners(*b)) continue;
    const bool trigger = a->owner->isTrigger() || b->owner->isTrigger();
    // A gap of 0.005 counts as touching for ordinary colliders but not for a trigger, which needs
    // a distance of 0 or less.
    const float reach = trigger ? 0.f : kContactDistance;
    const std::uint64_t key = PairKey(a->owner->GetInstanceID(), b->owner->GetInstanceID());
    Report* report = nullptr;
    for (int p = 0; p < n; ++p) {
      const btManifoldPoint& point = m->getContactPoint(p);
      if (point.getDistance() > reach) continue;
      // The report is made at the first point within reach, so a manifold with only distant points
      // counts as no contact.
      if (!report) {
        auto [it, fresh] = index.try_emplace(key, current.size());
        if (fresh) {
          current.push_back(Report{a->owner, b->owner, trigger, {}, {}});
        }
        // This pointer is good until current grows again, so it is looked up anew for each
        // manifold.
        report = &current[it->second];
      }
      // One point is enough to know of the overlap; triggers report no points or impulse.
      if (trigger) break;
      // The normal points from b towards a, as a sees it.
      const bool aFirst = report->a.get() == a->owner;
      const Vector3 normal = FromBullet(point.m_normalWorldOnB) * (aFirst ? 1.f : -1.f);
      const Vector3 where = (FromBullet(point.getPositionWorldOnA()) + FromBullet(point.getPositionWorldOnB())) * 0.5f;
      report->points.push_back(ContactPoint{where, normal, report->a.get(), report->b.get(), point.getDistance()});
      report->impulse += normal * point.getAppliedImpulse();
    }
  }

  std::vector<Report> exits;
  for (const Contact& c : touching_) {
    // A collider destroyed meanwhile has nobody to name in an exit, so the contact just ends.
    if (!c.a || !c.b) continue;
    if (!index.count(PairKey(c.a->GetInstanceID(), c.b->GetInstanceID())))
      exits.push_back(Report{c.a, c.b, c.trigger, {}, {}});
  }
  // Worked out for all pairs before the old index is cleared: a pair missing from it was not
  // touching after the last step.
  std::vector<bool> entering(current.size());
  for (std::size_t i = 0; i < current.size(); ++i)
    entering[i] = !touchingIndex_.count(PairKey(current[i].a->GetInstanceID(), current[i].b->GetInstanceID()));
  // The new state is stored before any listener runs, so a collider removed by a listener is taken
  // out of the current contacts and not out of a list about to be replaced.
  touching_.clear();
  touchingIndex_.clear();
  for (std::size_t i = 0; i < current.size(); ++i) {
    touchingIndex_[PairKey(current[i].a->GetInstanceID(), current[i].b->GetInstanceID())] = touching_.size();
    touching_.push_back(Contact{current[i].a, current[i].b, current[i].trigger});
  }
  // Enters and stays are delivered before exits.
  for (std::size_t i = 0; i < current.size(); ++i) Deliver(current[i], entering[i], false);
  for (const Report& r : exits) Deliver(r, false, true);
}

void PhysicsScene::Deliver(const Report& report, bool enter, bool exit) {
  // Each side hears of the other, on the collider's object and on its body's.
  for (int side = 0; side < 2; ++side) {
    const Ref<Collider>& self = side == 0 ? report.a : report.b;
    const Ref<Collider>& other = side == 0 ? report.b : report.a;
    // The first side's listeners may have destroyed either collider, and then the second side
    // hears nothing.
    if (!self || !other) return;
    std::vector<ContactListener*> listeners = ListenersOf(self->gameObject());
    // A collider on the body's own object would otherwise have its listeners called twice.
    if (Rigidbody* rb = self->attachedRigidbody(); rb && rb->gameObject() != self->gameObject())
      for (ContactListener* l : ListenersOf(rb->gameObject())) listeners.push_back(l);
    if (listeners.empty()) continue;
    Collision collision;
    if (!report.trigger) {
      collision.collider = other.get();
      collision.rigidbody = other->attachedRigidbody();
      // The velocities the two sides met with, before the step's solver changed them.
      auto before = [](Rigidbody* rb) {
        // A side without a body in a scene counts as standing still.
        return rb && rb->state_->scene ? rb->state_->velocityBeforeStep : Vector3::zero;
      };
      // The other's velocity less one's own: falling at (0, -5, 0) onto a standing collider gives
      // (0, 5, 0).
      collision.relativeVelocity = before(collision.rigidbody) - before(self->attachedRigidbody());
      // Report data is kept as a sees it, so normals and impulse are turned round for b.
      const float sign = side == 0 ? 1.f : -1.f;
      collision.impulse = report.impulse * sign;
      for (const ContactPoint& p : report.points)
        collision.contacts.push_back(ContactPoint{p.point, p.normal * sign, self.get(), other.get(), p.separation});
    }
    // A listener may destroy anything: each call checks that both sides are still there.
    std::vector<Ref<Object>> alive;
    // Runs parallel to listeners. The plain pointer at i may dangle after an earlier call, so
    // alive[i] is tested before it is used.
    for (ContactListener* l : listeners) alive.emplace_back(dynamic_cast<Object*>(l));
    for (std::size_t i = 0; i < listeners.size(); ++i) {
      if (!alive[i] || !self || !other) continue;
      ContactListener* l = listeners[i];
      if (report.trigger) {
        // The report comes in as enter, exit or neither, and neither means the pair was touching
        // before and still is. An exit's Collision has no contacts and no impulse, since its
        // report was made without points.
        if (enter)
          l->OnTriggerEnter(other.get());
        else if (exit)
          l->OnTriggerExit(other.get());
        else
          l->OnTriggerStay(other.get());
      } else {
        if (enter)
          l->OnCollisionEnter(collision);
        else if (exit)
          l->OnCollisionExit(collision);
        else
          l->OnCollisionStay(collision);
      }
    }
  }
}

}  // namespace engine::physics_detail
