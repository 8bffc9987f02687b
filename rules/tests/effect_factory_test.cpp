/*
 * Checks that the effect factory turns a type and a number into the matching effect class, and
 * that it copies temporary effects only. Whatever it cannot make comes back as a null pointer
 * rather than an error, so callers have to test the result.
 */
#include "rules/effects/effect_factory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/testing/fixture.h"
#include "rules/effects/effect_barrier.h"
#include "rules/effects/effect_blazing_speed.h"
#include "rules/effects/effect_frozen.h"
#include "rules/effects/effect_heal.h"
#include "rules/effects/effect_shield.h"
#include "rules/effects/effect_vine.h"

namespace wx {
namespace {

using EffectFactoryTest = engine::testing::EngineTest;

TEST_F(EffectFactoryTest, ARecordsTypeAndNumberMakeTheEffectOfThatKind) {
  struct Case {
    EffectType type;
    // Held as a pointer because type_info objects cannot be copied.
    const std::type_info* kind;
  };
  for (const Case& c :
       {Case{EffectType::Shield, &typeid(EffectShield)}, Case{EffectType::SpikyVine, &typeid(EffectVineSpiky)},
        Case{EffectType::BlazingSpeed, &typeid(EffectBlazingSpeed)}, Case{EffectType::Frozen, &typeid(EffectFrozen)},
        Case{EffectType::Barrier, &typeid(EffectBarrier)}, Case{EffectType::HealVine, &typeid(EffectVineHeal)}}) {
    const std::shared_ptr<Effect> effect = EffectFactory::CreateDurableEffect(c.type, 4);
    // Has to stop the test on null, since the next line dereferences the effect.
    ASSERT_TRUE(effect) << engine::ToText(c.type);
    // Compares the exact dynamic type, so a plain Effect carrying the right type value would not
    // pass.
    EXPECT_EQ(typeid(*effect), *c.kind);
    EXPECT_EQ(effect->ToString(), engine::ToText(c.type) + " (4)");
    EXPECT_EQ(effect->durationType, EffectDurationType::Temporary);
    // A copy of a temporary effect is a new one of its type and power.
    const std::shared_ptr<Effect> copy = EffectFactory::CreateDurableEffectFrom(effect.get());
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, effect);
    EXPECT_EQ(copy->ToString(), effect->ToString());
  }
  // Heal is checked apart from the table: its number is the amount healed, and the factory fills
  // in the delay of 0.5 and the basic kind.
  const auto heal = std::dynamic_pointer_cast<EffectHeal>(EffectFactory::CreateDurableEffect(EffectType::Heal, 6));
  ASSERT_TRUE(heal);
  EXPECT_EQ(heal->HealAmount(), 6);
  EXPECT_EQ(heal->healDelay, 0.5f);
  EXPECT_EQ(heal->healType, HealTypes::BasicHeal);
}

TEST_F(EffectFactoryTest, NothingIsMadeOfAHitAnUnknownTypeOrAnEffectThatIsNotTemporary) {
  EXPECT_EQ(EffectFactory::CreateDurableEffect(EffectType::Damage, 4), nullptr);
  // The cast gives a type value for which the factory has no effect.
  EXPECT_EQ(EffectFactory::CreateDurableEffect(static_cast<EffectType>(5), 4), nullptr);
  EXPECT_EQ(EffectFactory::CreateDurableEffectFrom(nullptr), nullptr);
  const Effect permanent(EffectType::Shield, EffectDurationType::Permanent, 4);
  EXPECT_EQ(EffectFactory::CreateDurableEffectFrom(&permanent), nullptr);
  // A heal can be made by the factory but not copied from an effect. The temporary pointer lives
  // until the call has returned, so the raw pointer stays valid throughout.
  EXPECT_EQ(EffectFactory::CreateDurableEffectFrom(EffectFactory::CreateDurableEffect(EffectType::Heal, 4).get()),
            nullptr);
}

}  // namespace
}  // namespace wx
