/*
 * Builds a channel object, applies the settings entry for its name and marks it to outlive scene
 * loads; keeping the returned source for reuse is up to the caller.
 */
#include "media/audio/global_audio_player.h"

#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "media/audio/global_audio_player_settings.h"

namespace wx {

engine::AudioSource* GlobalAudioPlayer::GetAudioByName(std::string_view name) {
  auto* object = engine::GameObject::Create(engine::Format("Global Audio Player: {0}", name));
  auto* source = object->AddComponent<engine::AudioSource>();
  source->SetPlayOnAwake(false);
  source->SetSpatialBlend(0);
  source->SetBypassReverbZones(true);
  source->SetReverbZoneMix(0);
  // Without a settings asset the source keeps its own default priority and mixer group; a name
  // missing from the asset gets priority 128 and no group.
  if (const GlobalAudioPlayerSettings* settings = GlobalAudioPlayerSettings::Instance()) {
    const auto setting = settings->GetSetting(name);
    source->SetPriority(setting.priority);
    source->SetOutputAudioMixerGroup(setting.output.get());
  }
  object->world().DontDestroyOnLoad(object);
  return source;
}

}  // namespace wx
