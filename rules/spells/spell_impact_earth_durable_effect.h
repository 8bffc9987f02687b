#pragma once
// The earth spells' impact scripts: the barrier on the caster and the sandstorm on the opponent.
#include "rules/effects/effect_gain_power_description.h"
#include "rules/spells/spell_impact_durable_effect.h"

namespace wx {

class SpellImpactEarthDurableEffect : public SpellImpactDurableEffect {
 public:
  using SpellImpactDurableEffect::SpellImpactDurableEffect;

 protected:
  // When the cast's target has an earth effect: the preview of the cast's earth merging into it
  // (good for the caster until it overloads), and finalPower grows by that effect's power.
  static bool TryToGetEarthEffectMergeDescription(const SpellCastInfo& spellCastInfo, int& finalPower,
                                                  EffectGainPowerDescription& description);
};

}  // namespace wx
