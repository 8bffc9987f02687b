/*
 * Both ways of making an effect go through one switch on the type, so a type added there can be
 * created and copied alike, and a type missing there gives null from either.
 */
#include "rules/effects/effect_factory.h"

#include "rules/effects/effect_barrier.h"
#include "rules/effects/effect_blazing_speed.h"
#include "rules/effects/effect_frozen.h"
#include "rules/effects/effect_heal.h"
#include "rules/effects/effect_shield.h"
#include "rules/effects/effect_vine.h"

namespace wx {

namespace {
// The delay of a heal that a record makes.
constexpr float kHealDelay = 0.5f;
}  // namespace

std::shared_ptr<Effect> EffectFactory::CreateDurableEffect(EffectType type, int duration) {
  switch (type) {
    case EffectType::Heal:
      // The number is an amount here and not a length: 4 makes a heal of 4 points. The result is
      // an Instant effect, so CreateDurableEffectFrom turns it down as a source.
      return std::make_shared<EffectHeal>(duration, kHealDelay, HealTypes::BasicHeal);
    case EffectType::Shield:
      return std::make_shared<EffectShield>(duration);
    case EffectType::SpikyVine:
      return std::make_shared<EffectVineSpiky>(duration);
    case EffectType::BlazingSpeed:
      return std::make_shared<EffectBlazingSpeed>(duration);
    case EffectType::Frozen:
      return std::make_shared<EffectFrozen>(duration);
    case EffectType::Barrier:
      return std::make_shared<EffectBarrier>(duration);
    case EffectType::HealVine:
      return std::make_shared<EffectVineHeal>(duration);
    default:
      return nullptr;
  }
}

std::shared_ptr<Effect> EffectFactory::CreateDurableEffectFrom(const Effect* sourceEffect) {
  if (!sourceEffect || sourceEffect->durationType != EffectDurationType::Temporary) return nullptr;
  // Only the type and the present power carry over: a shield down to power 2 gives a new shield of
  // 2.
  return CreateDurableEffect(sourceEffect->type, sourceEffect->Power());
}

}  // namespace wx
