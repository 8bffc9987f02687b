/*
 * Holds what the kinds of impact share: filling the tags of a description, passing effects to the
 * target's manager, and the arithmetic that scales numbers by power. A hit is itself an effect, so
 * damage and durable effects take the same way through ApplyToTarget. The helpers check for a
 * living target on each call, because an earlier step of the same impact may have killed it.
 */
#include "rules/spells/spell_impact_script.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "duel/creature.h"
#include "engine/format.h"
#include "engine/math/mathf.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/effects/effect.h"
#include "rules/effects/effect_change_reason.h"
#include "rules/effects/effect_damage.h"
#include "rules/effects/effect_vine.h"
#include "rules/spells/spell_cast_info.h"
#include "rules/spells/spell_setting.h"

namespace wx {

std::string SpellImpactScript::GetSpellCastDescription(const std::string& baseDescription,
                                                       const SpellCastInfo& spellCastInfo) {
  // An empty namer makes the preview choose the names itself.
  return GetSpellCastPreview(baseDescription, spellCastInfo, nullptr);
}

std::string SpellImpactScript::FillDescriptionTags(const std::string& baseDescription, int bonusPower) {
  if (baseDescription.empty()) return {};
  std::string description = baseDescription;
  // In value order.
  for (const DescriptionHashtag hashtag : engine::EnumValues<DescriptionHashtag>()) {
    const std::string tag = engine::Format("<{0}>", engine::EnumName(hashtag));
    std::size_t at = description.find(tag);
    if (at == std::string::npos) continue;
    // Built once, and only for a tag that occurs, then reused for each occurrence.
    const std::string text = engine::Format("<b>{0}</b>", DescriptionHashtagToText(hashtag, bonusPower));
    // The search resumes behind the inserted text, so a replacement that held its own tag could
    // not make this loop run forever.
    for (; at != std::string::npos; at = description.find(tag, at + text.size()))
      description.replace(at, tag.size(), text);
  }
  return description;
}

// The preview takes a value above 0 as the sign of a kind that hits and then closes with the
// damage line, so a kind that does no damage must leave this at 0.
int SpellImpactScript::GetSingleImpactDamageByPower(int) const { return 0; }

SpellSetting* SpellImpactScript::Spell() const { return SpellSetting::GetByImpactScript(this); }

void SpellImpactScript::ApplyToTarget(Creature* target, Creature* source,
                                      const std::shared_ptr<SpellCastInfo>& spellCastInfo,
                                      const std::shared_ptr<Effect>& effect) {
  // The manager is only asked for while the target lives; otherwise the effect is dropped without
  // a message.
  CreatureEffectsManager* effects = engine::IsAlive(target) ? target->Effects() : nullptr;
  if (!effects) return;
  effects->ApplyEffect(effect, source, std::make_shared<EffectChangeReason>(spellCastInfo));
}

void SpellImpactScript::HitTarget(Creature* target, Creature* source,
                                  const std::shared_ptr<SpellCastInfo>& spellCastInfo, ElementType element,
                                  HitTypes hitType, float shakeIntensity) {
  if (!spellCastInfo) return;
  // SingleImpactDamage puts the cast's damageOverride before the script's own number, so a hit
  // made here respects it.
  ApplyToTarget(
      target, source, spellCastInfo,
      std::make_shared<EffectDamage>(spellCastInfo->SingleImpactDamage(), element, hitType, shakeIntensity, 0.0f));
}

// A metal impact that also hits should call this after the hit, as the living check here expects.
void SpellImpactScript::CutVines(Creature* target, const std::shared_ptr<SpellCastInfo>& spellCastInfo) {
  // The hit before may have killed or removed what there was to cut.
  if (!spellCastInfo || !engine::IsAlive(target)) return;
  for (const std::shared_ptr<EffectVine>& vine : EffectVine::VinesOf(target->Effects()))
    vine->BreakByCut(target, spellCastInfo, nullptr);
}

namespace {
// Callers do their sums in 64 bits and narrow only here, so a result out of range stops at the
// nearest int limit instead of wrapping.
int ClampToInt(std::int64_t value) {
  return static_cast<int>(
      std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

int SpellImpactScript::ByPower(int base, int power, int perPower) {
  // Base 3, power 5 and 2 per power give 13. Widening before the multiplication matters, as the
  // product of two ints may not fit an int.
  return ClampToInt(std::int64_t{base} + std::int64_t{power} * perPower);
}

std::string SpellImpactScript::RepeatedImpactText(DescriptionHashtag hashtag, int amount, int count) {
  switch (hashtag) {
    case DescriptionHashtag::ImpactSingle:
      return std::to_string(amount);
    case DescriptionHashtag::ImpactTotal:
      // Count stands in for the power and amount for the step, so 3 strikes of 4 give 0 + 3 x 4 =
      // 12, with the same saturation.
      return std::to_string(ByPower(0, count, amount));
    case DescriptionHashtag::ImpactCount:
      return std::to_string(count);
    default:
      return {};
  }
}

int SpellImpactScript::ByPowerRoundedUp(int base, float perPower, int power) {
  // Only the product is rounded, before the base is added: base 3 with 0.5 per power at power 5
  // gives 3 + 3 = 6.
  return ClampToInt(std::int64_t{base} + engine::Mathf::CeilToInt(perPower * static_cast<float>(power)));
}

}  // namespace wx
