/*
 * Writes animator parameters from two sides: event handlers set triggers, flags and types as
 * things happen, and Update rewrites the idle kind and the action speed each frame, with the
 * thinking and preparing flags for a turn-based creature that has a board. OnEnable finds the
 * creature first and then subscribes to it, its opponent and its board. Every write to the
 * animator goes through MyAnimator and is dropped when there is none. Type values are written
 * ahead of the trigger they belong to. isActionDoing links both sides: Update stores it and
 * HandleRoundChanged reads it.
 */
#include "presentation/creature_animator_controller.h"

#include <algorithm>
#include <array>

#include "duel/creature.h"
#include "duel/creature_action_cast_spell.h"
#include "duel/creature_behaviour.h"
#include "duel/creature_stats.h"
#include "duel/creature_turn_based_behaviour.h"
#include "duel/round_controller.h"
#include "rules/board/elements_board.h"
#include "rules/effects/effect.h"
#include "rules/effects/effect_damage.h"
#include "rules/effects/effect_heal.h"
#include "rules/effects/effect_setting.h"
#include "rules/spells/spell_cast_info.h"
#include "rules/spells/spell_setting.h"

namespace wx {

namespace {

// "HitActionType" by hit type, in the order of the hit types.
constexpr std::array<float, 10> kHitActionTypes{0, 4, 0, 3, 7, 1, 9, 2, 6, 8};

// "PowerMaxReactionType" by effect type; false for a type without a reaction.
bool PowerMaxReactionType(EffectType type, float& reaction) {
  // BlazingSpeed's reaction is 0, so 0 cannot stand for "no reaction"; that is why the result
  // comes back as a bool and the number through the parameter, which is left untouched for other
  // types.
  switch (type) {
    case EffectType::Shield:
      reaction = 1;
      return true;
    case EffectType::SpikyVine:
      reaction = 3;
      return true;
    case EffectType::BlazingSpeed:
      reaction = 0;
      return true;
    case EffectType::Barrier:
      reaction = 2;
      return true;
    case EffectType::HealVine:
      reaction = 4;
      return true;
    default:
      return false;
  }
}

float CastActionType(const CreatureActionCastSpell* action) {
  const SpellSetting* spell = action && action->spellInfo ? action->spellInfo->Spell() : nullptr;
  if (!spell) return 0;
  const int value = static_cast<int>(spell->castAction);
  // Values 1 to 9 pass through unchanged; anything else, such as 12, becomes 0, the same as an
  // action without a spell.
  return value >= 1 && value <= 9 ? static_cast<float>(value) : 0.f;
}

}  // namespace

void CreatureAnimatorController::AddParameters(engine::AnimatorController& graph) {
  using Type = engine::AnimatorParameterType;
  // The names must match the strings hashed into the k constants of the header letter for letter,
  // since the setters address parameters by those hashes. A new constant needs its name here too,
  // in the list of its kind.
  for (const char* name : {"Cast", "ContinuousCastTrigger", "Hit", "Heal", "Dodge", "Swap", "Generate",
                           "ShieldActionDown", "ShieldActionNormal", "BeTree", "GotSpiky", "PowerMaxReaction"})
    graph.AddParameter(name, Type::Trigger);
  for (const char* name : {"IsConjuring", "IsContinuousCast", "Dead", "Win", "IsThinking", "IsPreparing", "IsDefending",
                           "IsOpponentCasting"})
    graph.AddParameter(name, Type::Bool);
  for (const char* name : {"CastActionType", "ContinuousCastActionType", "HitActionType", "IdleType", "IsTakingShield",
                           "PowerMaxReactionType"})
    graph.AddParameter(name, Type::Float);
  // Starts at 1 rather than 0, so that actions have normal speed before the first Update writes
  // the value.
  graph.AddParameter("ActionSpeedMultiplier", Type::Float, 1);
}

engine::Animator* CreatureAnimatorController::MyAnimator() { return animatorGetter_.GetComponentInChildren(this); }

// A missing animator drops the write here and in the two setters below, so the handlers need no
// check of their own.
void CreatureAnimatorController::SetTrigger(int id) {
  if (engine::Animator* animator = MyAnimator()) animator->SetTrigger(id);
}

void CreatureAnimatorController::SetBool(int id, bool value) {
  if (engine::Animator* animator = MyAnimator()) animator->SetBool(id, value);
}

void CreatureAnimatorController::SetFloat(int id, float value) {
  if (engine::Animator* animator = MyAnimator()) animator->SetFloat(id, value);
}

float CreatureAnimatorController::ActionSpeedMultiplier() {
  engine::Animator* animator = MyAnimator();
  return animator ? animator->GetFloat(kActionSpeedMultiplier) : 1.f;
}

void CreatureAnimatorController::SetActionSpeedMultiplier(float value) {
  // The comparison also sends a value that is not a number to 0, as it is not greater than 0.
  SetFloat(kActionSpeedMultiplier, value > 0 ? value : 0.f);
}

void CreatureAnimatorController::SetIsTakingShield(bool value) {
  isTakingShield = value;
  SetFloat(kIsTakingShield, value ? 1.f : 0.f);
}

void CreatureAnimatorController::ReactionWhenShieldDefendDown() { SetTrigger(kShieldActionDown); }

void CreatureAnimatorController::ReactionWhenShieldDefendNormal() { SetTrigger(kShieldActionNormal); }

void CreatureAnimatorController::SetConjureLayerWeight(float weight) {
  engine::Animator* animator = MyAnimator();
  // -1 stands both for no animator and for a graph without that layer, so the single test below
  // covers both and the pointer is valid whenever it passes.
  const int layer = animator ? animator->GetLayerIndex(kConjureLayer) : -1;
  if (layer >= 0) animator->SetLayerWeight(layer, weight);
}

engine::Routine CreatureAnimatorController::DelayActivePowerMaxReaction(float delay) {
  co_await engine::WaitForSeconds(delay);
  SetTrigger(kPowerMaxReaction);
}

// The creature is looked up anew at each enabling, and has to be set before Subscribe, which takes
// its event sources from it.
void CreatureAnimatorController::OnEnable() {
  creature = GetComponentInParent<Creature>();
  Subscribe();
}

void CreatureAnimatorController::OnDisable() {
  // The delayed reactions end with the subscriptions.
  StopAllRoutines();
}

// Runs only from OnEnable, so a source that is absent at that moment is not picked up later. An
// opponent assigned afterwards is heard only once this component has been disabled and enabled
// again.
void CreatureAnimatorController::Subscribe() {
  using Self = CreatureAnimatorController;
  auto on = [this](auto& event, auto method) { ListenWhileEnabled(event, this, method); };
  if (VsGameRoundController* rounds = VsGameRoundController::Instance())
    on(rounds->RoundChanged, &Self::HandleRoundChanged);
  Creature* self = creature.get();
  if (self) {
    CreatureActionController& actions = self->ActionController();
    on(actions.SpellConjureStarted, &Self::HandleSpellConjureStarted);
    on(actions.SpellConjureEnded, &Self::HandleSpellConjureEnded);
    on(actions.SpellCastReady, &Self::HandlSpellCastReady);
    on(actions.SpellCastEnd, &Self::HandleSpellCastEnd);
    on(actions.SpellContinuousCast, &Self::HandleSpellContinuousCast);
    on(self->Dodged, &Self::HandleDodged);
    if (CreatureStats* stats = self->Stats()) {
      on(stats->Killed, &Self::HandleKilled);
      on(stats->FakeKilled, &Self::HandleFakeKilled);
      on(stats->Respawned, &Self::HandleRespawned);
    }
    if (CreatureEffectsManager* effects = self->Effects()) {
      on(effects->ApplyEffectStarted, &Self::HandleApplyEffectStarted);
      on(effects->EffectApplied, &Self::HandleEffectApplied);
      on(effects->EffectPowerMaxStarted, &Self::HandlePowerMaxStart);
      on(effects->SpecficEffectStarted, &Self::HandleSpecficEffectStarted);
    }
  }
  // Without a creature there is no opponent to ask for, so both blocks from here on are skipped.
  if (Creature* opponent = self ? self->opponent.get() : nullptr) {
    if (CreatureStats* stats = opponent->Stats()) on(stats->Killed, &Self::HandleOpponentKilled);
    CreatureActionController& actions = opponent->ActionController();
    on(actions.SpellCast, &Self::HandleOpponentSpellCast);
    on(actions.SpellCastEnd, &Self::HandleOpponentSpellCastEnd);
  }
  if (ElementsBoard* board = self && self->IsPc() ? self->ElementsBoard() : nullptr) {
    on(board->onElementSwitch, &Self::HandleElementsSwitched);
    on(board->onGenerateNewElement, &Self::HandleNewElementGenerated);
  }
}

void CreatureAnimatorController::Start() {
  if (Creature* self = creature.get()) elementalButtons = self->ElementsBoard();
}

void CreatureAnimatorController::Update() {
  Creature* self = creature.get();
  if (!self) return;
  if (self->TurnBasedBehaviour()) {
    if (const ElementsBoard* board = self->ElementsBoard()) {
      // With 2 buttons selected the creature is thinking but not yet preparing; with 3 both flags
      // are set; with none both are cleared.
      const size_t selected = board->activeButtons.size();
      SetBool(kIsPreparing, selected > 2);
      SetBool(kIsThinking, selected > 0);
      // Refreshed only for a turn-based creature with a board; for others the field keeps the
      // value it has, false by default.
      isActionDoing = self->ActionController().IsDoingAction();
    }
  }
  const CreatureStats* stats = self->Stats();
  // Without stats the creature counts as not near death and gets the normal idle, 0.
  SetFloat(kIdleType, stats && stats->NearDeath() ? 1.f : 0.f);
  const CreatureEffectsManager* effects = self->Effects();
  // Rewritten each frame from the effects, so a speed set from outside through
  // SetActionSpeedMultiplier lasts only until the next Update that finds a creature.
  SetActionSpeedMultiplier(effects && effects->HasEffectOfType(EffectType::BlazingSpeed) ? blazingSpeedMultiplier
                                                                                         : 1.f);
}

void CreatureAnimatorController::HandleRoundChanged(VsGameRoundController*) {
  Creature* self = creature.get();
  if (noDefendingIdle || !self) return;
  // A dead creature lies where it fell.
  if (const CreatureStats* stats = self->Stats(); stats && stats->Dead()) return;
  const CreatureBehaviour* behaviour = self->Behaviour();
  // Defending needs both an idle behaviour and no action under way; a missing behaviour counts as
  // not executing. isActionDoing is the value from the last Update, not one asked for now.
  SetBool(kIsDefending, !(behaviour && behaviour->IsExecuting()) && !isActionDoing);
}

void CreatureAnimatorController::HandleSpellConjureStarted(CreatureActionController*, CreatureActionCastSpell* action) {
  // HandleSpellConjureEnded checks the same switch before clearing IsConjuring, so
  // spellCastEnabled should keep its value from the start of a conjure to its end.
  if (!spellCastEnabled) return;
  const SpellSetting* spell = action && action->spellInfo ? action->spellInfo->Spell() : nullptr;
  // A spell with a conjure time of 0 still raises IsConjuring, but with the layer at weight 0 its
  // pose does not show.
  SetConjureLayerWeight(spell && spell->conjureTime > 0 ? 1.f : 0.f);
  SetBool(kIsConjuring, true);
}

void CreatureAnimatorController::HandleSpellConjureEnded(CreatureActionController*, CreatureActionCastSpell*) {
  if (!spellCastEnabled) return;
  SetBool(kIsConjuring, false);
}

void CreatureAnimatorController::HandlSpellCastReady(CreatureActionController*, CreatureActionCastSpell* action,
                                                     int castCount) {
  if (!spellCastEnabled) return;
  const float castAction = CastActionType(action);
  // Written before the trigger, so the animator does not see Cast together with the type of the
  // previous spell.
  SetFloat(kCastActionType, castAction);
  SetTrigger(kCast);
  // A castCount of 1 ends here with the plain cast. From 2 on the continuous flag stays up until
  // HandleSpellCastEnd, and each HandleSpellContinuousCast in between fires its own trigger.
  if (castCount < 2) return;
  // Rain has a continuous animation of its own, 1; the other cast actions share 0.
  SetFloat(kContinuousCastActionType, castAction == static_cast<float>(SpellCastActionTypes::Rain) ? 1.f : 0.f);
  SetBool(kIsContinuousCast, true);
}

void CreatureAnimatorController::HandleSpellContinuousCast(CreatureActionController*, CreatureActionCastSpell*) {
  if (!spellCastEnabled) return;
  SetTrigger(kContinuousCastTrigger);
}

void CreatureAnimatorController::HandleSpellCastEnd(CreatureActionController*, CreatureActionCastSpell*) {
  if (!spellCastEnabled) return;
  SetBool(kIsContinuousCast, false);
}

// The opponent's casts are followed even with spellCastEnabled off, which concerns only this
// creature's own casting.
void CreatureAnimatorController::HandleOpponentSpellCast(CreatureActionController*, CreatureActionCastSpell*) {
  SetBool(kIsOpponentCasting, true);
}

void CreatureAnimatorController::HandleOpponentSpellCastEnd(CreatureActionController*, CreatureActionCastSpell*) {
  SetBool(kIsOpponentCasting, false);
}

void CreatureAnimatorController::HandleApplyEffectStarted(CreatureEffectsManager*, EffectPtr effect, ReasonPtr) {
  // The type comes from the effect's setting here, while the power maximum and specific effect
  // handlers read it from the effect itself. Without a setting there is no reaction.
  const EffectSetting* setting = effect ? effect->Info() : nullptr;
  if (setting && setting->type == EffectType::SpikyVine) SetTrigger(kGotSpiky);
}

void CreatureAnimatorController::HandleEffectApplied(CreatureEffectsManager*, EffectPtr effect, ReasonPtr) {
  // A null effect fails both casts, so nothing is played for it.
  if (const auto* damage = dynamic_cast<const EffectDamage*>(effect.get())) {
    const auto hit = static_cast<size_t>(damage->hitType);
    // The hit type is an index into the table: 4 gives 7, 8 gives 6. One outside the table leaves
    // the previous type in place, and the hit still plays.
    if (hit < kHitActionTypes.size()) SetFloat(kHitActionType, kHitActionTypes[hit]);
    SetTrigger(kHit);
  } else if (const auto* heal = dynamic_cast<const EffectHeal*>(effect.get());
             heal && heal->healType == HealTypes::SpikyPowerMaxHeal) {
    // Only the SpikyPowerMaxHeal kind gets here; other heals play nothing.
    SetFloat(kHitActionType, 0);
    SetTrigger(kHeal);
  }
}

void CreatureAnimatorController::HandleSpecficEffectStarted(CreatureEffectsManager*, EffectPtr effect) {
  if (effect && effect->type == EffectType::HealVine) SetTrigger(kBeTree);
}

void CreatureAnimatorController::HandlePowerMaxStart(CreatureEffectsManager*, EffectPtr effect) {
  float reaction = 0;
  if (!effect || !PowerMaxReactionType(effect->type, reaction)) return;
  SetFloat(kPowerMaxReactionType, reaction);
  const EffectSetting* setting = effect->Info();
  // A Barrier, for example, writes type 2 at once and fires the trigger only after the setting's
  // delay, or a delay of 0 without a setting. Disabling the component in between cancels the
  // trigger.
  StartRoutine(DelayActivePowerMaxReaction(setting ? setting->powerMaxStartReactionAnimActiveDelay : 0.f));
}

void CreatureAnimatorController::HandleDodged(Creature*) { SetTrigger(kDodge); }

void CreatureAnimatorController::HandleKilled(CreatureStats*) {
  if (!noPoliteWhenLose) SetBool(kDead, true);
}

void CreatureAnimatorController::HandleFakeKilled(CreatureStats*) {
  if (!noPoliteWhenLose) SetBool(kDead, true);
}

void CreatureAnimatorController::HandleRespawned(CreatureStats*) {
  // Cleared before the fade, so that no transition depending on Dead still holds while the
  // animator returns to its idles.
  SetBool(kDead, false);
  if (engine::Animator* animator = MyAnimator()) animator->CrossFade(kIdlesState, 1);
}

void CreatureAnimatorController::HandleOpponentKilled(CreatureStats*) {
  if (!noPoliteWhenWin) SetBool(kWin, true);
}

void CreatureAnimatorController::HandleElementsSwitched() { SetTrigger(kSwap); }

void CreatureAnimatorController::HandleNewElementGenerated() { SetTrigger(kGenerate); }

}  // namespace wx
