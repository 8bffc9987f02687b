#pragma once
// The durable effects of one creature, in order of application, on the creature's own object.
// It applies new effects (an effect of a type already present only adds its power to that one),
// lets them lose power at round start or round end, removes them, runs their time-sliced
// sequences, and raises the events that presentation, medals, the round controller and the cast
// action follow.
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "rules/effects/effect.h"
#include "rules/effects/effect_change_reason.h"
#include "rules/effects/effect_type.h"
#include "rules/effects/effect_work_info.h"

namespace wx {

class Creature;

class CreatureEffectsManager : public engine::Behaviour {
 public:
  using EffectPtr = std::shared_ptr<Effect>;
  using ReasonPtr = std::shared_ptr<EffectChangeReason>;

  engine::Event<CreatureEffectsManager*> DurableEffectsChanged;
  engine::Event<CreatureEffectsManager*, EffectPtr, ReasonPtr> ApplyEffectStarted;
  engine::Event<CreatureEffectsManager*, EffectPtr, ReasonPtr> EffectApplied;
  engine::Event<CreatureEffectsManager*, EffectPtr, EffectWorkInfo> EffectWorked;
  engine::Event<CreatureEffectsManager*, EffectPtr, ReasonPtr> EffectRemoved;
  engine::Event<CreatureEffectsManager*, EffectPtr> EffectPowerMaxStarted;
  engine::Event<CreatureEffectsManager*, EffectPtr> EffectPowerMax;
  engine::Event<CreatureEffectsManager*, EffectPtr> SpecficEffectStarted;
  // Each listed effect's PowerChanged; on entering and leaving the list, its whole power.
  engine::Event<CreatureEffectsManager*, EffectPtr, int> EffectPowerChanged;

  // The effects' sequences skip their waits (hidden copies that simulate play).
  bool Instant = false;
  // ApplyEffect does nothing.
  bool ImmuneToEffects = false;

  // Oldest first.
  const std::vector<EffectPtr>& DurableEffects() const { return durableEffects_; }
  // The Creature on the same object.
  Creature* Owner() const;

  // `source` is the creature the effect comes from.
  void ApplyEffect(const EffectPtr& effect, Creature* source, const ReasonPtr& changeReason);
  // An effect that is not listed only warns.
  void RemoveEffect(const EffectPtr& effect, const ReasonPtr& changeReason);
  void RemoveEffectOfType(EffectType type, const ReasonPtr& changeReason);

  EffectPtr GetEffectOfType(EffectType type) const;
  bool HasEffectOfType(EffectType type) const { return GetEffectOfType(type) != nullptr; }
  // -1 when not listed.
  int GetIndexOfEffect(const EffectPtr& effect) const;
  // Some durable effect is in the middle of a sequence.
  bool HasWorkingEffect() const;

  // Every listed effect elapses deltaTime, except those whose setting names an excluded time;
  // those expired afterwards are removed.
  void ElapseTime(int deltaTime, const std::vector<EffectPowerLossTime>* excludedPowerLossTimes = nullptr);
  // Effects whose setting names the other time keep their power; those without a setting lose it
  // at both times.
  void LosePowerAtTime(EffectPowerLossTime powerLossTime, int powerLoss);

  // Raised for the effects and spell impacts.
  void OnEffectWorked(const EffectPtr& effect, const EffectWorkInfo& workInfo);
  void OnEffectPowerMaxStart(const EffectPtr& effect);
  void OnEffectPowerMax(const EffectPtr& effect);
  void OnSpecficEffectStarted(const EffectPtr& effect);

  // "Durable Effects: " and the effects' texts joined by ", ".
  std::string ToString() const;

 private:
  bool IsListed(const EffectPtr& effect) const { return GetIndexOfEffect(effect) >= 0; }
  void RemoveEffectAt(int index, const ReasonPtr& changeReason);
  void ForwardPowerChanged(Effect* effect, int deltaPower);

  std::vector<EffectPtr> durableEffects_;
};

}  // namespace wx
