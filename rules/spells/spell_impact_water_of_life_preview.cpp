// The rain's preview: its heal, and what its water does to the target's fire, barrier and vines.
#include <cstdint>
#include <memory>
#include <string>

#include "rules/effects/effect_barrier.h"
#include "rules/effects/effect_blazing_speed.h"
#include "rules/effects/effect_vine.h"
#include "rules/spells/spell_cast_preview.h"
#include "rules/spells/spell_impact_water_of_life.h"
#include "rules/spells/spell_text_format.h"

namespace wx {

using namespace spell_cast_preview;

// Previews all casts of the spell together: the base text, a line for each effect the water meets,
// then a closing line with the net result. Nothing is applied to the target; the effects are only
// asked for their descriptions and amounts.
std::string SpellImpactWaterOfLife::GetSpellCastDescription(const std::string& baseDescription,
                                                            const SpellCastInfo& spellCastInfo) {
  const int power = spellCastInfo.Power();
  const SpellLocalizedTextStorage& texts = Texts();
  Lines lines;
  lines.Add(BaseTextAt(*this, baseDescription, spellCastInfo, power));
  const int casts = power;
  // Multiplied in 64 bits so that large values can't overflow; Saturated brings the results back
  // to int for the texts.
  const std::int64_t heal = std::int64_t{healAmount} * casts;
  std::int64_t poison = 0;
  std::int64_t fruit = 0;
  CreatureEffectsManager* effects = TargetEffects(spellCastInfo);
  // With nothing to heal, or no effects to look at, fruit and poison stay zero and the closing
  // line shows the heal alone.
  if (heal > 0 && effects) {
    const bool opponent = AtOpponent(spellCastInfo);
    if (const auto blazingSpeed = EffectOf<EffectBlazingSpeed>(effects, EffectType::BlazingSpeed))
      lines.Add(blazingSpeed->GetDescriptionExtinguish(!opponent, casts));
    if (const auto barrier = EffectOf<EffectBarrier>(effects, EffectType::Barrier))
      lines.Add(barrier->GetDescriptionWateringToMud(!opponent, casts));
    for (const std::shared_ptr<EffectVine>& vine : EffectVine::VinesOf(effects)) {
      const bool tree = vine->type == EffectType::HealVine;
      lines.Add(SpellTextFormat::PositiveOrNegative(tree, vine->GetDescriptionWatering(!opponent, casts)));
      const int grown = Saturated(std::int64_t{vine->Power()} + casts);
      // A vine that would reach the maximum turns round: a healing tree's amount counts as poison,
      // another vine's as healing fruit. The conditional picks the variable that is assigned.
      if (grown >= Effect::MaxPower) (tree ? poison : fruit) = vine->ImpactAmountAt(grown);
    }
  }
  // A heal of 12 against poison of 15 gives -3, shown below as final damage 3; a total of exactly
  // 0 still reads as health restored.
  const std::int64_t total = heal + fruit - poison;
  lines.Add(total < 0 ? SpellTextFormat::Negative(
                            texts.FormatTextAttributeValue(texts.finalDamage.ToString(), Saturated(-total)))
                      : SpellTextFormat::PositiveOrNegativeByValueIsGreater(
                            Saturated(total), Saturated(heal),
                            texts.FormatTextAttributeValue(texts.finalHpRestored.ToString(), Saturated(total))));
  return lines.Joined();
}

}  // namespace wx
