#pragma once
// What hears the sound: the component marks where, and the world's listener state (the global
// volume and the pause of all sound) is reached through its static members.
#include "engine/component.h"

namespace engine {

class AudioListener : public Behaviour {
 public:
  AudioListener() = default;

  // The current world's global volume, 0..1.
  static float volume();
  static void SetVolume(float volume);
  // Pauses every source of the current world.
  static bool pause();
  static void SetPause(bool paused);
};

}  // namespace engine
