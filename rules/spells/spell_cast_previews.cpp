// The previews of the spells' casts. A preview does not work out what a cast would do beside the
// rules: it plays the cast ahead on hidden copies of the duel (TrySpellCast), through the same
// cast action, impacts and effects, and says what came of it. So a preview and the cast it
// foresees cannot disagree: the power an effect starts with, what it meets on its target, the
// hits and heals that land (a heal of a creature already whole restores nothing).
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "duel/creature.h"
#include "duel/spell_cast_trial.h"
#include "engine/format.h"
#include "engine/game_object.h"
#include "rules/effects/effect_barrier.h"
#include "rules/effects/effect_setting.h"
#include "rules/effects/effect_shield.h"
#include "rules/effects/effect_vine.h"
#include "rules/spells/spell_cast_info.h"
#include "rules/spells/spell_cast_preview.h"
#include "rules/spells/spell_impact_script.h"
#include "rules/spells/spell_impact_sword.h"
#include "rules/spells/spell_impact_water_bullet.h"
#include "rules/spells/spell_impact_water_of_life.h"
#include "rules/spells/spell_localized_text_storage.h"
#include "rules/spells/spell_text_format.h"

namespace wx {

namespace {
using namespace spell_cast_preview;

std::string DescriptionOrObjectName(const Creature& creature) {
  return creature.description.empty() ? creature.gameObject()->name() : creature.description;
}

// Whether more power of the effect is good for its owner (an effect at its maximum overloads,
// which its setting says is good or bad for the owner).
bool MoreIsGoodForOwner(EffectType type, int powerAfter) {
  if (powerAfter >= Effect::MaxPower) {
    const EffectSetting* setting = EffectSetting::GetByEffectType(type);
    return setting && setting->isPowerMaxInfoPositive;
  }
  return type != EffectType::SpikyVine && type != EffectType::Frozen;
}

// One of the two sides of the outcome, as the preview speaks of it.
struct Party {
  const SpellCastOutcome::Side& side;
  bool caster;
  std::string name;
};

// The effects of the side that came, changed or went, in the order they stood, then those that
// came.
std::vector<EffectType> ChangedEffects(const SpellCastOutcome::Side& side) {
  std::vector<EffectType> types;
  for (const auto& effect : side.effectsBefore) types.push_back(effect.type);
  for (const auto& effect : side.effectsAfter)
    if (std::find(types.begin(), types.end(), effect.type) == types.end()) types.push_back(effect.type);
  std::erase_if(types, [&side](EffectType type) { return side.PowerBefore(type) == side.PowerAfter(type); });
  return types;
}

std::int64_t Times(int a, int b) { return std::int64_t{a} * b; }

}  // namespace

std::string SpellImpactScript::GetSpellCastPreview(const std::string& baseDescription,
                                                   const SpellCastInfo& spellCastInfo, const CreatureNamer& name) {
  Lines lines;
  lines.Add(FillDescriptionTags(baseDescription, spellCastInfo.bonusPower));
  const bool played = engine::IsAlive(spellCastInfo.Source.get()) && engine::IsAlive(spellCastInfo.Target.get());
  const std::optional<SpellCastOutcome> outcome = played ? TrySpellCast(spellCastInfo) : std::nullopt;
  if (!outcome) {
    lines.Add(DescriptionClosingWithoutTarget(spellCastInfo));
    return lines.Joined();
  }
  const SpellLocalizedTextStorage& texts = Texts();
  const auto nameOf = [&name](const SpellCastOutcome::Side& side) {
    const Creature* creature = side.creature.get();
    if (!engine::IsAlive(creature)) return std::string();
    return name ? name(*creature) : DescriptionOrObjectName(*creature);
  };
  const bool atCaster = spellCastInfo.Target == spellCastInfo.Source;
  const Party caster{outcome->caster, true, nameOf(outcome->caster)};
  const Party opponent{outcome->opponent, false, nameOf(outcome->opponent)};
  const Party& target = atCaster ? caster : opponent;
  const Party& other = atCaster ? opponent : caster;

  // What worked, in order; a work without a message shows in the changes it made.
  for (const SpellCastOutcome::Work& work : outcome->works) {
    if (work.message.empty()) continue;
    const Party& owner = work.onCaster ? caster : opponent;
    const std::string title = Effect::TitleOf(work.effect);
    lines.Add(SpellTextFormat::PositiveOrNegative(
        work.positive == owner.caster,
        texts.FormatTextEffectWorked(texts.FormatTextCreatureEffect(owner.name, title), title, work.message)));
  }
  // What it left, the target's effects first.
  for (const Party* party : {&target, &other})
    for (const EffectType type : ChangedEffects(party->side)) {
      const int before = party->side.PowerBefore(type);
      const int after = party->side.PowerAfter(type);
      const bool goodForOwner = (after > before) == MoreIsGoodForOwner(type, after);
      lines.Add(SpellTextFormat::PositiveOrNegative(
          goodForOwner == party->caster,
          texts.FormatTextEffectPowerChange(texts.FormatTextCreatureEffect(party->name, Effect::TitleOf(type)), before,
                                            Saturated(std::int64_t{after} - before), after)));
    }

  // The hits and heals, but for the one the closing line tells.
  const int power = spellCastInfo.Power();
  const bool hits = GetSingleImpactDamageByPower(power) > 0;
  const bool heals = GetSingleImpactHealByPower(power) > 0;
  for (const Party* party : {&target, &other}) {
    if (party->side.damageTaken > 0 && !(hits && party == &target))
      lines.Add(SpellTextFormat::PositiveOrNegative(
          !party->caster, texts.FormatTextCreatureTakeDamage(party->name, party->side.damageTaken)));
    if (party->side.hpRestored > 0 && !(heals && party == &target))
      lines.Add(SpellTextFormat::PositiveOrNegative(
          party->caster, texts.FormatTextCreatureRestoreHp(party->name, party->side.hpRestored)));
  }
  const int casts = spellCastInfo.CastsCount();
  if (hits) {
    lines.Add(texts.FormatTextAttackSpellFinalDamage(target.side.damageTaken,
                                                     Saturated(Times(spellCastInfo.SingleImpactDamage(), casts))));
  } else if (heals) {
    const int healed = target.side.hpRestored;
    lines.Add(SpellTextFormat::PositiveOrNegativeByValueIsGreater(
        healed, Saturated(Times(GetSingleImpactHealByPower(power), casts)),
        texts.FormatTextAttributeValue(texts.finalHpRestored.ToString(), healed)));
  } else if (const std::optional<EffectType> made = DurableEffectTypeMade()) {
    const int held = target.side.PowerAfter(*made);
    if (held <= 0 || held >= Effect::MaxPower) lines.Add(SpellTextFormat::Negative(FailedLine(*made)));
  }
  return lines.Joined();
}

std::string SpellImpactWaterBullet::DescriptionClosingWithoutTarget(const SpellCastInfo& spellCastInfo) {
  const int total = Saturated(Times(damage, GetImpactCountByPower(spellCastInfo.Power())));
  return Texts().FormatTextAttackSpellFinalDamage(total, total);
}

std::string SpellImpactWaterOfLife::DescriptionClosingWithoutTarget(const SpellCastInfo& spellCastInfo) {
  const SpellLocalizedTextStorage& texts = Texts();
  return texts.FormatTextAttributeValue(texts.finalHpRestored.ToString(),
                                        Saturated(Times(healAmount, GetImpactCountByPower(spellCastInfo.Power()))));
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

}  // namespace wx
