#pragma once
// A heal: an instant effect applied through a creature's effects manager. It heals the creature
// passed as the application's source, which is the receiving creature itself everywhere but in
// the water-of-life spell, whose caster is healed.
#include <memory>

#include "engine/enum_names.h"
#include "rules/effects/effect.h"

namespace wx {

// The kind of heal that presentation shows.
enum class HealTypes { BasicHeal = 0, WaterHeal = 1, TreeHealNormal = 2, SpikyPowerMaxHeal = 3 };
ENGINE_NAMESPACE_ENUM_NAMES(HealTypes, "HealTypes", BasicHeal, WaterHeal, TreeHealNormal, SpikyPowerMaxHeal)

class EffectHeal : public Effect {
 public:
  int healAmount = 0;
  // Above 0, the heal lands that many seconds after the application.
  float healDelay = 0;
  HealTypes healType = HealTypes::BasicHeal;

  EffectHeal(int healAmount, float healDelay, HealTypes healType);

  int HealAmount() const { return healAmount; }

  void OnEffectApplied(Creature* source, Creature* target,
                       const std::shared_ptr<EffectChangeReason>& changeReason) override;
};

}  // namespace wx
