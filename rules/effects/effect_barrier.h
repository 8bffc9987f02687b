#pragma once
// The earth "in" spell's barrier on its caster. Every hit on its owner that is not an inside-out
// impact is lessened by a reduction that grows with the barrier's power, each lessened hit costing
// it 1 power; earth spells that hit the owner feed it. Wood breaks earth: a barrier and a vine on
// one creature crack each other. At power 10 it closes over its owner and suffocates it.
#include <memory>

#include "engine/routine.h"
#include "rules/effects/effect_earth.h"
#include "rules/spells/spell_setting.h"

namespace wx {

class EffectVine;
class SpellImpactBarrier;

class EffectBarrier : public EffectEarth {
 public:
  explicit EffectBarrier(int duration) : EffectEarth(EffectType::Barrier, duration) {}

  // Class switches, both on by default, for the whole game. A newly applied barrier cracks its
  // owner's vines. Earth spell hits feed the barrier.
  static bool CrackIfHasVine();
  static void SetCrackIfHasVine(bool value);
  static bool AbsorbSandstormPower();
  static void SetAbsorbSandstormPower(bool value);

  bool IsPositive() const override { return true; }

  // The effect's impact script when it is a barrier impact; none otherwise.
  SpellImpactBarrier* ImpactBarrier() const;
  // The impact's reduction at the current power; 0 without a barrier impact.
  int DamageReductionPerHit() const;

  // Every hit but an inside-out one is reduced.
  static bool CanReduceDamageForImpactType(SpellSetting::SpellImpactType impactType) {
    return impactType != SpellSetting::SpellImpactType::InsideOut;
  }
  // Reads the reduction, loses 1 power for the reason (which can remove the barrier), and returns
  // what is left of the damage, at least 0.
  int ReduceDamage(int damage, const std::shared_ptr<EffectChangeReason>& changeReason);
  // The same without the power loss.
  int GetReducedDamage(int damage) const;
  // The barrier and the vine on `owner` both lose the smaller of their powers.
  void Crack(Creature* owner, const std::shared_ptr<EffectVine>& effectVine);
  // Grows by an earth spell's power, put down to the earth spell (else the earth effect's spell).
  void AbsorbEarthPower(int earthPower, const std::shared_ptr<Effect>& earthEffect,
                        const std::shared_ptr<SpellCastInfo>& earthSpellCast);
  // The suffocation damage at that power.
  static int GetPowerMaxDamage(int maxedPower) { return maxedPower; }

  // A barrier that enters its target's list cracks the vines there, one after another.
  void OnEffectApplied(Creature* source, Creature* target,
                       const std::shared_ptr<EffectChangeReason>& changeReason) override;
  // Suffocates the owner for its power in earth damage.
  void OnPowerMax() override;
  // The suffocation and its damage to the owner.
  EffectGainPowerDescription GetDescriptionPowerMaxEffect(int maxedPower) const override;
  // Impact: the reduction per hit.
  std::string DescriptionHashtagToText(EffectDescriptionHashtag hashtag) const override;

  // The previews, coloured from the caster's side; isOpponent: the barrier's owner is the
  // caster's opponent. A hit lessened by the reduction per hit (damage falls to what is left),
  // at the cost of 1 power.
  std::string GetDescriptionDamageReduction(int& damage) const;
  // "Title: description (减免伤害值 5)", as bad for the caster.
  std::string FormatTextDamageReduction(const std::string& description, int damageReductionAmount) const;
  // A vine of that type cast onto the barrier's owner: the two crack each other.
  std::string GetDescriptionCrackByVine(EffectType vineType, const SpellCastInfo& spellCast) const;
  // The same from the numbers; the barrier's power falls by the loss.
  static std::string GetDescriptionCrackByVine(int& power, bool isOpponent, EffectType vineType, int vinePower);
  std::string GetDescriptionWateringToMud(bool isOpponent, int waterPower) const;
  // A barrier of barrierPower taking a sandstorm's power in.
  EffectGainPowerDescription GetDescriptionAbsorbSandstorm(int barrierPower, int sandstormPower) const;

 private:
  static engine::Routine CrackVines(std::shared_ptr<EffectBarrier> barrier,
                                    engine::Ref<CreatureEffectsManager> effects);
};

}  // namespace wx
