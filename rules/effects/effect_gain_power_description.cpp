/*
 * Builds the preview text of a power gain and sums the hit points it would move. Modifiers are
 * gathered as plain numbers and turned into text only on request, so several previews can be
 * merged first and still show one total per side.
 */
#include "rules/effects/effect_gain_power_description.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/format.h"
#include "rules/spells/spell_localized_text_storage.h"
#include "rules/spells/spell_text_format.h"

namespace wx {

namespace {
// The sum is made in 64 bits and then cut to the int range, since signed int overflow is
// undefined.
int SaturatedSum(int a, int b) {
  return static_cast<int>(
      std::clamp<std::int64_t>(std::int64_t{a} + b, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

void EffectGainPowerDescription::CombineWith(const EffectGainPowerDescription& other) {
  description += "\n" + other.description;
  AddHpModsOf(other);
}

void EffectGainPowerDescription::AddHpModsOf(const EffectGainPowerDescription& other) {
  effectOwnerHpMod = SaturatedSum(effectOwnerHpMod, other.effectOwnerHpMod);
  effectOwnerOpponentHpMod = SaturatedSum(effectOwnerOpponentHpMod, other.effectOwnerOpponentHpMod);
}

std::string EffectGainPowerDescription::GetHpModDescription(bool effectOwnerIsSpellCaster) const {
  std::string text;
  if (effectOwnerHpMod != 0) text = FormatEffectHpModDescription(effectOwnerIsSpellCaster, effectOwnerHpMod);
  if (effectOwnerOpponentHpMod != 0) {
    if (!text.empty()) text += "\n";
    // The opponent is on the other side from the owner, so the flag is flipped for this line.
    text += FormatEffectHpModDescription(!effectOwnerIsSpellCaster, effectOwnerOpponentHpMod);
  }
  return text;
}

std::string EffectGainPowerDescription::FormatEffectHpModDescription(bool forOwner, int hpMod) {
  if (hpMod == 0) return {};
  const SpellLocalizedTextStorage& texts = *SpellLocalizedTextStorage::Instance();
  // The size in 64 bits, so that the smallest int has one too.
  const std::string text = hpMod > 0 ? engine::Format(texts.restoreHpTextFormat.ToString(), hpMod)
                                     : engine::Format(texts.takeDamageTextFormat.ToString(), -std::int64_t{hpMod});
  // The two tests must agree for a good colour: the caster gaining 4 or the other side losing 4 is
  // good, while the caster losing 4 or the other side gaining 4 is bad.
  return SpellTextFormat::PositiveOrNegative(forOwner == (hpMod > 0), text);
}

}  // namespace wx
