#pragma once
// Turns a creature's rule events into event fields that scenes bind: its rounds, its casts, what
// its effects did, its heals, damage and real death, the opponent's round ends, casts and death,
// and the end of its behaviour. It follows its actor while it is enabled, and holds what it
// listens to by weak handles, so that it unsubscribes safely from what is gone.
#include <memory>
#include <string>

#include "duel/creature.h"
#include "duel/creature_action_controller.h"
#include "duel/creature_event.h"
#include "engine/scene_event.h"
#include "framework/agents/agent_behaviour.h"
#include "framework/typed_events.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/spells/spell_events.h"

namespace wx {

class CreatureBehaviour;
class CreatureStats;
struct EffectWorkInfo;

class CreatureEventTrigger : public AgentBehaviour<Creature> {
 public:
  engine::SceneEvent<void> onCreatureRoundStarted;
  engine::SceneEvent<void> onCreatureRoundEnded;
  engine::SceneEvent<void> onRoundStartEffectsExecuteStarted;
  SpellCastInfoEvent onConjureStarted;
  SpellCastInfoEvent onConjureEnded;
  // The first cast of a spell.
  SpellCastInfoEvent onSpellCast;
  // Each later cast.
  SpellCastInfoEvent onSpellContinuousCast;
  SpellCastInfoEvent onSpellCastEnd;
  // The work messages of the creature's effects.
  StringEvent onPositiveEffectWorked;
  StringEvent onNegativeEffectWorked;
  TransformEvent onProjectileSpawn;
  IntEvent onHealed;
  IntEvent onDamaged;
  FloatEvent onDamageShaked;
  // With this creature, at its real death.
  CreatureEvent onSelfKilled;
  engine::SceneEvent<void> onOpponentCreatureRoundEnded;
  engine::SceneEvent<void> onOpponentSpellCast;
  // With the opponent (none without an actor).
  CreatureEvent onOpponentKilled;
  engine::SceneEvent<void> onBehaviourCompleted;

  // Removes them first, so that they are never added twice.
  void AddEventListenersFor(Creature* creature);
  void RemoveEventListenersFor(Creature* creature);

  void OnEnable() override;
  void OnDisable() override;

 protected:
  void OnActorChanged(ActorType prevActor) override;

 private:
  using EffectPtr = CreatureEffectsManager::EffectPtr;
  using ReasonPtr = CreatureEffectsManager::ReasonPtr;
  // What the listeners were added to.
  struct Listened {
    engine::Ref<Creature> creature;
    engine::Ref<CreatureStats> stats;
    engine::Ref<CreatureEffectsManager> effects;
    engine::Ref<Creature> opponent;
    engine::Ref<CreatureStats> opponentStats;
    engine::Ref<CreatureBehaviour> behaviour;
  };
  void Listen(const Listened& on, bool add);

  void HandleRoundStarted(Creature*) { onCreatureRoundStarted.Invoke(); }
  void HandleRoundEnded(Creature*) { onCreatureRoundEnded.Invoke(); }
  void HandleRoundStartEffectsExecuteStarted(Creature*) { onRoundStartEffectsExecuteStarted.Invoke(); }
  void HandleConjureStarted(CreatureActionController*, CreatureActionCastSpell* action);
  void HandleConjureEnded(CreatureActionController*, CreatureActionCastSpell* action);
  void HandleSpellCast(CreatureActionController*, CreatureActionCastSpell* action);
  void HandleSpellContinuousCast(CreatureActionController*, CreatureActionCastSpell* action);
  void HandleSpellCastEnd(CreatureActionController*, CreatureActionCastSpell* action);
  void HandleProjectileSpawn(CreatureActionController*, engine::Transform* projectile);
  void HandleEffectWorked(CreatureEffectsManager*, EffectPtr, EffectWorkInfo info);
  void HandleHealed(CreatureStats*, int amount, EffectPtr, ReasonPtr) { onHealed.Invoke(amount); }
  void HandleDamaged(CreatureStats*, int amount, EffectPtr, ReasonPtr) { onDamaged.Invoke(amount); }
  void HandleDamageShaked(float intensity) { onDamageShaked.Invoke(intensity); }
  void HandleSelfKilled(CreatureStats* stats);
  void HandleOpponentRoundEnded(Creature*) { onOpponentCreatureRoundEnded.Invoke(); }
  void HandleOpponentSpellCast(CreatureActionController*, CreatureActionCastSpell*) { onOpponentSpellCast.Invoke(); }
  void HandleOpponentKilled(CreatureStats* stats);
  void HandleBehaviourStopped(CreatureBehaviour*) { onBehaviourCompleted.Invoke(); }

  Listened listened_;
};

}  // namespace wx
