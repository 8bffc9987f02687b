#pragma once
// Writes a value into one exposed parameter of a mixer; scenes bind it to a level's change.
#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/component.h"
#include "engine/object.h"

namespace wx {

class SetAudioMixerFloat : public engine::Behaviour {
 public:
  engine::Ref<engine::AudioMixer> audioMixer;
  std::string paramName = "MasterVolume";

  // Nothing without a mixer.
  void SetFloat(float value);
};

}  // namespace wx
