#pragma once
// Makes the scene objects of the global audio channels.
#include <string_view>

#include "engine/audio/audio_source.h"

namespace wx {

class GlobalAudioPlayer {
 public:
  // A new object "Global Audio Player: <name>" that survives scene loads, with a two-dimensional
  // audio source that does not play on its own, configured by the settings' entry of that name.
  // Every call makes a new one.
  static engine::AudioSource* GetAudioByName(std::string_view name);
};

}  // namespace wx
