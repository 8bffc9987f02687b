/*
 * Runs the order of rounds in a match: it makes one creature current at a time, starts and stops
 * the creatures' behaviours and plays the effects due between rounds. A creature's RoundEnded
 * event leads through HandleCreatureRoundEnded to StartRoundFor for the next in the sequence, and
 * DoStartRoundFor carries the change out step by step. SetupRoundFor is the direct way for
 * restored matches, without delays or effects. The target creature marks a change under way,
 * roundChangeSerial_ tells a running change that it was replaced, and isExecutingEffects_ makes it
 * wait for effects.
 */
#include "duel/round_controller.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "duel/creature.h"
#include "duel/creature_action_cast_spell_settings.h"
#include "duel/creature_action_controller.h"
#include "duel/creature_behaviour.h"
#include "duel/creature_operation_detector.h"
#include "duel/creature_stats.h"
#include "duel/creature_turn_based_behaviour.h"
#include "duel/env_settings_controller.h"
#include "duel/game_controller.h"
#include "engine/log.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/effects/effect_blazing_speed.h"
#include "rules/effects/effect_vine.h"
#include "rules/effects/effect_work_info.h"

namespace wx {

namespace {

// These names are the keys by which routines are started and stopped, so a start and its stop must
// use the same one.
constexpr const char* kRoundChange = "DoStartRoundFor";
constexpr const char* kRoundEndEffects = "ExecuteEffectsOnRoundEnd";
constexpr const char* kRoundStartEffects = "ExecuteEffectsOnRoundStart";
// Factions are few; an index from a scene or a save beyond this is refused rather than allocated.
constexpr int kMaxFactions = 64;

// A missing creature, or one without stats, counts as not dead here, whereas Faction::AllDead does
// not count it among the living.
bool IsDead(const Creature* creature) {
  const CreatureStats* stats = engine::IsAlive(creature) ? creature->Stats() : nullptr;
  return stats && stats->Dead();
}

int TurnsLeft(const Creature* creature) {
  const CreatureTurnBasedBehaviour* turns = engine::IsAlive(creature) ? creature->TurnBasedBehaviour() : nullptr;
  return turns ? turns->TurnsLeft() : 0;
}

}  // namespace

// An empty faction also counts as dead, since none_of is true for an empty range. HasGameResult is
// then true and StartRoundFor refuses, so each faction needs a living creature before play starts.
bool VsGameRoundController::Faction::AllDead() const {
  return std::none_of(creatures.begin(), creatures.end(), [](const engine::Ref<Creature>& creature) {
    return creature && creature->Stats() && !creature->Stats()->Dead();
  });
}

VsGameRoundController* VsGameRoundController::Instance() { return GameController::RoundController(); }

bool VsGameRoundController::IsRoundOf(const Creature* creature) const {
  const Creature* current = CurrentCreature();
  return current && engine::IsAlive(creature) && (creature == current || creature->playsAheadFor.get() == current);
}

// The order of the factions, and of the creatures within them, is the order of rounds. Factions
// {A, B} and {C} give A, B, C, and after C the round returns to A. The list is built once and kept
// while sequenceBuilt_ stays true.
const std::vector<engine::Ref<Creature>>& VsGameRoundController::CreatureSequence() {
  if (!sequenceBuilt_) {
    creatureSequence_.clear();
    for (const Faction& faction : factions)
      creatureSequence_.insert(creatureSequence_.end(), faction.creatures.begin(), faction.creatures.end());
    sequenceBuilt_ = true;
  }
  return creatureSequence_;
}

int VsGameRoundController::CurrentFactionIndex() const {
  for (std::size_t i = 0; i < factions.size(); ++i) {
    const auto& creatures = factions[i].creatures;
    if (currentCreature_ && std::find(creatures.begin(), creatures.end(), currentCreature_) != creatures.end())
      return static_cast<int>(i);
  }
  // Also the answer when there is no current creature or it belongs to no faction, so 0 alone does
  // not prove that faction 0 is playing.
  return 0;
}

bool VsGameRoundController::HasGameResult() const {
  return std::any_of(factions.begin(), factions.end(), [](const Faction& faction) { return faction.AllDead(); });
}

void VsGameRoundController::SetOperationsCount(int value) { IntBehaviour::Set(operationsCount, std::max(value, 0)); }

Creature* VsGameRoundController::FirstCreatureWithTurnsLeft() {
  for (const engine::Ref<Creature>& creature : CreatureSequence())
    if (TurnsLeft(creature.get()) > 0) return creature.get();
  return nullptr;
}

void VsGameRoundController::Play() {
  if (IsPlaying()) {
    engine::Log::Info("IsPlaying, Cannot Play again.", this);
    return;
  }
  if (logInfo) engine::Log::Info("Play", this);
  // A match restored in the middle of a round goes on with the creature that holds turns.
  if (Creature* resumed = FirstCreatureWithTurnsLeft()) {
    const int turnsLeft = TurnsLeft(resumed);
    if (logInfo) engine::Log::InfoFormat(this, "Instant setup round for {0}, turns left = {1}", resumed, turnsLeft);
    // This round had already begun, so it is set up rather than started: start effects, the
    // environment's skills and the round number are not run a second time.
    SetupRoundFor(resumed, turnsLeft);
    return;
  }
  const auto& sequence = CreatureSequence();
  const auto pick = [&sequence](auto&& test) -> Creature* {
    const auto at = std::find_if(sequence.begin(), sequence.end(), [&test](const engine::Ref<Creature>& creature) {
      return creature && test(*creature);
    });
    return at == sequence.end() ? nullptr : at->get();
  };
  // The id decides before the place in the sequence: a creature with id 0 starts even when others
  // stand before it. Failing that, index 0 is tried, then the first creature still present.
  Creature* defaultCreature = pick([](const Creature& creature) { return creature.id == 0; });
  if (!defaultCreature) defaultCreature = pick([](const Creature& creature) { return creature.index == 0; });
  if (!defaultCreature) defaultCreature = pick([](const Creature&) { return true; });
  if (!defaultCreature) {
    engine::Log::Warning("Cannot Play. Failed to find defaultCreature", this);
    return;
  }
  if (logInfo)
    engine::Log::InfoFormat(this, "Start round for default creature {0}, id = {1}, index = {2}", defaultCreature,
                            defaultCreature->id, defaultCreature->index);
  StartRoundFor(defaultCreature);
}

void VsGameRoundController::StartRoundFor(Creature* creature) {
  // HandleCreatureRoundEnded comes through here too, so this check is what ends the succession of
  // rounds once a faction is dead.
  if (HasGameResult()) {
    engine::Log::InfoFormat(this, "{0}, Cannot {1} {2}", "HasGameResult", "StartRoundFor", creature);
    return;
  }
  if (IsChangingRound()) {
    engine::Log::InfoFormat(this, "{0}, {1} before {2} {3}", "IsChangingRound", "StopChangingRound", "StartRoundFor",
                            creature);
    StopChangingRound();
  }
  // Needed even when no change is marked: in instant mode a change may still be waiting out a
  // frame at its end with its target already cleared. The call can also come from inside that
  // routine, by way of HandleCreatureRoundEnded, which is why the routine does nothing more after
  // that call.
  StopRoutine(kRoundChange);
  // In instant mode nothing waits, so the whole change runs within this call.
  StartRoutine(kRoundChange, DoStartRoundFor(creature));
}

void VsGameRoundController::SetupRoundFor(Creature* creature, int targetTurnsLeft) {
  if (!creature) return;
  if (logInfo)
    engine::Log::InfoFormat(this, "{0} {1} with {2} {3}.", "SetupRoundFor", creature, targetTurnsLeft,
                            "targetTurnsLeft");
  if (IsChangingRound()) {
    engine::Log::InfoFormat(this, "{0}, {1} before {2} {3}", "IsChangingRound", "StopChangingRound", "SetupRoundFor",
                            creature);
    StopChangingRound();
  }
  // While the target is set, the old creature's round end that the stop below causes is ignored.
  changingRoundTargetCreature_ = creature;
  // A creature that is already current keeps its behaviour running; just its turns are adjusted
  // below.
  if (creature != currentCreature_.get()) {
    if (logInfo)
      engine::Log::InfoFormat(this, "Current creature will changed from {0} to {1}.", currentCreature_.get(), creature);
    if (currentCreature_) {
      if (CreatureBehaviour* behaviour = currentCreature_->Behaviour()) behaviour->Stop();
    }
    currentCreature_ = creature;
    creature->StartBehavior();
  } else if (logInfo) {
    engine::Log::InfoFormat(this, "Creature {0} is current creature in round, set turns left.", creature);
  }
  if (targetTurnsLeft <= 0) {
    engine::Log::WarningFormat(this, "{0} ({1}) is clamped to min value 1.", "targetTurnsLeft", targetTurnsLeft);
    targetTurnsLeft = 1;
  }
  CreatureTurnBasedBehaviour* turns = engine::IsAlive(creature) ? creature->TurnBasedBehaviour() : nullptr;
  // Compared after StartBehavior, which may itself have given turns. With 3 turns and a target of
  // 1, two are removed by priority; with 1 and a target of 3, two Default turns are added.
  if (turns && turns->TurnsLeft() != targetTurnsLeft) {
    const int turnsLeft = turns->TurnsLeft();
    engine::Log::InfoFormat(this, "Creature {0} turnsLeft ({1}) != {2}. Change turns left to match target.", creature,
                            turnsLeft, targetTurnsLeft);
    // Both counts are at least 0, so neither difference overflows.
    if (turnsLeft < targetTurnsLeft)
      turns->ChangeTurnsOfTypeBy(CreatureTurnBasedBehaviour::TurnType::Default, targetTurnsLeft - turnsLeft);
    else
      turns->RemoveTurnsByPriority(turnsLeft - targetTurnsLeft);
  }
  // Cleared last, so that a round end raised while the turns were being adjusted is ignored as
  // well.
  changingRoundTargetCreature_ = nullptr;
}

void VsGameRoundController::OnMatchSaveDataLoaded() {
  if (logInfo) engine::Log::Info("OnMatchSaveDataLoaded", this);
  if (IsPlaying()) ResetRoundCreatureByTurnsLeft();
}

void VsGameRoundController::ResetRoundCreatureByTurnsLeft() {
  if (logInfo) engine::Log::Info("ResetRoundCreatureByTurnsLeft", this);
  Creature* creature = FirstCreatureWithTurnsLeft();
  if (!creature) {
    engine::Log::Warning("ResetRoundCreatureByTurnsLeft failed. No creature with turns left.", this);
    return;
  }
  // If the holder of the turns is already current and no change is running, the loaded counts
  // stand as they are. During a change, SetupRoundFor is needed even for the current creature,
  // because it stops that change.
  if (creature != currentCreature_.get() || IsChangingRound())
    SetupRoundFor(creature, TurnsLeft(creature));
  else
    engine::Log::InfoFormat(this, "Don't need to {0} {1}. It's already in round and it's not changing round.",
                            "SetupRoundFor", creature);
}

void VsGameRoundController::AddCreatureToFaction(Creature* creature, int factionIndex) {
  if (!creature || factionIndex < 0) return;
  if (factionIndex >= kMaxFactions) {
    engine::Log::WarningFormat(this, "Cannot add {0} to faction {1}: a match has at most {2} factions", creature,
                               factionIndex, kMaxFactions);
    return;
  }
  // Skipped indices become empty factions: adding to faction 2 of an empty list creates three,
  // with 0 and 1 empty until creatures are added to them.
  if (static_cast<int>(factions.size()) <= factionIndex) factions.resize(static_cast<std::size_t>(factionIndex) + 1);
  factions[static_cast<std::size_t>(factionIndex)].creatures.emplace_back(creature);
  // While disabled, nothing is subscribed here; OnEnable goes through the factions and picks the
  // creature up.
  if (isActiveAndEnabled()) {
    creature->RoundEnded.Remove(this, &VsGameRoundController::HandleCreatureRoundEnded);
    creature->RoundEnded.Add(this, &VsGameRoundController::HandleCreatureRoundEnded);
    if (std::find(followed_.begin(), followed_.end(), engine::Ref<Creature>(creature)) == followed_.end())
      followed_.emplace_back(creature);
  }
  UpdateCreatureSequence();
}

void VsGameRoundController::Start() { StartRoutine(AutoPlay()); }

// One busy creature keeps the whole match unsettled, whether or not it is its round. Creatures
// that are gone are skipped, and a missing detector or effects manager holds nothing up.
bool VsGameRoundController::Settled() {
  if (IsChangingRound() || isExecutingEffects_) return false;
  for (const engine::Ref<Creature>& creature : CreatureSequence()) {
    if (!creature) continue;
    const CreatureOperationDetector* detector = creature->OperationDetector();
    if (detector && detector->IsDoingOperation()) return false;
    if (!creature->ActionController().AllComplete() || creature->HasRunningRoutines()) return false;
    if (const CreatureEffectsManager* effects = creature->Effects(); effects && effects->HasRunningRoutines())
      return false;
  }
  return true;
}

void VsGameRoundController::LateUpdate() {
  const int count = OperationsCount();
  // Works by comparing counts, so operations that follow one another without a settled moment
  // between them give a single event. If the count goes from 4 to 6 while actions run, listeners
  // are called once, with 6.
  if (count != settledOperationsCount_ && IsPlaying() && Settled()) {
    // Stored before the event, so a handler that changes the count leaves a difference for a later
    // frame to report.
    settledOperationsCount_ = count;
    OperationsSettled.Invoke(this, count);
  }
}

engine::Routine VsGameRoundController::AutoPlay() {
  if (!instant_) co_await engine::WaitForSeconds(autoPlayDelay);
  // Read after the delay, so automatic play can still be switched off while the delay runs.
  if (!autoPlayOnStart_) co_return;
  if (logInfo) engine::Log::Info("AutoPlayOnStart", this);
  Play();
}

void VsGameRoundController::OnEnable() {
  // The factions themselves rather than the kept sequence, which may predate them.
  for (const Faction& faction : factions)
    for (const engine::Ref<Creature>& creature : faction.creatures) {
      if (!creature) continue;
      creature->RoundEnded.Remove(this, &VsGameRoundController::HandleCreatureRoundEnded);
      creature->RoundEnded.Add(this, &VsGameRoundController::HandleCreatureRoundEnded);
      // Remembers who was subscribed, so OnDisable can unsubscribe creatures that have left the
      // factions since.
      followed_.push_back(creature);
    }
}

void VsGameRoundController::OnDisable() {
  for (const engine::Ref<Creature>& creature : followed_)
    if (creature) creature->RoundEnded.Remove(this, &VsGameRoundController::HandleCreatureRoundEnded);
  followed_.clear();
}

void VsGameRoundController::HandleCreatureRoundEnded(Creature* creature) {
  // A round that ends during a change is not followed here; DoStartRoundFor checks for that case
  // once the change is complete.
  if (IsChangingRound() || !creature || creature != currentCreature_.get()) return;
  if (logInfo)
    engine::Log::InfoFormat(this, "Current creature {0} round ended, try to start next creature's round.", creature);
  const auto& sequence = CreatureSequence();
  if (sequence.empty()) return;
  const auto at = std::find(sequence.begin(), sequence.end(), engine::Ref<Creature>(creature));
  // The last creature, or one no longer in the sequence, hands the round to the first.
  const engine::Ref<Creature> next = at == sequence.end() || at + 1 == sequence.end() ? sequence.front() : *(at + 1);
  if (next) StartRoundFor(next.get());
}

void VsGameRoundController::StopChangingRound() {
  if (logInfo) engine::Log::Info("StopChangingRound", this);
  StopRoutine(kRoundChange);
  StopRoutine(kRoundEndEffects);
  StopRoutine(kRoundStartEffects);
  // The environment's skills run on their own controller, so stopping the routines above does not
  // end them.
  if (EnvSettingsController* env = EnvSettingsController::Instance(); env && env->IsUsingEnvSkills())
    env->StopUsingEnvSkillsBeforeRoundStart();
  // When this is called by a handler running inside the change, the new number makes the change's
  // next superseded() check true, and it ends there.
  ++roundChangeSerial_;
  changingRoundTargetCreature_ = nullptr;
  changingRoundPrevCreature_ = nullptr;
  // The stopped effects will not clear it, and a later round change would wait for it forever.
  isExecutingEffects_ = false;
}

engine::Routine VsGameRoundController::DoStartRoundFor(engine::Ref<Creature> target) {
  const engine::Ref<VsGameRoundController> self(this);
  // This change's own number. If change 7 is running and a handler starts change 8, the numbers
  // differ and 7 returns without clearing the target, which by then belongs to 8.
  const unsigned change = ++roundChangeSerial_;
  changingRoundPrevCreature_ = currentCreature_;
  changingRoundTargetCreature_ = target;
  // A handler of the events below may stop this change or start another; this one then ends
  // quietly.
  const auto superseded = [&self, change] { return !self || self->roundChangeSerial_ != change; };
  bool frozen = false;
  if (target) {
    if (logInfo) engine::Log::InfoFormat(this, "Start round for {0}", target.get());
    // Holds the old creature through the waits below. The first round of a match has none, so its
    // end delay and end effects are skipped.
    if (const engine::Ref<Creature> previous = currentCreature_) {
      if (CreatureBehaviour* behaviour = previous->Behaviour()) behaviour->Stop();
      co_await Wait(roundEndDelay);
      if (superseded()) co_return;
      co_await RunEffects(kRoundEndEffects, ExecuteEffectsOnRoundEnd(previous));
      if (superseded()) co_return;
    }
    co_await Wait(roundChangeDelay);
    if (superseded()) co_return;
    // A dead target gets neither the environment's skills nor a round. It is tested again after
    // the skills, since they can take time and do harm.
    if (target && !IsDead(target.get())) {
      currentCreature_ = target;
      if (EnvSettingsController* env = EnvSettingsController::Instance()) {
        env->UseEnvSkillsBeforeRoundStart(instant_);
        if (!instant_) {
          // The reference lets the wait end if the controller is destroyed while its skills run.
          const engine::Ref<EnvSettingsController> skills(env);
          auto usingSkills = engine::WaitWhile([skills] { return skills && skills->IsUsingEnvSkills(); });
          co_await usingSkills;
        }
        if (superseded()) co_return;
      }
    }
    // The environment's skills may have killed it.
    if (target && !IsDead(target.get())) {
      target->StartBehavior();
      if (superseded()) co_return;
      // Raised after StartBehavior, so listeners find the new creature current and its behaviour
      // already started.
      RoundChanged.Invoke(this);
      if (superseded()) co_return;
      const auto& sequence = CreatureSequence();
      const auto at = std::find(sequence.begin(), sequence.end(), target);
      // Listeners get the creature's place in the whole sequence, not within its faction, or -1 if
      // it belongs to none.
      onRoundChanged.Invoke(at == sequence.end() ? -1 : static_cast<int>(at - sequence.begin()));
      if (superseded()) co_return;
      // Counts the rounds of the creature with id 0, not every change: the order A, B, A with A as
      // id 0 adds 2. At the largest int the number stays put instead of overflowing.
      if (target->id == 0 && roundNumber && roundNumber->Value() < std::numeric_limits<int>::max())
        roundNumber->SetValue(roundNumber->Value() + 1);
      if (superseded()) co_return;
      if (!instant_) {
        co_await engine::NextFrame();
        if (superseded()) co_return;
      }
      CreatureEffectsManager* effects = target->Effects();
      const auto frozenEffect = effects ? effects->GetEffectOfType(EffectType::Frozen) : nullptr;
      // A frozen creature skips ExecuteEffectsOnRoundStart altogether, so its bonus turns,
      // slow-down and round-start power loss do not happen in this round.
      if (frozenEffect) {
        frozen = true;
        EffectWorkInfo workInfo;
        workInfo.message = "Frozen";
        workInfo.positive = false;
        effects->OnEffectWorked(frozenEffect, workInfo);
        if (superseded()) co_return;
        if (logInfo) engine::Log::Info(target->name() + "Cannot do any action because of [Frozen] effect.", this);
      } else {
        StopRoutine(kRoundStartEffects);
        // Not awaited by its handle; the wait on isExecutingEffects_ further down holds the change
        // until these effects are done.
        StartRoutine(kRoundStartEffects, ExecuteEffectsOnRoundStart(target));
        if (!instant_) co_await engine::NextFrame();
      }
      if (superseded()) co_return;
    }
  }
  if (!instant_) {
    const auto executingEffects = [&self] { return self && self->isExecutingEffects_; };
    co_await engine::WaitWhile(executingEffects);
    if (superseded()) co_return;
  }
  // Must come before the calls to HandleCreatureRoundEnded below, which ignores a round end while
  // a change is marked.
  changingRoundTargetCreature_ = nullptr;
  changingRoundPrevCreature_ = nullptr;
  // A frozen creature's round is lost: it ends here, and the next creature's begins.
  if (frozen) {
    HandleCreatureRoundEnded(target.get());
    co_return;
  }
  // A creature whose turns ran out while its round was starting (one that passes at once) ended
  // its round during the change, when the end was not followed: it is followed now. In instant
  // mode a frame passes first, so that two creatures that both pass do not hand the round to
  // each other without end within one call.
  const auto endedDuringChange = [&self, &target] {
    // True when the target is alive and still current but its behaviour has stopped. Usually it is
    // still executing, and its later RoundEnded event moves the match on.
    const CreatureBehaviour* behaviour = target ? target->Behaviour() : nullptr;
    return self && behaviour && !behaviour->IsExecuting() && target.get() == self->currentCreature_.get() &&
           !IsDead(target.get());
  };
  if (!endedDuringChange()) co_return;
  if (instant_) {
    co_await engine::NextFrame();
    // Asked again because another change may have begun, or the behaviour may have been started
    // again, during that frame.
    if (superseded() || !endedDuringChange()) co_return;
  }
  HandleCreatureRoundEnded(target.get());
}

// Starting the effects under a name lets StopChangingRound stop them on their own, while the
// caller waits here for their end.
engine::Routine VsGameRoundController::RunEffects(const char* name, engine::Routine effects) {
  StopRoutine(name);
  const engine::RoutineHandle running = StartRoutine(name, std::move(effects));
  co_await engine::WaitFor(running);
}

engine::Routine VsGameRoundController::ExecuteEffectsOnRoundEnd(engine::Ref<Creature> creature) {
  if (logInfo) engine::Log::InfoFormat(this, "{0} {1}", creature.get(), "ExecuteEffectsOnRoundEnd");
  isExecutingEffects_ = true;
  // The vines act before power is lost, so they still work with the power they had during the
  // round.
  co_await VineEffectsOnRoundEnd(creature);
  // The effects manager is looked up after the wait, since the creature may have been destroyed
  // meanwhile.
  if (CreatureEffectsManager* effects = creature ? creature->Effects() : nullptr) {
    effects->LosePowerAtTime(EffectPowerLossTime::RoundEnd, 1);
    if (logInfo) engine::Log::Info("Effects lose power at RoundEnd", this);
  }
  isExecutingEffects_ = false;
}

engine::Routine VsGameRoundController::VineEffectsOnRoundEnd(engine::Ref<Creature> creature) {
  CreatureEffectsManager* effects = creature ? creature->Effects() : nullptr;
  if (!effects) co_return;
  // The tree heals its owner, unless it is about to go.
  if (const auto tree = std::dynamic_pointer_cast<EffectVineHeal>(effects->GetEffectOfType(EffectType::HealVine));
      tree && !tree->WillBeRemoved()) {
    const CreatureActionCastSpellSettings* settings = CreatureActionCastSpellSettings::Instance();
    // Without settings the fallbacks apply: 1.0 second before the heal starts and 1.6 passed on to
    // it.
    const float healEffectWorkedDelay = settings ? settings->healEffectWorkedDelay : 1.6f;
    co_await Wait(settings ? settings->delayToExecuteHeal : 1.0f);
    effects = creature ? creature->Effects() : nullptr;
    if (!effects) co_return;
    // The heal runs as a routine of the effects manager. Instant mode does not wait for it, but
    // Settled still notices it through HasRunningRoutines.
    const engine::RoutineHandle heal = effects->StartRoutine(tree->Heal(creature.get(), healEffectWorkedDelay));
    if (!instant_) co_await engine::WaitFor(heal);
    effects = creature ? creature->Effects() : nullptr;
    if (!effects) co_return;
  }
  // The thorns prick it.
  if (const auto thorns = std::dynamic_pointer_cast<EffectVineSpiky>(effects->GetEffectOfType(EffectType::SpikyVine));
      thorns && !thorns->WillBeRemoved()) {
    thorns->Spike(creature.get());
    co_await Wait(1.0f);
  }
}

engine::Routine VsGameRoundController::ExecuteEffectsOnRoundStart(engine::Ref<Creature> creature) {
  if (logInfo) engine::Log::InfoFormat(this, "{0} {1}", creature.get(), "ExecuteEffectsOnRoundStart");
  isExecutingEffects_ = true;
  if (creature) creature->RoundStartEffectsExecuteStart();
  co_await TurnEffectsOnRoundStart(creature);
  if (CreatureEffectsManager* effects = creature ? creature->Effects() : nullptr) {
    // Comes after the turn effects, because the bonus turns are worked out from the current power,
    // which this call lowers.
    effects->LosePowerAtTime(EffectPowerLossTime::RoundStart, 1);
    if (logInfo) engine::Log::Info("Effects lose power at RoundStart", this);
  }
  isExecutingEffects_ = false;
}

engine::Routine VsGameRoundController::TurnEffectsOnRoundStart(engine::Ref<Creature> creature) {
  CreatureEffectsManager* effects = creature ? creature->Effects() : nullptr;
  if (!effects) co_return;
  // The fire's bonus turns, then the thorns' slow-down.
  if (const auto blazing =
          std::dynamic_pointer_cast<EffectBlazingSpeed>(effects->GetEffectOfType(EffectType::BlazingSpeed))) {
    blazing->GainBonusTurnsByCurrentPower();
    co_await Wait(1.5f);
    // Looked up again after the wait, as the creature or its manager may be gone by now.
    effects = creature ? creature->Effects() : nullptr;
    if (!effects) co_return;
  }
  // Thorns with no turns to take away cause neither the slow-down nor its pause of 1.5 seconds.
  if (const auto thorns = std::dynamic_pointer_cast<EffectVineSpiky>(effects->GetEffectOfType(EffectType::SpikyVine));
      thorns && thorns->SlowDownTurns() > 0) {
    thorns->SlowDown(creature.get());
    co_await Wait(1.5f);
  }
}

// In instant mode this finishes without suspending, so callers can await it in both modes and need
// no test of their own.
engine::Routine VsGameRoundController::Wait(float seconds) {
  if (!instant_) co_await engine::WaitForSeconds(seconds);
}

}  // namespace wx
