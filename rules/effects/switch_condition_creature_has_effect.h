#pragma once
// Holds while a creature carries an effect of one kind; while enabled it follows that creature's
// effects and tells its switches whenever an effect of the kind comes or goes.
#include <memory>
#include <string>

#include "engine/object.h"
#include "flow/switches/switch_condition.h"
#include "rules/effects/effect.h"
#include "rules/effects/effect_change_reason.h"

namespace wx {

class Creature;
class CreatureEffectsManager;
class EffectSetting;

class SwitchConditionCreatureHasEffect : public SwitchCondition {
 public:
  engine::Ref<Creature> targetCreature;
  // The kind that must be present.
  engine::Ref<EffectSetting> targetEffect;
  bool debugLog = false;

  Creature* TargetCreature() const { return targetCreature.get(); }
  // Follows the new creature's effects instead of the previous one's, then announces a change.
  void SetTargetCreature(Creature* value);

  bool HasMetCondition() const override;
  std::string ConditionDescription() const override;

  // An effect of the kind came or went.
  void HandleEffectChanged(CreatureEffectsManager* source, std::shared_ptr<Effect> effect,
                           std::shared_ptr<EffectChangeReason> changeReason);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Follow(Creature* creature);
  void StopFollowing();

  engine::Ref<CreatureEffectsManager> followed_;
};

}  // namespace wx
