/*
 * Finds the settings asset through a loader held per world, and looks up channel entries by a
 * linear search.
 */
#include "media/audio/global_audio_player_settings.h"

#include "engine/world.h"
#include "framework/finders/object_resources_loader.h"

namespace wx {

namespace {
struct SettingsLoader {
  ObjectResourcesLoader<GlobalAudioPlayerSettings> loader{std::string(GlobalAudioPlayerSettings::ResourcesPath)};
};
engine::PerWorld<SettingsLoader> gSettings;
}  // namespace

GlobalAudioPlayerSettings* GlobalAudioPlayerSettings::Instance() { return gSettings->loader.Object(); }

GlobalAudioPlayerSettings::AudioPlayerSetting GlobalAudioPlayerSettings::GetSetting(std::string_view name) const {
  // With duplicate names the earlier entry wins. The result is a copy, so changing it leaves the
  // asset alone.
  for (const AudioPlayerSetting& setting : settings)
    if (setting.name == name) return setting;
  return AudioPlayerSetting(std::string(name));
}

}  // namespace wx
