#pragma once
// The animation control of a creature, on its model below the creature's object: turns the
// creature's rule events (its casts, hits, heals, dodges, deaths, effects reaching their power
// maximum, its board's swaps and generations, the opponent's casts, round changes) into the
// parameters of the model's animator, and keeps the per-frame ones (thinking, preparing, the idle
// kind, the speed of actions) in step. It never changes the duel.
#include <memory>

#include "duel/creature_action_controller.h"
#include "engine/animation/animator.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "framework/finders/component_getter.h"
#include "rules/effects/creature_effects_manager.h"

namespace wx {

class Creature;
class CreatureStats;
class ElementsBoard;
class VsGameRoundController;

class CreatureAnimatorController : public engine::Behaviour {
 public:
  static constexpr int kIsConjuring = engine::Animator::StringToHash("IsConjuring");
  static constexpr int kCast = engine::Animator::StringToHash("Cast");
  static constexpr int kCastActionType = engine::Animator::StringToHash("CastActionType");
  static constexpr int kIsContinuousCast = engine::Animator::StringToHash("IsContinuousCast");
  static constexpr int kContinuousCastActionType = engine::Animator::StringToHash("ContinuousCastActionType");
  static constexpr int kContinuousCastTrigger = engine::Animator::StringToHash("ContinuousCastTrigger");
  static constexpr int kHit = engine::Animator::StringToHash("Hit");
  static constexpr int kHitActionType = engine::Animator::StringToHash("HitActionType");
  static constexpr int kHeal = engine::Animator::StringToHash("Heal");
  static constexpr int kDodge = engine::Animator::StringToHash("Dodge");
  static constexpr int kDead = engine::Animator::StringToHash("Dead");
  static constexpr int kWin = engine::Animator::StringToHash("Win");
  static constexpr int kActionSpeedMultiplier = engine::Animator::StringToHash("ActionSpeedMultiplier");
  static constexpr int kIsThinking = engine::Animator::StringToHash("IsThinking");
  static constexpr int kIsPreparing = engine::Animator::StringToHash("IsPreparing");
  static constexpr int kSwap = engine::Animator::StringToHash("Swap");
  static constexpr int kGenerate = engine::Animator::StringToHash("Generate");
  static constexpr int kIdleType = engine::Animator::StringToHash("IdleType");
  static constexpr int kShieldActionDown = engine::Animator::StringToHash("ShieldActionDown");
  static constexpr int kShieldActionNormal = engine::Animator::StringToHash("ShieldActionNormal");
  static constexpr int kIsDefending = engine::Animator::StringToHash("IsDefending");
  static constexpr int kBeTree = engine::Animator::StringToHash("BeTree");
  static constexpr int kIsOpponentCasting = engine::Animator::StringToHash("IsOpponentCasting");
  static constexpr int kGotSpiky = engine::Animator::StringToHash("GotSpiky");
  static constexpr int kIsTakingShield = engine::Animator::StringToHash("IsTakingShield");
  static constexpr int kPowerMaxReaction = engine::Animator::StringToHash("PowerMaxReaction");
  static constexpr int kPowerMaxReactionType = engine::Animator::StringToHash("PowerMaxReactionType");
  // The state a respawn goes back to, and the layer of the conjure pose.
  static constexpr const char* kIdlesState = "Idles";
  static constexpr const char* kConjureLayer = "Conjure";

  // Adds every parameter this component writes to a graph, each of its kind.
  static void AddParameters(engine::AnimatorController& graph);

  // The playback speed of actions under a blazing speed.
  float blazingSpeedMultiplier = 2;
  // No cheer when the opponent dies.
  bool noPoliteWhenWin = false;
  // No fall when the creature loses.
  bool noPoliteWhenLose = false;
  // No defending pose on round changes.
  bool noDefendingIdle = false;
  // Whether the conjure and cast animations play.
  bool spellCastEnabled = true;
  bool isTakingShield = false;
  engine::Ref<Creature> creature;
  engine::Ref<ElementsBoard> elementalButtons;
  bool isActionDoing = false;

  // The animator on this object or below it.
  engine::Animator* MyAnimator();
  // 1 without an animator; writing a value at or below 0 writes 0.
  float ActionSpeedMultiplier();
  void SetActionSpeedMultiplier(float value);
  bool IsTakingShield() const { return isTakingShield; }
  void SetIsTakingShield(bool value);
  void ReactionWhenShieldDefendDown();
  void ReactionWhenShieldDefendNormal();

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  using EffectPtr = CreatureEffectsManager::EffectPtr;
  using ReasonPtr = CreatureEffectsManager::ReasonPtr;

  // What it listens to while enabled.
  void Subscribe();
  void SetConjureLayerWeight(float weight);
  engine::Routine DelayActivePowerMaxReaction(float delay);
  void SetTrigger(int id);
  void SetBool(int id, bool value);
  void SetFloat(int id, float value);

  void HandleRoundChanged(VsGameRoundController* controller);
  void HandleSpellConjureStarted(CreatureActionController* controller, CreatureActionCastSpell* action);
  void HandleSpellConjureEnded(CreatureActionController* controller, CreatureActionCastSpell* action);
  void HandlSpellCastReady(CreatureActionController* controller, CreatureActionCastSpell* action, int castCount);
  void HandleSpellContinuousCast(CreatureActionController* controller, CreatureActionCastSpell* action);
  void HandleSpellCastEnd(CreatureActionController* controller, CreatureActionCastSpell* action);
  void HandleOpponentSpellCast(CreatureActionController* controller, CreatureActionCastSpell* action);
  void HandleOpponentSpellCastEnd(CreatureActionController* controller, CreatureActionCastSpell* action);
  void HandleEffectApplied(CreatureEffectsManager* manager, EffectPtr effect, ReasonPtr reason);
  void HandleSpecficEffectStarted(CreatureEffectsManager* manager, EffectPtr effect);
  void HandlePowerMaxStart(CreatureEffectsManager* manager, EffectPtr effect);
  void HandleDodged(Creature* dodged);
  void HandleKilled(CreatureStats* stats);
  void HandleFakeKilled(CreatureStats* stats);
  void HandleRespawned(CreatureStats* stats);
  void HandleOpponentKilled(CreatureStats* stats);
  void HandleElementsSwitched();
  void HandleNewElementGenerated();
  void HandleApplyEffectStarted(CreatureEffectsManager* manager, EffectPtr effect, ReasonPtr reason);

  ComponentGetter<engine::Animator> animatorGetter_;
};

}  // namespace wx
