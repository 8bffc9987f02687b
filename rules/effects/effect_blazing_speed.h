#pragma once
// The fire "in" spell's blazing speed on its caster: while it lasts its owner gets bonus turns of
// the haste kind in each of its own rounds. Fire melts metal and feeds on wood: a blazing speed
// applied to a creature melts its shield and burns its vines, growing by their power. Water and
// earth hits put it out. At power 10 the fire runs out of control and burns its owner.
#include <memory>

#include "rules/effects/effect.h"

namespace wx {

class SpellImpactBlazingSpeed;

class EffectBlazingSpeed : public Effect {
 public:
  explicit EffectBlazingSpeed(int duration)
      : Effect(EffectType::BlazingSpeed, EffectDurationType::Temporary, duration) {}

  // Earth hits put the fire out; on by default, for the whole game.
  static bool ExtinguishByEarthDamage();
  static void SetExtinguishByEarthDamage(bool value);

  // Set at the end of the application: bonus turns are given or taken only after it.
  bool effectApplyFinished = false;

  // The effect's impact script when it is a blazing speed impact; none otherwise.
  SpellImpactBlazingSpeed* ImpactBlazingSpeed() const;
  // The impact's bonus turns at the current power; 1 without a blazing speed impact.
  int BonusTurns() const;

  // Grows by the other effect's power times the impact's duration factor, put down to the other
  // effect's spell. Without a blazing speed impact it does not grow.
  void PowerUp(const std::shared_ptr<Effect>& effectToGainPower);
  // Puts the fire down by the cast's power per cast, else by the effect's power, else by 1; the
  // owner loses the bonus turns the lost power took with it.
  void Extinguish(const std::shared_ptr<SpellCastInfo>& spellCast) { Extinguish(spellCast, nullptr); }
  void Extinguish(const std::shared_ptr<Effect>& effect) { Extinguish(nullptr, effect); }
  void Extinguish(const std::shared_ptr<SpellCastInfo>& spellCast, const std::shared_ptr<Effect>& effect);
  // The round start's bonus.
  void GainBonusTurnsByCurrentPower() { ChangeBonusTurnsBy(BonusTurns()); }
  // The effect's own listener on its PowerChangedBySpell: a change put down to its own spell (a
  // merge of another cast of it) gives or takes the bonus turns it changes.
  void HandlePowerChangedBySpell(Effect* effect, int deltaPower, SpellSetting* changedBySpell);

  // Melts the owner's shield, burns its vines, and gives the bonus at once when a spell brought it.
  void OnEffectApplied(Creature* source, Creature* target,
                       const std::shared_ptr<EffectChangeReason>& changeReason) override;
  // Taken off by another rule with power left, the owner loses the bonus turns of that power.
  void OnEffectRemoved(Creature* target, const std::shared_ptr<EffectChangeReason>& changeReason) override;
  // Burns the owner for its power in fire damage.
  void OnPowerMax() override;
  // The fire out of control and its damage to the owner.
  EffectGainPowerDescription GetDescriptionPowerMaxEffect(int maxedPower) const override;
  // Impact: the bonus turns.
  std::string DescriptionHashtagToText(EffectDescriptionHashtag hashtag) const override;

  // The previews, coloured from the caster's side; isOpponent: the blazing speed's owner is the
  // caster's opponent. Put out by extinguisherPower.
  std::string GetDescriptionExtinguish(bool isOpponent, int extinguisherPower) const;
  // The same from the numbers; power falls by the loss.
  static std::string GetDescriptionExtinguish(bool isOpponent, int& power, int extinguisherPower);
  // A vine of that type and power cast onto the owner: the fire burns it and grows by its power.
  EffectGainPowerDescription GetDescriptionBurnVine(bool isOpponent, EffectType vineEffectType, int vinePower) const;

 private:
  // Only during the owner's own round, once applied: the haste turns change by the amount, with a
  // note when the turns left change.
  void ChangeBonusTurnsBy(int deltaBonusTurns);
  // The bonus turns of the power `to` less those of `from`, when the impact gives both.
  void ChangeBonusTurnsBetween(int fromPower, int toPower);
  void ChangeBonusTurnsByChangedPower(int deltaPower);
};

}  // namespace wx
