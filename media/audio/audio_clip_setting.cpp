#include "media/audio/audio_clip_setting.h"

#include <algorithm>

#include "engine/world.h"

namespace wx {

engine::AudioClip* AudioClipSetting::Clip() const {
  if (asset) return asset->Clip();
  if (bonusClips.empty()) return defaultClip.get();
  // 0 is the default clip, k the k-th bonus clip: every clip has the same chance.
  const int count = static_cast<int>(std::min<size_t>(bonusClips.size(), 2147483646u));
  const int k = engine::World::Current().random().Range(0, count + 1);
  return k == 0 ? defaultClip.get() : bonusClips[static_cast<size_t>(k - 1)].get();
}

}  // namespace wx
