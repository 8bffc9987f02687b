// A creature's values as numbers: what each kind reads, with and without a creature, and a new
// creature read at once.
#include "presentation/creature_number_sync.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "duel/creature_stats.h"
#include "duel/tests/match_test.h"
#include "engine/enum_names.h"

namespace wx {
namespace {

using Type = CreatureNumberSync::NumberType;

class CreatureNumberSyncTest : public duel_test::MatchTest {
 protected:
  // The type is set after the component is added, so a test reads a value only once this returns.
  CreatureNumberSync* MakeSync(Type type) {
    auto* sync = Make("Number")->AddComponent<CreatureNumberSync>();
    sync->numberType = type;
    return sync;
  }
};

TEST_F(CreatureNumberSyncTest, EachKindReadsItsValueAndMaximumWithAndWithoutACreature) {
  struct Case {
    Type type;
    float value, max, valueWithout, maxWithout;
  };
  enemy->index = 1;
  enemy->id = 1;
  enemy->Stats()->SetHpCurrent(7);
  // Columns are value and maximum with the creature, then both without one. With 7 of 30 hit
  // points, HpLost reads 30 - 7 = 23. Without a creature Hp falls back to 1 of 1 while HpLost
  // falls back to 0 of 0.
  const Case cases[] = {
      {Type::Hp, 7, 30, 1, 1},      {Type::TurnsLeft, 0, 3, 0, 3},    {Type::Index, 1, 15, 0, 15},
      {Type::Id, 1, 1, 0, 1},       {Type::HpMax, 30, 9999, 1, 9999}, {Type::IsNearDeath, 1, 1, 0, 1},
      {Type::HpLost, 23, 30, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(engine::EnumName(c.type)));
    CreatureNumberSync* sync = MakeSync(c.type);
    EXPECT_EQ(sync->ValueAsFloat(), c.valueWithout);
    EXPECT_EQ(sync->MaxValueAsFloat(), c.maxWithout);
    sync->SetActor(enemy);
    EXPECT_EQ(sync->ValueAsFloat(), c.value);
    EXPECT_EQ(sync->MaxValueAsFloat(), c.max);
    EXPECT_EQ(sync->MinValueAsFloat(), 0);
    // Both setters are called with 100, which no row expects, so a write that got through would
    // show in the next two checks.
    sync->SetMaxValueAsFloat(100);
    sync->SetValueAsFloat(100);
    EXPECT_EQ(sync->MaxValueAsFloat(), c.max) << "the range and the value are the creature's";
    EXPECT_EQ(sync->ValueAsFloat(), c.value);
  }
}

TEST_F(CreatureNumberSyncTest, FollowsTheHitPointsAndReadsANewCreatureAtOnce) {
  CreatureNumberSync* sync = MakeSync(Type::Hp);
  sync->SetActor(player);
  Tick();
  std::vector<float> changes;
  // Listening starts after the first creature has been read, so the jump from the empty value to
  // 30 is not recorded.
  sync->ValueAsFloatChanged.Add([&](NumberBehaviour*, float amount) { changes.push_back(amount); });
  player->ApplyDamage(4);
  Tick();
  EXPECT_EQ(sync->ValueAsFloat(), 26);
  enemy->Stats()->SetHpCurrent(10);
  sync->SetActor(enemy);
  // The differences are 26 - 30 = -4 for the damage and 10 - 26 = -16 for the switch. No frame
  // runs after SetActor, so the second one must be raised inside that call.
  EXPECT_EQ(changes, (std::vector<float>{-4, -16}));
  EXPECT_EQ(sync->Progress(), 10.f / 30);
}

}  // namespace
}  // namespace wx
