#pragma once
// The wood spells' impact scripts: a vine on the target, whose amount (healed or pricked) at every
// power this asset also gives. Which vine is the kind's VineEffectType.
#include <memory>
#include <string>

#include "rules/effects/effect_type.h"
#include "rules/spells/spell_impact_durable_effect.h"

namespace wx {

class SpellImpactVine : public SpellImpactDurableEffect {
 public:
  using SpellImpactDurableEffect::SpellImpactDurableEffect;

  int impactBase = 0;
  int impactByPower = 1;

  int GetImpactAmountByPower(int power) const { return ByPower(impactBase, power, impactByPower); }

  // A vine of VineEffectType with the duration at the cast's power; a type that is no vine only
  // warns.
  void ApplySpellImpact(Creature* target, Creature* source,
                        const std::shared_ptr<SpellCastInfo>& spellCastInfo) override;
  // ImpactSingle: the amount at the power; Duration: the duration.
  std::string DescriptionHashtagToText(DescriptionHashtag hashtag, int bonusPower) override;

  virtual EffectType VineEffectType() const = 0;
  std::optional<EffectType> DurableEffectTypeMade() const override { return VineEffectType(); }
};

// The wood "in" spell's impact: a healing tree.
class SpellImpactHealVine : public SpellImpactVine {
 public:
  using SpellImpactVine::SpellImpactVine;

  EffectType VineEffectType() const override { return EffectType::HealVine; }
};

// The wood "out" spell's impact: a thorn vine, which also takes turns away at the start of its
// owner's rounds.
class SpellImpactSpikyVine : public SpellImpactVine {
 public:
  using SpellImpactVine::SpellImpactVine;

  int slowDownTurnsBase = 1;
  int slowDownTurnsByPower = 0;

  int GetSlowDownTurnsByPower(int power) const { return ByPower(slowDownTurnsBase, power, slowDownTurnsByPower); }

  EffectType VineEffectType() const override { return EffectType::SpikyVine; }
};

}  // namespace wx
