// The shards a spell scatters where it lands, in the duel: a few on a ring round the landing
// point, falling under the stage's gravity to the ground the target stands on, gone after their
// life; they take nothing from the rules' random sequence, and a blocked cast throws them back.
#include "game/hit_shards.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "duel/creature.h"
#include "duel/creature_action_controller.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/mage_content.h"
#include "game/tests/duel_scene_fixture.h"
#include "presentation/spell_projectile.h"
#include "rules/spells/spell_setting.h"

namespace wx {
namespace {

using engine::Vector3;

class HitShardsTest : public DuelSceneFixture {
 protected:
  std::vector<HitShardBurst*> Bursts() { return world().FindObjectsOfType<HitShardBurst>(); }

  // The shards' bodies below the burst.
  static std::vector<engine::Rigidbody*> Shards(HitShardBurst& burst) {
    return burst.gameObject()->GetComponentsInChildren<engine::Rigidbody>();
  }
};

// Where each spell's shards start from the landing point, and how large they are seen.
struct Scatter {
  SpellType spell;
  bool ring;  // else in a box 80 wide and 40 high
  float scale;
};

TEST_F(HitShardsTest, ALandingScattersShardsAsItsSpellBurstsThatFallToTheTargetsGroundAndGo) {
  const Scatter scatters[] = {
      {SpellType::WoodOutThorn, true, 0.75f},
      {SpellType::EarthOutSandstorm, false, 1.25f},
  };
  EXPECT_LT(engine::Physics::gravity().y, -900) << "a metre of a hundred pixels";
  for (const Scatter& scatter : scatters) {
    SCOPED_TRACE(static_cast<int>(scatter.spell));
    ASSERT_TRUE(Bursts().empty());
    player->CastSpell(SpellSetting::GetBySpellType(scatter.spell), 0);
    RunWhile([&] { return Bursts().empty(); });
    ASSERT_EQ(Bursts().size(), 1u);
    HitShardBurst* burst = Bursts()[0];
    const Vector3 landing = burst->transform()->position();
    const std::vector<engine::Rigidbody*> shards = Shards(*burst);
    ASSERT_EQ(static_cast<int>(shards.size()), kHitShardCount);
    // In the screen's plane: on the rim of the ring, a sixth of a turn apart, or in the box.
    std::vector<float> angles;
    for (engine::Rigidbody* shard : shards) {
      const Vector3 off = shard->transform()->position() - landing;
      EXPECT_NEAR(off.z, 0, 1e-3f);
      if (scatter.ring) {
        EXPECT_NEAR(std::hypot(off.x, off.y), 25, 1e-2f);
      } else {
        EXPECT_LE(std::abs(off.x), 40.01f);
        EXPECT_LE(std::abs(off.y), 20.01f);
      }
      angles.push_back(std::atan2(off.y, off.x));
      EXPECT_TRUE(shard->useGravity());
      engine::Transform* splinter = shard->transform()->Find(std::string(kHitShardSplinter));
      ASSERT_TRUE(splinter);
      EXPECT_NEAR(splinter->localScale().x, scatter.scale, 1e-4f);
    }
    if (scatter.ring)
      for (std::size_t i = 1; i < angles.size(); ++i) {
        const float step = std::remainder(angles[i] - angles[i - 1], 2 * 3.14159265f);
        EXPECT_NEAR(std::abs(step), 2 * 3.14159265f / kHitShardCount, 1e-3f) << i;
      }

    // They fall to the ground at the target's feet and lie on it, then go.
    const float feet = MageStandPosition(computer).y;
    RunFor(1.1f, 1.f / 60);
    ASSERT_EQ(Bursts().size(), 1u);
    for (engine::Rigidbody* shard : Shards(*burst)) {
      EXPECT_GT(shard->position().y, feet);
      EXPECT_LT(shard->position().y, feet + 40) << "on it, or on another shard";
    }
    RunFor(kHitShardLife - 1.1f + 0.1f, 1.f / 60);
    EXPECT_TRUE(Bursts().empty());
    for (engine::Rigidbody* body : world().FindObjectsOfType<engine::Rigidbody>())
      EXPECT_FALSE(body->useGravity()) << "no falling body left";
    RunWhile([&] { return !player->ActionController().AllComplete(); });
  }
}

// A landing as a projectile in flight would make it: what its shards draw leaves the rules'
// sequence where it stood; a blocked cast throws them back towards the caster.
TEST_F(HitShardsTest, ShardsDrawNothingFromTheRulesSequenceAndABlockedCastThrowsThemBack) {
  for (const bool blocked : {false, true}) {
    SCOPED_TRACE(blocked ? "blocked" : "not blocked");
    player->CastSpell(SpellSetting::GetBySpellType(SpellType::MetalOutSword), 0);
    RunWhile([&] { return world().FindObjectsOfType<SpellProjectile>().empty(); });
    ASSERT_FALSE(world().FindObjectsOfType<SpellProjectile>().empty());
    SpellProjectile* flying = world().FindObjectsOfType<SpellProjectile>()[0];
    RunFor(0.1f, 1.f / 60);
    ASSERT_TRUE(Bursts().empty());
    const engine::Random::State rules = world().random().state();
    flying->onArrival.Invoke(blocked);
    EXPECT_EQ(world().random().state(), rules);
    ASSERT_EQ(Bursts().size(), 1u);
    const std::vector<engine::Rigidbody*> shards = Shards(*Bursts()[0]);
    ASSERT_EQ(static_cast<int>(shards.size()), kHitShardCount);
    // The caster stands to the left of its target: thrown back, they fly left, faster than the
    // push out of the ring alone takes them on the whole.
    float leftwards = 0;
    for (engine::Rigidbody* shard : shards) leftwards -= shard->velocity().x / kHitShardCount;
    if (blocked)
      EXPECT_GT(leftwards, 150);
    else
      EXPECT_LT(leftwards, 150);
    Tick();
    EXPECT_EQ(world().random().state(), rules);
    RunWhile([&] { return !player->ActionController().AllComplete() || !Bursts().empty(); });
    EXPECT_TRUE(Bursts().empty());
  }
}

}  // namespace
}  // namespace wx
