/*
 * Reads the current actor of a component and hands it on, either as a float for the number base
 * class or as bound events. The number classes pick their value by numberType, while
 * SpellCastInfoSync pushes its events when it is enabled and when the actor changes.
 */
#include "presentation/display_syncs.h"

#include <string>
#include <utility>

#include "persistence/values/savable_int.h"

namespace wx {

float ElementInfoNumberSync::SyncValue() {
  ElementInfo* info = Actor().get();
  return numberType == NumberType::ElementType && info ? static_cast<float>(info->ElementTypeId()) : 0.f;
}

void SpellCastInfoSync::SyncInfo() {
  const ActorType cast = Actor();
  // All four events fire even without a cast, carrying an empty text or null, so listeners can
  // drop what they showed before.
  description.Invoke(cast ? cast->Description() : std::string());
  spell.Invoke(engine::Ref<SpellSetting>(cast ? cast->Spell() : nullptr));
  castInfo.Invoke(cast);
  sourceCreature.Invoke(cast ? cast->Source : engine::Ref<Creature>());
}

void SpellCastInfoSync::OnActorChanged(ActorType prevActor) {
  AgentBehaviour::OnActorChanged(std::move(prevActor));
  SyncInfo();
}

float SpellCastInfoNumberSync::MaxValueAsFloat() const {
  switch (numberType) {
    case NumberType::BonusPower:
      return 4;
    case NumberType::Power:
      return static_cast<float>(SpellCastInfo::MaxPower);
  }
  return 0;
}

float SpellCastInfoNumberSync::SyncValue() {
  const ActorType cast = Actor();
  if (!cast) return 0;
  switch (numberType) {
    case NumberType::BonusPower:
      return static_cast<float>(cast->bonusPower);
    case NumberType::Power:
      return static_cast<float>(cast->Power());
  }
  return 0;
}

void SpellCastInfoNumberSync::OnActorChanged(ActorType prevActor) {
  AgentNumberSyncBase::OnActorChanged(std::move(prevActor));
  CheckValueChange(false);
}

void SpellSettingNumberSync::SetActorBySpellCastInfo(const SpellCastInfo* cast) {
  SetActor(ActorType(cast ? cast->Spell() : nullptr));
}

float SpellSettingNumberSync::SyncValue() {
  // Tested before the actor, so another kind reads 1, equal to its maximum, even when no spell is
  // set.
  if (numberType != NumberType::PlayerCastTimes) return 1;
  SpellSetting* spell = Actor().get();
  if (!spell) return 0;
  const std::shared_ptr<SavableInt> times = spell->PlayerCastTimes();
  return times ? static_cast<float>(times->Value()) : 0.f;
}

}  // namespace wx
