#pragma once
// How the interface's components play a sound: a one-shot at volume scale 1 on the audio source
// of their own object, or on the global sound channel when their object has none.
#include "engine/component.h"
#include "media/audio/i_audio_clip_setting.h"

namespace wx {

void PlayInterfaceSound(const engine::Component& owner, IAudioClipSetting& setting);

}  // namespace wx
