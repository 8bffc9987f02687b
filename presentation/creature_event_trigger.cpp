/*
 * Passes the events of a creature, its action controller, stats, effects manager and behaviour,
 * and of its opponent, on to scene events, with a payload reduced to what a scene can use.
 * Subscribing and unsubscribing run through the same list of hooks, over the handles kept in
 * listened_. So a removal goes to the objects the add used, even if the creature has been given
 * another opponent since. Enabling, disabling and a change of actor all end in the same add and
 * remove pair.
 */
#include "presentation/creature_event_trigger.h"

#include <utility>

#include "duel/creature_action_cast_spell.h"
#include "duel/creature_behaviour.h"
#include "duel/creature_stats.h"
#include "engine/listening.h"
#include "rules/effects/effect_work_info.h"

namespace wx {

namespace {
// A null action gives a null info, so the scene event still fires, only without spell details.
std::shared_ptr<SpellCastInfo> CastOf(const CreatureActionCastSpell* action) {
  return action ? action->spellInfo : nullptr;
}
}  // namespace

// Each handle is tested on its own, so a part that is absent or gone is skipped and the others are
// still handled.
void CreatureEventTrigger::Listen(const Listened& on, bool add) {
  using Self = CreatureEventTrigger;
  // The add flag is captured here, so one hook line serves both directions and an event cannot be
  // added without also being removed.
  auto hook = [add, this](auto& event, auto method) { engine::Listen(add, event, this, method); };
  if (Creature* creature = on.creature.get()) {
    hook(creature->RoundStarted, &Self::HandleRoundStarted);
    hook(creature->RoundEnded, &Self::HandleRoundEnded);
    hook(creature->RoundStartEffectsExecuteStarted, &Self::HandleRoundStartEffectsExecuteStarted);
    // The action controller has no handle of its own in listened_; it is reached through the
    // creature, and so only while the creature is there.
    CreatureActionController& actions = creature->ActionController();
    hook(actions.SpellConjureStarted, &Self::HandleConjureStarted);
    hook(actions.SpellConjureEnded, &Self::HandleConjureEnded);
    hook(actions.SpellCast, &Self::HandleSpellCast);
    hook(actions.SpellContinuousCast, &Self::HandleSpellContinuousCast);
    hook(actions.SpellCastEnd, &Self::HandleSpellCastEnd);
    hook(actions.SpellProjectileSpawn, &Self::HandleProjectileSpawn);
  }
  if (CreatureStats* stats = on.stats.get()) {
    hook(stats->Healed, &Self::HandleHealed);
    hook(stats->Damaged, &Self::HandleDamaged);
    hook(stats->DamageShaked, &Self::HandleDamageShaked);
    hook(stats->Killed, &Self::HandleSelfKilled);
  }
  if (CreatureEffectsManager* effects = on.effects.get()) hook(effects->EffectWorked, &Self::HandleEffectWorked);
  if (Creature* opponent = on.opponent.get()) {
    hook(opponent->RoundEnded, &Self::HandleOpponentRoundEnded);
    hook(opponent->ActionController().SpellCast, &Self::HandleOpponentSpellCast);
  }
  if (CreatureStats* stats = on.opponentStats.get()) hook(stats->Killed, &Self::HandleOpponentKilled);
  if (CreatureBehaviour* behaviour = on.behaviour.get()) hook(behaviour->Stopped, &Self::HandleBehaviourStopped);
}

void CreatureEventTrigger::AddEventListenersFor(Creature* creature) {
  // A second call for the same creature thus subscribes anew, to the opponent and parts it has
  // now. A null creature changes nothing, as the removal ignores null too.
  RemoveEventListenersFor(creature);
  if (!creature) return;
  Creature* opponent = creature->opponent.get();
  // The parts are noted at this moment and not looked up again at removal. Without an opponent its
  // stats stay null as well, and Listen skips both.
  listened_ = {creature,
               creature->Stats(),
               creature->Effects(),
               opponent,
               opponent ? opponent->Stats() : nullptr,
               creature->Behaviour()};
  Listen(listened_, true);
}

void CreatureEventTrigger::RemoveEventListenersFor(Creature* creature) {
  // Only the creature that was recorded can be removed. Once listened_ is emptied below, a
  // repeated removal stops here and does nothing.
  if (!creature || listened_.creature.get() != creature) return;
  Listen(listened_, false);
  listened_ = {};
}

void CreatureEventTrigger::OnEnable() {
  if (Creature* creature = Actor().get()) AddEventListenersFor(creature);
}

void CreatureEventTrigger::OnDisable() {
  if (Creature* creature = Actor().get()) RemoveEventListenersFor(creature);
}

void CreatureEventTrigger::OnActorChanged(ActorType prevActor) {
  // Taken before the handle is moved into the base call, since a moved-from handle may no longer
  // point to the creature.
  Creature* previous = prevActor.get();
  AgentBehaviour::OnActorChanged(std::move(prevActor));
  RemoveEventListenersFor(previous);
  // A disabled trigger only drops the previous creature; OnEnable subscribes to the new one later.
  if (Creature* creature = Actor().get(); creature && isActiveAndEnabled()) AddEventListenersFor(creature);
}

void CreatureEventTrigger::HandleConjureStarted(CreatureActionController*, CreatureActionCastSpell* action) {
  onConjureStarted.Invoke(CastOf(action));
}

void CreatureEventTrigger::HandleConjureEnded(CreatureActionController*, CreatureActionCastSpell* action) {
  onConjureEnded.Invoke(CastOf(action));
}

void CreatureEventTrigger::HandleSpellCast(CreatureActionController*, CreatureActionCastSpell* action) {
  onSpellCast.Invoke(CastOf(action));
}

void CreatureEventTrigger::HandleSpellContinuousCast(CreatureActionController*, CreatureActionCastSpell* action) {
  onSpellContinuousCast.Invoke(CastOf(action));
}

void CreatureEventTrigger::HandleSpellCastEnd(CreatureActionController*, CreatureActionCastSpell* action) {
  onSpellCastEnd.Invoke(CastOf(action));
}

void CreatureEventTrigger::HandleProjectileSpawn(CreatureActionController*, engine::Transform* projectile) {
  onProjectileSpawn.Invoke(engine::Ref<engine::Transform>(projectile));
}

// The sign of the work picks the event, and just the message goes on; the effect itself is not
// passed.
void CreatureEventTrigger::HandleEffectWorked(CreatureEffectsManager*, EffectPtr, EffectWorkInfo info) {
  (info.positive ? onPositiveEffectWorked : onNegativeEffectWorked).Invoke(info.message);
}

void CreatureEventTrigger::HandleSelfKilled(CreatureStats*) { onSelfKilled.Invoke(Actor()); }

// The opponent is read from the actor when the death is reported, not from listened_.
void CreatureEventTrigger::HandleOpponentKilled(CreatureStats*) {
  Creature* creature = Actor().get();
  onOpponentKilled.Invoke(engine::Ref<Creature>(creature ? creature->opponent.get() : nullptr));
}

}  // namespace wx
