#include "game/hit_shards.h"

#include <string>

#include "engine/game_object.h"
#include "engine/math/quaternion.h"
#include "engine/physics/collider.h"
#include "engine/physics/physic_material.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/world.h"
#include "framework/agents/transform_agent.h"
#include "game/scene_building.h"
#include "game/visual_particles.h"
#include "motion/physics/physical_exploder.h"
#include "motion/physics/reset_center_of_mass.h"
#include "motion/physics/speedometer.h"
#include "motion/spawn/auto_destruct.h"
#include "motion/spawn/template_spawner.h"
#include "motion/spawn/template_spawner_listeners.h"
#include "motion/spawn/template_spawner_placers.h"
#include "presentation/spell_projectile.h"
#include "presentation/visual_random.h"

namespace wx {

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kUnit = kVisualUnit;
constexpr std::string_view kShardMeshPath = "Visuals/shard";
constexpr std::string_view kShardSurfacePath = "Visuals/shard surface";

// The ring round the landing point, the push out of it and the share of the spell's speed.
constexpr float kRingRadius = 0.25f * kUnit;
// The box, in the spawner's space: its x across the screen, its z up it, no depth.
constexpr Vector3 kBoxSpread{0.8f * kUnit, 0, 0.4f * kUnit};
constexpr float kPushMin = 1.2f * kUnit, kPushMax = 2.8f * kUnit;
constexpr float kPushCone = 45;  // degrees off straight up
constexpr float kInheritedShare = 0.04f;
// A cast the shield blocks throws its shards back off the shield.
constexpr float kBlockedBlast = 2.5f * kUnit;

// A splinter, in a box round it. The ring turns each shard as it turns itself, its up axis towards
// the viewer: the splinter lies across its own x and z axes, its point along z (away from the
// ring's middle), its broad end behind.
constexpr Vector3 kShardPoint{0, 0, 0.14f * kUnit}, kShardLeft{-0.07f * kUnit, 0, -0.06f * kUnit},
    kShardRight{0.075f * kUnit, 0, -0.08f * kUnit};
constexpr Vector3 kShardBox{0.15f * kUnit, 0.15f * kUnit, 0.22f * kUnit};

engine::Mesh* ShardMesh(engine::Resources& resources) {
  if (auto* made = resources.Load<engine::Mesh>(kShardMeshPath)) return made;
  auto* mesh = resources.CreateAt<engine::Mesh>(std::string(kShardMeshPath), "shard");
  mesh->vertices = {kShardPoint, kShardLeft, kShardRight};
  mesh->normals = {Vector3::up, Vector3::up, Vector3::up};
  mesh->triangles = {0, 1, 2};
  mesh->RecalculateBounds();
  return mesh;
}

// A little bounce and a firm hold, so that a shard comes to rest soon after it lands.
engine::PhysicMaterial* ShardSurface(engine::Resources& resources) {
  if (auto* made = resources.Load<engine::PhysicMaterial>(kShardSurfacePath)) return made;
  auto* surface = resources.CreateAt<engine::PhysicMaterial>(std::string(kShardSurfacePath), "shard surface");
  surface->bounciness = 0.25f;
  surface->dynamicFriction = surface->staticFriction = 0.9f;
  return surface;
}

void BuildShard(GameObject& root, engine::Material* material) {
  engine::Resources& resources = engine::World::Current().resources();
  auto* box = root.AddComponent<engine::BoxCollider>();
  box->SetSize(kShardBox);
  box->SetSharedMaterial(ShardSurface(resources));
  auto* body = root.AddComponent<engine::Rigidbody>();
  body->SetUseGravity(true);
  body->SetDrag(0.2f);
  // It flies, falls and turns in the screen's plane, so that it is always seen flat.
  body->SetConstraints(engine::RigidbodyConstraints::FreezePositionZ | engine::RigidbodyConstraints::FreezeRotationX |
                       engine::RigidbodyConstraints::FreezeRotationY);
  // Heavier at its broad end, so that it tumbles as it flies.
  root.AddComponent<ResetCenterOfMass>()->centerOfMass = {0, 0, -0.06f * kUnit};
  root.AddComponent<AutoDestruct>()->delay = kHitShardLife;
  // What is seen of it, sized by the spawner of its spell.
  GameObject* splinter = engine::World::Current().CreateGameObject(std::string(kHitShardSplinter), &root);
  splinter->AddComponent<engine::MeshFilter>()->mesh = ShardMesh(resources);
  splinter->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
  splinter->AddComponent<TransformAgent>();
}

// The ring placer draws its distances as it places, at the end of the frame: from the visuals'
// sequence.
class VisualRingPlacer : public TemplateSpawnerPlacerCircle {
 public:
  void LateUpdate() override {
    if (spawnedInstancesThisFrame.empty()) return;
    const VisualRandomScope visual;
    TemplateSpawnerPlacerCircle::LateUpdate();
  }
};

// The shards' own object, at the landing point at the stage's root, so that they outlive the
// projectile.
HitShardBurst* MakeBurst(Vector3 at) {
  GameObject* holder = engine::World::Current().CreateGameObject("hit shards");
  holder->transform()->SetPosition(at);
  return holder->AddComponent<HitShardBurst>();
}

// Blows the burst's shards back from where they came.
void ThrowBack(HitShardBurst& burst, Vector3 from) {
  auto* exploder = burst.gameObject()->AddComponent<PhysicalExploder>();
  for (const engine::Ref<engine::Rigidbody>& body : burst.Shards().Rigidbodies()) exploder->allDebris.push_back(body);
  exploder->explosionWaypoint = burst.transform();
  exploder->offset = burst.transform()->InverseTransformPoint(from);
  exploder->explosionRadius = 0;
  exploder->explosionForce = kBlockedBlast;
  exploder->forceMode = engine::ForceMode::VelocityChange;
  exploder->randomTorque = {0, 0, 20};
  exploder->enableColliders = false;
  const VisualRandomScope visual;
  exploder->Explode();
}

}  // namespace

ObjectPhysicsInfo& HitShardBurst::Shards() {
  if (!shards_) shards_ = std::make_unique<ObjectPhysicsInfo>(transform());
  return *shards_;
}

void HitShardBurst::Update() {
  age_ += world().time().deltaTime();
  if (age_ < kLeastFlight || gameObject()->IsDestroyPending()) return;
  if (Shards().IsMotionless(kRestSpeed, kRestAngularSpeed)) engine::Destroy(gameObject());
}

engine::Prefab* MakeHitShardTemplate(engine::Resources& resources, const std::string& name, engine::Color color) {
  auto* material = resources.Create<engine::Material>(name + " shard");
  material->SetColor(color);
  return resources.Create<engine::Prefab>(name + " shard",
                                          [material](GameObject& root) { BuildShard(root, material); });
}

TemplateSpawner* AddHitShards(GameObject& projectile, engine::Prefab* shard, HitShardSpread spread, float size) {
  engine::World& world = engine::World::Current();
  GameObject* shards = world.CreateGameObject("shards", &projectile);
  auto* spawner = shards->AddComponent<TemplateSpawner>();
  spawner->template_ = shard;
  if (spread == HitShardSpread::Ring) {
    // Evenly round the ring, at its rim.
    auto* ring = shards->AddComponent<VisualRingPlacer>();
    ring->templateSpawner = spawner;
    ring->arcMode = TemplateSpawnerPlacerCircle::ArcModeTypes::BurstSpread;
    ring->radius = kRingRadius;
    ring->radiusThickness = 0;
  } else {
    // Anywhere in a flat box across the screen, wider than high.
    auto* box = shards->AddComponent<TemplateSpawnerPlacerCube>();
    box->templateSpawner = spawner;
    box->size = kBoxSpread;
  }
  // Each as large as its spell's sparks.
  auto* sizer = shards->AddComponent<TemplateSpawnerMessageSender>();
  sizer->templateSpawner = spawner;
  sizer->childPath = {std::string(kHitShardSplinter)};
  sizer->methodName = "SetUniformLocalScale";
  sizer->valueType = TemplateSpawnerMessageSender::MessageValueType::Float;
  sizer->valueFloat = size;
  // A share of the speed the spell flies with.
  auto* speedometer = shards->AddComponent<Speedometer>();
  speedometer->SetTarget(&projectile);
  speedometer->sampleTime = 0.1f;
  auto* inherit = shards->AddComponent<TemplateSpawnerInheritSpeed>();
  inherit->templateSpawner = spawner;
  inherit->multiplier = kInheritedShare;
  // Up and out of the landing point.
  GameObject* push = world.CreateGameObject("push", shards);
  auto* cone = push->AddComponent<TemplateSpawnerForceCone>();
  cone->templateSpawner = spawner;
  cone->forceRange = {kPushMin, kPushMax};
  cone->pitchRange = {0, kPushCone};

  auto* flight = projectile.GetComponent<SpellProjectile>();
  if (!flight) return spawner;
  const engine::Ref<TemplateSpawner> spawns(spawner);
  const engine::Ref<SpellProjectile> flew(flight);
  flight->onArrival.AddListener(
      [spawns, flew](bool blocked) {
        if (!spawns || !flew) return;
        const Vector3 at = spawns->transform()->position();
        // The ring in the screen's plane: its up axis towards the viewer, its forward (and the
        // cone's axis) up the screen.
        spawns->transform()->SetRotation(engine::Quaternion::LookRotation(Vector3::up, Vector3::back));
        HitShardBurst* burst = MakeBurst(at);
        spawns->instanceBaseParent = burst->transform();
        {
          const VisualRandomScope visual;
          spawns->Spawn(kHitShardCount);
        }
        burst->Refresh();
        // Thrown back towards the caster, off the shield that blocked them.
        if (blocked && flew->Source()) ThrowBack(*burst, at + (at - flew->Source()->position()).normalized() * kUnit);
      },
      shards);
  return spawner;
}

void AddShardGround(SceneBuilding& scene, engine::GameObject* parent, Vector3 feet) {
  engine::Physics::SetGravity(Vector3{0, -9.81f, 0} * kUnit);
  GameObject* ground = scene.Make("shard ground", parent);
  // Its top where the feet are.
  ground->transform()->SetPosition(feet - Vector3{0, 0.1f * kUnit, 0});
  auto* box = ground->AddComponent<engine::BoxCollider>();
  box->SetSize(Vector3{6, 0.2f, 4} * kUnit);
  box->SetSharedMaterial(ShardSurface(engine::World::Current().resources()));
}

}  // namespace wx
