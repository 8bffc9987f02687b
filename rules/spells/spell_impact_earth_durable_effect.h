#pragma once
// The earth spells' impact scripts: the barrier on the caster and the sandstorm on the opponent.
#include "rules/spells/spell_impact_durable_effect.h"

namespace wx {

class SpellImpactEarthDurableEffect : public SpellImpactDurableEffect {
 public:
  using SpellImpactDurableEffect::SpellImpactDurableEffect;
};

}  // namespace wx
