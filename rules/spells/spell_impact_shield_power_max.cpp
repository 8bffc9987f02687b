/*
 * Makes one metal hit of the shield-hit kind and then cuts the target's vines, while the preview
 * and description texts ignore power.
 */
#include "rules/spells/spell_impact_shield_power_max.h"

#include "rules/effects/effect_damage.h"
#include "rules/spells/spell_cast_info.h"

namespace wx {

void SpellImpactShieldPowerMax::ApplySpellImpact(Creature* target, Creature* source,
                                                 const std::shared_ptr<SpellCastInfo>& spellCastInfo) {
  HitTarget(target, source, spellCastInfo, ElementType::Metal, HitTypes::ShieldHit, 1.0f);
  CutVines(target, spellCastInfo);
}

std::string SpellImpactShieldPowerMax::GetSpellCastPreview(const std::string&, const SpellCastInfo&,
                                                           const CreatureNamer&) {
  // The base description, the cast and the creature names are all ignored.
  return kDescription;
}

std::string SpellImpactShieldPowerMax::DescriptionHashtagToText(DescriptionHashtag hashtag, int) {
  if (hashtag == DescriptionHashtag::ImpactSingle) return std::to_string(spellDamage);
  // Other hashtags give an empty text rather than the base class's answer.
  return {};
}

}  // namespace wx
