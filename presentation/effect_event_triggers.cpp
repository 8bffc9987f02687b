/*
 * Filters effect events down to the ones a scene cares about and raises bound events for them. The
 * manager-based triggers share one path: OnEnable asks FindManager for a manager, Hook adds the
 * handlers, and a handler compares settings or spells with its lists before it invokes. The
 * power-change and shield triggers listen to a single effect instead, which must be known by the
 * time they are enabled. EffectEquipManager stands apart: it parents units to model transforms and
 * remembers them so that it can destroy them later.
 */
#include "presentation/effect_event_triggers.h"

#include <algorithm>
#include <cstdlib>

#include "duel/creature.h"
#include "engine/enum_names.h"
#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"
#include "framework/extensions/transform_extension_methods.h"
#include "presentation/creature_animator_controller.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/effects/effect_setting.h"
#include "rules/effects/effect_shield.h"
#include "rules/spells/spell_cast_info.h"
#include "rules/spells/spell_setting.h"

namespace wx {

namespace {
// A null item never matches, even if the list holds empty entries, so callers can pass the result
// of SpellOf or SettingOf unchecked. An empty list matches nothing.
template <class T>
bool Listed(const std::vector<engine::Ref<T>>& list, const T* item) {
  return item && std::find(list.begin(), list.end(), item) != list.end();
}

const SpellSetting* SpellOf(const std::shared_ptr<SpellCastInfo>& cast) { return cast ? cast->Spell() : nullptr; }
const EffectSetting* SettingOf(const std::shared_ptr<Effect>& effect) { return effect ? effect->Info() : nullptr; }
std::string TitleOf(const std::shared_ptr<Effect>& effect) {
  const EffectSetting* setting = SettingOf(effect);
  return setting ? setting->title.ToString() : std::string();
}
}  // namespace

// The manager is looked up only here, so one that appears or changes later is picked up at the
// next enabling.
void EffectsManagerTrigger::OnEnable() {
  if (CreatureEffectsManager* manager = FindManager()) Hook(*manager);
}

// Applied and removed.

void CreatureEffectEventTrigger::Awake() {
  if (!creature) creature = GetComponentInParent<Creature>();
}

CreatureEffectsManager* CreatureEffectEventTrigger::FindManager() { return creature ? creature->Effects() : nullptr; }

void CreatureEffectEventTrigger::Hook(CreatureEffectsManager& manager) {
  ListenWhileEnabled(manager.EffectApplied, this, &CreatureEffectEventTrigger::HandleApplied);
  ListenWhileEnabled(manager.EffectRemoved, this, &CreatureEffectEventTrigger::HandleRemoved);
}

void CreatureEffectEventTrigger::HandleApplied(CreatureEffectsManager*, std::shared_ptr<Effect> effect,
                                               std::shared_ptr<EffectChangeReason>) {
  // Without the TargetEffect test, an unset target would equal the null setting of a missing
  // effect and the event would fire.
  if (TargetEffect && SettingOf(effect) == TargetEffect.get()) onApplied.Invoke();
}

void CreatureEffectEventTrigger::HandleRemoved(CreatureEffectsManager*, std::shared_ptr<Effect> effect,
                                               std::shared_ptr<EffectChangeReason>) {
  if (TargetEffect && SettingOf(effect) == TargetEffect.get()) onRemoved.Invoke();
}

// Work aimed at a target.

CreatureEffectsManager* EffectWorkedEventTrigger::FindManager() {
  // A manager assigned directly wins over the search through the getter.
  return effectsManager ? effectsManager.get() : effectsManagerGetter.GetComponentInParent(this);
}

void EffectWorkedEventTrigger::Hook(CreatureEffectsManager& manager) {
  ListenWhileEnabled(manager.EffectWorked, this, &EffectWorkedEventTrigger::HandleWorked);
}

void EffectWorkedEventTrigger::HandleWorked(CreatureEffectsManager*, std::shared_ptr<Effect> effect,
                                            EffectWorkInfo workInfo) {
  // One hit in either list is enough. With both lists empty nothing matches and the event never
  // fires.
  const bool match =
      Listed(targetSpells, SpellOf(workInfo.targetSpell)) || Listed(targetEffects, SettingOf(workInfo.targetEffect));
  if (!match) return;
  // Here an empty list means no restriction, unlike the target lists above.
  if (!interestedWorkingEffects.empty() && !Listed(interestedWorkingEffects, SettingOf(effect))) return;
  onWorkedToTarget.Invoke();
  if (logInfo)
    engine::Log::InfoFormat(this, "Effect worked event triggered, effect = {0}, workInfo = {1}",
                            effect ? effect->ToString() : std::string("null"), workInfo.message);
}

// Power changed by a spell.

void EffectPowerChangedBySpellEventTrigger::OnEnable() {
  CreatureEffectsManager* effects = effectsManagerGetter.GetComponentInParent(this);
  // The effect is searched for once per enabling, by type, and effectFound then shares its
  // ownership. An effect applied later is not followed until the component is enabled again.
  effectFound = targetEffectSetting && effects ? effects->GetEffectOfType(targetEffectSetting->type) : nullptr;
  if (effectFound)
    ListenWhileEnabled(effectFound->PowerChangedBySpell, this,
                       &EffectPowerChangedBySpellEventTrigger::HandlePowerChangedBySpell);
}

void EffectPowerChangedBySpellEventTrigger::HandlePowerChangedBySpell(Effect*, int delta, SpellSetting* spell) {
  // With the filter on, an empty list silences the trigger entirely, and an unlisted spell raises
  // only OnPowerChangedNotByTarget, even for a delta of 0. With the filter off, the spell is not
  // looked at.
  if (isOnlyResponseByTargetSpells) {
    if (targetEffectPowerChangedBySpells.empty()) return;
    if (!Listed(targetEffectPowerChangedBySpells, static_cast<const SpellSetting*>(spell))) {
      OnPowerChangedNotByTarget.Invoke();
      return;
    }
  }
  if (delta == 0) return;
  // A listener may destroy this component, so the reference is tested before another member event
  // is touched.
  const engine::Ref<EffectPowerChangedBySpellEventTrigger> self(this);
  OnPowerChanged.Invoke(delta);
  if (!self) return;
  // The decrease is passed on as a positive amount: a delta of -3 raises OnPowerChanged with -3
  // and then OnPowerDecreased with 3.
  if (delta > 0)
    OnPowerIncreased.Invoke(delta);
  else
    OnPowerDecreased.Invoke(-delta);
}

// The power maximum.

CreatureEffectsManager* EffectPowerMaxEventTrigger::FindManager() {
  return effectsManagerGetter.GetComponentInParent(this);
}

void EffectPowerMaxEventTrigger::Hook(CreatureEffectsManager& manager) {
  ListenWhileEnabled(manager.EffectPowerMaxStarted, this, &EffectPowerMaxEventTrigger::HandleStarted);
  ListenWhileEnabled(manager.EffectPowerMax, this, &EffectPowerMaxEventTrigger::HandleMax);
}

void EffectPowerMaxEventTrigger::HandleStarted(CreatureEffectsManager*, std::shared_ptr<Effect> effect) {
  if (Listed(targetWorkingEffects, SettingOf(effect))) onPowerMaxStart.Invoke();
}

void EffectPowerMaxEventTrigger::HandleMax(CreatureEffectsManager*, std::shared_ptr<Effect> effect) {
  if (Listed(targetWorkingEffects, SettingOf(effect))) onPowerMax.Invoke();
}

// Removed for a reason.

CreatureEffectsManager* EffectRemovedEventTrigger::FindManager() {
  return effectsManagerGetter.GetComponentInParent(this);
}

void EffectRemovedEventTrigger::Hook(CreatureEffectsManager& manager) {
  ListenWhileEnabled(manager.EffectRemoved, this, &EffectRemovedEventTrigger::HandleRemoved);
}

void EffectRemovedEventTrigger::HandleRemoved(CreatureEffectsManager*, std::shared_ptr<Effect> effect,
                                              std::shared_ptr<EffectChangeReason> reason) {
  using Reason = EffectChangeReason::ReasonType;
  // Only the chosen reason goes further, so the cases below merely check the details that belong
  // to that reason.
  if (!reason || !effect || reason->reasonType != targetReasonType) return;
  bool match = false;
  switch (reason->reasonType) {
    case Reason::Spell:
      match = Listed(targetSpells, SpellOf(reason->spellCastInfo));
      break;
    case Reason::TimeElapse:
      // Running out of time counts for an instant effect, or for a temporary one with nothing
      // left; a permanent effect does not match.
      match = effect->durationType == EffectDurationType::Instant ||
              (effect->durationType == EffectDurationType::Temporary && effect->TimeLeft() <= 0);
      break;
    case Reason::OtherEffect:
      match = Listed(targetEffects, SettingOf(reason->otherEffect));
      break;
    case Reason::PowerMax:
      // A temporary effect must still have more than 9 left: 10 matches, 9 does not. A permanent
      // one matches whatever its time.
      match = (effect->durationType == EffectDurationType::Temporary && effect->TimeLeft() > 9) ||
              effect->durationType == EffectDurationType::Permanent;
      break;
    // A removal while loading never matches, so a trigger set to this reason stays silent.
    case Reason::LoadFromSave:
      break;
  }
  if (!match) return;
  if (!interestedWorkingEffects.empty() && !Listed(interestedWorkingEffects, SettingOf(effect))) return;
  onRemovedByTargetReason.Invoke();
  if (logInfo)
    engine::Log::InfoFormat(this, "Effect {0} removed by reason {1}", TitleOf(effect),
                            std::string(engine::EnumName(reason->reasonType)));
}

// A shield's block.

std::shared_ptr<EffectShield> ShieldEffectBlockEventTrigger::ShieldEffect() const {
  // Gives null both when no effect is set and when it is of another kind, so one test covers both.
  return std::dynamic_pointer_cast<EffectShield>(effect_);
}

// SetEffect only stores the effect, so it has to be called before enabling; a shield set
// afterwards is heard from the next enabling on.
void ShieldEffectBlockEventTrigger::OnEnable() {
  if (const std::shared_ptr<EffectShield> shield = ShieldEffect())
    ListenWhileEnabled(shield->CastBlocked, this, &ShieldEffectBlockEventTrigger::HandleBlocked);
}

void ShieldEffectBlockEventTrigger::HandleBlocked(std::shared_ptr<SpellCastInfo>, bool blocked) {
  if (blocked)
    OnBlockSuccess.Invoke();
  else
    OnBlockBroken.Invoke();
}

// Plant units on the model.

Creature* EffectEquipManager::GetCreature() const { return GetComponentInParent<Creature>(); }

engine::Transform* EffectEquipManager::RootTransform() const {
  Creature* creature = GetCreature();
  auto* animator = creature ? creature->gameObject()->GetComponentInChildren<CreatureAnimatorController>() : nullptr;
  return animator ? animator->transform() : nullptr;
}

void EffectEquipManager::Start() {
  if (equipmentInBatches)
    StartRoutine(EquipEffectEquipmentInBatches());
  else
    EquipEffectEquipment();
}

// An entry whose transform is not found, or whose object is gone, is skipped without stopping the
// others. parentTransform is overwritten on each call and so keeps the result of the latest
// search, null included.
void EffectEquipManager::Equip(size_t index) {
  const LocaledEquipment& entry = localedEquipments[index];
  parentTransform = TransformExtensionMethods::FindChildDeep(RootTransform(), entry.transformName);
  if (!parentTransform || !entry.EffectSceneObject) return;
  engine::Transform* unit = entry.EffectSceneObject->transform();
  // The local position and rotation are reset so that the unit sits exactly on its new parent; its
  // scale is not touched here.
  unit->SetLocalPosition(engine::Vector3::zero);
  unit->SetLocalRotation(engine::Quaternion::identity);
  unit->SetParent(parentTransform.get(), false);
  // Only units really hung are recorded, and only those are destroyed by ClearEffectEquipment.
  equipedBodyUnits.push_back(entry.EffectSceneObject);
}

void EffectEquipManager::EquipEffectEquipment() {
  for (size_t i = 0; i < localedEquipments.size(); ++i) Equip(i);
}

engine::Routine EffectEquipManager::EquipEffectEquipmentInBatches() {
  const engine::Ref<EffectEquipManager> self(this);
  // Widened before taking the absolute value, because the smallest int has no positive counterpart
  // in int. A negative size thus works like its positive one.
  const size_t perBatch = static_cast<size_t>(std::abs(static_cast<long long>(numberPreBatch)));
  for (size_t i = 0; self && i < localedEquipments.size(); ++i) {
    // Pauses before the first unit of each later batch. With 5 entries and a size of 2, units 0
    // and 1 are hung at once, 2 and 3 after one pause, and 4 after another. A size of 0 means no
    // pause, which also keeps the remainder from dividing by zero.
    if (i >= 1 && perBatch > 0 && i % perBatch == 0) {
      if (batchGap)
        co_await engine::WaitForSecondsRealtime(gapTime);
      else
        co_await engine::NextFrame();
      // The component may have been destroyed during the wait, so no member may be read before
      // this test.
      if (!self) co_return;
    }
    Equip(i);
  }
}

void EffectEquipManager::ClearEffectEquipment() {
  // A unit may already have been destroyed elsewhere. The list is emptied afterwards, so a second
  // call, such as the one from OnDestroy, finds nothing to do.
  for (const auto& unit : equipedBodyUnits)
    if (unit) engine::Destroy(unit->gameObject());
  equipedBodyUnits.clear();
}

}  // namespace wx
