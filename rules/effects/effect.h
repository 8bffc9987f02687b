#pragma once
// One effect on a creature: an instant hit or heal, or a durable status whose power counts the
// rounds it has left. At power 10 a durable effect overloads: it runs its power-max sequence,
// reacts (usually against its own owner) and is removed. Held by std::shared_ptr; the kinds derive
// from it.
#include <memory>
#include <string>

#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "rules/effects/effect_change_reason.h"
#include "rules/effects/effect_description_hashtag.h"
#include "rules/effects/effect_gain_power_description.h"
#include "rules/effects/effect_type.h"
#include "rules/effects/effect_work_info.h"

namespace wx {

class Creature;
class CreatureEffectsManager;
class EffectSetting;
class LocalizedText;
class SpellImpactScript;
class SpellLocalizedTextStorage;
class SpellSetting;

class Effect : public std::enable_shared_from_this<Effect> {
 public:
  static constexpr int MaxPower = 10;

  // Raised whenever the stored count changes, with the actual change.
  engine::Event<Effect*, int> PowerChanged;
  // Raised by every power change through GainPower and LosePower, with the amount asked for (even
  // when the count could not go below 0) and the spell the change is put down to.
  engine::Event<Effect*, int, SpellSetting*> PowerChangedBySpell;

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

  // The setting of the effect's type; none without one.
  EffectSetting* Info() const;
  SpellImpactScript* ImpactScript() const;
  // The spell of the impact script: the effect's own spell.
  SpellSetting* Spell() const;
  bool LogInfo() const;
  // The setting's title in the current language; the type's name without a setting.
  std::string Title() const;
  static std::string TitleOf(EffectType type);
  // The setting's description with each value tag in it replaced by the kind's number in bold;
  // the empty text without a setting.
  std::string Description() const;
  // The manager skips the waits of the effect's sequences.
  bool Instant() const;

  // Amounts of 0 or less do nothing. Without a source spell the change is put down to the
  // effect's own spell.
  void GainPower(int amount, SpellSetting* sourceSpell = nullptr);
  // The effect is removed by its manager, for that reason (TimeElapse by default), when this
  // leaves it expired.
  void LosePower(int amount, SpellSetting* sourceSpell = nullptr);
  void LosePower(int amount, const std::shared_ptr<EffectChangeReason>& reason, SpellSetting* sourceSpell = nullptr);
  // Lowers the count without removing the effect (its manager removes expired ones when time
  // elapses); amounts of 0 or less do nothing.
  void ElapseTime(int amount);

  // "{type} ({power})".
  virtual std::string ToString() const;
  // The kind's reactions when applied to and removed from a creature, and at power max; the base
  // does nothing.
  virtual void OnEffectApplied(Creature* source, Creature* target,
                               const std::shared_ptr<EffectChangeReason>& changeReason);
  virtual void OnEffectRemoved(Creature* target, const std::shared_ptr<EffectChangeReason>& changeReason);
  virtual void OnPowerMax();
  // What happens at power max for an effect of that power, with the hit points it moves; nothing
  // in the base.
  virtual EffectGainPowerDescription GetDescriptionPowerMaxEffect(int maxedPower) const;
  // The text of a value tag of the description; the empty text in the base.
  virtual std::string DescriptionHashtagToText(EffectDescriptionHashtag hashtag) const;

  // The previews of a gain of power from powerBefore by bonusPower (good for the caster when
  // positiveToGain), and of what follows when it goes past 9 (good when positiveToMax), with the
  // hit points the power max would move.
  EffectGainPowerDescription GetDescriptionGainPower(int powerBefore, int bonusPower, bool positiveToGain,
                                                     bool positiveToMax) const;
  // The same for another effect of this type merging its power into this one.
  EffectGainPowerDescription GetDescriptionMerge(int powerToMerge, bool positiveToMerge, bool positiveToMax) const;

 protected:
  // A timed wait of the effect's sequences that an instant manager skips.
  engine::Routine WaitUnlessInstant(float seconds) const;
  // Raises EffectWorked for this effect on its manager, when it has one.
  void Worked(const EffectWorkInfo& workInfo);
  // A label of the spell texts in the current language.
  static std::string Text(LocalizedText SpellLocalizedTextStorage::*label);
  // Whether a change of the count checks for power max; writing true checks at once.
  bool CheckPowerMaxOnPowerChanged() const { return checkPowerMaxOnPowerChanged_; }
  void SetCheckPowerMaxOnPowerChanged(bool value);

 private:
  void SetTimeLeft(int value);
  void ChangePowerBy(int amount, SpellSetting* sourceSpell);
  void CheckPowerMax();
  static engine::Routine PowerMaxSequence(std::shared_ptr<Effect> effect, engine::Ref<CreatureEffectsManager> manager);

  int timeLeft_ = 0;
  bool checkPowerMaxOnPowerChanged_ = true;
  // An effect overloads once: a change during its sequence starts no second one.
  bool powerMaxStarted_ = false;
};

}  // namespace wx
