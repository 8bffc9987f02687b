/*
 * A change of type sets the scene up and then raises EnvChanged, while Start sets up the initial
 * type without raising it. Before a round, one routine goes through the skills in sequence and,
 * unless instant, starts each as a named routine of its own, so that a stop can reach both the
 * sequence and the skill in progress. The routines share the instant flag, and silencedCaster_
 * records what a stop has to undo. Skills hold their creature through a Ref and test it again
 * after the first delay, since it may be gone by then.
 */
#include "duel/env_settings_controller.h"

#include <utility>

#include "duel/creature.h"
#include "duel/creature_action_cast_spell.h"
#include "duel/creature_action_controller.h"
#include "duel/env_settings_storage.h"
#include "duel/round_controller.h"
#include "engine/log.h"
#include "engine/world.h"
#include "framework/finders/object_instance_finder.h"
#include "presentation/creature_animator_controller.h"
#include "presentation/creature_energy_emit_controller.h"
#include "rules/board/elements_board.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/effects/effect.h"
#include "rules/effects/effect_change_reason.h"
#include "rules/spells/spell_setting.h"

namespace wx {

namespace {

// StopUsingEnvSkillsBeforeRoundStart stops routines by these names. A new kind of skill needs a
// name here and a place in that list, or a stop would leave it running.
constexpr const char* kDoUseSkills = "DoUseEnvSkillsBeforeRoundStart";
constexpr const char* kApplyEffectSkill = "UseApplyEffectSkill";
constexpr const char* kInverseSkill = "UseInverseSkill";
constexpr const char* kCastSpellSkill = "UseCastSpellSkill";

const engine::PerWorld<ObjectInstanceFinder<EnvSettingsController>> finder;

// The creature whose round is starting; none without a round controller.
Creature* CurrentCreature() {
  VsGameRoundController* rounds = VsGameRoundController::Instance();
  return rounds ? rounds->CurrentCreature() : nullptr;
}

}  // namespace

EnvSettingsController* EnvSettingsController::Instance() { return finder->Instance(); }

void EnvSettingsController::SetActiveEnvType(wx::EnvType value) {
  if (value == activeEnvType) return;
  // Stored before the setup, because SetupActiveEnv finds the environment through this field.
  // Listeners of EnvChanged then meet the new arena and auras.
  activeEnvType = value;
  SetupActiveEnv();
  EnvChanged.Invoke(this);
}

EnvSettings* EnvSettingsController::ActiveEnv() const {
  return EnvSettingsStorage::GetEnvSettingsByType(activeEnvType);
}

void EnvSettingsController::Start() { SetupActiveEnv(); }

void EnvSettingsController::SetupActiveEnv() {
  EnvSettings* env = ActiveEnv();
  if (env) env->Setup();
  if (logInfo) engine::Log::InfoFormat(this, "Setup Active Env Settings: {0}", env);
}

void EnvSettingsController::UseEnvSkillsBeforeRoundStart(bool instant) {
  if (logInfo) engine::Log::Info("UseEnvSkillsBeforeRoundStart", this);
  if (useEnvSkillsConfigure.isUsingSkills) {
    engine::Log::Info("Is using skills. StopUsingEnvSkillsBeforeRoundStart", this);
    StopUsingEnvSkillsBeforeRoundStart();
  }
  // Set between the stop and the start: the stopped skills must not see the new value in the
  // middle of their waits, and the new ones read it from their first step on.
  useEnvSkillsConfigure.instant = instant;
  StartRoutine(kDoUseSkills, DoUseEnvSkillsBeforeRoundStart());
}

void EnvSettingsController::StopUsingEnvSkillsBeforeRoundStart() {
  // Stopping the sequence alone is not enough, since RunSkill starts the skill it waits for as a
  // separate routine.
  for (const char* name : {kDoUseSkills, kApplyEffectSkill, kInverseSkill, kCastSpellSkill}) StopRoutine(name);
  useEnvSkillsConfigure.isUsingSkills = false;
  // A cast skill stopped half-way would leave its caster without cast animations and emitters.
  if (silencedCaster_) SetCastPresentationEnabled(silencedCaster_.get(), true);
  silencedCaster_ = nullptr;
}

engine::Routine EnvSettingsController::DoUseEnvSkillsBeforeRoundStart() {
  useEnvSkillsConfigure.isUsingSkills = true;
  if (const EnvSettings* env = ActiveEnv()) {
    // Copies: the asset's lists stay as they are whatever happens during the waits.
    const bool upsideDown = env->elementUpSideDown;
    const std::vector<EffectSaveData> effects = env->effectsAtRoundStart;
    const std::vector<EnvSettings::CastSpellSkill> castSpellSkills = env->castSpellSkills;
    if (upsideDown) co_await RunSkill(kInverseSkill, UseInverseSkill());
    for (const EffectSaveData& effect : effects) co_await RunSkill(kApplyEffectSkill, UseApplyEffectSkill(effect));
    for (const EnvSettings::CastSpellSkill& skill : castSpellSkills)
      if (skill.spellSetting) co_await RunSkill(kCastSpellSkill, UseCastSpellSkill(skill));
  }
  useEnvSkillsConfigure.isUsingSkills = false;
}

engine::Routine EnvSettingsController::RunSkill(const char* name, engine::Routine skill) {
  // With instant the delays in Wait do not suspend, so the skill is started without a name and not
  // waited for.
  if (useEnvSkillsConfigure.instant) {
    StartRoutine(std::move(skill));
    co_return;
  }
  const engine::RoutineHandle running = StartRoutine(name, std::move(skill));
  co_await engine::WaitFor(running);
}

engine::Routine EnvSettingsController::Wait(float seconds) const {
  // With instant even a wait of zero seconds is left out, as awaiting it could still suspend the
  // routine.
  if (!useEnvSkillsConfigure.instant) co_await engine::WaitForSeconds(seconds);
}

// The effect is taken by value because a coroutine can outlive its caller's argument, and a
// reference could dangle after the first wait. UseCastSpellSkill takes its skill the same way.
engine::Routine EnvSettingsController::UseApplyEffectSkill(EffectSaveData effect) {
  // Fixed before the delay, so that the event and the effect concern the same creature even if the
  // current creature changes meanwhile.
  const engine::Ref<Creature> target = CurrentCreature();
  if (!target) co_return;
  EnvSkillApplyEffectStarted.Invoke(this, target.get());
  co_await Wait(applyEffectTiming.useDelay);
  if (target) {
    CreatureEffectsManager* effects = target->Effects();
    if (std::shared_ptr<Effect> created = effects ? effect.CreateEffect() : nullptr)
      effects->ApplyEffect(created, target.get(),
                           std::make_shared<EffectChangeReason>(EffectChangeReason::ReasonType::LoadFromSave));
  }
  co_await Wait(applyEffectTiming.afterUseDelay);
}

engine::Routine EnvSettingsController::UseInverseSkill() {
  Creature* current = CurrentCreature();
  // The test for a missing current creature comes before its opponent is read, so that case ends
  // in a null target and not in a null dereference.
  const engine::Ref<Creature> target = inverseForCurrentCreature || !current ? current : current->opponent.get();
  if (!target) co_return;
  EnvSkillInverseStarted.Invoke(this, target.get());
  co_await Wait(inverseTiming.useDelay);
  if (target) {
    if (ElementsBoard* board = target->ElementsBoard()) {
      // On the board, so that a board that goes away takes its turning with it.
      const engine::RoutineHandle turning =
          board->StartRoutine(board->ElementButtonsUpsideDown(useEnvSkillsConfigure.instant));
      // The delay after use starts only once the board has finished turning. The board gets the
      // instant flag itself, as its routine does not go through Wait.
      co_await engine::WaitFor(turning);
    }
  }
  co_await Wait(inverseTiming.afterUseDelay);
}

engine::Routine EnvSettingsController::UseCastSpellSkill(EnvSettings::CastSpellSkill skill) {
  SpellSetting* spell = skill.spellSetting.get();
  if (!spell) co_return;
  Creature* current = CurrentCreature();
  // The spell lands on the creature whose round starts: its opponent casts an offensive one at it.
  const engine::Ref<Creature> caster = !current ? nullptr : spell->IsOffensive() ? current->opponent.get() : current;
  if (!caster) co_return;
  co_await Wait(castSpellTiming.useDelay);
  // The caster or the spell may have gone during the delay. Leaving here is still free of
  // clean-up, because nothing has been switched off yet.
  if (!caster || !skill.spellSetting) co_return;
  // Recorded before the presentation goes off, so that a stop at any later moment of the cast can
  // switch it back on.
  silencedCaster_ = caster;
  SetCastPresentationEnabled(caster.get(), false);
  caster->CastSpell(skill.spellSetting.get(), skill.bonusPower);
  if (caster) {
    CreatureActionController& actions = caster->ActionController();
    // The cast is followed through the controller's last action. If that is no spell cast, there
    // is nothing to wait for and the presentation comes back at once.
    if (auto* cast = dynamic_cast<CreatureActionCastSpell*>(actions.LastAction())) {
      const engine::Ref<CreatureActionCastSpell> followed(cast);
      if (!useEnvSkillsConfigure.instant) {
        // The condition keeps its own Ref to the action, so the wait also ends when the action is
        // destroyed before it has finished.
        auto executing = engine::WaitWhile([followed] { return followed && followed->IsExecuting(); });
        co_await executing;
      } else if (!actions.Instant()) {
        // Nothing waits in this mode, so a cast that takes time would run on after the
        // presentation is switched back on.
        engine::Log::WarningFormat(
            this, "{0} in instant mode. But target creature {1}'s action controller is not set to Instant.",
            "UseCastSpellSkill", caster.get());
      }
    }
  }
  if (caster) SetCastPresentationEnabled(caster.get(), true);
  // Cleared before the last delay, so that a stop during it leaves the caster's flags alone.
  silencedCaster_ = nullptr;
  co_await Wait(castSpellTiming.afterUseDelay);
}

// Either controller may be absent and is then skipped. Switching on sets the flags to true
// whatever they held before the cast.
void EnvSettingsController::SetCastPresentationEnabled(Creature* caster, bool enabled) {
  if (!engine::IsAlive(caster)) return;
  if (CreatureAnimatorController* animator = caster->AnimatorController()) animator->spellCastEnabled = enabled;
  if (CreatureEnergyEmitController* emitter = caster->EnergyEmitController()) emitter->emitEnabled = enabled;
}

}  // namespace wx
