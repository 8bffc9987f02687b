/*
 * Publishes the current spell's title, description and icon through events. Setting the actor
 * leads to OnActorChanged and so to SyncInfo, which sends empty values too, so that a listener
 * drops what the previous spell showed.
 */
#include "presentation/spell_setting_info_sync.h"

#include <string>
#include <utility>

#include "localization/localized_text.h"
#include "rules/spells/spell_cast_info.h"

namespace wx {

void SpellSettingInfoSync::SetActorBySpellCastInfo(const SpellCastInfo* cast) {
  SetActor(engine::Ref<SpellSetting>(cast ? cast->Spell() : nullptr));
}

void SpellSettingInfoSync::SyncInfo() {
  SpellSetting* spell = Actor().get();
  title.Invoke(spell ? spell->title.ToString() : std::string());
  description.Invoke(spell ? spell->Description() : std::string());
  icon.Invoke(spell ? spell->icon : engine::Ref<engine::Sprite>());
}

void SpellSettingInfoSync::OnActorChanged(ActorType prevActor) {
  // prevActor is moved into the base call and must not be read after it.
  AgentBehaviour::OnActorChanged(std::move(prevActor));
  SyncInfo();
}

}  // namespace wx
