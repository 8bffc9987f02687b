#pragma once
// The vines that wood spells grow on a creature: the healing tree (EffectVineHeal) on the caster
// and the thorn vine (EffectVineSpiky) on the opponent. The two kinds do not share a creature: the
// newcomer and the present one compete and both lose the smaller power. Fire burns vines (and
// blazing speed grows on them), metal cuts them, earth and wood crack each other, and water makes
// them grow.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine.h"
#include "rules/effects/effect.h"

namespace wx {

class EffectBarrier;
class SpellImpactSpikyVine;
class SpellImpactVine;

class EffectVine : public Effect {
 public:
  using CastPtr = std::shared_ptr<SpellCastInfo>;

  EffectVine(EffectType effectType, EffectDurationType durationType, int duration)
      : Effect(effectType, durationType, duration) {}

  // Class switches, both on by default, for the whole game. A new vine on a creature with blazing
  // speed is burnt by it. The two vine kinds compete.
  static bool BurnIfHasBlazingSpeed();
  static void SetBurnIfHasBlazingSpeed(bool value);
  static bool ExclusiveVine();
  static void SetExclusiveVine(bool value);

  // The healing tree and then the thorn vine among those effects, those there are.
  static std::vector<std::shared_ptr<EffectVine>> VinesOf(const CreatureEffectsManager* effects);

  // The water casts not yet absorbed, oldest first.
  std::deque<CastPtr> wateringSpellCasts;

  // The effect's impact script when it is a vine impact; none otherwise.
  SpellImpactVine* ImpactVine() const;
  // What the vine heals or pricks at its current power: the impact's amount; 0 without a vine impact.
  int ImpactAmount() const { return ImpactAmountAt(Power()); }
  int ImpactAmountAt(int power) const;
  // Whether the round's end will find it gone: a vine of the other kind is still to compete with it
  // and wins, or blazing speed is on its creature.
  bool WillBeRemoved() const;

  // Fire burns the vine away.
  void BreakByBurn(Creature* target, const CastPtr& targetSpell, const std::shared_ptr<Effect>& targetEffect);
  // Metal cuts it by the cast's power.
  void BreakByCut(Creature* target, const CastPtr& targetSpell, const std::shared_ptr<Effect>& targetEffect);
  // This vine and the other both lose the smaller of their powers; this one shows it.
  void BreakByExclusiveGrowth(Creature* target, const CastPtr& targetSpell,
                              const std::shared_ptr<EffectVine>& otherVineEffect);
  // A barrier cracks it by the smaller of their powers (by 1 without a barrier).
  void BreakByCrack(Creature* target, const std::shared_ptr<EffectBarrier>& effectBarrier);
  // Water makes the vine grow: the cast joins the queue that a watering routine takes in, one
  // cast after another, replacing the routine that runs.
  void Watering(const CastPtr& spellCastInfo);

  // A vine that enters its target's list competes with the other kind, is burnt by blazing speed,
  // and cracks with a barrier, one after another.
  void OnEffectApplied(Creature* source, Creature* target,
                       const std::shared_ptr<EffectChangeReason>& changeReason) override;
  // Impact: the amount healed or pricked.
  std::string DescriptionHashtagToText(EffectDescriptionHashtag hashtag) const override;

  // The previews, coloured from the caster's side (the healing tree is good for its owner, the
  // thorn vine bad); isOpponent: the vine's owner is the caster's opponent. Water of that power
  // makes it grow.
  std::string GetDescriptionWatering(bool wateringOpponent, int wateringPower) const;
  std::string GetDescriptionBreakByBurn(bool isOpponent) const;
  // A flame burns the vine and does its power in damage on top (damage grows by it).
  std::string GetDescriptionCombust(int& damage, const SpellCastInfo& spellCast) const;
  // A sword cuts it by the cast's power.
  std::string GetDescriptionBreakByCut(const SpellCastInfo& spellCast) const;
  // A vine of the other type and that power cast onto the owner: the two compete.
  std::string GetDescriptionBreakByExclusiveGrowth(bool addVineToOpponent, int otherVinePower,
                                                   EffectType otherVineType) const;

 private:
  std::string GetDescriptionBreakBy(bool isOpponent, const std::string& baseDescription) const;
  // The healing tree and the thorn vine of its manager, without this one.
  std::vector<std::shared_ptr<EffectVine>> OtherVines() const;
  void Break(int powerLoss, Creature* target, const CastPtr& targetSpell, const std::shared_ptr<Effect>& targetEffect,
             const std::string& message, SpellSetting* powerLoseBySpell);
  static engine::Routine Grow(std::shared_ptr<EffectVine> vine, engine::Ref<CreatureEffectsManager> effects,
                              std::shared_ptr<EffectChangeReason> changeReason);
  static engine::Routine AbsorbWater(std::shared_ptr<EffectVine> vine, engine::Ref<CreatureEffectsManager> effects,
                                     std::uint64_t generation);

  engine::RoutineHandle wateringRoutine_;
  // Counts the watering routines: one that has been replaced leaves the vine's state to the next.
  std::uint64_t wateringGeneration_ = 0;
};

// The wood "in" spell's healing tree: it heals its owner at the end of each of its rounds; at
// power 10 it bears poison fruit that hurts the owner.
class EffectVineHeal : public EffectVine {
 public:
  explicit EffectVineHeal(int duration) : EffectVine(EffectType::HealVine, EffectDurationType::Temporary, duration) {}

  // The round's end heal of the creature, to be awaited; its waits are taken in instant mode too.
  engine::Routine Heal(Creature* creature, float effectWorkedDelay);

  void OnPowerMax() override;
  // The poison fruit and its damage to the owner.
  EffectGainPowerDescription GetDescriptionPowerMaxEffect(int maxedPower) const override;

 private:
  static engine::Routine HealRoutine(std::shared_ptr<EffectVineHeal> vine, engine::Ref<Creature> creature,
                                     float effectWorkedDelay);
};

// The wood "out" spell's thorn vine: it pricks its owner at the end of each of its rounds and
// takes turns away at their start; at power 10 it bears the fruit of life that heals the owner.
class EffectVineSpiky : public EffectVine {
 public:
  explicit EffectVineSpiky(int duration) : EffectVine(EffectType::SpikyVine, EffectDurationType::Temporary, duration) {}

  // The impact's turns taken at the round's start; 0 without a thorn vine impact.
  int SlowDownTurns() const;

  // The round's end prick.
  void Spike(Creature* creature);
  // The round's start slowing.
  void SlowDown(Creature* target);

  void OnPowerMax() override;
  // The fruit of life and the owner's heal.
  EffectGainPowerDescription GetDescriptionPowerMaxEffect(int maxedPower) const override;

 private:
  SpellImpactSpikyVine* ImpactSpikyVine() const;
};

}  // namespace wx
