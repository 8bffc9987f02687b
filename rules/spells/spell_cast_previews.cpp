// The previews of the spells' casts: each impact kind's description at the cast's power, followed
// by one line for each way the cast will meet the effects its target has now (a shield blocking, a
// barrier lessening, vines burning, growing or being cut, blazing speed put out or fuelled,
// effects merging or overloading) and a closing line with the damage or healing that results.
// The previews read the duel and change nothing in it.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "duel/creature.h"
#include "engine/format.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/effects/effect_barrier.h"
#include "rules/effects/effect_blazing_speed.h"
#include "rules/effects/effect_shield.h"
#include "rules/effects/effect_vine.h"
#include "rules/spells/spell_cast_info.h"
#include "rules/spells/spell_cast_preview.h"
#include "rules/spells/spell_impact_barrier.h"
#include "rules/spells/spell_impact_blazing_speed.h"
#include "rules/spells/spell_impact_fireball.h"
#include "rules/spells/spell_impact_sandstorm.h"
#include "rules/spells/spell_impact_shield.h"
#include "rules/spells/spell_impact_sword.h"
#include "rules/spells/spell_impact_vine.h"
#include "rules/spells/spell_impact_water_bullet.h"
#include "rules/spells/spell_localized_text_storage.h"
#include "rules/spells/spell_setting.h"
#include "rules/spells/spell_text_format.h"

namespace wx {

namespace {
using namespace spell_cast_preview;

// The preview of a durable effect brought onto the target: what it meets there, the power it would
// end with, and the hit points those meetings move.
struct DurablePreview {
  explicit DurablePreview(const SpellCastInfo& cast)
      : effects(TargetEffects(cast)), opponent(AtOpponent(cast)), power(cast.Power()), finalPower(power) {}
  // A line with the hit points it moves.
  void Collect(const EffectGainPowerDescription& description) {
    lines.Add(description.description);
    hpMods.AddHpModsOf(description);
  }
  // The lines, closed by the description at the final power while the effect holds (above 0 and
  // below its maximum), else by the failure; then the hit points moved, when any.
  std::string Text(SpellImpactScript& script, const std::string& baseDescription, const SpellCastInfo& cast,
                   const std::string& failedLine) {
    const bool holds = finalPower > 0 && finalPower < Effect::MaxPower;
    lines.Add(holds ? BaseTextAt(script, baseDescription, cast, finalPower) : failedLine);
    if (hpMods.HasHpMod()) lines.Add(hpMods.GetHpModDescription(true));
    return lines.Joined();
  }

  CreatureEffectsManager* const effects;
  const bool opponent;
  const int power;
  int finalPower;
  Lines lines;
  EffectGainPowerDescription hpMods;
};

// The preview of a single hit: the description at the cast's power first, then what the hit meets
// on its target, with the damage it comes to.
struct HitPreview {
  HitPreview(SpellImpactScript& script, const std::string& baseDescription, const SpellCastInfo& cast)
      : effects(TargetEffects(cast)),
        opponent(AtOpponent(cast)),
        defaultDamage(script.GetSingleImpactDamageByPower(cast.Power())),
        damage(defaultDamage) {
    lines.Add(BaseTextAt(script, baseDescription, cast, cast.Power()));
  }
  // The lines, followed by the final damage when `closed`.
  std::string Text(bool closed) const {
    const std::string text = lines.Joined();
    return closed ? text + "\n" + Texts().FormatTextAttackSpellFinalDamage(damage, defaultDamage) : text;
  }

  CreatureEffectsManager* const effects;
  const bool opponent;
  const int defaultDamage;
  int damage;
  Lines lines;
};
}  // namespace

bool SpellImpactEarthDurableEffect::TryToGetEarthEffectMergeDescription(const SpellCastInfo& spellCastInfo,
                                                                        int& finalPower,
                                                                        EffectGainPowerDescription& description) {
  const std::shared_ptr<Effect> earth = EffectOf<Effect>(TargetEffects(spellCastInfo), EffectType::Barrier);
  if (!earth) return false;
  description = earth->GetDescriptionMerge(finalPower, true, false);
  finalPower = Saturated(std::int64_t{finalPower} + earth->Power());
  return true;
}

std::string SpellImpactBarrier::GetSpellCastDescription(const std::string& baseDescription,
                                                        const SpellCastInfo& spellCastInfo) {
  DurablePreview preview(spellCastInfo);
  if (!preview.effects) return BaseTextAt(*this, baseDescription, spellCastInfo, preview.power);
  EffectGainPowerDescription merge;
  if (TryToGetEarthEffectMergeDescription(spellCastInfo, preview.finalPower, merge)) preview.Collect(merge);
  if (EffectBarrier::CrackIfHasVine() && preview.finalPower > 0) {
    // The first vine only: the tree before the thorn.
    const std::vector<std::shared_ptr<EffectVine>> vines = EffectVine::VinesOf(preview.effects);
    if (!vines.empty())
      preview.lines.Add(EffectBarrier::GetDescriptionCrackByVine(preview.finalPower, !preview.opponent,
                                                                 vines.front()->type, vines.front()->Power()));
  }
  return preview.Text(*this, baseDescription, spellCastInfo, FailedLine(EffectType::Barrier));
}

std::string SpellImpactBlazingSpeed::GetSpellCastDescription(const std::string& baseDescription,
                                                             const SpellCastInfo& spellCastInfo) {
  DurablePreview preview(spellCastInfo);
  if (!preview.effects) return BaseTextAt(*this, baseDescription, spellCastInfo, preview.power);
  if (const auto existing = EffectOf<EffectBlazingSpeed>(preview.effects, EffectType::BlazingSpeed)) {
    preview.Collect(existing->GetDescriptionMerge(preview.power, true, false));
    preview.finalPower = Saturated(std::int64_t{existing->Power()} + preview.power);
  }
  // The fire feeds on each vine.
  const EffectBlazingSpeed fire(preview.power);
  for (const std::shared_ptr<EffectVine>& vine : EffectVine::VinesOf(preview.effects)) {
    preview.lines.Add(vine->GetDescriptionBreakByBurn(!preview.opponent));
    preview.Collect(fire.GetDescriptionGainPower(preview.finalPower, vine->Power(), true, false));
    preview.finalPower = Saturated(std::int64_t{preview.finalPower} + vine->Power());
  }
  if (const auto shield = EffectOf<EffectShield>(preview.effects, EffectType::Shield)) {
    preview.lines.Add(shield->GetDescriptionMeltByFire(spellCastInfo));
    if (EffectShield::ReduceBlazingSpeedPowerOnMelt())
      preview.lines.Add(
          EffectBlazingSpeed::GetDescriptionExtinguish(!preview.opponent, preview.finalPower, shield->Power()));
  }
  return preview.Text(*this, baseDescription, spellCastInfo,
                      SpellTextFormat::Negative(FailedLine(EffectType::BlazingSpeed)));
}

std::string SpellImpactShield::GetSpellCastDescription(const std::string& baseDescription,
                                                       const SpellCastInfo& spellCastInfo) {
  DurablePreview preview(spellCastInfo);
  if (!preview.effects) return BaseTextAt(*this, baseDescription, spellCastInfo, preview.power);
  const auto blazingSpeed = EffectOf<EffectBlazingSpeed>(preview.effects, EffectType::BlazingSpeed);
  if (EffectShield::MeltIfHasBlazingSpeed() && blazingSpeed) {
    preview.lines.Add(
        EffectShield::GetDescriptionMeltByFire(!preview.opponent, preview.finalPower, blazingSpeed->Power()));
    if (EffectShield::ReduceBlazingSpeedPowerOnMelt())
      preview.lines.Add(blazingSpeed->GetDescriptionExtinguish(!preview.opponent, preview.power));
  }
  if (const auto shield = EffectOf<EffectShield>(preview.effects, EffectType::Shield);
      shield && preview.finalPower > 0) {
    // A shield at maximum strikes the opponent: good for the caster too. Its hit points are not
    // counted here.
    preview.lines.Add(shield->GetDescriptionMerge(preview.power, true, true).description);
    preview.finalPower = Saturated(std::int64_t{preview.finalPower} + shield->Power());
  }
  return preview.Text(*this, baseDescription, spellCastInfo, FailedLine(EffectType::Shield));
}

std::string SpellImpactVine::GetSpellCastDescription(const std::string& baseDescription,
                                                     const SpellCastInfo& spellCastInfo) {
  const int power = spellCastInfo.Power();
  Lines lines;
  lines.Add(BaseTextAt(*this, baseDescription, spellCastInfo, power));
  CreatureEffectsManager* effects = TargetEffects(spellCastInfo);
  if (!effects) return lines.Joined();
  const EffectType vineType = VineEffectType();
  const bool opponent = AtOpponent(spellCastInfo);
  EffectGainPowerDescription hpMods;
  bool fails = false;
  if (const auto blazingSpeed = EffectOf<EffectBlazingSpeed>(effects, EffectType::BlazingSpeed)) {
    const EffectGainPowerDescription burn = blazingSpeed->GetDescriptionBurnVine(opponent, vineType, power);
    lines.Add(burn.description);
    hpMods.AddHpModsOf(burn);
    fails = true;
  } else if (const auto barrier = EffectOf<EffectBarrier>(effects, EffectType::Barrier)) {
    lines.Add(barrier->GetDescriptionCrackByVine(vineType, spellCastInfo));
  }
  if (!fails)
    for (const std::shared_ptr<EffectVine>& vine : EffectVine::VinesOf(effects)) {
      if (vine->type == vineType) {
        const EffectGainPowerDescription merge = vine->GetDescriptionMerge(power, true, false);
        lines.Add(merge.description);
        hpMods.AddHpModsOf(merge);
      } else {
        lines.Add(vine->GetDescriptionBreakByExclusiveGrowth(opponent, power, vineType));
        // The stronger vine stays.
        if (vine->Power() >= power) fails = true;
      }
    }
  if (fails) lines.Add(FailedLine(vineType));
  if (hpMods.HasHpMod()) lines.Add(hpMods.GetHpModDescription(vineType == EffectType::HealVine));
  return lines.Joined();
}

std::string SpellImpactFireball::GetSpellCastDescription(const std::string& baseDescription,
                                                         const SpellCastInfo& spellCastInfo) {
  HitPreview hit(*this, baseDescription, spellCastInfo);
  if (!hit.effects) return hit.Text(false);
  int blocked = 0;
  if (const auto shield = EffectOf<EffectShield>(hit.effects, EffectType::Shield)) {
    hit.lines.Add(BlockLine(*shield, spellCastInfo, blocked));
    if (blocked > 0) hit.damage = 0;
  }
  if (hit.damage > 0)
    if (const auto barrier = EffectOf<EffectBarrier>(hit.effects, EffectType::Barrier))
      hit.lines.Add(barrier->GetDescriptionDamageReduction(hit.damage));
  if (hit.damage > 0)
    for (const std::shared_ptr<EffectVine>& vine : EffectVine::VinesOf(hit.effects)) {
      hit.lines.Add(vine->GetDescriptionBreakByBurn(hit.opponent));
      hit.lines.Add(vine->GetDescriptionCombust(hit.damage, spellCastInfo));
    }
  if (blocked <= 0)
    if (const auto blazingSpeed = EffectOf<EffectBlazingSpeed>(hit.effects, EffectType::BlazingSpeed)) {
      // The flame fuels it; a fire that overloads burns its owner on top.
      const EffectBlazingSpeed flame(spellCastInfo.Power());
      const EffectGainPowerDescription fuel = flame.GetDescriptionMerge(blazingSpeed->Power(), true, false);
      hit.lines.Add(fuel.description);
      if (fuel.effectOwnerHpMod < 0) hit.damage = Saturated(std::int64_t{hit.damage} - fuel.effectOwnerHpMod);
    }
  // Only once a line has been added.
  return hit.Text(hit.lines.Joined().find('\n') != std::string::npos);
}

std::string SpellImpactSandstorm::GetSpellCastDescription(const std::string& baseDescription,
                                                          const SpellCastInfo& spellCastInfo) {
  HitPreview hit(*this, baseDescription, spellCastInfo);
  if (!hit.effects) return hit.Text(false);
  const int power = spellCastInfo.Power();
  EffectGainPowerDescription hpMods;
  if (EffectBlazingSpeed::ExtinguishByEarthDamage())
    if (const auto blazingSpeed = EffectOf<EffectBlazingSpeed>(hit.effects, EffectType::BlazingSpeed))
      hit.lines.Add(blazingSpeed->GetDescriptionExtinguish(hit.opponent, power));
  if (const auto barrier = EffectOf<EffectBarrier>(hit.effects, EffectType::Barrier)) {
    int barrierPower = barrier->Power();
    const SpellSetting* spell = spellCastInfo.Spell();
    if (EffectBarrier::CanReduceDamageForImpactType(spell ? spell->impactType
                                                          : SpellSetting::SpellImpactType::SingleHit)) {
      hit.lines.Add(barrier->GetDescriptionDamageReduction(hit.damage));
      barrierPower = Saturated(std::int64_t{barrierPower} - 1);
    }
    if (EffectBarrier::AbsorbSandstormPower()) {
      const EffectGainPowerDescription absorb = barrier->GetDescriptionAbsorbSandstorm(barrierPower, power);
      hit.lines.Add(absorb.description);
      hpMods.AddHpModsOf(absorb);
    }
  }
  // A barrier that overloads suffocates its owner on top.
  if (hpMods.effectOwnerHpMod < 0) hit.damage = Saturated(std::int64_t{hit.damage} - hpMods.effectOwnerHpMod);
  return hit.Text(hit.damage != hit.defaultDamage);
}

std::string SpellImpactSword::GetSpellCastDescription(const std::string& baseDescription,
                                                      const SpellCastInfo& spellCastInfo) {
  const int power = spellCastInfo.Power();
  return BaseTextAt(*this, baseDescription, spellCastInfo, power) +
         GetDamageCalculationDescription(spellCastInfo, GetSingleImpactDamageByPower(power));
}

std::string SpellImpactSword::GetDamageCalculationDescription(const SpellCastInfo& spellCastInfo, int damage) {
  CreatureEffectsManager* effects = TargetEffects(spellCastInfo);
  if (!effects) return {};
  int finalDamage = damage;
  std::string text;
  const auto addLine = [&text](const std::string& line) {
    if (!line.empty()) text += "\n" + line;
  };
  if (const auto shield = EffectOf<EffectShield>(effects, EffectType::Shield)) {
    int blocked = 0;
    addLine(BlockLine(*shield, spellCastInfo, blocked));
    if (blocked > 0) finalDamage = 0;
  }
  if (finalDamage > 0)
    if (const auto barrier = EffectOf<EffectBarrier>(effects, EffectType::Barrier))
      addLine(barrier->GetDescriptionDamageReduction(finalDamage));
  if (finalDamage > 0)
    for (const std::shared_ptr<EffectVine>& vine : EffectVine::VinesOf(effects))
      addLine(vine->GetDescriptionBreakByCut(spellCastInfo));
  if (finalDamage != damage) addLine(Texts().FormatTextAttackSpellFinalDamage(finalDamage, damage));
  return text;
}

std::string SpellImpactWaterBullet::GetSpellCastDescription(const std::string& baseDescription,
                                                            const SpellCastInfo& spellCastInfo) {
  const int power = spellCastInfo.Power();
  const SpellLocalizedTextStorage& texts = Texts();
  Lines lines;
  lines.Add(BaseTextAt(*this, baseDescription, spellCastInfo, power));
  const bool opponent = AtOpponent(spellCastInfo);
  const int perHit = damage;
  int hits = power;
  std::int64_t reduced = 0;
  std::int64_t poison = 0;
  std::int64_t fruit = 0;
  if (CreatureEffectsManager* effects = TargetEffects(spellCastInfo)) {
    if (const auto shield = EffectOf<EffectShield>(effects, EffectType::Shield)) {
      int blocked = 0;
      lines.Add(BlockLine(*shield, spellCastInfo, blocked));
      hits = Saturated(std::int64_t{power} - blocked);
    }
    const bool hurts = std::int64_t{perHit} * hits > 0;
    if (const auto barrier = EffectOf<EffectBarrier>(effects, EffectType::Barrier); barrier && hurts) {
      // Each wave it lessens costs it 1 power and lowers the next reduction.
      const int barrierPower = barrier->Power();
      const int lessened = std::min(barrierPower, hits);
      const SpellImpactBarrier* impact = barrier->ImpactBarrier();
      for (int i = 0; i < lessened; ++i)
        reduced += std::min(perHit, impact ? impact->GetDamageReductionPerHitByPower(barrierPower - i) : 0);
      lines.Add(barrier->FormatTextDamageReduction(
          engine::Format(texts.barrierReduceMultiCastsTextFormat.ToString(), hits, lessened), Saturated(reduced)));
      lines.Add(SpellTextFormat::Positive(
          texts.FormatTextEffectPowerChange(barrier->Title(), barrierPower, -lessened, barrierPower - lessened)));
    }
    if (hits > 0)
      if (const auto blazingSpeed = EffectOf<EffectBlazingSpeed>(effects, EffectType::BlazingSpeed))
        lines.Add(blazingSpeed->GetDescriptionExtinguish(opponent, hits));
    if (hurts)
      for (const std::shared_ptr<EffectVine>& vine : EffectVine::VinesOf(effects)) {
        const bool tree = vine->type == EffectType::HealVine;
        lines.Add(SpellTextFormat::PositiveOrNegative(!tree, vine->GetDescriptionWatering(opponent, hits)));
        // Watered past its maximum, the tree poisons its owner and the thorn heals its.
        const int grown = Saturated(std::int64_t{vine->Power()} + hits);
        if (grown > Effect::MaxPower - 1) (tree ? poison : fruit) += vine->ImpactAmountAt(grown);
      }
  }
  const std::int64_t total = std::int64_t{perHit} * hits - reduced + poison - fruit;
  lines.Add(total < 0
                ? SpellTextFormat::Negative(
                      texts.FormatTextAttributeValue(texts.finalHpRestored.ToString(), Saturated(-total)))
                : texts.FormatTextAttackSpellFinalDamage(Saturated(total), Saturated(std::int64_t{perHit} * power)));
  return lines.Joined();
}

}  // namespace wx
