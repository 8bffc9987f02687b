/*
 * Turns what happens to the creatures of a duel into medal points. While enabled,
 * UpdateMedalsInGame subscribes to the creatures' events and forwards them to the updaters listed
 * for that event. An updater tests the event against its filters, CheckBasicRequirements among
 * them, and if they pass it changes its medals, either by adding an amount or by handing a total
 * to SetProgressPointsKeepMax. The spell and life-time updaters also carry counts from one event
 * to the next.
 */
#include "progression/medal_updaters.h"

#include <algorithm>
#include <limits>

#include "duel/creature.h"
#include "duel/creature_action_cast_spell.h"
#include "duel/creature_action_controller.h"
#include "duel/creature_operation_detector.h"
#include "duel/creature_stats.h"
#include "duel/round_controller.h"
#include "engine/format.h"
#include "engine/log.h"
#include "framework/numbers/int_behaviour.h"
#include "rules/board/elements_board.h"
#include "rules/board/spell_element_button.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/spells/spell_cast_info.h"
#include "rules/spells/spell_setting.h"

namespace wx {

namespace {

// For optional filters: an empty list sets no restriction and accepts any value.
template <class T>
bool EmptyOrHolds(const std::vector<T>& list, const T& value) {
  return list.empty() || std::find(list.begin(), list.end(), value) != list.end();
}

// An empty list holds nothing here, so callers with an optional filter must test for emptiness
// first.
template <class T>
bool Holds(const std::vector<T>& list, const T& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// The spell's type is in the list (a missing spell is not).
bool SpellIn(const std::vector<SpellType>& list, const SpellCastInfo* cast) {
  return cast && cast->Spell() && Holds(list, cast->Spell()->SpellType());
}

// Adds in 64 bits and clamps, because signed int overflow is undefined: 2147483647 + 5 stays
// 2147483647 instead of wrapping to a negative count.
int SaturatingAdd(int value, int amount) {
  const long long sum = static_cast<long long>(value) + amount;
  return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// --- the base ------------------------------------------------------------------------------

template <class T>
bool MedalsUpdaterBase::NumberChecker<T>::CheckNumber(T value, int& points, bool logInfo,
                                                      const std::string& propertyName) const {
  // Only RangeCheck can reject a value; under other usages the number passes whatever it is.
  // Points are filled only for AsPoints, and the callers take 0 to mean that the event counts as a
  // single point.
  const bool pass = usage != Usage::RangeCheck || Range().Contains(value);
  points = usage == Usage::AsPoints ? ValueToPoints(value) : 0;
  if (logInfo)
    engine::Log::InfoFormat("{0} {1}, pass = {2}, {3} = {4}", "CheckNumber", propertyName, pass, "points", points);
  return pass;
}

// The template's body is in this source file, so other files can link only against the
// instantiations made here. A checker for another number type needs its own line.
template class MedalsUpdaterBase::NumberChecker<int>;

std::string MedalsUpdaterBase::MedalsText() const {
  std::string text;
  for (const engine::Ref<Medal>& medal : medals) {
    if (!text.empty()) text += ", ";
    text += medal ? engine::Format("{0}", medal.get()) : std::string("null");
  }
  return text;
}

void MedalsUpdaterBase::MedalsChangeProgressPointsBy(int amount) {
  if (logInfo) engine::Log::InfoFormat("+ {0} to medals: {1}", amount, MedalsText());
  // Walks a copy of the list, because a change of points raises medal events and their handlers
  // may alter medals while the loop runs. The other operations below do the same.
  for (const engine::Ref<Medal>& medal : std::vector<engine::Ref<Medal>>(medals))
    if (medal) medal->ChangeProgressPointsBy(amount);
}

void MedalsUpdaterBase::MedalsSetProgressPointsKeepMax(int value) {
  if (logInfo) engine::Log::InfoFormat("SetProgressPointsKeepMax ({0}) to medals: {1}", value, MedalsText());
  for (const engine::Ref<Medal>& medal : std::vector<engine::Ref<Medal>>(medals))
    if (medal) medal->SetProgressPointsKeepMax(value);
}

void MedalsUpdaterBase::MedalsAddProgressPointByUniqueId(const std::string& id) {
  if (logInfo) engine::Log::Info("AddProgressPointByUniqueId (" + id + ") to medals: " + MedalsText());
  for (const engine::Ref<Medal>& medal : std::vector<engine::Ref<Medal>>(medals))
    if (medal) medal->AddProgressPointByUniqueId(id);
}

void MedalsUpdaterBase::MedalsClearProgressPointsByUniqueIds() {
  if (logInfo) engine::Log::Info("ClearProgressPointsByUniqueIds to medals: " + MedalsText());
  for (const engine::Ref<Medal>& medal : std::vector<engine::Ref<Medal>>(medals))
    if (medal) medal->ClearProgressPointsByUniqueIds();
}

// Empty slots are skipped, so a list that is empty or holds only nulls gives false.
bool MedalsUpdaterBase::HasLockedMedal() const {
  return std::any_of(medals.begin(), medals.end(),
                     [](const engine::Ref<Medal>& medal) { return medal && !medal->IsUnlocked(); });
}

bool MedalsUpdaterBase::CheckFlag(FlagChecker flagChecker, bool value, const std::string& propertyName) const {
  // The value matters only when the checker is True or False; another setting passes both. With
  // True and a value of false, the first bracket is false and the check fails.
  const bool pass = (flagChecker != FlagChecker::True || value) && (flagChecker != FlagChecker::False || !value);
  if (!pass && logInfo)
    engine::Log::InfoFormat("Flag {0} check failed: value = {1}, requirement = {2}", propertyName, value,
                            engine::EnumName(flagChecker));
  return pass;
}

// The two filters are independent, and an empty list switches its filter off. The creature is
// looked at only when behaviour types are listed; without them even a null creature passes, so
// callers that need one must check it themselves.
bool MedalsUpdaterGameBase::CheckBasicRequirements(const Creature* creature) const {
  if (!gameModes.empty() && !Holds(gameModes, GameContext::GameMode())) return false;
  if (creatureBehaviourTypes.empty()) return true;
  const CreatureBehaviour* behaviour = engine::IsAlive(creature) ? creature->Behaviour() : nullptr;
  return behaviour && Holds(creatureBehaviourTypes, behaviour->Type());
}

// --- the updaters ----------------------------------------------------------------------------

bool MedalsUpdaterSpellCast::IsChangingRound() {
  const VsGameRoundController* rounds = VsGameRoundController::Instance();
  return rounds && rounds->IsChangingRound();
}

// Scores one cast in one of two ways. With scope None it goes straight to the medals; otherwise it
// is added to countPoints and the running total is handed over.
void MedalsUpdaterSpellCast::OnSpellCast(const CreatureActionCastSpell* action) {
  // Leaves before any check, so a cast ignored here does not clear countPoints the way a failed
  // check can.
  if (ignoreSpellWhileChangingRound && IsChangingRound()) return;
  if (!engine::IsAlive(action) || !action->spellInfo) return;
  const SpellCastInfo& cast = *action->spellInfo;
  Creature* caster = cast.Source.get();
  if (!caster || !cast.Spell()) return;
  int points = 0;
  // Evaluated left to right and stopped at the first failure: points stays 0 and the power is
  // neither tested nor logged when the caster or the spell type is already refused.
  const bool pass = CheckBasicRequirements(caster) && EmptyOrHolds(spellTypes, cast.Spell()->SpellType()) &&
                    power.CheckNumber(cast.Power(), points, logInfo, "power");
  if (logInfo) {
    const CreatureBehaviour* behaviour = caster->Behaviour();
    engine::Log::InfoFormat("{0} ({1}) cast spell {2}: pass = {3}", caster->name(),
                            behaviour ? std::string(engine::EnumName(behaviour->Type())) : std::string("null"),
                            engine::EnumName(cast.Spell()->SpellType()), pass);
  }
  if (!pass) {
    // With this option on, one cast that fails the filters starts the count over, so the total
    // covers only an unbroken run of passing casts.
    if (countPointsScope != CountPointsScope::None && clearCountPointsIfNotPass) {
      countPoints = 0;
      if (logInfo) engine::Log::Info("Clear countPoints for not pass check.");
    }
    return;
  }
  if (countPointsScope == CountPointsScope::None) {
    // Zero points means the power gave no score, so the cast itself counts as one. A score is
    // handed over as a total, not added: 7 points call SetProgressPointsKeepMax(7).
    if (points == 0)
      MedalsChangeProgressPointsBy(1);
    else
      MedalsSetProgressPointsKeepMax(points);
    return;
  }
  if (countPointsScope == CountPointsScope::Round) {
    const VsGameRoundController* rounds = VsGameRoundController::Instance();
    const int round = rounds && rounds->roundNumber ? rounds->roundNumber->Value() : 0;
    // The count is cleared lazily, on the first passing cast of a new round. With lastRoundNumber
    // 2 and countPoints 3, a one-point cast in round 3 resets the count to 0 and then makes it 1.
    // A missing controller or round number reads as round 0.
    if (round != lastRoundNumber) {
      if (logInfo)
        engine::Log::InfoFormat("Clear {0} for round number changed from {1} to {2}.", "countPoints", lastRoundNumber,
                                round);
      lastRoundNumber = round;
      countPoints = 0;
    }
  }
  // Casts scoring 4 and then 0 points bring the count to 4 and then 5, as the second counts as
  // one. The medals get the whole count below, not the increment.
  countPoints = SaturatingAdd(countPoints, points == 0 ? 1 : points);
  MedalsSetProgressPointsKeepMax(countPoints);
}

// Serves both applied and removed effects; which of them it counts depends only on the list the
// updater is in.
void MedalsUpdaterEffectChange::OnEffectEvent(const std::shared_ptr<Effect>& effect,
                                              const std::shared_ptr<EffectChangeReason>& reason) {
  if (!effect || !effect->Manager) return;
  if (!CheckBasicRequirements(effect->Manager->Owner())) return;
  // Once reason types are listed, an event without a reason fails; with no types listed the reason
  // may be null.
  if (!changeReasonTypes.empty() && (!reason || !Holds(changeReasonTypes, reason->reasonType))) return;
  MedalsChangeProgressPointsBy(1);
}

void MedalsUpdaterEffectWork::OnEffectWorked(const std::shared_ptr<Effect>& workingEffect, const EffectWorkInfo* info) {
  // Unlike the target filters below, workingEffectTypes is not optional: an empty list matches no
  // effect, and the updater then counts nothing.
  if (!workingEffect || !Holds(workingEffectTypes, workingEffect->type) || !info) return;
  if (!workingEffect->Manager || !CheckBasicRequirements(workingEffect->Manager->Owner())) return;
  if (!targetSpellTypes.empty() && !SpellIn(targetSpellTypes, info->targetSpell.get())) return;
  if (!targetEffectTypes.empty() && (!info->targetEffect || !Holds(targetEffectTypes, info->targetEffect->type)))
    return;
  // Tested last, so a failed flag is logged only for effects that met the other conditions.
  if (!CheckFlag(positive, info->positive, "positive")) return;
  MedalsChangeProgressPointsBy(1);
}

// Counts at how many round ends in a row the same effect object was found. An effect seen at three
// ends gives 1, 2, 3; another object of the same type starts again at 1.
void MedalsUpdaterEffectLifeTime::OnCreatureRoundEnded(Creature* creature) {
  if (!engine::IsAlive(creature) || !CheckBasicRequirements(creature)) return;
  auto* manager = creature->gameObject()->GetComponent<CreatureEffectsManager>();
  std::shared_ptr<Effect> effect = manager ? manager->GetEffectOfType(effectType) : nullptr;
  const std::shared_ptr<Effect> followed = effectOfType.lock();
  // The test for a null effect matters: once the followed effect has expired, lock() gives null
  // too, and two nulls would compare equal and go on counting.
  if (effect && effect == followed) {
    ++effectOfTypeLifeTime;
    if (logInfo) engine::Log::InfoFormat("{0} life time ++. Now = {1}.", effect->ToString(), effectOfTypeLifeTime);
  } else {
    effectOfType = effect;
    // The round that has just ended already counts, so a newly found effect starts at 1, not 0.
    effectOfTypeLifeTime = effect ? 1 : 0;
    if (logInfo) {
      const std::string text = effect ? effect->ToString() : std::string("null");
      engine::Log::InfoFormat("{0} instance changed to {1}. LifeTime = {2}", text, text, effectOfTypeLifeTime);
    }
  }
  if (effectOfTypeLifeTime > 0) MedalsSetProgressPointsKeepMax(effectOfTypeLifeTime);
}

// The change itself is ignored; the effect's power as it stands now is what gets checked and
// scored.
void MedalsUpdaterEffectPower::OnEffectPowerChanged(const std::shared_ptr<Effect>& effect, int) {
  if (!effect || !effect->Manager || !CheckBasicRequirements(effect->Manager->Owner())) return;
  if (effect->type != effectType) return;
  int points = 0;
  if (!power.CheckNumber(effect->Power(), points, logInfo, "power")) return;
  if (points != 0)
    MedalsSetProgressPointsKeepMax(points);
  else
    MedalsChangeProgressPointsBy(1);
}

void MedalsUpdaterHpChange::OnHpChanged(int amount, const CreatureStats* stats,
                                        const std::shared_ptr<Effect>& sourceEffect,
                                        const std::shared_ptr<EffectChangeReason>& reason) {
  // Only positive amounts count, because the amount is added to the medals below and a negative
  // one would lower their points.
  if (amount <= 0 || !engine::IsAlive(stats)) return;
  const Creature* owner = stats->Owner();
  if (!owner || !sourceEffect || !reason || !CheckBasicRequirements(owner)) return;
  if (reason->reasonType != reasonType) return;
  // The spell and effect lists apply only when reasonType is the matching kind; a list belonging
  // to the other kind is ignored.
  if (reasonType == EffectChangeReason::ReasonType::Spell && !reasonSpellTypes.empty() &&
      !SpellIn(reasonSpellTypes, reason->spellCastInfo.get()))
    return;
  if (reasonType == EffectChangeReason::ReasonType::OtherEffect && !reasonEffectTypes.empty() &&
      (!reason->otherEffect || !Holds(reasonEffectTypes, reason->otherEffect->type)))
    return;
  // Adds the hit points themselves, not one per event: a change of 12 gives 12 points.
  MedalsChangeProgressPointsBy(amount);
}

void MedalsUpdaterDoOperation::OnOperationStarted(const std::shared_ptr<CreatureOperation>& operation) {
  if (!operation || !operation->creature || !CheckBasicRequirements(operation->creature.get())) return;
  if (!operationTypes.empty() && !Holds(operationTypes, operation->operationType)) return;
  if (!containAnyElements.empty()) {
    const ElementsBoard* board = operation->creature->ElementsBoard();
    // With an element filter set, an operation that touches no tiles, or a creature without a
    // board, cannot match.
    if (operation->elementIndexes.empty() || !board) return;
    // One matching tile is enough, and further matches add nothing: the operation is worth one
    // point however many tiles fit. Indexes without a button are passed over.
    const bool any = std::any_of(operation->elementIndexes.begin(), operation->elementIndexes.end(), [&](int index) {
      const SpellElementButton* tile = board->GetButtonByIndex(index);
      return tile && Holds(containAnyElements, tile->ElementType());
    });
    if (!any) return;
  }
  MedalsChangeProgressPointsBy(1);
}

// --- the scene's component -------------------------------------------------------------------

namespace {

// Adds the handler to the event, or removes it.
template <class Event, class Method>
void Bind(Event& event, UpdateMedalsInGame* target, Method method, bool on) {
  if (on)
    event.Add(target, method);
  else
    event.Remove(target, method);
}

}  // namespace

// Must be called with on = false for a creature followed earlier, or its events keep this
// component as a target. Parts the creature lacks are skipped.
void UpdateMedalsInGame::Follow(Creature& creature, bool on) {
  Bind(creature.ActionController().SpellCast, this, &UpdateMedalsInGame::OnSpellCast, on);
  if (auto* effects = creature.gameObject()->GetComponent<CreatureEffectsManager>()) {
    Bind(effects->ApplyEffectStarted, this, &UpdateMedalsInGame::OnApplyEffectStarted, on);
    Bind(effects->EffectRemoved, this, &UpdateMedalsInGame::OnEffectRemoved, on);
    Bind(effects->EffectWorked, this, &UpdateMedalsInGame::OnEffectWorked, on);
    Bind(effects->EffectPowerChanged, this, &UpdateMedalsInGame::OnEffectPowerChanged, on);
  }
  if (CreatureStats* stats = creature.Stats()) {
    Bind(stats->Healed, this, &UpdateMedalsInGame::OnHealed, on);
    Bind(stats->Damaged, this, &UpdateMedalsInGame::OnDamaged, on);
  }
  Bind(creature.RoundEnded, this, &UpdateMedalsInGame::OnRoundEnded, on);
  if (CreatureOperationDetector* detector = creature.OperationDetector())
    Bind(detector->OperationStarted, this, &UpdateMedalsInGame::OnOperationStarted, on);
}

void UpdateMedalsInGame::OnEnable() {
  VsGameRoundController* rounds = VsGameRoundController::Instance();
  // Creatures are looked up only here, so without a round controller nothing is followed until the
  // component is enabled again.
  if (!rounds) return;
  for (const engine::Ref<Creature>& creature : rounds->CreatureSequence()) {
    if (!creature) continue;
    // Must come before Follow, which only looks the effects manager up and would skip its four
    // events if there were none yet.
    creature->Effects();  // made when missing, as the duel makes it
    Follow(*creature, true);
    // Remembered so that OnDisable releases exactly these creatures, whatever the round controller
    // holds by then.
    followed_.push_back(creature);
  }
}

void UpdateMedalsInGame::OnDisable() {
  // A creature may be gone by now; its reference then tests false and there is nothing left to
  // unsubscribe from.
  for (const engine::Ref<Creature>& creature : followed_)
    if (creature) Follow(*creature, false);
  followed_.clear();
}

void UpdateMedalsInGame::OnSpellCast(CreatureActionController*, CreatureActionCastSpell* action) {
  // Taken by reference, since OnSpellCast updates countPoints and lastRoundNumber in the updater;
  // on a copy the counts would be lost after each cast.
  for (MedalsUpdaterSpellCast& updater : castSpellUpdaters) updater.OnSpellCast(action);
}

void UpdateMedalsInGame::OnApplyEffectStarted(CreatureEffectsManager*, std::shared_ptr<Effect> effect,
                                              std::shared_ptr<EffectChangeReason> reason) {
  for (MedalsUpdaterEffectChange& updater : effectApplyStartedUpdaters) updater.OnEffectEvent(effect, reason);
}

void UpdateMedalsInGame::OnEffectRemoved(CreatureEffectsManager*, std::shared_ptr<Effect> effect,
                                         std::shared_ptr<EffectChangeReason> reason) {
  for (MedalsUpdaterEffectChange& updater : effectRemovedUpdaters) updater.OnEffectEvent(effect, reason);
}

void UpdateMedalsInGame::OnEffectWorked(CreatureEffectsManager*, std::shared_ptr<Effect> effect, EffectWorkInfo info) {
  // The updater gets the address of this function's own parameter, valid only during the call, so
  // it must not keep the pointer.
  for (MedalsUpdaterEffectWork& updater : effectWorkUpdaters) updater.OnEffectWorked(effect, &info);
}

void UpdateMedalsInGame::OnRoundEnded(Creature* creature) {
  // By reference again, because the followed effect and its life time are stored in the updater
  // between rounds.
  for (MedalsUpdaterEffectLifeTime& updater : effectLifeTimeUpdaters) updater.OnCreatureRoundEnded(creature);
}

void UpdateMedalsInGame::OnEffectPowerChanged(CreatureEffectsManager*, std::shared_ptr<Effect> effect, int deltaPower) {
  for (MedalsUpdaterEffectPower& updater : effectPowerUpdaters) updater.OnEffectPowerChanged(effect, deltaPower);
}

void UpdateMedalsInGame::OnHealed(CreatureStats* stats, int amount, std::shared_ptr<Effect> effect,
                                  std::shared_ptr<EffectChangeReason> reason) {
  // Healing and damage share one updater class, which cannot tell them apart; the list an updater
  // is put in decides which of the two it counts.
  for (MedalsUpdaterHpChange& updater : hpHealUpdaters) updater.OnHpChanged(amount, stats, effect, reason);
}

void UpdateMedalsInGame::OnDamaged(CreatureStats* stats, int amount, std::shared_ptr<Effect> effect,
                                   std::shared_ptr<EffectChangeReason> reason) {
  for (MedalsUpdaterHpChange& updater : hpDamageUpdaters) updater.OnHpChanged(amount, stats, effect, reason);
}

void UpdateMedalsInGame::OnOperationStarted(CreatureOperationDetector*, std::shared_ptr<CreatureOperation> operation) {
  for (MedalsUpdaterDoOperation& updater : doOperationUpdaters) updater.OnOperationStarted(operation);
}

}  // namespace wx
