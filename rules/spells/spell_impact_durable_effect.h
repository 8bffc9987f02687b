#pragma once
// The impact scripts that put a durable effect on the target, lasting durationBase + the rounded
// up durationByPower x power rounds.
#include <string>

#include "rules/spells/spell_impact_script.h"

namespace wx {

class SpellImpactDurableEffect : public SpellImpactScript {
 public:
  using SpellImpactScript::SpellImpactScript;

  int durationBase = 3;
  float durationByPower = 1.0f;

  int GetDurationByPower(int power) const { return ByPowerRoundedUp(durationBase, durationByPower, power); }

  // Duration: the duration at the power; the other tags are empty.
  std::string DescriptionHashtagToText(DescriptionHashtag hashtag, int bonusPower) override;
};

}  // namespace wx
