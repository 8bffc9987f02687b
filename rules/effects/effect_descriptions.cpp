// The words of the effects: their descriptions with the value tags filled in, and the pieces the
// spell previews are made of (what a change of power, a merge or a meeting of two effects would
// do), coloured from the side of the caster whose spell is previewed.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/format.h"
#include "rules/effects/effect.h"
#include "rules/effects/effect_barrier.h"
#include "rules/effects/effect_blazing_speed.h"
#include "rules/effects/effect_setting.h"
#include "rules/effects/effect_shield.h"
#include "rules/effects/effect_vine.h"
#include "rules/spells/spell_cast_info.h"
#include "rules/spells/spell_impact_barrier.h"
#include "rules/spells/spell_impact_shield.h"
#include "rules/spells/spell_impact_sword.h"
#include "rules/spells/spell_localized_text_storage.h"
#include "rules/spells/spell_text_format.h"

namespace wx {

namespace {
// The instance is dereferenced without a check, so the text storage has to exist before a
// description is asked for.
const SpellLocalizedTextStorage& Texts() { return *SpellLocalizedTextStorage::Instance(); }

// Sums and negations are worked out in 64 bits and brought back here, so an extreme power stops at
// the int limit instead of overflowing: 2147483647 + 5 shows as 2147483647, not as a negative
// number.
int Saturated(std::int64_t value) {
  return static_cast<int>(
      std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// "Title: 法术能量 before ± amount = after".
std::string PowerLine(const std::string& title, int before, int change, int after) {
  // The three numbers are printed as given. Nothing here checks that before plus change makes
  // after, so flooring and saturating are left to the callers.
  return Texts().FormatTextEffectPowerChange(title, before, change, after);
}

// Positive means good for the previewed caster, not for the effect's owner, so a gain of power can
// well be coloured negative.
std::string Colored(bool positive, const std::string& text) {
  return SpellTextFormat::PositiveOrNegative(positive, text);
}

// The highest power an effect keeps: one more reaches its maximum.
constexpr int kHighestPower = Effect::MaxPower - 1;
}  // namespace

// Effect ----------------------------------------------------------------------------------------

std::string Effect::Description() const {
  const EffectSetting* setting = Info();
  // An effect without a setting, or with an empty description, gives an empty string.
  std::string description = setting ? setting->description.ToString() : std::string();
  if (description.empty()) return description;
  for (const EffectDescriptionHashtag hashtag : engine::EnumValues<EffectDescriptionHashtag>()) {
    const std::string tag = engine::Format("<{0}>", engine::EnumName(hashtag));
    if (description.find(tag) == std::string::npos) continue;
    const std::string bold = "<b>" + DescriptionHashtagToText(hashtag) + "</b>";
    // The search resumes behind the inserted text, so the loop ends even if the value itself held
    // the tag. With the value 2 the bold text is eight characters long, so after a tag at position
    // 0 the search goes on from 8.
    for (std::size_t at = description.find(tag); at != std::string::npos; at = description.find(tag, at + bold.size()))
      description.replace(at, tag.size(), bold);
  }
  return description;
}

// A type whose text uses a tag has to override this; otherwise the tag is replaced by an empty
// pair of bold marks.
std::string Effect::DescriptionHashtagToText(EffectDescriptionHashtag) const { return {}; }

EffectGainPowerDescription Effect::GetDescriptionPowerMaxEffect(int) const { return {}; }

// The effect itself is not changed. With a MaxPower of 10, 5 + 3 gives a single line ending in 8,
// while 8 + 3 ends in 11 and adds the limit of 9 and the words of the overload. Growth and
// overload take separate colours because they can favour opposite sides.
EffectGainPowerDescription Effect::GetDescriptionGainPower(int powerBefore, int bonusPower, bool positiveToGain,
                                                           bool positiveToMax) const {
  const SpellLocalizedTextStorage& texts = Texts();
  const int after = Saturated(std::int64_t{powerBefore} + bonusPower);
  EffectGainPowerDescription result;
  result.description = Colored(positiveToGain, PowerLine(Title(), powerBefore, bonusPower, after));
  if (after > kHighestPower) {
    std::string extra = " " + engine::Format(texts.effectPowerExceedLimitMathTextFormat, kHighestPower) + "\n" +
                        texts.FormatTextSpellsInteractLinePrefix(texts.powerMax.ToString());
    // The overload is figured from the sum before any limit, 11 in that example, so a type can let
    // the excess count, as blazing speed does with 11 damage.
    const EffectGainPowerDescription powerMax = GetDescriptionPowerMaxEffect(after);
    // The overload's hit point changes travel beside the words, so a caller can reckon with them
    // without reading the text.
    result.AddHpModsOf(powerMax);
    extra += powerMax.description;
    result.description += Colored(positiveToMax, extra);
  }
  return result;
}

EffectGainPowerDescription Effect::GetDescriptionMerge(int powerToMerge, bool positiveToMerge,
                                                       bool positiveToMax) const {
  const std::string head =
      SpellTextFormat::Positive(engine::Format(Texts().effectMergeTextFormat.ToString(), Title()) + "\n");
  // Power() is what the existing effect holds, powerToMerge what is added to it. Below, only the
  // words are rewritten, so the hit point changes of an overload stay in the result.
  EffectGainPowerDescription result = GetDescriptionGainPower(Power(), powerToMerge, positiveToMerge, positiveToMax);
  result.description = head + result.description;
  return result;
}

// Barrier ---------------------------------------------------------------------------------------

EffectGainPowerDescription EffectBarrier::GetDescriptionPowerMaxEffect(int maxedPower) const {
  const int damage = GetPowerMaxDamage(maxedPower);
  // The words take the damage as a positive number, while the hit point change takes the same
  // amount negated.
  return {Texts().FormatTextPowerMaxWithDamage(Texts().spellDescBarrierPowerMax.ToString(), damage),
          Saturated(-std::int64_t{damage}), 0};
}

std::string EffectBarrier::DescriptionHashtagToText(EffectDescriptionHashtag hashtag) const {
  return hashtag == EffectDescriptionHashtag::Impact ? engine::ToText(DamageReductionPerHit()) : std::string();
}

std::string EffectBarrier::FormatTextDamageReduction(const std::string& description, int damageReductionAmount) const {
  const SpellLocalizedTextStorage& texts = Texts();
  const std::string prefix = texts.FormatTextSpellNameLinePrefix(Title());
  const std::string value = texts.FormatTextAttributeValue(texts.damageReduction.ToString(), damageReductionAmount);
  // Coloured negative because the barrier weakens the caster's hit. Without a description the
  // value directly follows the title; with one it is set as the quoted result.
  return SpellTextFormat::Negative(
      description.empty() ? prefix + value : texts.FormatTextDescriptionWithQuoteResult(prefix + description, value));
}

// The damage is both read and written, so a preview can pass it on to its next step: 5 with a
// reduction of 2 becomes 3, and 1 becomes 0. The barrier's power is shown falling by 1 but is not
// changed, so a second call starts from the same power.
std::string EffectBarrier::GetDescriptionDamageReduction(int& damage) const {
  const int reduction = DamageReductionPerHit();
  const int power = Power();
  const std::string text =
      FormatTextDamageReduction({}, reduction) + "\n" + PowerLine(Title(), power, -1, std::max(0, power - 1));
  damage = static_cast<int>(std::max<std::int64_t>(0, std::int64_t{damage} - reduction));
  return text;
}

std::string EffectBarrier::GetDescriptionCrackByVine(EffectType vineType, const SpellCastInfo& spellCast) const {
  // The static version writes the power left into its argument; this copy takes that and is
  // dropped, so the barrier stays as it is.
  int power = Power();
  return GetDescriptionCrackByVine(power, spellCast.Target != spellCast.Source, vineType, spellCast.Power());
}

std::string EffectBarrier::GetDescriptionCrackByVine(int& power, bool isOpponent, EffectType vineType, int vinePower) {
  const std::string incoming = TitleOf(vineType);
  const std::string existed = TitleOf(EffectType::Barrier);
  const std::string text = Colored(isOpponent, Texts().FormatTextBuffsCannotCoexist(
                                                   Texts().barrierBreakByWood.ToString(), incoming, existed)) +
                           "\n";
  // Barrier and vine both lose the smaller of the two powers, so at least one ends at 0: a barrier
  // of 5 against a vine of 3 shows 5 to 2 and 3 to 0.
  const int change = -std::min(power, vinePower);
  const int after = Saturated(std::int64_t{power} + change);
  const std::string lines = PowerLine(existed, power, change, after) + "\n" +
                            PowerLine(incoming, vinePower, change, Saturated(std::int64_t{vinePower} + change));
  // Written back after the lines are built, since they show the power before the loss. The caller
  // can then preview the next vine against what is left.
  power = after;
  return text + lines;
}

std::string EffectBarrier::GetDescriptionWateringToMud(bool isOpponent, int waterPower) const {
  const int power = Power();
  // Water beyond the barrier's power is not shown: power 4 against water 6 loses 4 and ends at 0.
  const int loss = std::min(power, waterPower);
  return Colored(isOpponent, Texts().barrierWateringToMud.ToString() + "\n" +
                                 PowerLine(Title(), power, -loss, Saturated(std::int64_t{power} - loss)));
}

EffectGainPowerDescription EffectBarrier::GetDescriptionAbsorbSandstorm(int barrierPower, int sandstormPower) const {
  const std::string head = SpellTextFormat::Negative(Texts().FormatTextSpellNameLinePrefix(Title()) +
                                                     Texts().barrierAbsorbSandstorm.ToString());
  // The barrier's growth counts against the caster and its overload in the caster's favour. The
  // starting power is a parameter, not Power(), so a preview can begin from what a hit's own
  // reduction has left.
  EffectGainPowerDescription result = GetDescriptionGainPower(barrierPower, sandstormPower, false, true);
  result.description = head + "\n" + result.description;
  return result;
}

// Blazing speed ---------------------------------------------------------------------------------

EffectGainPowerDescription EffectBlazingSpeed::GetDescriptionPowerMaxEffect(int maxedPower) const {
  // The damage is the power itself, excess included: a fire reaching 11 shows 11 damage and a
  // change of -11.
  return {Texts().FormatTextPowerMaxWithDamage(Texts().spellDescHastePowerMax.ToString(), maxedPower),
          Saturated(-std::int64_t{maxedPower}), 0};
}

std::string EffectBlazingSpeed::DescriptionHashtagToText(EffectDescriptionHashtag hashtag) const {
  return hashtag == EffectDescriptionHashtag::Impact ? engine::ToText(BonusTurns()) : std::string();
}

std::string EffectBlazingSpeed::GetDescriptionExtinguish(bool isOpponent, int extinguisherPower) const {
  int power = Power();
  return GetDescriptionExtinguish(isOpponent, power, extinguisherPower);
}

std::string EffectBlazingSpeed::GetDescriptionExtinguish(bool isOpponent, int& power, int extinguisherPower) {
  // The loss stops at the power there is, so 3 put out by 5 shows -3 and ends at 0.
  const int loss = std::min(power, extinguisherPower);
  const int after = Saturated(std::int64_t{power} - loss);
  const std::string text = Colored(isOpponent, Texts().hasteExtinguish.ToString() + "\n" +
                                                   PowerLine(TitleOf(EffectType::BlazingSpeed), power, -loss, after));
  // Handing the remaining power back lets several casts be previewed in a row, the second starting
  // where the first stopped.
  power = after;
  return text;
}

EffectGainPowerDescription EffectBlazingSpeed::GetDescriptionBurnVine(bool isOpponent, EffectType vineEffectType,
                                                                      int vinePower) const {
  const SpellLocalizedTextStorage& texts = Texts();
  // Judges the loss of the vine alone: it is good for the caster when an opponent loses a healing
  // vine or the caster's own side loses a spiky one.
  const bool positive = (vineEffectType == EffectType::HealVine && isOpponent) ||
                        (vineEffectType == EffectType::SpikyVine && !isOpponent);
  const std::string head =
      Colored(positive, texts.FormatTextSpellsInteractLinePrefix(texts.fireBurnWood.ToString()) +
                            engine::Format(texts.hasteBurnWoodTextFormat.ToString(), Title(), TitleOf(vineEffectType)));
  // Judges the fire: its growth favours its owner, but its overload burns that owner, so the two
  // flags are opposites. A fire of 4 burning a vine of 3 shows 7.
  EffectGainPowerDescription result = GetDescriptionGainPower(Power(), vinePower, !isOpponent, isOpponent);
  result.description = head + "\n" + result.description;
  return result;
}

// Vines -----------------------------------------------------------------------------------------

std::string EffectVine::DescriptionHashtagToText(EffectDescriptionHashtag hashtag) const {
  return hashtag == EffectDescriptionHashtag::Impact ? engine::ToText(ImpactAmount()) : std::string();
}

// The same rule as for a vine burnt by blazing speed, applied to this vine's own type.
std::string EffectVine::GetDescriptionBreakBy(bool isOpponent, const std::string& baseDescription) const {
  return Colored((type == EffectType::HealVine && isOpponent) || (type == EffectType::SpikyVine && !isOpponent),
                 baseDescription);
}

std::string EffectVine::GetDescriptionBreakByBurn(bool isOpponent) const {
  return GetDescriptionBreakBy(isOpponent,
                               Texts().FormatTextSpellNameLinePrefix(Title()) + Texts().fireBurnWood.ToString());
}

std::string EffectVine::GetDescriptionBreakByCut(const SpellCastInfo& spellCast) const {
  const int power = Power();
  const int change = -std::min(power, spellCast.Power());
  // The vine is judged as the opponent's, so cutting a healing vine reads as a gain and cutting a
  // spiky one as a loss.
  return GetDescriptionBreakBy(true, Texts().FormatTextSpellNameLinePrefix(Title()) + Texts().swordCutWood.ToString() +
                                         "\n" +
                                         PowerLine(Title(), power, change, Saturated(std::int64_t{power} + change)));
}

std::string EffectVine::GetDescriptionCombust(int& damage, const SpellCastInfo&) const {
  const SpellLocalizedTextStorage& texts = Texts();
  const int amount = Power();
  const std::string text = SpellTextFormat::Positive(texts.FormatTextDescriptionWithQuoteResult(
      engine::Format(texts.flameBurnWoodTextFormat.ToString(), Title()), texts.FormatTextDamageApplied(amount)));
  // Adds the vine's whole power, as the real hit does. That hit meets the barrier first and leaves
  // the vines alone once nothing remains, so the order of previews matters: damage 4 with
  // reduction 5 and a vine of 3 ends at 0, but adding the vine first would give 2.
  damage = Saturated(std::int64_t{damage} + amount);
  return text;
}

std::string EffectVine::GetDescriptionWatering(bool wateringOpponent, int wateringPower) const {
  const bool positive =
      (type == EffectType::HealVine && !wateringOpponent) || (type == EffectType::SpikyVine && wateringOpponent);
  const std::string head =
      Colored(positive, Texts().FormatTextSpellNameLinePrefix(Title()) + Texts().woodAbsorbWater.ToString());
  // The overload takes the opposite colour to the growth, because a healing vine at its maximum
  // hurts and a spiky one restores hit points.
  return head + "\n" + GetDescriptionGainPower(Power(), wateringPower, positive, !positive).description;
}

std::string EffectVine::GetDescriptionBreakByExclusiveGrowth(bool addVineToOpponent, int otherVinePower,
                                                             EffectType otherVineType) const {
  const std::string incoming = TitleOf(otherVineType);
  const int power = Power();
  // Both vines lose the smaller power: 4 against an incoming 6 leaves 0 and 2. What is good for
  // the caster in one loss is bad in the other, hence the opposite colours below.
  const int change = -std::min(power, otherVinePower);
  const bool positive =
      (type == EffectType::HealVine && addVineToOpponent) || (type == EffectType::SpikyVine && !addVineToOpponent);
  return Texts().FormatTextBuffsCannotCoexist(Texts().woodCompete.ToString(), incoming, Title()) + "\n" +
         Colored(positive, PowerLine(Title(), power, change, Saturated(std::int64_t{power} + change))) + "\n" +
         Colored(!positive,
                 PowerLine(incoming, otherVinePower, change, Saturated(std::int64_t{otherVinePower} + change)));
}

EffectGainPowerDescription EffectVineHeal::GetDescriptionPowerMaxEffect(int maxedPower) const {
  const int amount = ImpactAmountAt(maxedPower);
  return {Texts().FormatTextPowerMaxWithDamage(Texts().spellDescTreePowerMax.ToString(), amount),
          Saturated(-std::int64_t{amount}), 0};
}

EffectGainPowerDescription EffectVineSpiky::GetDescriptionPowerMaxEffect(int maxedPower) const {
  const int amount = ImpactAmountAt(maxedPower);
  // Hit points are restored here, so the amount goes in unnegated, unlike the healing vine's.
  return {Texts().FormatTextPowerMaxWithHpRestored(Texts().spellDescThornPowerMax.ToString(), amount), amount, 0};
}

// Shield ----------------------------------------------------------------------------------------

std::string EffectShield::DescriptionHashtagToText(EffectDescriptionHashtag hashtag) const {
  return hashtag == EffectDescriptionHashtag::Impact ? engine::ToText(Defense()) : std::string();
}

EffectGainPowerDescription EffectShield::GetDescriptionPowerMaxEffect(int maxedPower) const {
  const SpellImpactShield* impact = ImpactShield();
  // Without a shield impact there is no defence to throw, and the damage shown is 0.
  const int damage = impact ? impact->GetDefenseByPower(maxedPower) : 0;
  // The throw hits with that defence, as the real one does.
  const CastPtr throwCast = CreatePowerMaxShieldAttackSpellCastInfo(maxedPower);
  // Has to be set before the calculation text is built from this cast below.
  throwCast->damageOverride = damage;
  // The damage fills the third value, whereas blazing speed, which burns its own owner, fills the
  // second.
  return {Texts().FormatTextPowerMaxWithDamage(Texts().shieldPowerMax.ToString(), damage) +
              SpellImpactSword::GetDamageCalculationDescription(*throwCast, damage),
          0, Saturated(-std::int64_t{damage})};
}

}  // namespace wx
