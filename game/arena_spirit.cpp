#include "game/arena_spirit.h"

#include "engine/game_object.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/world.h"
#include "game/scene_building.h"
#include "game/visual_particles.h"
#include "motion/movement/object_movement.h"
#include "motion/movement/object_movement_applier.h"
#include "motion/physics/ignore_collision.h"
#include "motion/physics/rigidbody_follow.h"

namespace wx {

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kUnit = kVisualUnit;
// Its way, in pixels from the middle of the screen: above the player's mage, left of the boards
// and below the way home.
constexpr Vector3 kWayFrom{-880, 360, 0}, kWayTo{-560, 360, 0};
// Pixels a second along the way, and of speeding up and slowing down.
constexpr float kDriftSpeed = 160, kDriftAcceleration = 160;
// The wisp closes on the spirit within about this many seconds, at most this many pixels a second.
constexpr float kTrailTime = 0.35f, kTrailSpeed = 400;
constexpr engine::Color kSpiritColor{0.7f, 1.0f, 0.85f, 1}, kWispColor{0.85f, 0.95f, 1.0f, 1};

// A glowing body that only code moves, leaving its glow behind as it goes; `size` metres across.
engine::SphereCollider* AddGlowingBody(GameObject& object, engine::Color color, float size) {
  engine::ParticleSystem* glow = AddParticles(object, color, size, 0.9f);
  glow->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
  glow->main.startSpeed = 0.05f * kUnit;
  glow->emission.rateOverTime = 30.0f;
  auto* body = object.AddComponent<engine::Rigidbody>();
  body->SetUseGravity(false);
  body->SetIsKinematic(true);
  auto* sphere = object.AddComponent<engine::SphereCollider>();
  sphere->SetRadius(size * 0.5f * kUnit);
  return sphere;
}

engine::Transform* Waypoint(SceneBuilding& scene, GameObject* parent, const char* name, Vector3 at) {
  GameObject* point = scene.Make(name, parent);
  point->transform()->SetPosition(at);
  return point->transform();
}

}  // namespace

ObjectMovementApplier* BuildArenaSpirit(SceneBuilding& scene) {
  GameObject* root = scene.Make("Arena Spirit");
  GameObject* spirit = scene.Make("spirit", root);
  spirit->transform()->SetPosition(kWayFrom);
  engine::SphereCollider* spiritSphere = AddGlowingBody(*spirit, kSpiritColor, 0.22f);
  // To and fro between its two ends, on the physics steps, through the rigid-body mover.
  auto* way = spirit->AddComponent<ObjectMovementTargetLoop>();
  way->speed = kDriftSpeed;
  way->acceleration = kDriftAcceleration;
  way->origin = {Waypoint(scene, root, "from", kWayFrom), kArenaSpiritWait};
  way->target = {Waypoint(scene, root, "to", kWayTo), kArenaSpiritWait};
  auto* applier = spirit->AddComponent<ObjectMovementApplier>();

  // The wisp trails it, smoothly, and passes through it where it catches up.
  GameObject* wisp = scene.Make("wisp", root);
  wisp->transform()->SetPosition(kWayFrom);
  engine::SphereCollider* wispSphere = AddGlowingBody(*wisp, kWispColor, 0.12f);
  auto* trail = wisp->AddComponent<RigidbodyFollow>();
  trail->target = spirit->transform();
  trail->followRotation = false;
  trail->positionSmoothTime = kTrailTime;
  trail->positionMaxSpeed = kTrailSpeed;
  auto* apart = wisp->AddComponent<IgnoreCollision>();
  apart->colliders = {wispSphere};
  apart->otherColliders = {spiritSphere};
  return applier;
}

}  // namespace wx
