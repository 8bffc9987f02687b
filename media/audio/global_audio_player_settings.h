#pragma once
// How the global audio channels are made: per channel name, the source's priority and the mixer
// group it sends to. One asset, at "global_audio_player_settings".
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/object.h"
#include "engine/resources.h"

namespace wx {

class GlobalAudioPlayerSettings : public engine::Asset {
 public:
  static constexpr std::string_view ResourcesPath = "global_audio_player_settings";

  struct AudioPlayerSetting {
    AudioPlayerSetting() = default;
    explicit AudioPlayerSetting(std::string name_) : name(std::move(name_)) {}
    std::string name;
    int priority = 128;
    engine::Ref<engine::AudioMixerGroup> output;
  };

  explicit GlobalAudioPlayerSettings(std::string name = std::string(ResourcesPath)) : engine::Asset(std::move(name)) {}

  std::vector<AudioPlayerSetting> settings{AudioPlayerSetting("Music"), AudioPlayerSetting("Sound")};

  // The asset at ResourcesPath, loaded on first use; none (with the loader's warning) while there
  // is none, and the next use looks again.
  static GlobalAudioPlayerSettings* Instance();

  // The first entry of that name (exact); else a new entry of that name with the defaults, which
  // is not added to the list.
  AudioPlayerSetting GetSetting(std::string_view name) const;
};

}  // namespace wx
