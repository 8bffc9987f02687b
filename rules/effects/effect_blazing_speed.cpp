/*
 * Gives its owner extra turns that follow the effect's power, and trades that power with shields,
 * vines and whatever extinguishes it. OnEffectApplied settles shield and vines first, and only
 * then subscribes to spell-made power changes and grants turns. Later changes reach
 * ChangeBonusTurnsBetween, which compares the bonus at two powers, and ChangeBonusTurnsBy, which
 * alters the owner's turns during its own round. Changes put down to the effect's own spell arrive
 * through the event, while Extinguish handles the others itself.
 */
#include "rules/effects/effect_blazing_speed.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "duel/creature.h"
#include "duel/creature_turn_based_behaviour.h"
#include "duel/round_controller.h"
#include "engine/format.h"
#include "engine/log.h"
#include "engine/math/mathf.h"
#include "engine/world.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/effects/effect_damage.h"
#include "rules/effects/effect_shield.h"
#include "rules/effects/effect_vine.h"
#include "rules/spells/spell_cast_info.h"
#include "rules/spells/spell_impact_blazing_speed.h"
#include "rules/spells/spell_localized_text_storage.h"

namespace wx {

namespace {
struct Switches {
  bool extinguishByEarthDamage = true;
};
const engine::PerWorld<Switches> switches;

int Saturated(std::int64_t value) {
  return static_cast<int>(
      std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

bool EffectBlazingSpeed::ExtinguishByEarthDamage() { return switches->extinguishByEarthDamage; }

void EffectBlazingSpeed::SetExtinguishByEarthDamage(bool value) { switches->extinguishByEarthDamage = value; }

SpellImpactBlazingSpeed* EffectBlazingSpeed::ImpactBlazingSpeed() const {
  return dynamic_cast<SpellImpactBlazingSpeed*>(ImpactScript());
}

int EffectBlazingSpeed::BonusTurns() const {
  const SpellImpactBlazingSpeed* impact = ImpactBlazingSpeed();
  return impact ? impact->GetBonusTurnsByPower(Power()) : 1;
}

void EffectBlazingSpeed::PowerUp(const std::shared_ptr<Effect>& effectToGainPower) {
  if (!effectToGainPower) return;
  if (LogInfo()) engine::Log::InfoFormat("{0} power up by {1}", Title(), effectToGainPower->ToString());
  const SpellImpactBlazingSpeed* impact = ImpactBlazingSpeed();
  // Written as a negated comparison so that a NaN factor is refused too.
  if (!impact || !(impact->durationByPower > 0)) return;
  // Rounded up: power 3 at a factor of 0.5 gives 1.5 and so gains 2.
  const int amount = engine::Mathf::CeilToInt(static_cast<float>(effectToGainPower->Power()) * impact->durationByPower);
  // Put down to the other effect's spell, so the handler moves no turns for it unless that spell
  // is null or this effect's own.
  GainPower(amount, effectToGainPower->Spell());
  if (LogInfo()) engine::Log::InfoFormat("{0} gain power: {1}", Title(), amount);
}

// The strength is the cast's power, else the other effect's, else 1. ExtinguishByEarthDamage is
// not consulted here, so that choice lies with the caller.
void EffectBlazingSpeed::Extinguish(const std::shared_ptr<SpellCastInfo>& spellCast,
                                    const std::shared_ptr<Effect>& effect) {
  Worked(EffectWorkInfo{Text(&SpellLocalizedTextStorage::hasteExtinguish), false, spellCast, effect});
  const int amount = spellCast ? spellCast->EachCastPower() : effect ? effect->Power() : 1;
  SpellSetting* spell = spellCast ? spellCast->Spell() : effect ? effect->Spell() : nullptr;
  LosePower(amount, std::make_shared<EffectChangeReason>(spellCast, effect), spell);
  // A loss put down to its own spell has already moved the turns (HandlePowerChangedBySpell).
  SpellSetting* own = Spell();
  // Without an own spell the handler never acts, so the turns are moved here. A null spell counts
  // as the own one, because ChangePowerBy has already replaced it.
  if (!own || (spell ? spell : own) != own) ChangeBonusTurnsByChangedPower(-amount);
}

void EffectBlazingSpeed::HandlePowerChangedBySpell(Effect*, int deltaPower, SpellSetting* changedBySpell) {
  if (changedBySpell && changedBySpell == Spell() && deltaPower != 0) ChangeBonusTurnsByChangedPower(deltaPower);
}

void EffectBlazingSpeed::OnEffectApplied(Creature*, Creature*,
                                         const std::shared_ptr<EffectChangeReason>& changeReason) {
  CreatureEffectsManager* effects = Manager.get();
  if (!effects) return;
  const std::shared_ptr<SpellCastInfo> cast = changeReason ? changeReason->spellCastInfo : nullptr;
  const auto self = std::static_pointer_cast<EffectBlazingSpeed>(shared_from_this());
  // Fire melts metal; the shield puts out as much fire as it had power, which may end this effect.
  if (const auto shield = std::dynamic_pointer_cast<EffectShield>(effects->GetEffectOfType(EffectType::Shield))) {
    shield->MeltBy(self, cast);
    // An effect ended by the shield must neither subscribe nor grant turns.
    if (effects->GetIndexOfEffect(self) < 0) return;
  }
  // Fire feeds on wood: it grows by each vine and burns it.
  for (const std::shared_ptr<EffectVine>& vine : EffectVine::VinesOf(effects)) {
    // Fed before the vine burns, while the vine's power can still be read. At a factor of 1, fire
    // of 2 and a vine of 3 make 5.
    PowerUp(vine);
    vine->BreakByBurn(effects->Owner(), cast, self);
  }
  // Subscribed only after the vines, so their gains move no turns one by one; the grant below
  // covers the final power in one step.
  PowerChangedBySpell.Add(this, &EffectBlazingSpeed::HandlePowerChangedBySpell);
  // Must come before the grant, since ChangeBonusTurnsBy refuses to act until this is set.
  effectApplyFinished = true;
  if (Power() > 0 && changeReason && changeReason->reasonType == EffectChangeReason::ReasonType::Spell)
    ChangeBonusTurnsBy(BonusTurns());
}

void EffectBlazingSpeed::OnEffectRemoved(Creature*, const std::shared_ptr<EffectChangeReason>&) {
  PowerChangedBySpell.Remove(this, &EffectBlazingSpeed::HandlePowerChangedBySpell);
  // At power 0 there is no step left between the current bonus and that of no power.
  if (Power() <= 0) return;
  if (LogInfo()) engine::Log::InfoFormat("{0} removed while Power = {1}, lose turns by power loss", Title(), Power());
  // All the power goes: the owner keeps the bonus of no power.
  ChangeBonusTurnsBetween(Power(), 0);
}

void EffectBlazingSpeed::OnPowerMax() {
  const engine::Ref<CreatureEffectsManager> effects = Manager;
  if (!effects) return;
  // The burst costs the owner as much fire damage as the effect has power now, so a power of 12
  // deals 12.
  effects->ApplyEffect(
      std::make_shared<EffectDamage>(Power(), ElementType::Fire, HitTypes::BoomHit), effects->Owner(),
      std::make_shared<EffectChangeReason>(EffectChangeReason::ReasonType::PowerMax, nullptr, shared_from_this()));
  Worked(EffectWorkInfo{Text(&SpellLocalizedTextStorage::effectWorkHastePowerMax), false, nullptr, nullptr});
}

void EffectBlazingSpeed::ChangeBonusTurnsBy(int deltaBonusTurns) {
  if (deltaBonusTurns == 0 || !effectApplyFinished) return;
  const VsGameRoundController* rounds = VsGameRoundController::Instance();
  Creature* owner = Manager ? Manager->Owner() : nullptr;
  // Outside the owner's own round the change is dropped, not stored for later.
  if (!rounds || !owner || !rounds->IsRoundOf(owner)) return;
  CreatureTurnBasedBehaviour* turns = owner->TurnBasedBehaviour();
  if (!turns) return;
  const int before = turns->TurnsLeft();
  turns->ChangeTurnsOfTypeBy(CreatureTurnBasedBehaviour::TurnType::HasteEffect, deltaBonusTurns);
  // The turn count may stay as it was despite the request; then nothing is reported to the player.
  if (turns->TurnsLeft() == before) return;
  // Widened before taking the absolute value, because the lowest int has no positive counterpart
  // in int.
  Worked(EffectWorkInfo{engine::Format("{0} {1} {2}", Text(&SpellLocalizedTextStorage::actionPoint),
                                       deltaBonusTurns > 0 ? "+" : "-", std::llabs(std::int64_t{deltaBonusTurns})),
                        deltaBonusTurns > 0, nullptr, shared_from_this()});
}

void EffectBlazingSpeed::ChangeBonusTurnsBetween(int fromPower, int toPower) {
  const SpellImpactBlazingSpeed* impact = ImpactBlazingSpeed();
  if (!impact) return;
  // The difference of two ints may not fit in one, so it is taken in 64 bits and saturated. If
  // power 5 gave 3 turns and power 2 gave 1, the change would be -2.
  const std::int64_t change =
      std::int64_t{impact->GetBonusTurnsByPower(toPower)} - impact->GetBonusTurnsByPower(fromPower);
  if (change != 0) ChangeBonusTurnsBy(Saturated(change));
}

void EffectBlazingSpeed::ChangeBonusTurnsByChangedPower(int deltaPower) {
  const int power = Power();
  // Power() is read after the change, so the starting power is worked back from it: 3 after a
  // change of -2 compares 5 with 3.
  ChangeBonusTurnsBetween(Saturated(std::int64_t{power} - deltaPower), power);
}

}  // namespace wx
