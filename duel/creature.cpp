/*
 * Gives the duel one place to reach a mage's components and drives its round from start to end.
 * StartBehavior announces the round and executes the selected behaviour; casts made meanwhile go
 * into the action queue. OnEnable subscribes to the behaviour's stop and to the queue's end, and
 * both handlers lead to CheckRoundEnded, which raises RoundEnded when neither has work left.
 * Lookups are cached or made on first use, and several return null when the component is absent,
 * so callers must check.
 */
#include "duel/creature.h"

#include <cmath>

#include "duel/creature_action_cast_spell.h"
#include "duel/creature_action_controller.h"
#include "duel/creature_behaviour.h"
#include "duel/creature_behaviour_selector.h"
#include "duel/creature_operation_detector.h"
#include "duel/creature_stats.h"
#include "duel/creature_turn_based_behaviour.h"
#include "duel/player_mage_behaviour.h"
#include "engine/log.h"
#include "presentation/creature_animator_controller.h"
#include "presentation/creature_body_parts.h"
#include "presentation/creature_energy_emit_controller.h"
#include "presentation/creature_model.h"
#include "presentation/creature_skin_manager.h"
#include "presentation/creature_ui.h"
#include "rules/board/elements_board.h"
#include "rules/board/elements_source.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/spells/spell_cast_info.h"
#include "rules/spells/spell_caster.h"
#include "rules/spells/spell_setting.h"

namespace wx {

Creature::Creature() = default;

// The events, the component caches, the followed behaviour and playsAheadFor are left out of this
// list and start empty, so the copy does not inherit the listeners of the original.
Creature::Creature(const Creature& other)
    : engine::Behaviour(other),
      index(other.index),
      id(other.id),
      description(other.description),
      elementsSource(other.elementsSource),
      ui(other.ui),
      opponent(other.opponent),
      remoteInfo_(other.remoteInfo_) {}

// Defined here because destroying the unique_ptr needs the complete CreatureActionController,
// which the header only declares.
Creature::~Creature() = default;

// Each component is looked for before it is added, so repeated calls create no duplicates and one
// placed beforehand stays as it is.
void Creature::RequireComponents(engine::GameObject& sceneObject) {
  if (!sceneObject.GetComponent<CreatureBehaviourSelector>()) sceneObject.AddComponent<CreatureBehaviourSelector>();
  if (!sceneObject.GetComponent<CreatureStats>()) sceneObject.AddComponent<CreatureStats>();
  if (!sceneObject.GetComponent<CreatureEffectsManager>()) sceneObject.AddComponent<CreatureEffectsManager>();
}

void Creature::SetUi(CreatureUi* value) { ui = value; }

CreatureStats* Creature::Stats() const { return GetComponent<CreatureStats>(); }

CreatureEffectsManager* Creature::Effects() { return effectsGetter_.GetComponent(this); }

CreatureBehaviour* Creature::Behaviour() const {
  auto* selector = selectorCache_.Get(gameObject());
  return selector ? selector->BehaviourSelected() : nullptr;
}

// The dynamic_cast is repeated only when the behaviour's instance id changes. With id 12 the first
// call casts and later ones reuse the result; when the selector moves to id 15 it casts again. No
// behaviour counts as id 0, which matches the initial fields and gives null.
CreatureTurnBasedBehaviour* Creature::TurnBasedBehaviour() const {
  CreatureBehaviour* behaviour = Behaviour();
  const int id = behaviour ? behaviour->GetInstanceID() : 0;
  if (id != castFromId_) {
    castFromId_ = id;
    turnsCast_ = dynamic_cast<CreatureTurnBasedBehaviour*>(behaviour);
  }
  return turnsCast_;
}

// Without a behaviour the cast of null gives null, so the answer is false.
bool Creature::IsPc() const { return dynamic_cast<PlayerMageBehaviour*>(Behaviour()) != nullptr; }

CreatureActionController& Creature::ActionController() {
  if (!actionController_) actionController_ = std::make_unique<CreatureActionController>(this);
  return *actionController_;
}

CreatureOperationDetector* Creature::OperationDetector() const { return GetComponent<CreatureOperationDetector>(); }

wx::SpellCaster* Creature::SpellCaster() const { return GetComponent<wx::SpellCaster>(); }

wx::ElementsBoard* Creature::ElementsBoard() const { return ui ? ui->board.get() : nullptr; }

// A source that is found is stored in the public field and ends the search for later calls. A
// failed search is not remembered, so the next call searches and logs again.
wx::ElementsSource* Creature::ElementsSource() {
  if (!elementsSource) {
    elementsSource = GetComponentInChildren<wx::ElementsSource>();
    if (!elementsSource) engine::Log::ErrorFormat(this, "Cannot find elements source for {0}", this);
  }
  return elementsSource.get();
}

CreatureAnimatorController* Creature::AnimatorController() {
  return animatorControllerGetter_.GetComponentInChildren(this);
}

CreatureBodyParts* Creature::BodyParts() { return bodyPartsGetter_.GetComponentInChildren(this); }

CreatureEnergyEmitController* Creature::EnergyEmitController() {
  return energyEmitControllerGetter_.GetComponentInChildren(this);
}

CreatureModel* Creature::Model() { return modelGetter_.GetComponentInChildren(this); }

CreatureSkinManager* Creature::SkinManager() const { return skinManagerCache_.Get(gameObject()); }

void Creature::StartBehavior() {
  CreatureBehaviour* behaviour = Behaviour();
  if (!behaviour || behaviour->IsExecuting()) return;
  // Listeners of RoundStarted may destroy the behaviour, so it is held by a Ref and tested again
  // before it executes. The one selected before the event runs, even if a listener changes the
  // selection.
  const engine::Ref<CreatureBehaviour> held(behaviour);
  RoundStarted.Invoke(this);
  if (held) held->Execute();
}

void Creature::RoundStartEffectsExecuteStart() { RoundStartEffectsExecuteStarted.Invoke(this); }

void Creature::SkipRound() {
  CreatureTurnBasedBehaviour* turns = TurnBasedBehaviour();
  if (!turns || turns->TurnsLeft() <= 0) {
    engine::Log::WarningFormat(this, "Cannot skip round, TurnBasedBehaviour = {0}, turns Left = {1}",
                               static_cast<const engine::Object*>(turns), turns ? turns->TurnsLeft() : 0);
    return;
  }
  // The same precaution as in StartBehavior: a listener of RoundSkipped may destroy the behaviour
  // before it is stopped.
  const engine::Ref<CreatureTurnBasedBehaviour> held(turns);
  RoundSkipped.Invoke(this);
  if (held) held->Stop();
}

void Creature::ApplyDamage(int amount, const EffectPtr& sourceEffect, const ReasonPtr& effectChangeReason,
                           float shakeIntensity) {
  // Infinity and NaN are refused before the stats are touched, so no damage is applied at all in
  // that case.
  if (!std::isfinite(shakeIntensity)) {
    engine::Log::WarningFormat(this, "Cannot apply damage {0} with shake intensity {1}", amount, shakeIntensity);
    return;
  }
  if (CreatureStats* stats = Stats())
    stats->ApplyDamage(amount, sourceEffect, effectChangeReason, false, shakeIntensity);
}

void Creature::ApplyDamageDelayed(int amount, float delay, const EffectPtr& sourceEffect,
                                  const ReasonPtr& effectChangeReason, float shakeIntensity) {
  // Both values are checked before the routine starts, so a bad shake is reported at once and not
  // after the delay.
  if (!std::isfinite(delay) || !std::isfinite(shakeIntensity)) {
    engine::Log::WarningFormat(this, "Cannot apply damage {0} after {1} s with shake intensity {2}", amount, delay,
                               shakeIntensity);
    return;
  }
  StartRoutine(DamageAfter(amount, delay, sourceEffect, effectChangeReason, shakeIntensity));
}

void Creature::HealHP(int amount, const EffectPtr& sourceEffect, const ReasonPtr& effectChangeReason) {
  if (CreatureStats* stats = Stats()) stats->HealHP(amount, sourceEffect, effectChangeReason);
}

void Creature::HealHpDelayed(int amount, float delay, const EffectPtr& sourceEffect,
                             const ReasonPtr& effectChangeReason) {
  if (!std::isfinite(delay)) {
    engine::Log::WarningFormat(this, "Cannot heal {0} after {1} s", amount, delay);
    return;
  }
  StartRoutine(HealAfter(amount, delay, sourceEffect, effectChangeReason));
}

void Creature::CastSpell(SpellSetting* spellSetting, int bonusPower) {
  if (!spellSetting) return;
  Creature* target = spellSetting->IsOffensive() ? opponent.get() : this;
  CastSpell(std::make_shared<SpellCastInfo>(this, target, spellSetting, bonusPower));
}

// The other overloads end here. An info without a spell is dropped before the queue is touched,
// and the action's target is worked out from the spell itself, not read from the info.
void Creature::CastSpell(const std::shared_ptr<SpellCastInfo>& spellInfo) {
  if (!spellInfo || !spellInfo->Spell()) return;
  Creature* target = spellInfo->Spell()->IsOffensive() ? opponent.get() : this;
  CreatureActionController& queue = ActionController();
  auto* action = queue.CreateAction<CreatureActionCastSpell>(target);
  // Filled in before AddAction, so the queue receives a complete action.
  action->spellInfo = spellInfo;
  queue.AddAction(action);
}

void Creature::CastSpell(Creature* target, const std::string& spellId, int bonusPower) {
  if (!engine::IsAlive(target) || spellId.empty()) return;
  CastSpell(std::make_shared<SpellCastInfo>(this, target, SpellSetting::GetById(spellId), bonusPower));
}

// Each handler is removed before it is added, so enabling again without a disable in between still
// leaves one subscription and one call per event.
void Creature::OnEnable() {
  if (CreatureBehaviour* behaviour = Behaviour()) {
    // Remembered because the selector may pick another behaviour later, and OnDisable must
    // unsubscribe from this one.
    followedBehaviour_ = behaviour;
    behaviour->Stopped.Remove(this, &Creature::HandleBehaviourStopped);
    behaviour->Stopped.Add(this, &Creature::HandleBehaviourStopped);
  }
  CreatureActionController& queue = ActionController();
  queue.AllActionsEnded.Remove(allActionsEndedHandler_);
  allActionsEndedHandler_ = queue.AllActionsEnded.Add(
      [this](CreatureActionController* controller) { HandleAllActionsEnded(controller); }, this);
}

void Creature::OnDisable() {
  if (followedBehaviour_) followedBehaviour_->Stopped.Remove(this, &Creature::HandleBehaviourStopped);
  followedBehaviour_ = nullptr;
  // Uses the field and not ActionController(), which would create a queue just to unsubscribe from
  // it.
  if (actionController_) actionController_->AllActionsEnded.Remove(allActionsEndedHandler_);
  allActionsEndedHandler_ = {};
}

void Creature::HandleBehaviourStopped(CreatureBehaviour*) { CheckRoundEnded(); }

void Creature::HandleAllActionsEnded(CreatureActionController*) { CheckRoundEnded(); }

// Whichever finishes last ends the round. If the behaviour stops with two actions still queued,
// the first check returns and the queue's end raises RoundEnded; if the queue empties while the
// behaviour is executing, its stop does. A missing behaviour counts as not executing.
void Creature::CheckRoundEnded() {
  CreatureBehaviour* behaviour = Behaviour();
  if (!ActionController().AllComplete() || (behaviour && behaviour->IsExecuting())) return;
  RoundEnded.Invoke(this);
}

// The effect and the reason are taken by value because the coroutine outlives the call that
// started it; references could dangle after the wait. The same holds for HealAfter.
engine::Routine Creature::DamageAfter(int amount, float delay, EffectPtr sourceEffect, ReasonPtr effectChangeReason,
                                      float shakeIntensity) {
  co_await engine::WaitForSeconds(delay);
  // Goes through the public method, so the stats are looked up after the wait and not when the
  // damage was ordered.
  ApplyDamage(amount, sourceEffect, effectChangeReason, shakeIntensity);
}

engine::Routine Creature::HealAfter(int amount, float delay, EffectPtr sourceEffect, ReasonPtr effectChangeReason) {
  co_await engine::WaitForSeconds(delay);
  HealHP(amount, sourceEffect, effectChangeReason);
}

}  // namespace wx
