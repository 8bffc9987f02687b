/*
 * Picks a random clip and keeps volume and pitch in range, though only for changes made through
 * the setters, since the fields themselves are public.
 */
#include "media/audio/audio_clip_setting_asset.h"

#include <algorithm>

#include "engine/math/mathf.h"
#include "framework/extensions/list_extension_methods.h"

namespace wx {

engine::AudioClip* AudioClipSettingAsset::Clip() const {
  return ListExtensionMethods::GetRandomElement(audioClips).get();
}

void AudioClipSettingAsset::SetVolume(float value) { volume = engine::Mathf::Clamp(value, 0.f, 1.f); }

void AudioClipSettingAsset::SetPitch(float value) { pitch = engine::Mathf::Clamp(value, -3.f, 3.f); }

bool AudioClipSettingAsset::ContainsClip(const engine::AudioClip* clip) const {
  // Compares the references, not the sound they hold.
  return std::any_of(audioClips.begin(), audioClips.end(), [clip](const auto& c) { return c == clip; });
}

}  // namespace wx
