#pragma once
// Medal progress from a duel: rule records that filter the duel's events (game mode, who plays
// the creature, spell, effect, reason, power) and add points to their medals, by a count or by
// keeping the highest value seen (a run of casts, an effect's life, a power reached). One
// component of the duel scene, UpdateMedalsInGame, hands every creature's events to them.
#include <memory>
#include <string>
#include <vector>

#include "duel/creature_behaviour.h"
#include "duel/creature_operation.h"
#include "duel/game_context.h"
#include "engine/component.h"
#include "engine/object.h"
#include "framework/values/clamp_range.h"
#include "progression/medal.h"
#include "rules/board/element_type.h"
#include "rules/effects/effect.h"
#include "rules/effects/effect_change_reason.h"
#include "rules/effects/effect_type.h"
#include "rules/effects/effect_work_info.h"
#include "rules/spells/spell_type.h"

namespace wx {

class Creature;
class CreatureActionCastSpell;
class CreatureActionController;
class CreatureEffectsManager;
class CreatureOperationDetector;
class CreatureStats;

class MedalsUpdaterBase {
 public:
  enum class FlagChecker { NotRequired = 0, True = 1, False = 2 };
  ENGINE_ENUM_NAMES(FlagChecker, "MedalsUpdaterBase.FlagChecker", NotRequired, True, False)

  template <class T>
  class NumberChecker {
   public:
    enum class Usage { NotUsed = 0, RangeCheck = 1, AsPoints = 2 };

    Usage usage = Usage::NotUsed;

    virtual ~NumberChecker() = default;
    virtual const ClampRange<T>& Range() const = 0;
    virtual int ValueToPoints(T value) const = 0;

    // Passes unless a range check fails; the points when used as points, else 0.
    bool CheckNumber(T value, int& points, bool logInfo, const std::string& propertyName) const;
  };

  class IntChecker : public NumberChecker<int> {
   public:
    ClampRangeInt range{0, 1};
    const ClampRange<int>& Range() const override { return range; }
    int ValueToPoints(int value) const override { return value; }
  };

  bool logInfo = false;
  std::vector<engine::Ref<Medal>> medals;

  virtual ~MedalsUpdaterBase() = default;

  void MedalsChangeProgressPointsBy(int amount);
  void MedalsSetProgressPointsKeepMax(int value);
  void MedalsAddProgressPointByUniqueId(const std::string& id);
  void MedalsClearProgressPointsByUniqueIds();
  // Some medal of the list is still locked.
  bool HasLockedMedal() const;
  bool CheckFlag(FlagChecker flagChecker, bool value, const std::string& propertyName) const;

 protected:
  std::string MedalsText() const;
};

class MedalsUpdaterGameBase : public MedalsUpdaterBase {
 public:
  // Empty lists let every value pass.
  std::vector<GameMode> gameModes;
  std::vector<CreatureBehaviourType> creatureBehaviourTypes;

  bool CheckBasicRequirements(const Creature* creature) const;
};

class MedalsUpdaterSpellCast : public MedalsUpdaterGameBase {
 public:
  enum class CountPointsScope { None = 0, Round = 1, Game = 2 };

  bool ignoreSpellWhileChangingRound = true;
  std::vector<SpellType> spellTypes;
  IntChecker power;
  CountPointsScope countPointsScope = CountPointsScope::None;
  bool clearCountPointsIfNotPass = true;
  int lastRoundNumber = 0;
  int countPoints = 0;

  static bool IsChangingRound();
  void OnSpellCast(const CreatureActionCastSpell* actionCastSpell);
};

class MedalsUpdaterEffectChange : public MedalsUpdaterGameBase {
 public:
  std::vector<EffectChangeReason::ReasonType> changeReasonTypes;

  void OnEffectEvent(const std::shared_ptr<Effect>& effect, const std::shared_ptr<EffectChangeReason>& reason);
};

class MedalsUpdaterEffectWork : public MedalsUpdaterGameBase {
 public:
  // Required: an empty list lets nothing pass.
  std::vector<EffectType> workingEffectTypes;
  std::vector<SpellType> targetSpellTypes;
  std::vector<EffectType> targetEffectTypes;
  FlagChecker positive = FlagChecker::NotRequired;

  void OnEffectWorked(const std::shared_ptr<Effect>& workingEffect, const EffectWorkInfo* info);
};

class MedalsUpdaterEffectLifeTime : public MedalsUpdaterGameBase {
 public:
  EffectType effectType = EffectType::Damage;
  // The effect object followed, and the round ends it has lived through.
  std::weak_ptr<Effect> effectOfType;
  int effectOfTypeLifeTime = 0;

  void OnCreatureRoundEnded(Creature* creature);
};

class MedalsUpdaterEffectPower : public MedalsUpdaterGameBase {
 public:
  EffectType effectType = EffectType::Damage;
  IntChecker power;

  void OnEffectPowerChanged(const std::shared_ptr<Effect>& effect, int deltaPower);
};

class MedalsUpdaterHpChange : public MedalsUpdaterGameBase {
 public:
  EffectChangeReason::ReasonType reasonType = EffectChangeReason::ReasonType::Spell;
  std::vector<SpellType> reasonSpellTypes;
  std::vector<EffectType> reasonEffectTypes;

  void OnHpChanged(int amount, const CreatureStats* creatureStats, const std::shared_ptr<Effect>& sourceEffect,
                   const std::shared_ptr<EffectChangeReason>& reason);
};

class MedalsUpdaterDoOperation : public MedalsUpdaterGameBase {
 public:
  std::vector<CreatureOperation::OperationType> operationTypes;
  std::vector<ElementType> containAnyElements;

  void OnOperationStarted(const std::shared_ptr<CreatureOperation>& operation);
};

// In the duel scene: while enabled, every creature of the round controller's sequence (as it
// stood when enabled) feeds its events to the updaters of the matching list.
class UpdateMedalsInGame : public engine::Behaviour {
 public:
  std::vector<MedalsUpdaterSpellCast> castSpellUpdaters;
  std::vector<MedalsUpdaterEffectChange> effectApplyStartedUpdaters;
  std::vector<MedalsUpdaterEffectChange> effectRemovedUpdaters;
  std::vector<MedalsUpdaterEffectWork> effectWorkUpdaters;
  std::vector<MedalsUpdaterEffectLifeTime> effectLifeTimeUpdaters;
  std::vector<MedalsUpdaterEffectPower> effectPowerUpdaters;
  std::vector<MedalsUpdaterHpChange> hpHealUpdaters;
  std::vector<MedalsUpdaterHpChange> hpDamageUpdaters;
  std::vector<MedalsUpdaterDoOperation> doOperationUpdaters;

  void OnEnable() override;
  void OnDisable() override;

 private:
  // Adds this component's handlers to the creature's events, or removes them.
  void Follow(Creature& creature, bool on);
  void OnSpellCast(CreatureActionController* controller, CreatureActionCastSpell* action);
  void OnApplyEffectStarted(CreatureEffectsManager* manager, std::shared_ptr<Effect> effect,
                            std::shared_ptr<EffectChangeReason> reason);
  void OnEffectRemoved(CreatureEffectsManager* manager, std::shared_ptr<Effect> effect,
                       std::shared_ptr<EffectChangeReason> reason);
  void OnEffectWorked(CreatureEffectsManager* manager, std::shared_ptr<Effect> effect, EffectWorkInfo info);
  void OnRoundEnded(Creature* creature);
  void OnEffectPowerChanged(CreatureEffectsManager* manager, std::shared_ptr<Effect> effect, int deltaPower);
  void OnHealed(CreatureStats* stats, int amount, std::shared_ptr<Effect> effect,
                std::shared_ptr<EffectChangeReason> reason);
  void OnDamaged(CreatureStats* stats, int amount, std::shared_ptr<Effect> effect,
                 std::shared_ptr<EffectChangeReason> reason);
  void OnOperationStarted(CreatureOperationDetector* detector, std::shared_ptr<CreatureOperation> operation);

  // The creatures subscribed to, so that each one's handlers go however the sequence changed.
  std::vector<engine::Ref<Creature>> followed_;
};

}  // namespace wx
