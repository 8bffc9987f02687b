/*
 * Turns an earth effect to mud under water: the effect first reports that it worked, then loses
 * the cast's power per cast, or a fixed amount when a switch kept per world is on.
 */
#include "rules/effects/effect_earth.h"

#include "engine/world.h"
#include "rules/spells/spell_cast_info.h"
#include "rules/spells/spell_localized_text_storage.h"

namespace wx {

namespace {
struct Switches {
  bool instantWateringToMud = false;
};
const engine::PerWorld<Switches> switches;
}  // namespace

bool EffectEarth::InstantWateringToMud() { return switches->instantWateringToMud; }

void EffectEarth::SetInstantWateringToMud(bool value) { switches->instantWateringToMud = value; }

void EffectEarth::WateringToMud(const std::shared_ptr<SpellCastInfo>& spellCast) {
  Worked(EffectWorkInfo{Text(&SpellLocalizedTextStorage::barrierWateringToMud), !IsPositive(), spellCast, nullptr});
  // With the switch off, a missing cast takes no power.
  const int amount = InstantWateringToMud() ? 999 : spellCast ? spellCast->EachCastPower() : 0;
  LosePower(amount, std::make_shared<EffectChangeReason>(spellCast), spellCast ? spellCast->Spell() : nullptr);
}

}  // namespace wx
