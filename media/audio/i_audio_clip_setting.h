#pragma once
// A sound to play: which clip, how loud, at which pitch, and whether it may be heard right now.
#include "engine/audio/audio_clip.h"

namespace wx {

class IAudioClipSetting {
 public:
  virtual ~IAudioClipSetting() = default;
  // May draw anew on every read; none when there is nothing to play.
  virtual engine::AudioClip* Clip() const = 0;
  virtual float Volume() const = 0;
  virtual float Pitch() const = 0;
  // Whether the sound may play now; a setting that limits its plays counts an allowed one.
  virtual bool CheckCanPlay() = 0;
};

}  // namespace wx
