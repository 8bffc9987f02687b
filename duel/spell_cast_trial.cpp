/*
 * Finds out what a spell cast would do by playing it on copies of the two creatures. TrySpellCast
 * makes the copies, attaches a recorder and casts the spell on a clock of its own, which PlayOut
 * drives until the cast's routines are done. The recorder notes HP and effects at its start, sums
 * damage and healing from events, and reads the final state when asked for the outcome. That has
 * to happen while the copies still exist, so they are destroyed last.
 */
#include "duel/spell_cast_trial.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

#include "duel/ai_elementals_analyzer.h"
#include "duel/creature.h"
#include "duel/creature_action_controller.h"
#include "duel/creature_dummies_simulator.h"
#include "duel/creature_stats.h"
#include "engine/clock.h"
#include "engine/game_object.h"
#include "engine/routine.h"
#include "engine/world.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/effects/effect.h"
#include "rules/effects/effect_work_info.h"
#include "rules/spells/spell_cast_info.h"

namespace wx {

namespace {

// A creature that is gone or has no stats counts as 0 HP.
int HpOf(const Creature* creature) {
  const CreatureStats* stats = engine::IsAlive(creature) ? creature->Stats() : nullptr;
  return stats ? stats->HpCurrent() : 0;
}

// Takes kinds and powers by value, so the lists outlive the creature and later changes to its
// effects.
std::vector<SpellCastOutcome::EffectPower> EffectsOf(Creature* creature) {
  std::vector<SpellCastOutcome::EffectPower> powers;
  const CreatureEffectsManager* effects = engine::IsAlive(creature) ? creature->Effects() : nullptr;
  if (effects)
    for (const auto& effect : effects->DurableEffects())
      if (effect) powers.push_back({effect->type, effect->Power()});
  return powers;
}

// An absent effect gives 0, the same as one with no power; with several of a kind the first
// counts.
int PowerIn(const std::vector<SpellCastOutcome::EffectPower>& effects, EffectType type) {
  const auto found = std::find_if(effects.begin(), effects.end(), [type](const auto& e) { return e.type == type; });
  return found == effects.end() ? 0 : found->power;
}

// The leading 0LL makes the whole sum long long, so it cannot overflow before the clamp: INT_MAX
// and 1 give INT_MAX.
int SaturatedSum(int a, int b) { return static_cast<int>(std::clamp<long long>(0LL + a + b, INT_MIN, INT_MAX)); }

// The longest a trial plays, in the duel's seconds: far longer than any cast and what follows it.
constexpr float kLongestTrial = 60;
// A frame of the trial's clock while something waits for frames, as the duel's would be.
constexpr float kTrialFrame = 1 / 60.f;

// Runs the routines on the clock until none is left (or the longest trial has passed): frame by
// frame while one waits for frames, else at once to the next timed wait.
void PlayOut(engine::RoutineScheduler& routines, engine::Clock& clock) {
  while (clock.timeAsDouble() < kLongestTrial) {
    const engine::RoutineScheduler::ClockWaits waits = routines.WaitsOn(clock);
    if (waits.running == 0) return;
    double step = kTrialFrame;
    if (!waits.framed) {
      // Something still runs but waits for neither a frame nor a time, so moving the clock on
      // would never wake it.
      if (!std::isfinite(waits.nextTime)) return;
      // Jumps straight to the next timed wait: at 1 second with a wait due at 2.5, the step is
      // 1.5. It is never shorter than a frame, so the clock moves on even when the wait is already
      // due.
      step = std::max<double>(step, waits.nextTime - clock.timeAsDouble());
    }
    clock.AdvanceApart(static_cast<float>(std::min<double>(step, kLongestTrial)));
    routines.ResumeOn(clock);
  }
}

}  // namespace

int SpellCastOutcome::Side::PowerBefore(EffectType type) const { return PowerIn(effectsBefore, type); }

int SpellCastOutcome::Side::PowerAfter(EffectType type) const { return PowerIn(effectsAfter, type); }

SpellCastRecorder::SpellCastRecorder(Creature* caster, Creature* opponent) {
  caster_.creature = caster;
  opponent_.creature = opponent;
  outcome_.caster.creature = caster;
  outcome_.opponent.creature = opponent;
  Follow(caster_, true);
  Follow(opponent_, false);
}

SpellCastRecorder::~SpellCastRecorder() {
  Unfollow(caster_);
  Unfollow(opponent_);
}

// Notes the state before it subscribes. The callbacks hold this recorder and a flag for the side,
// and write to its outcome, so they have to be removed before it goes.
void SpellCastRecorder::Follow(Followed& followed, bool caster) {
  Creature* creature = followed.creature.get();
  if (!engine::IsAlive(creature)) return;
  SpellCastOutcome::Side& side = caster ? outcome_.caster : outcome_.opponent;
  side.hpBefore = HpOf(creature);
  side.effectsBefore = EffectsOf(creature);
  if (CreatureStats* stats = creature->Stats()) {
    followed.damaged = stats->Damaged.Add(
        [this, caster](CreatureStats*, int amount, const CreatureStats::EffectPtr&, const CreatureStats::ReasonPtr&) {
          int& sum = (caster ? outcome_.caster : outcome_.opponent).damageTaken;
          sum = SaturatedSum(sum, amount);
        },
        stats);
    followed.healed = stats->Healed.Add(
        [this, caster](CreatureStats*, int amount, const CreatureStats::EffectPtr&, const CreatureStats::ReasonPtr&) {
          int& sum = (caster ? outcome_.caster : outcome_.opponent).hpRestored;
          sum = SaturatedSum(sum, amount);
        },
        stats);
  }
  if (CreatureEffectsManager* effects = creature->Effects())
    followed.worked = effects->EffectWorked.Add(
        [this, caster](CreatureEffectsManager*, const CreatureEffectsManager::EffectPtr& effect,
                       const EffectWorkInfo& info) {
          // Work reported without an effect is entered as Damage.
          outcome_.works.push_back({caster, effect ? effect->type : EffectType::Damage, info.message, info.positive});
        },
        effects);
}

// A creature that is already gone is skipped, together with its stats and effects.
void SpellCastRecorder::Unfollow(Followed& followed) {
  Creature* creature = followed.creature.get();
  if (!engine::IsAlive(creature)) return;
  if (CreatureStats* stats = creature->Stats()) {
    stats->Damaged.Remove(followed.damaged);
    stats->Healed.Remove(followed.healed);
  }
  if (CreatureEffectsManager* effects = creature->Effects()) effects->EffectWorked.Remove(followed.worked);
}

// Fills a copy, so it can be called more than once and each call reads the state of that moment.
// Once the creatures are gone, the values after the cast would read as 0 HP and no effects.
SpellCastOutcome SpellCastRecorder::Outcome() const {
  SpellCastOutcome outcome = outcome_;
  outcome.caster.hpAfter = HpOf(caster_.creature.get());
  outcome.caster.effectsAfter = EffectsOf(caster_.creature.get());
  outcome.opponent.hpAfter = HpOf(opponent_.creature.get());
  outcome.opponent.effectsAfter = EffectsOf(opponent_.creature.get());
  return outcome;
}

std::optional<SpellCastOutcome> TrySpellCast(const SpellCastInfo& cast) {
  Creature* caster = cast.Source.get();
  SpellSetting* spell = cast.Spell();
  if (!engine::IsAlive(caster) || !spell) return std::nullopt;
  Creature* opponent = caster->opponent.get();
  const bool atCaster = cast.Target.get() == caster;
  // Only the caster or its opponent can be the target, since only those two are copied.
  if (!atCaster && (!opponent || cast.Target.get() != opponent)) return std::nullopt;

  // Nothing the trial does takes numbers from the match's random sequence, its copies' making
  // included.
  const RandomSequenceKept kept(caster->world().random());
  // Declared after the guard on the random sequence and therefore destroyed before it, so the
  // sequence is still kept while the copies go.
  CreatureDummiesSimulator copies(caster, false);
  Creature* copy = copies.CopyCreature();
  Creature* opponentCopy = copies.CopyCreatureOpponent();
  Creature* target = atCaster ? copy : opponentCopy;
  std::optional<SpellCastOutcome> outcome;
  if (copy && target) {
    copy->playsAheadFor = caster;
    if (opponentCopy) opponentCopy->playsAheadFor = opponent;
    // The copies take the cast's time as the duel would, on a clock of their own that runs
    // through it at once.
    copy->ActionController().SetInstant(false);
    for (Creature* creature : {copy, opponentCopy})
      if (creature && creature->Effects()) creature->Effects()->Instant = false;
    engine::Clock clock;
    // Each step as long as it is.
    clock.SetMaximumDeltaTime(kLongestTrial);
    engine::RoutineScheduler& routines = caster->world().routines();
    // Routines started from here on run on the trial's clock. The former start clock is kept, to
    // be put back once the trial has played out.
    const engine::Clock* before = routines.SetStartClock(&clock);
    const SpellCastRecorder recorder(copy, opponentCopy);
    // The cast is made anew with the copies as source and target; only the spell and the bonus
    // power are taken over.
    copy->CastSpell(std::make_shared<SpellCastInfo>(copy, target, spell, cast.bonusPower));
    PlayOut(routines, clock);
    routines.SetStartClock(before);
    // PlayOut can return with routines still waiting, at the time limit or on a wait without an
    // end. They must not outlive the clock, which is local to this block.
    routines.StopAllOn(clock);
    outcome = recorder.Outcome();
    // The recorder knew only the copies, which are destroyed below, so the outcome is pointed at
    // the real creatures.
    outcome->caster.creature = caster;
    outcome->opponent.creature = opponent;
  }
  // Reached without a cast too, when a copy could not be made; the outcome is then empty.
  copies.EndTrial();
  copies.DestroyAll();
  return outcome;
}

}  // namespace wx
