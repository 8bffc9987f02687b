#pragma once
// One effect on a creature: an instant hit or heal, or a durable status whose power counts the
// rounds it has left. Held by std::shared_ptr; the kinds derive from it.
#include <memory>
#include <string>

#include "engine/event.h"
#include "engine/object.h"
#include "rules/effects/effect_change_reason.h"
#include "rules/effects/effect_type.h"

namespace wx {

class Creature;
class CreatureEffectsManager;

class Effect {
 public:
  // Raised whenever the stored count changes, with the actual change.
  engine::Event<Effect*, int> PowerChanged;

  const EffectType type;
  const EffectDurationType durationType;
  // True while the effect runs a sequence that others must wait for.
  bool IsWorking = false;
  // Set when the effect is applied; kept after its removal.
  engine::Ref<CreatureEffectsManager> Manager;

  // The count is set through the setter (an instant kind passes 0).
  Effect(EffectType type, EffectDurationType durationType, int duration);
  virtual ~Effect() = default;
  Effect(const Effect&) = delete;
  Effect& operator=(const Effect&) = delete;

  // Temporary: the stored count; Permanent: the largest int; Instant: 0.
  int Power() const;
  int TimeLeft() const { return Power(); }
  // Instant, or Temporary without rounds left.
  bool Expired() const;

  // Amounts of 0 or less do nothing.
  void GainPower(int amount);

  // "{type} ({power})".
  virtual std::string ToString() const;
  // The kind's reactions when applied to and removed from a creature; the base does nothing.
  virtual void OnEffectApplied(Creature* source, Creature* target, const std::shared_ptr<EffectChangeReason>& changeReason);
  virtual void OnEffectRemoved(Creature* target, const std::shared_ptr<EffectChangeReason>& changeReason);

 private:
  void SetTimeLeft(int value);
  void ChangePowerBy(int amount);

  int timeLeft_ = 0;
};

}  // namespace wx
