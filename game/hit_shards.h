#pragma once
// The shards a spell scatters where it lands: a few small pieces in the spell's colour and of its
// sparks' size, spread evenly on a ring round the landing point (or anywhere in a flat box across
// it, for the spells that burst in a box), pushed up and out into a cone and carried on by a
// share of the speed the spell flew with, falling under the stage's gravity onto the ground the
// mages stand on. They are gone once they lie still, or after their life at the latest. Looks
// only: they draw from the visuals' own random sequence, never from the rules'.
#include <memory>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/resources.h"
#include "motion/physics/object_physics_info.h"

namespace wx {

class SceneBuilding;
class TemplateSpawner;

// Shards a landing scatters, and the longest they stay.
inline constexpr int kHitShardCount = 6;
inline constexpr float kHitShardLife = 1.5f;
// The child of a shard that is seen.
inline constexpr std::string_view kHitShardSplinter = "splinter";

enum class HitShardSpread { Ring, Box };

// The shards of one landing, under an object of their own at the stage's root. It measures them
// as a whole and goes, with whatever is left of them, once they all lie still (or none is left).
class HitShardBurst : public engine::Behaviour {
 public:
  // Pixels a second and radians a second below which the shards lie still.
  static constexpr float kRestSpeed = 4;
  static constexpr float kRestAngularSpeed = 0.5f;
  // The least time they fly before they may count as lying still.
  static constexpr float kLeastFlight = 0.4f;

  // The physics of the shards below this object, looked at again after each spawn.
  ObjectPhysicsInfo& Shards();
  void Refresh() { Shards().Refresh(); }

  void Update() override;

 private:
  std::unique_ptr<ObjectPhysicsInfo> shards_;
  float age_ = 0;
};

// A shard in the colour, for a spell's look: a body in a box that the stage's gravity pulls,
// heavier at its broad end, destroyed after kHitShardLife, with a small flat splinter as its
// child kHitShardSplinter, which a message can scale.
engine::Prefab* MakeHitShardTemplate(engine::Resources& resources, const std::string& name, engine::Color color);

// The spawner of the shards on a spell's projectile (its root), with the ring or box that spreads
// them, the message that scales each one's splinter by `size`, the cone that pushes them and the
// speedometer whose speed they inherit; the projectile's landing scatters kHitShardCount of them
// where it lands.
TemplateSpawner* AddHitShards(engine::GameObject& projectile, engine::Prefab* shard, HitShardSpread spread, float size);

// The stage's gravity (a metre of kVisualUnit pixels), and the ground under a mage's feet (in the
// world) that the shards land on, below the parent.
void AddShardGround(SceneBuilding& scene, engine::GameObject* parent, engine::Vector3 feet);

}  // namespace wx
