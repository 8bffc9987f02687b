#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "rules/effects/effect_damage.h"
#include "rules/effects/effect_frozen.h"
#include "rules/effects/effect_heal.h"
#include "rules/tests/effect_kinds_test.h"

namespace wx {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class DamageEffectsTest : public effect_kinds_test::EffectKindsTest {
 protected:
  std::shared_ptr<EffectDamage> Hit(Creature* target, int amount, ElementType element,
                                    const std::shared_ptr<EffectChangeReason>& reason, float delay = 0) {
    auto damage = std::make_shared<EffectDamage>(amount, element, HitTypes::BasicHit, 1.f, delay);
    target->Effects()->ApplyEffect(damage, target, reason);
    return damage;
  }
};

TEST_F(DamageEffectsTest, OnlyFireThawsAFrozenCreatureAndItDoesSoBeforeTheHitIsDealt) {
  MakeSetting(EffectType::Damage)->logInfo = true;
  for (const ElementType element : engine::EnumValues<ElementType>()) {
    auto frozen = Put<EffectFrozen>(mage, 3);
    std::shared_ptr<EffectChangeReason> removal;
    const auto handler = mage->Effects()->EffectRemoved.Add([&](auto*, auto, auto reason) { removal = reason; });
    const auto damage = Hit(mage, 6, element, Because(Reason::Spell));
    mage->Effects()->EffectRemoved.Remove(handler);
    if (element == ElementType::Fire) {
      EXPECT_THAT(journal, ElementsAre("Mage Frozen worked: Unfreeze +", "Mage Frozen removed by OtherEffect", "Mage takes 6"));
      ASSERT_TRUE(removal);
      EXPECT_EQ(removal->otherEffect, damage);
      EXPECT_TRUE(logs().Has(engine::LogType::Log, "Frozen effect is removed from Mage."));
    } else {
      EXPECT_THAT(journal, ElementsAre("Mage takes 6")) << engine::ToText(element);
      EXPECT_EQ(mage->Effects()->GetEffectOfType(EffectType::Frozen), frozen) << engine::ToText(element);
      mage->Effects()->RemoveEffect(frozen, Because(Reason::TimeElapse));
    }
  }
  EXPECT_EQ(Hp(mage), 70);
}

TEST_F(DamageEffectsTest, AHitOrAHealWithADelayLandsThatMuchLater) {
  stamped = true;
  Clear();
  Hit(mage, 4, ElementType::Metal, Because(Reason::Spell), 0.5f);
  Hit(mage, 0, ElementType::Metal, Because(Reason::Spell));
  EXPECT_THAT(journal, IsEmpty());
  RunFor(0.625f, 0.125f);
  // The heal goes to the creature the application names as its source, whichever manager applies it.
  rival->Effects()->ApplyEffect(std::make_shared<EffectHeal>(3, 0.f, HealTypes::BasicHeal), mage, Because(Reason::Spell));
  rival->Effects()->ApplyEffect(std::make_shared<EffectHeal>(2, 0.5f, HealTypes::WaterHeal), mage, Because(Reason::Spell));
  RunFor(0.625f, 0.125f);
  EXPECT_THAT(journal, ElementsAre("@0.5 Mage takes 4", "@0.625 Mage heals 3", "@1.125 Mage heals 1"));
  EXPECT_EQ(Hp(rival), 100);
}

}  // namespace
}  // namespace wx
