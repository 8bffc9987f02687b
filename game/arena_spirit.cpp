#include "game/arena_spirit.h"

#include "duel/round_controller.h"
#include "engine/game_object.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/world.h"
#include "game/scene_building.h"
#include "game/visual_particles.h"
#include "media/render/particle_system_helpers.h"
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

// The spirit's glow dies down for a moment as the rounds change; the wisp's glow goes out while
// the spirit's is out and comes back with it; the spirit's glow feels the wisp's body, and where
// enough of it passes through the wisp the wisp flares.
void AddGlowLinks(GameObject& spirit, GameObject& wisp, engine::SphereCollider& wispSphere,
                  VsGameRoundController* rounds) {
  auto* spiritGlow = spirit.GetComponent<engine::ParticleSystem>();
  auto* wispGlow = wisp.GetComponent<engine::ParticleSystem>();
  spiritGlow->trigger.enabled = true;
  auto* feeler = spirit.AddComponent<ParticleSystemTriggerColliderSetter>();
  auto* wispPlaying = wisp.AddComponent<ParticleSystemPropertyExposure>();
  auto* alive = wisp.AddComponent<ParticleSystemAliveEventTrigger>();
  alive->targetParticleSystem = spiritGlow;
  const engine::Ref<ParticleSystemPropertyExposure> playing(wispPlaying);
  const engine::Ref<ParticleSystemTriggerColliderSetter> feel(feeler);
  const engine::Ref<engine::SphereCollider> body(&wispSphere);
  alive->onAliveToTrue.AddListener(
      [playing, feel, body] {
        if (playing) playing->SetRateOverTime(1);
        if (feel && body) feel->SetTriggerColliderAtIndex(body.get());
      },
      alive);
  alive->onAliveToFlase.AddListener(
      [playing] {
        if (playing) playing->SetRateOverTime(0);
      },
      alive);
  auto* flare = spirit.AddComponent<ParticleSystemTriggerEventTrigger>();
  flare->minEnterNumForActiveEnteredEvent = kWispFlareParticles - 1;
  const engine::Ref<engine::ParticleSystem> flared(wispGlow);
  flare->OnParticleTriggerEntered.AddListener(
      [flared] {
        if (flared) flared->Emit(kWispFlareParticles);
      },
      flare);
  if (!rounds) return;
  auto* dimmer = spirit.AddComponent<ParticleSystemFunctions>();
  dimmer->targetParticleSystem = spiritGlow;
  const engine::Ref<ParticleSystemFunctions> dim(dimmer);
  rounds->RoundChanged.Add(
      [dim](VsGameRoundController*) {
        if (dim) dim->Restart(kArenaSpiritDimSeconds);
      },
      dimmer);
}

}  // namespace

ObjectMovementApplier* BuildArenaSpirit(SceneBuilding& scene, VsGameRoundController* rounds) {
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
  AddGlowLinks(*spirit, *wisp, *wispSphere, rounds);
  return applier;
}

}  // namespace wx
