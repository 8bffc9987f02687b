#pragma once
// The durable effects of one creature, in order of application, on the creature's own object.
// It applies new effects (an effect of a type already present only adds its power to that one)
// and removes them, raising the events that presentation, medals and the duel follow.
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "rules/effects/effect.h"
#include "rules/effects/effect_change_reason.h"
#include "rules/effects/effect_type.h"

namespace wx {

class Creature;

class CreatureEffectsManager : public engine::Behaviour {
 public:
  using EffectPtr = std::shared_ptr<Effect>;
  using ReasonPtr = std::shared_ptr<EffectChangeReason>;

  engine::Event<CreatureEffectsManager*> DurableEffectsChanged;
  engine::Event<CreatureEffectsManager*, EffectPtr, ReasonPtr> ApplyEffectStarted;
  engine::Event<CreatureEffectsManager*, EffectPtr, ReasonPtr> EffectApplied;
  engine::Event<CreatureEffectsManager*, EffectPtr, ReasonPtr> EffectRemoved;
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

  EffectPtr GetEffectOfType(EffectType type) const;
  bool HasEffectOfType(EffectType type) const { return GetEffectOfType(type) != nullptr; }
  // Some durable effect is in the middle of a sequence.
  bool HasWorkingEffect() const;

  // "Durable Effects: " and the effects' texts joined by ", ".
  std::string ToString() const;

 private:
  void ForwardPowerChanged(Effect* effect, int deltaPower);

  std::vector<EffectPtr> durableEffects_;
};

}  // namespace wx
