#pragma once
// Bound events on what a creature's effects do: an effect of a kind applied or removed, work
// aimed at chosen spells or effect kinds, a power change by chosen spells, the power maximum, a
// removal for a chosen reason, a shield's block; and the manager that hangs an effect's plant
// units on named transforms of the creature's model (all at once or a few a frame).
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/routine.h"
#include "engine/scene_event.h"
#include "engine/transform.h"
#include "framework/finders/component_getter.h"
#include "framework/typed_events.h"
#include "rules/effects/effect.h"
#include "rules/effects/effect_change_reason.h"
#include "rules/effects/effect_work_info.h"

namespace wx {

class Creature;
class CreatureEffectsManager;
class EffectSetting;
class EffectShield;
class SpellCastInfo;
class SpellSetting;

// A trigger that follows one creature's effects manager: its handlers are added when it is
// enabled and removed from the same manager when it is disabled.
class EffectsManagerTrigger : public engine::Behaviour {
 protected:
  void OnEnable() override;
  // The manager to follow now (none: nothing is followed).
  virtual CreatureEffectsManager* FindManager() = 0;
  // Adds this trigger's handlers on `manager` while it is enabled.
  virtual void Hook(CreatureEffectsManager& manager) = 0;
};

class CreatureEffectEventTrigger : public EffectsManagerTrigger {
 public:
  engine::Ref<Creature> creature;
  engine::Ref<EffectSetting> TargetEffect;
  engine::SceneEvent<void> onApplied;
  engine::SceneEvent<void> onRemoved;

 protected:
  void Awake() override;
  CreatureEffectsManager* FindManager() override;
  void Hook(CreatureEffectsManager& manager) override;

 private:
  void HandleApplied(CreatureEffectsManager*, std::shared_ptr<Effect> effect, std::shared_ptr<EffectChangeReason>);
  void HandleRemoved(CreatureEffectsManager*, std::shared_ptr<Effect> effect, std::shared_ptr<EffectChangeReason>);
};

class EffectWorkedEventTrigger : public EffectsManagerTrigger {
 public:
  engine::Ref<CreatureEffectsManager> effectsManager;
  std::vector<engine::Ref<EffectSetting>> interestedWorkingEffects;
  std::vector<engine::Ref<SpellSetting>> targetSpells;
  std::vector<engine::Ref<EffectSetting>> targetEffects;
  engine::SceneEvent<void> onWorkedToTarget;
  bool logInfo = false;
  ComponentGetter<CreatureEffectsManager> effectsManagerGetter;

 protected:
  CreatureEffectsManager* FindManager() override;
  void Hook(CreatureEffectsManager& manager) override;

 private:
  void HandleWorked(CreatureEffectsManager*, std::shared_ptr<Effect> effect, EffectWorkInfo workInfo);
};

class EffectPowerChangedBySpellEventTrigger : public engine::Behaviour {
 public:
  IntEvent OnPowerIncreased;
  IntEvent OnPowerDecreased;
  engine::Ref<EffectSetting> targetEffectSetting;
  std::shared_ptr<Effect> effectFound;
  bool isOnlyResponseByTargetSpells = true;
  std::vector<engine::Ref<SpellSetting>> targetEffectPowerChangedBySpells;
  IntEvent OnPowerChanged;
  engine::SceneEvent<void> OnPowerChangedNotByTarget;
  ComponentGetter<CreatureEffectsManager> effectsManagerGetter;

  void HandlePowerChangedBySpell(Effect* effect, int delta, SpellSetting* spell);

 protected:
  void OnEnable() override;
};

class EffectPowerMaxEventTrigger : public EffectsManagerTrigger {
 public:
  std::vector<engine::Ref<EffectSetting>> targetWorkingEffects;
  engine::SceneEvent<void> onPowerMaxStart;
  engine::SceneEvent<void> onPowerMax;
  ComponentGetter<CreatureEffectsManager> effectsManagerGetter;

 protected:
  CreatureEffectsManager* FindManager() override;
  void Hook(CreatureEffectsManager& manager) override;

 private:
  void HandleStarted(CreatureEffectsManager*, std::shared_ptr<Effect> effect);
  void HandleMax(CreatureEffectsManager*, std::shared_ptr<Effect> effect);
};

class EffectRemovedEventTrigger : public EffectsManagerTrigger {
 public:
  std::vector<engine::Ref<EffectSetting>> interestedWorkingEffects;
  EffectChangeReason::ReasonType targetReasonType = EffectChangeReason::ReasonType::Spell;
  std::vector<engine::Ref<SpellSetting>> targetSpells;
  std::vector<engine::Ref<EffectSetting>> targetEffects;
  engine::SceneEvent<void> onRemovedByTargetReason;
  bool logInfo = false;
  ComponentGetter<CreatureEffectsManager> effectsManagerGetter;

 protected:
  CreatureEffectsManager* FindManager() override;
  void Hook(CreatureEffectsManager& manager) override;

 private:
  void HandleRemoved(CreatureEffectsManager*, std::shared_ptr<Effect> effect,
                     std::shared_ptr<EffectChangeReason> reason);
};

class ShieldEffectBlockEventTrigger : public engine::Behaviour {
 public:
  engine::SceneEvent<void> OnBlockSuccess;
  engine::SceneEvent<void> OnBlockBroken;

  const std::shared_ptr<Effect>& GetEffect() const { return effect_; }
  void SetEffect(std::shared_ptr<Effect> effect) { effect_ = std::move(effect); }
  // The effect when it is a shield.
  std::shared_ptr<EffectShield> ShieldEffect() const;

 protected:
  void OnEnable() override;

 private:
  void HandleBlocked(std::shared_ptr<SpellCastInfo> cast, bool blocked);
  std::shared_ptr<Effect> effect_;
};

// Hangs the units of an effect's visual on named transforms of the creature's model.
class EffectEquipManager : public engine::Behaviour {
 public:
  struct LocaledEquipment {
    std::string transformName;
    // A plant unit of this visual (its component stands for its object).
    engine::Ref<engine::Component> EffectSceneObject;
  };

  std::vector<LocaledEquipment> localedEquipments;
  std::vector<engine::Ref<engine::Component>> equipedBodyUnits;
  bool equipmentInBatches = false;
  int numberPreBatch = 2;
  bool batchGap = false;
  float gapTime = 0.05f;
  engine::Ref<engine::Transform> parentTransform;

  Creature* GetCreature() const;
  // The transform of the first animator controller below the creature.
  engine::Transform* RootTransform() const;

  void EquipEffectEquipment();
  engine::Routine EquipEffectEquipmentInBatches();
  // Destroys the units hung so far.
  void ClearEffectEquipment();

 protected:
  void Start() override;
  void OnDestroy() override { ClearEffectEquipment(); }

 private:
  void Equip(size_t index);
};

// The pairing of model transforms and equipment as a reusable asset.
class EffectEquipment : public engine::Asset {
 public:
  struct LocaledEquipment {
    std::string transformName;
    engine::Ref<engine::Object> EffectSceneObject;
  };
  explicit EffectEquipment(std::string name = {}) : engine::Asset(std::move(name)) {}
  std::vector<LocaledEquipment> localedEquipments;
};

}  // namespace wx
