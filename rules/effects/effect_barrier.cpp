#include "rules/effects/effect_barrier.h"

#include <algorithm>
#include <cstdint>

#include "engine/world.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/effects/effect_damage.h"
#include "rules/spells/spell_cast_info.h"
#include "rules/spells/spell_impact_barrier.h"
#include "rules/spells/spell_localized_text_storage.h"

namespace wx {

namespace {
struct Switches {
  bool absorbSandstormPower = true;
};
const engine::PerWorld<Switches> switches;

// The spell a change for that reason is put down to: its cast's, else its other effect's.
SpellSetting* SpellOf(const EffectChangeReason* reason) {
  if (!reason) return nullptr;
  if (reason->spellCastInfo) return reason->spellCastInfo->Spell();
  return reason->otherEffect ? reason->otherEffect->Spell() : nullptr;
}
}  // namespace

bool EffectBarrier::AbsorbSandstormPower() { return switches->absorbSandstormPower; }

void EffectBarrier::SetAbsorbSandstormPower(bool value) { switches->absorbSandstormPower = value; }

SpellImpactBarrier* EffectBarrier::ImpactBarrier() const { return dynamic_cast<SpellImpactBarrier*>(ImpactScript()); }

int EffectBarrier::DamageReductionPerHit() const {
  const SpellImpactBarrier* impact = ImpactBarrier();
  return impact ? impact->GetDamageReductionPerHitByPower(Power()) : 0;
}

int EffectBarrier::ReduceDamage(int damage, const std::shared_ptr<EffectChangeReason>& changeReason) {
  const int reduced = GetReducedDamage(damage);
  LosePower(1, changeReason, SpellOf(changeReason.get()));
  return reduced;
}

int EffectBarrier::GetReducedDamage(int damage) const {
  return static_cast<int>(std::max<std::int64_t>(0, std::int64_t{damage} - DamageReductionPerHit()));
}

void EffectBarrier::AbsorbEarthPower(int earthPower, const std::shared_ptr<Effect>& earthEffect,
                                     const std::shared_ptr<SpellCastInfo>& earthSpellCast) {
  SpellSetting* spell = earthSpellCast ? earthSpellCast->Spell() : earthEffect ? earthEffect->Spell() : nullptr;
  GainPower(earthPower, spell);
  Worked(EffectWorkInfo{Text(&SpellLocalizedTextStorage::barrierAbsorbSandstorm), true, earthSpellCast, earthEffect});
}

void EffectBarrier::OnPowerMax() {
  const engine::Ref<CreatureEffectsManager> effects = Manager;
  if (!effects) return;
  effects->ApplyEffect(std::make_shared<EffectDamage>(GetPowerMaxDamage(Power()), ElementType::Earth, HitTypes::StifleHit),
                       effects->Owner(),
                       std::make_shared<EffectChangeReason>(EffectChangeReason::ReasonType::PowerMax, nullptr, shared_from_this()));
  Worked(EffectWorkInfo{Text(&SpellLocalizedTextStorage::effectWorkBarrierPowerMax), false, nullptr, nullptr});
}

}  // namespace wx
