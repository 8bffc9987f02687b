#pragma once
// One duelling mage, on a scene object tagged "Player": the hub through which the duel reaches a
// combatant's stats, effects, behaviour, action queue, board and presentation. It also turns the
// stop of its behaviour plus an empty action queue into the end of its round.
#include <functional>
#include <memory>
#include <string>

#include "duel/creature_remote_info.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "framework/finders/component_getter.h"
#include "rules/effects/effect.h"
#include "rules/effects/effect_change_reason.h"

namespace wx {

class CreatureActionController;
class CreatureAnimatorController;
class CreatureBehaviour;
class CreatureBehaviourSelector;
class CreatureBodyParts;
class CreatureEffectsManager;
class CreatureEnergyEmitController;
class CreatureModel;
class CreatureOperationDetector;
class CreatureSkinManager;
class CreatureStats;
class CreatureTurnBasedBehaviour;
class CreatureUi;
class ElementsBoard;
class ElementsSource;
class SpellCaster;
class SpellCastInfo;
class SpellSetting;

class Creature : public engine::Behaviour {
 public:
  using EffectPtr = std::shared_ptr<Effect>;
  using ReasonPtr = std::shared_ptr<EffectChangeReason>;
  using BasicEventHandler = std::function<void(Creature* creature)>;

  // Objects that carry a creature have this tag.
  static constexpr const char* kTag = "Player";

  // Before the behaviour executes.
  engine::Event<Creature*> RoundStarted;
  // The behaviour has stopped and the action queue is empty.
  engine::Event<Creature*> RoundEnded;
  // Before the turn behaviour is stopped by SkipRound.
  engine::Event<Creature*> RoundSkipped;
  engine::Event<Creature*> Dodged;
  engine::Event<Creature*> RoundStartEffectsExecuteStarted;

  // 0 is the local player's side on this device, 1 the opponent's.
  int index = 0;
  // The identity within the match (match saves, moves, the round number).
  int id = 0;
  std::string description;
  // Looked up on the object and below it on first use when empty.
  engine::Ref<wx::ElementsSource> elementsSource;
  engine::Ref<CreatureUi> ui;
  engine::Ref<Creature> opponent;

  Creature();
  // A copy has its own action queue, made on first use.
  Creature(const Creature& other);
  ~Creature() override;

  // A creature needs these on its own object; AddComponent adds those that are missing.
  static void RequireComponents(engine::GameObject& sceneObject);

  CreatureStats* Stats() const;
  // Added when missing.
  CreatureEffectsManager* Effects();
  // The behaviour the first CreatureBehaviourSelector on the object or below it selects.
  CreatureBehaviour* Behaviour() const;
  CreatureTurnBasedBehaviour* TurnBasedBehaviour() const;
  // Played by a local player: the behaviour is a PlayerMageBehaviour.
  bool IsPc() const;
  // Made on first use and kept.
  CreatureActionController& ActionController();
  // The detector on the creature's own object; none without one.
  CreatureOperationDetector* OperationDetector() const;
  wx::SpellCaster* SpellCaster() const;
  // The board of the interface; none without one.
  wx::ElementsBoard* ElementsBoard() const;
  // Logs an error when there is none.
  wx::ElementsSource* ElementsSource();
  CreatureAnimatorController* AnimatorController();
  CreatureBodyParts* BodyParts();
  CreatureEnergyEmitController* EnergyEmitController();
  CreatureModel* Model();
  CreatureSkinManager* SkinManager() const;
  CreatureUi* Ui() const { return ui.get(); }
  void SetUi(CreatureUi* value);
  const CreatureRemoteInfo& RemoteInfo() const { return remoteInfo_; }
  void SetRemoteInfo(CreatureRemoteInfo value) { remoteInfo_ = value; }

  // Round hooks of the round controller.
  // When there is a behaviour that is not executing: RoundStarted, then the behaviour executes.
  void StartBehavior();
  void RoundStartEffectsExecuteStart();
  // Stops a turn behaviour that has turns left; otherwise only warns.
  void SkipRound();

  // Hit points, through the stats.
  void ApplyDamage(int amount) { ApplyDamage(amount, nullptr, nullptr, 1); }
  void ApplyDamage(int amount, const EffectPtr& sourceEffect, const ReasonPtr& effectChangeReason,
                   float shakeIntensity);
  // After `delay` seconds, on this creature's routines. A delay or shake that is not finite only
  // warns.
  void ApplyDamageDelayed(int amount, float delay, const EffectPtr& sourceEffect, const ReasonPtr& effectChangeReason,
                          float shakeIntensity);
  void HealHP(int amount) { HealHP(amount, nullptr, nullptr); }
  void HealHP(int amount, const EffectPtr& sourceEffect, const ReasonPtr& effectChangeReason);
  void HealHpDelayed(int amount, float delay, const EffectPtr& sourceEffect, const ReasonPtr& effectChangeReason);
  void Dodge() { Dodged.Invoke(this); }

  // Spell casts: each queues a cast action, aimed at the opponent for an offensive spell and at
  // the creature itself otherwise.
  void CastSpell(SpellSetting* spellSetting, int bonusPower);
  void CastSpell(const std::shared_ptr<SpellCastInfo>& spellInfo);
  // The spell whose asset name is the id.
  void CastSpell(Creature* target, const std::string& spellId, int bonusPower);

  // For a hidden copy on which a cast is foreseen (its preview), the creature it plays ahead for:
  // the copy is in its round when that creature is (VsGameRoundController::IsRoundOf), and its
  // casts take their time but show and sound nothing. None for any other creature.
  engine::Ref<Creature> playsAheadFor;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void HandleBehaviourStopped(CreatureBehaviour* behaviour);
  void HandleAllActionsEnded(CreatureActionController* controller);
  void CheckRoundEnded();
  engine::Routine DamageAfter(int amount, float delay, EffectPtr sourceEffect, ReasonPtr effectChangeReason,
                              float shakeIntensity);
  engine::Routine HealAfter(int amount, float delay, EffectPtr sourceEffect, ReasonPtr effectChangeReason);

  std::unique_ptr<CreatureActionController> actionController_;
  // Asked many times a turn (the computer's ratings above all): kept while nothing below the
  // creature changes.
  engine::ComponentInChildrenCache<CreatureBehaviourSelector> selectorCache_;
  // Read by every snapshot and every reset of a hidden copy, which has none.
  engine::ComponentInChildrenCache<CreatureSkinManager> skinManagerCache_;
  // The behaviour last cast to a turn behaviour (by its instance id), and the cast.
  mutable int castFromId_ = 0;
  mutable CreatureTurnBasedBehaviour* turnsCast_ = nullptr;
  RequiredComponentGetter<CreatureEffectsManager> effectsGetter_;
  ComponentGetter<CreatureAnimatorController> animatorControllerGetter_;
  ComponentGetter<CreatureBodyParts> bodyPartsGetter_;
  ComponentGetter<CreatureEnergyEmitController> energyEmitControllerGetter_;
  ComponentGetter<CreatureModel> modelGetter_;
  CreatureRemoteInfo remoteInfo_;
  // The behaviour whose Stopped this creature follows.
  engine::Ref<CreatureBehaviour> followedBehaviour_;
  engine::HandlerId allActionsEndedHandler_;
};

}  // namespace wx
