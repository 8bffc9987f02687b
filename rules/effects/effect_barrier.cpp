/*
 * Turns a barrier's power into lessened damage and moves that power as hits, vines and earth
 * spells act on it. A hit goes through ReduceDamage, which pays with power, while GetReducedDamage
 * only computes. Once applied, the barrier starts CrackVines on its manager, which calls Crack for
 * the vines in turn until the barrier is gone. Losses can remove the barrier and gains can start
 * its overload, both through the base class.
 */
#include "rules/effects/effect_barrier.h"

#include <algorithm>
#include <cstdint>

#include "duel/creature.h"
#include "engine/world.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/effects/effect_damage.h"
#include "rules/effects/effect_vine.h"
#include "rules/spells/spell_cast_info.h"
#include "rules/spells/spell_impact_barrier.h"
#include "rules/spells/spell_localized_text_storage.h"

namespace wx {

namespace {
struct Switches {
  bool crackIfHasVine = true;
  bool absorbSandstormPower = true;
};
const engine::PerWorld<Switches> switches;

// The spell a change for that reason is put down to: its cast's, else its other effect's.
SpellSetting* SpellOf(const EffectChangeReason* reason) {
  if (!reason) return nullptr;
  // A cast settles the matter even when its spell is null; the other effect is not asked then.
  if (reason->spellCastInfo) return reason->spellCastInfo->Spell();
  return reason->otherEffect ? reason->otherEffect->Spell() : nullptr;
}
}  // namespace

bool EffectBarrier::CrackIfHasVine() { return switches->crackIfHasVine; }

void EffectBarrier::SetCrackIfHasVine(bool value) { switches->crackIfHasVine = value; }

bool EffectBarrier::AbsorbSandstormPower() { return switches->absorbSandstormPower; }

void EffectBarrier::SetAbsorbSandstormPower(bool value) { switches->absorbSandstormPower = value; }

// dynamic_cast passes null through, so a missing script and one of another kind both give null.
SpellImpactBarrier* EffectBarrier::ImpactBarrier() const { return dynamic_cast<SpellImpactBarrier*>(ImpactScript()); }

int EffectBarrier::DamageReductionPerHit() const {
  const SpellImpactBarrier* impact = ImpactBarrier();
  return impact ? impact->GetDamageReductionPerHitByPower(Power()) : 0;
}

int EffectBarrier::ReduceDamage(int damage, const std::shared_ptr<EffectChangeReason>& changeReason) {
  // Read before the loss: the hit is lessened at the power the barrier had when struck. The 1
  // power is paid even if the reduction is 0.
  const int reduced = GetReducedDamage(damage);
  LosePower(1, changeReason, SpellOf(changeReason.get()));
  return reduced;
}

int EffectBarrier::GetReducedDamage(int damage) const {
  // With a reduction of 5, damage 8 becomes 3 and damage 3 becomes 0. The subtraction is done in
  // 64 bits so that it cannot overflow.
  return static_cast<int>(std::max<std::int64_t>(0, std::int64_t{damage} - DamageReductionPerHit()));
}

void EffectBarrier::Crack(Creature* owner, const std::shared_ptr<EffectVine>& effectVine) {
  if (!effectVine) return;
  // Taken before the vine breaks, as breaking may change it. A barrier of 5 against a vine of 3
  // keeps 2; one of 3 against 5 drops to 0 and is removed.
  const int vinePower = effectVine->Power();
  const auto self = std::static_pointer_cast<EffectBarrier>(shared_from_this());
  effectVine->BreakByCrack(owner, self);
  if (engine::IsAlive(owner))
    owner->Effects()->OnEffectWorked(
        self, EffectWorkInfo{Text(&SpellLocalizedTextStorage::barrierBreakByWood), false, nullptr, effectVine});
  LosePower(vinePower, std::make_shared<EffectChangeReason>(std::shared_ptr<Effect>(effectVine)), effectVine->Spell());
}

void EffectBarrier::AbsorbEarthPower(int earthPower, const std::shared_ptr<Effect>& earthEffect,
                                     const std::shared_ptr<SpellCastInfo>& earthSpellCast) {
  SpellSetting* spell = earthSpellCast ? earthSpellCast->Spell() : earthEffect ? earthEffect->Spell() : nullptr;
  // A null spell falls back to the barrier's own. Power 8 taking in 3 reaches 11 and so can
  // overload.
  GainPower(earthPower, spell);
  Worked(EffectWorkInfo{Text(&SpellLocalizedTextStorage::barrierAbsorbSandstorm), true, earthSpellCast, earthEffect});
}

void EffectBarrier::OnEffectApplied(Creature*, Creature*, const std::shared_ptr<EffectChangeReason>&) {
  if (const engine::Ref<CreatureEffectsManager> effects = Manager)
    effects->StartRoutine(CrackVines(std::static_pointer_cast<EffectBarrier>(shared_from_this()), effects));
}

engine::Routine EffectBarrier::CrackVines(std::shared_ptr<EffectBarrier> barrier,
                                          engine::Ref<CreatureEffectsManager> effects) {
  if (!CrackIfHasVine()) co_return;
  // A barrier of 5 meeting vines of 3, 4 and 2 is left with 2, then 0; the check after the next
  // wait ends the loop and the last vine stays.
  for (const std::shared_ptr<EffectVine>& vine : EffectVine::VinesOf(effects.get())) {
    co_await barrier->WaitUnlessInstant(2);
    // Only a barrier still on its creature cracks, and only a vine still there.
    if (!effects || effects->GetIndexOfEffect(barrier) < 0) co_return;
    if (effects->GetIndexOfEffect(vine) >= 0) barrier->Crack(effects->Owner(), vine);
  }
}

void EffectBarrier::OnPowerMax() {
  const engine::Ref<CreatureEffectsManager> effects = Manager;
  if (!effects) return;
  // The damage follows the power at this moment, not the power that started the sequence. The
  // owner is passed as the source of its own damage.
  effects->ApplyEffect(
      std::make_shared<EffectDamage>(GetPowerMaxDamage(Power()), ElementType::Earth, HitTypes::StifleHit),
      effects->Owner(),
      std::make_shared<EffectChangeReason>(EffectChangeReason::ReasonType::PowerMax, nullptr, shared_from_this()));
  Worked(EffectWorkInfo{Text(&SpellLocalizedTextStorage::effectWorkBarrierPowerMax), false, nullptr, nullptr});
}

}  // namespace wx
