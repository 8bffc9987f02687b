#include "rules/effects/effect_damage.h"

#include <algorithm>
#include <climits>

#include "duel/creature.h"
#include "engine/log.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/effects/effect_barrier.h"
#include "rules/effects/effect_blazing_speed.h"
#include "rules/effects/effect_setting.h"
#include "rules/effects/effect_vine.h"
#include "rules/effects/effect_work_info.h"
#include "rules/spells/spell_cast_info.h"
#include "rules/spells/spell_localized_text_storage.h"
#include "rules/spells/spell_setting.h"

namespace wx {

namespace {
// The impact type of a hit for that reason: the other effect's, else the cast's spell's, else
// inside-out.
SpellSetting::SpellImpactType ImpactTypeOf(const EffectChangeReason* reason) {
  if (reason && reason->otherEffect) {
    const EffectSetting* setting = reason->otherEffect->Info();
    return setting ? setting->effectImpactType : SpellSetting::SpellImpactType::SingleHit;
  }
  const SpellSetting* spell = reason && reason->spellCastInfo ? reason->spellCastInfo->Spell() : nullptr;
  return spell ? spell->impactType : SpellSetting::SpellImpactType::InsideOut;
}
}  // namespace

EffectDamage::EffectDamage(int damageAmount, ElementType damageElement, HitTypes hitType, float shakeIntensity,
                           float damageDelay)
    : Effect(EffectType::Damage, EffectDurationType::Instant, 0),
      damageAmount(damageAmount),
      damageDelay(damageDelay),
      damageElement(damageElement),
      hitType(hitType),
      damageshakeIntensity(shakeIntensity) {}

void EffectDamage::OnEffectApplied(Creature*, Creature* target,
                                   const std::shared_ptr<EffectChangeReason>& changeReason) {
  CreatureEffectsManager* effects = Manager.get();
  if (!effects || !engine::IsAlive(target)) return;
  const std::shared_ptr<Effect> self = shared_from_this();
  // A hit without a reason counts as one without a cast or another effect.
  const std::shared_ptr<SpellCastInfo> cast = changeReason ? changeReason->spellCastInfo : nullptr;
  int amount = damageAmount;

  // Fire thaws.
  if (damageElement == ElementType::Fire)
    if (const std::shared_ptr<Effect> frozen = effects->GetEffectOfType(EffectType::Frozen)) {
      effects->OnEffectWorked(frozen, EffectWorkInfo{"Unfreeze", true, cast, self});
      effects->RemoveEffectOfType(EffectType::Frozen, std::make_shared<EffectChangeReason>(self));
      if (LogInfo()) engine::Log::InfoFormat("Frozen effect is removed from {0}.", target->gameObject()->name());
    }

  // Water puts blazing speed out, and so does earth, unless it comes from an overload.
  if (const auto blazingSpeed =
          std::dynamic_pointer_cast<EffectBlazingSpeed>(effects->GetEffectOfType(EffectType::BlazingSpeed))) {
    const bool overload = changeReason && changeReason->reasonType == EffectChangeReason::ReasonType::PowerMax;
    if (blazingSpeed->Power() > 0 &&
        (damageElement == ElementType::Water ||
         (damageElement == ElementType::Earth && EffectBlazingSpeed::ExtinguishByEarthDamage() && !overload)))
      blazingSpeed->Extinguish(cast, nullptr);
  }

  // The barrier softens the hit, and takes in the power of an earth spell.
  if (const auto barrier = std::dynamic_pointer_cast<EffectBarrier>(effects->GetEffectOfType(EffectType::Barrier))) {
    if (EffectBarrier::CanReduceDamageForImpactType(ImpactTypeOf(changeReason.get()))) {
      const int reduced = barrier->ReduceDamage(amount, changeReason);
      if (amount - reduced > 0) {
        effects->OnEffectWorked(barrier, EffectWorkInfo{Text(&SpellLocalizedTextStorage::damageReduction) + " " +
                                                            std::to_string(amount - reduced),
                                                        true, cast, self});
        if (LogInfo()) engine::Log::InfoFormat("Damage reduced by {0} ({1} -> {2})", amount - reduced, amount, reduced);
      }
      amount = reduced;
    }
    // A barrier the reduction has just worn away takes in nothing.
    if (damageElement == ElementType::Earth && EffectBarrier::AbsorbSandstormPower() && cast &&
        effects->GetIndexOfEffect(barrier) >= 0)
      barrier->AbsorbEarthPower(cast->Power(), nullptr, cast);
  }

  // Fire burns the vines, adding their power to the hit; water waters them. A hit taken in
  // wholly touches neither.
  if (amount > 0 && (damageElement == ElementType::Fire || damageElement == ElementType::Water)) {
    for (const std::shared_ptr<EffectVine>& vine : EffectVine::VinesOf(effects)) {
      if (damageElement == ElementType::Water) {
        vine->Watering(cast);
        continue;
      }
      amount = static_cast<int>(std::min<long long>(static_cast<long long>(amount) + vine->Power(), INT_MAX));
      vine->BreakByBurn(target, cast, self);
    }
  }

  if (damageDelay > 0)
    target->ApplyDamageDelayed(amount, damageDelay, self, changeReason, damageshakeIntensity);
  else
    target->ApplyDamage(amount, self, changeReason, damageshakeIntensity);
}

}  // namespace wx
