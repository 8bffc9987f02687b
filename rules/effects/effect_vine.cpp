/*
 * Carries a vine through its life on a creature. Entering the list starts Grow, which lets the
 * vine meet a rival vine, then blazing speed, then a barrier. Burning, cutting, competing and
 * cracking end in Break, which may send a note and then takes the power away. Water goes through a
 * queue that one routine at a time absorbs. The routines hold the vine by shared_ptr and look
 * after their waits whether the manager, and in Grow and AbsorbWater the vine's place in its list,
 * still exist. At full power the tree hurts its owner and the thorn vine heals it.
 */
#include "rules/effects/effect_vine.h"

#include <algorithm>
#include <climits>

#include "duel/creature.h"
#include "duel/creature_action_cast_spell_settings.h"
#include "duel/creature_turn_based_behaviour.h"
#include "duel/round_controller.h"
#include "engine/world.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/effects/effect_barrier.h"
#include "rules/effects/effect_blazing_speed.h"
#include "rules/effects/effect_damage.h"
#include "rules/effects/effect_heal.h"
#include "rules/spells/spell_cast_info.h"
#include "rules/spells/spell_impact_vine.h"
#include "rules/spells/spell_localized_text_storage.h"

namespace wx {

namespace {
struct Switches {
  bool burnIfHasBlazingSpeed = true;
  bool exclusiveVine = true;
};
// const fixes the holder only; the setters below still write to the values of the current world
// through it.
const engine::PerWorld<Switches> switches;

// The cast settings' wait before a round's end heal lands, when the settings are missing.
constexpr float kDefaultDelayForHealApply = 1.6f;

// False as well when the manager itself is gone, so one test after a wait covers both losses.
bool IsListed(const engine::Ref<CreatureEffectsManager>& effects, const std::shared_ptr<Effect>& effect) {
  return effects && effects->GetIndexOfEffect(effect) >= 0;
}

std::shared_ptr<EffectChangeReason> Naming(const std::shared_ptr<Effect>& effect) {
  return std::make_shared<EffectChangeReason>(effect);
}
}  // namespace

bool EffectVine::BurnIfHasBlazingSpeed() { return switches->burnIfHasBlazingSpeed; }

void EffectVine::SetBurnIfHasBlazingSpeed(bool value) { switches->burnIfHasBlazingSpeed = value; }

bool EffectVine::ExclusiveVine() { return switches->exclusiveVine; }

void EffectVine::SetExclusiveVine(bool value) { switches->exclusiveVine = value; }

SpellImpactVine* EffectVine::ImpactVine() const { return dynamic_cast<SpellImpactVine*>(ImpactScript()); }

// Takes the power as a parameter, so the amount can be asked for a power the vine does not have
// now.
int EffectVine::ImpactAmountAt(int power) const {
  const SpellImpactVine* impact = ImpactVine();
  return impact ? impact->GetImpactAmountByPower(power) : 0;
}

std::vector<std::shared_ptr<EffectVine>> EffectVine::VinesOf(const CreatureEffectsManager* effects) {
  std::vector<std::shared_ptr<EffectVine>> vines;
  if (!effects) return vines;
  // One lookup per kind is enough, since a kind occurs at most once among the durable effects. A
  // missing effect, or one that is no EffectVine, is left out, so the result holds no null.
  for (const EffectType vineType : {EffectType::HealVine, EffectType::SpikyVine})
    if (auto vine = std::dynamic_pointer_cast<EffectVine>(effects->GetEffectOfType(vineType)))
      vines.push_back(std::move(vine));
  return vines;
}

std::vector<std::shared_ptr<EffectVine>> EffectVine::OtherVines() const {
  std::vector<std::shared_ptr<EffectVine>> others = VinesOf(Manager.get());
  // Compared by address, not by type: a vine that is not in the list itself gets back whatever
  // vines are there, even one of its own type.
  std::erase_if(others, [this](const auto& vine) { return vine.get() == this; });
  return others;
}

bool EffectVine::WillBeRemoved() const {
  const CreatureEffectsManager* effects = Manager.get();
  // Without a manager there is neither a rival nor blazing speed to look for.
  if (!effects) return false;
  const std::vector<std::shared_ptr<EffectVine>> others = OtherVines();
  if (ExclusiveVine() && !others.empty()) {
    int highestIndex = -1;
    int highestPower = INT_MIN;
    for (const auto& other : others) {
      highestIndex = std::max(highestIndex, effects->GetIndexOfEffect(other));
      highestPower = std::max(highestPower, other->Power());
    }
    const auto& listed = effects->DurableEffects();
    const auto at =
        std::find_if(listed.begin(), listed.end(), [this](const auto& effect) { return effect.get() == this; });
    const int index = at == listed.end() ? -1 : static_cast<int>(at - listed.begin());
    if (index < highestIndex || (durationType != EffectDurationType::Permanent && Power() < highestPower)) return true;
  }
  // Follows the same switch as Grow: with burning switched off, blazing speed on the creature does
  // not count against the vine.
  return BurnIfHasBlazingSpeed() && effects->HasEffectOfType(EffectType::BlazingSpeed);
}

// The common end of the ways to lose power. An empty message or a dead target suppresses the note
// alone; the power is lost all the same.
void EffectVine::Break(int powerLoss, Creature* target, const CastPtr& targetSpell,
                       const std::shared_ptr<Effect>& targetEffect, const std::string& message,
                       SpellSetting* powerLoseBySpell) {
  // The note goes out before the loss, while the vine has not yet been reduced or removed by it.
  if (!message.empty() && engine::IsAlive(target))
    target->Effects()->OnEffectWorked(shared_from_this(), EffectWorkInfo{message, false, targetSpell, targetEffect});
  LosePower(powerLoss, std::make_shared<EffectChangeReason>(targetSpell, targetEffect), powerLoseBySpell);
}

void EffectVine::BreakByBurn(Creature* target, const CastPtr& targetSpell,
                             const std::shared_ptr<Effect>& targetEffect) {
  // The loss is put down to the cast's spell, or without a cast to the spell behind the burning
  // effect; with neither, no spell is named.
  SpellSetting* spell = targetSpell ? targetSpell->Spell() : targetEffect ? targetEffect->Spell() : nullptr;
  // The loss is a flat 999, not worked out from the vine's power.
  Break(999, target, targetSpell, targetEffect, Text(&SpellLocalizedTextStorage::fireBurnWood), spell);
}

void EffectVine::BreakByCut(Creature* target, const CastPtr& targetSpell, const std::shared_ptr<Effect>& targetEffect) {
  // Without a cast the loss is 0, yet the label is still shown to a living target.
  Break(targetSpell ? targetSpell->Power() : 0, target, targetSpell, targetEffect,
        Text(&SpellLocalizedTextStorage::swordCutWood), targetSpell ? targetSpell->Spell() : nullptr);
}

void EffectVine::BreakByExclusiveGrowth(Creature* target, const CastPtr& targetSpell,
                                        const std::shared_ptr<EffectVine>& otherVineEffect) {
  if (!otherVineEffect) return;
  // Taken once, before either side breaks, because the first Break already lowers this vine's
  // power. With powers 3 and 5 both lose 3, leaving 0 and 2; a minimum taken again after the first
  // Break would be 0 and spare the other vine.
  const int loss = std::min(Power(), otherVineEffect->Power());
  Break(loss, target, targetSpell, otherVineEffect, Text(&SpellLocalizedTextStorage::woodCompete),
        otherVineEffect->Spell());
  // The empty message keeps the second loss silent, so one competition shows one label.
  otherVineEffect->Break(loss, target, targetSpell, shared_from_this(), {}, Spell());
}

void EffectVine::BreakByCrack(Creature* target, const std::shared_ptr<EffectBarrier>& effectBarrier) {
  // Capped at the vine's own power: a barrier of 4 takes 4 from a vine of 6, and a barrier of 9
  // takes 6. The empty message means no note is sent from here.
  const int loss = std::min(effectBarrier ? effectBarrier->Power() : 1, Power());
  Break(loss, target, nullptr, effectBarrier, {}, effectBarrier ? effectBarrier->Spell() : nullptr);
}

void EffectVine::Watering(const CastPtr& spellCastInfo) {
  const engine::Ref<CreatureEffectsManager> effects = Manager;
  if (!spellCastInfo || !effects) return;
  // The routine stopped here leaves the vine's state and its casts to the next one.
  const std::uint64_t generation = ++wateringGeneration_;
  // The count has to be raised before this stop. The stopped routine's Scope then finds a newer
  // number when it is destroyed and does not switch the power max check back on in the middle of
  // the watering.
  if (wateringRoutine_.IsRunning()) effects->StopRoutine(wateringRoutine_);
  // Casts the stopped routine had not reached are still in front, so the new routine takes them
  // first and this one last.
  wateringSpellCasts.push_back(spellCastInfo);
  if (effects)
    wateringRoutine_ = effects->StartRoutine(
        AbsorbWater(std::static_pointer_cast<EffectVine>(shared_from_this()), effects, generation));
}

// Static, with the vine as a shared_ptr parameter, so the coroutine itself keeps the vine alive
// across its waits. Undisturbed, two casts take four waits of 0.5 and a last one of 1, 3 in all,
// unless the waits are skipped in instant mode.
engine::Routine EffectVine::AbsorbWater(std::shared_ptr<EffectVine> vine, engine::Ref<CreatureEffectsManager> effects,
                                        std::uint64_t generation) {
  // However the last watering routine ends, the vine stops working and its power max may start.
  struct Scope {
    EffectVine& vine;
    std::uint64_t generation;
    ~Scope() {
      // A different number means a later watering has taken over, and the state now belongs to
      // that one.
      if (vine.wateringGeneration_ != generation) return;
      vine.IsWorking = false;
      vine.SetCheckPowerMaxOnPowerChanged(true);
    }
  };
  vine->IsWorking = true;
  // Power may reach its maximum with casts still queued; holding the check back lets the rest be
  // absorbed first.
  vine->SetCheckPowerMaxOnPowerChanged(false);
  // From here on, a co_return, the normal end or the destruction of a stopped coroutine runs the
  // destructor above.
  const Scope scope{*vine, generation};
  while (!vine->wateringSpellCasts.empty()) {
    co_await vine->WaitUnlessInstant(0.5f);
    if (!IsListed(effects, vine) || vine->wateringSpellCasts.empty()) co_return;
    const CastPtr cast = vine->wateringSpellCasts.front();
    // Removed before it is absorbed, so a routine that replaces this one during the next wait does
    // not absorb the same cast again.
    vine->wateringSpellCasts.pop_front();
    effects->OnEffectWorked(vine,
                            EffectWorkInfo{Text(&SpellLocalizedTextStorage::woodAbsorbWater), true, cast, nullptr});
    // Adds the power of a single cast, not of the whole spell: power 7 split into 2 casts adds 3.
    vine->GainPower(cast->EachCastPower(), cast->Spell());
    co_await vine->WaitUnlessInstant(0.5f);
    if (!IsListed(effects, vine)) co_return;
  }
  // Keeps the vine marked as working a little longer after the last cast; Scope clears the mark
  // only after this wait.
  co_await vine->WaitUnlessInstant(1);
}

// Starts the routine and returns, so the vine is already in place while its encounters are still
// to come. The manager runs the routine, and a vine without one does nothing.
void EffectVine::OnEffectApplied(Creature*, Creature*, const std::shared_ptr<EffectChangeReason>& changeReason) {
  if (const engine::Ref<CreatureEffectsManager> effects = Manager)
    effects->StartRoutine(Grow(std::static_pointer_cast<EffectVine>(shared_from_this()), effects, changeReason));
}

engine::Routine EffectVine::Grow(std::shared_ptr<EffectVine> vine, engine::Ref<CreatureEffectsManager> effects,
                                 std::shared_ptr<EffectChangeReason> changeReason) {
  // May be null when the vine did not come from a cast; it is used for the competition alone.
  const CastPtr cast = changeReason ? changeReason->spellCastInfo : nullptr;
  // After each wait it goes on only while the vine, and what it meets, are still on the creature.
  // The two kinds compete: the weaker shows it (the present one on a tie).
  if (ExclusiveVine())
    for (const std::shared_ptr<EffectVine>& other : vine->OtherVines()) {
      // The loop runs over a list copied before this wait, so effects that come or go meanwhile do
      // not disturb it. That is also why both vines are looked up again below.
      co_await vine->WaitUnlessInstant(1);
      if (!IsListed(effects, vine)) co_return;
      if (!IsListed(effects, other) || other->type == vine->type) continue;
      if (vine->Power() < other->Power())
        vine->BreakByExclusiveGrowth(effects->Owner(), cast, other);
      else
        other->BreakByExclusiveGrowth(effects->Owner(), cast, vine);
    }
  // A vine that the competition took off the list meets neither fire nor barrier.
  if (!IsListed(effects, vine)) co_return;

  // Blazing speed grows on the vine and burns it.
  if (BurnIfHasBlazingSpeed())
    if (const auto blazingSpeed =
            std::dynamic_pointer_cast<EffectBlazingSpeed>(effects->GetEffectOfType(EffectType::BlazingSpeed))) {
      co_await vine->WaitUnlessInstant(1);
      if (!IsListed(effects, vine)) co_return;
      if (IsListed(effects, blazingSpeed)) {
        // Read before PowerUp, so that the growth can be told from the turns blazing speed already
        // gave.
        const int bonusTurns = blazingSpeed->BonusTurns();
        blazingSpeed->PowerUp(vine);
        Creature* target = effects->Owner();
        const VsGameRoundController* rounds = VsGameRoundController::Instance();
        CreatureTurnBasedBehaviour* turns = target ? target->TurnBasedBehaviour() : nullptr;
        // In the owner's own round the difference is handed out at once: bonus turns going from 1
        // to 2 add one haste turn. Outside that round the turn counts are left alone. The
        // subtraction is done in long long and clamped, so it cannot overflow an int.
        if (rounds && rounds->IsRoundOf(target) && turns && blazingSpeed->BonusTurns() != bonusTurns)
          turns->ChangeTurnsOfTypeBy(
              CreatureTurnBasedBehaviour::TurnType::HasteEffect,
              static_cast<int>(std::clamp<long long>(static_cast<long long>(blazingSpeed->BonusTurns()) - bonusTurns,
                                                     INT_MIN, INT_MAX)));
        // The fire's growth may already have burnt the vine away: it burns once.
        if (IsListed(effects, vine)) vine->BreakByBurn(target, nullptr, blazingSpeed);
        // A vine that has burnt away does not go on to crack the barrier.
        if (!IsListed(effects, vine)) co_return;
      }
    }

  // Earth and wood crack each other.
  if (const auto barrier = std::dynamic_pointer_cast<EffectBarrier>(effects->GetEffectOfType(EffectType::Barrier))) {
    // Either of the two may vanish during this wait, and then nothing cracks.
    co_await vine->WaitUnlessInstant(1);
    if (IsListed(effects, vine) && IsListed(effects, barrier)) barrier->Crack(effects->Owner(), vine);
  }
}

// Hands the routine a shared_ptr to this tree, which keeps it alive even if it leaves the list
// before the heal lands.
engine::Routine EffectVineHeal::Heal(Creature* creature, float effectWorkedDelay) {
  return HealRoutine(std::static_pointer_cast<EffectVineHeal>(shared_from_this()), creature, effectWorkedDelay);
}

engine::Routine EffectVineHeal::HealRoutine(std::shared_ptr<EffectVineHeal> vine, engine::Ref<Creature> creature,
                                            float effectWorkedDelay) {
  if (!creature) co_return;
  const engine::Ref<CreatureEffectsManager> effects = creature->Effects();
  // Fixed before the waits, so power lost or gained during them does not change this heal.
  const int healAmount = vine->ImpactAmount();
  if (vine->Manager) vine->Manager->OnSpecficEffectStarted(vine);
  // These waits are the show of the heal: an instant manager takes them too. A heal once begun
  // is given, even when the tree goes meanwhile (burnt, cut or outgrown).
  co_await engine::WaitForSeconds(effectWorkedDelay);
  if (!effects) co_return;
  effects->OnEffectWorked(vine, EffectWorkInfo{{}, true, nullptr, vine});
  const CreatureActionCastSpellSettings* settings = CreatureActionCastSpellSettings::Instance();
  co_await engine::WaitForSeconds(settings ? settings->delayForHealApply : kDefaultDelayForHealApply);
  // The creature or its manager may have gone during the wait; the tree's own place in the list is
  // deliberately not tested.
  if (!effects || !creature) co_return;
  effects->ApplyEffect(std::make_shared<EffectHeal>(healAmount, 0.f, HealTypes::BasicHeal), creature.get(),
                       Naming(vine));
  co_await engine::NextFrame();
}

void EffectVineHeal::OnPowerMax() {
  const engine::Ref<CreatureEffectsManager> effects = Manager;
  if (!effects) return;
  // Read before Worked, so the damage follows the power the tree had when it reached its maximum,
  // whatever the note sets off.
  const int amount = ImpactAmount();
  const CreatureActionCastSpellSettings* settings = CreatureActionCastSpellSettings::Instance();
  Worked(EffectWorkInfo{Text(&SpellLocalizedTextStorage::effectWorkTreePowerMax), false, nullptr, nullptr});
  // Tested again because the note may have led to the manager's removal.
  if (!effects) return;
  effects->ApplyEffect(std::make_shared<EffectDamage>(amount, ElementType::Wood, HitTypes::PoisonHit, 1.f,
                                                      settings ? settings->vineHealPowerMaxDamageDelay : 0.f),
                       effects->Owner(), Naming(shared_from_this()));
}

SpellImpactSpikyVine* EffectVineSpiky::ImpactSpikyVine() const {
  return dynamic_cast<SpellImpactSpikyVine*>(ImpactScript());
}

int EffectVineSpiky::SlowDownTurns() const {
  const SpellImpactSpikyVine* impact = ImpactSpikyVine();
  return impact ? impact->GetSlowDownTurnsByPower(Power()) : 0;
}

// The damage goes first and the note second. As the damage may kill the creature or remove the
// vine, self keeps the vine alive and the manager is tested again before the note.
void EffectVineSpiky::Spike(Creature* creature) {
  if (!engine::IsAlive(creature)) return;
  const engine::Ref<CreatureEffectsManager> effects = creature->Effects();
  const std::shared_ptr<Effect> self = shared_from_this();
  effects->ApplyEffect(std::make_shared<EffectDamage>(ImpactAmount(), ElementType::Wood, HitTypes::SpikyHit), creature,
                       Naming(self));
  if (effects) effects->OnEffectWorked(self, EffectWorkInfo{{}, false, nullptr, self});
}

void EffectVineSpiky::SlowDown(Creature* target) {
  if (!engine::IsAlive(target)) return;
  const int turns = SlowDownTurns();
  // The turns are passed on as a negative change: 2 turns taken become -2. INT_MIN has no positive
  // counterpart in an int, so it becomes INT_MAX instead of overflowing.
  if (CreatureTurnBasedBehaviour* behaviour = target->TurnBasedBehaviour())
    behaviour->ChangeTurnsOfTypeBy(CreatureTurnBasedBehaviour::TurnType::Default, turns == INT_MIN ? INT_MAX : -turns);
  const std::shared_ptr<Effect> self = shared_from_this();
  if (engine::IsAlive(target))
    target->Effects()->OnEffectWorked(self, EffectWorkInfo{Title() + " 回合-1", false, nullptr, self});
}

// The mirror of the tree's maximum: the amount that otherwise pricks the owner is given as a heal,
// and the note reads as good. The amount is again read before the note goes out.
void EffectVineSpiky::OnPowerMax() {
  const engine::Ref<CreatureEffectsManager> effects = Manager;
  if (!effects) return;
  const int amount = ImpactAmount();
  const CreatureActionCastSpellSettings* settings = CreatureActionCastSpellSettings::Instance();
  Worked(EffectWorkInfo{Text(&SpellLocalizedTextStorage::effectWorkThornPowerMax), true, nullptr, nullptr});
  if (!effects) return;
  effects->ApplyEffect(std::make_shared<EffectHeal>(amount, settings ? settings->SpikyVinePowerMaxHealDelay : 0.f,
                                                    HealTypes::SpikyPowerMaxHeal),
                       effects->Owner(), Naming(shared_from_this()));
}

}  // namespace wx
