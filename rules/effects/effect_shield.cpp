#include "rules/effects/effect_shield.h"

#include <algorithm>

#include "duel/creature.h"
#include "engine/world.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/spells/spell_cast_info.h"
#include "rules/spells/spell_impact_shield.h"
#include "rules/spells/spell_setting.h"

namespace wx {

namespace {
struct Switches {
  bool canBlockFireDamage = true;
};
const engine::PerWorld<Switches> switches;

bool IsListed(const std::shared_ptr<EffectShield>& shield) {
  CreatureEffectsManager* manager = shield->Manager.get();
  if (!manager) return false;
  const auto& listed = manager->DurableEffects();
  return std::find(listed.begin(), listed.end(), shield) != listed.end();
}
}  // namespace

EffectShield::EffectShield(int duration) : Effect(EffectType::Shield, EffectDurationType::Temporary, duration) {}

bool EffectShield::CanBlockFireDamage() { return switches->canBlockFireDamage; }

void EffectShield::SetCanBlockFireDamage(bool value) { switches->canBlockFireDamage = value; }

SpellImpactShield* EffectShield::ImpactShield() const {
  for (int i = 0; SpellSetting* spell = SpellSetting::GetAt(i); ++i)
    if (auto* impact = dynamic_cast<SpellImpactShield*>(spell->impactScript.get())) return impact;
  return nullptr;
}

int EffectShield::Defense() const {
  SpellImpactShield* impact = ImpactShield();
  return impact ? impact->GetDefenseByPower(Power()) : 0;
}

bool EffectShield::WillTriggerBlockAction(const SpellCastInfo* spellCastInfo) const {
  if (!spellCastInfo) return false;
  const SpellSetting* spell = spellCastInfo->Spell();
  Creature* owner = Manager ? Manager->Owner() : nullptr;
  return spell && spellCastInfo->Target != spellCastInfo->Source && owner && spellCastInfo->Target == owner &&
         spell->impactType == SpellSetting::SpellImpactType::SingleHit &&
         (spell->elementType != ElementType::Fire || CanBlockFireDamage());
}

bool EffectShield::CanBlock(SpellCastInfo* spellCastInfo, int defense) const {
  if (!WillTriggerBlockAction(spellCastInfo)) return false;
  spellCastInfo->willBeBlocked = defense >= spellCastInfo->SingleImpactDamage();
  return spellCastInfo->willBeBlocked;
}

engine::Routine EffectShield::TryToBlockAfterSpellCast(std::shared_ptr<EffectShield> shield, CastPtr spellCastInfo) {
  if (!shield || !spellCastInfo) co_return;
  const SpellSetting* spell = spellCastInfo->Spell();
  const bool instant = shield->Manager && shield->Manager->Instant;
  if (spell && !instant) {
    // The arrival of that cast's projectile.
    const float arrival = spellCastInfo->currentCastCountIndex == 0
                              ? spell->castTime
                              : spell->spellProjectileDelayWhenContinuous + spell->castTime - spell->spellProjectileDelay;
    co_await engine::WaitForSeconds(arrival);
    if (!IsListed(shield)) co_return;
  }
  shield->TryToBlock(spellCastInfo);
}

bool EffectShield::TryToBlock(const CastPtr& spellCastInfo) {
  const int defense = Defense();
  if (defense <= 0) return false;
  const bool blocked = CanBlock(spellCastInfo.get(), defense);
  CastBlocked.Invoke(spellCastInfo, blocked);
  return blocked;
}

}  // namespace wx
