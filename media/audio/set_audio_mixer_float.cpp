/*
 * Passes a value on to the mixer parameter named by paramName.
 */
#include "media/audio/set_audio_mixer_float.h"

namespace wx {

void SetAudioMixerFloat::SetFloat(float value) {
  if (audioMixer) audioMixer->SetFloat(paramName, value);
}

}  // namespace wx
