#pragma once
// Plays random sound settings at random intervals: after a random delay, a random number of plays
// (or endlessly), each followed by a random wait.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/component.h"
#include "engine/enum_names.h"
#include "engine/routine.h"
#include "framework/values/random_range.h"
#include "media/audio/audio_clip_setting.h"

namespace wx {

class IntervalAudioPlayer : public engine::Behaviour {
 public:
  enum class PlayMode {
    // Play, wait until the source has finished, then wait the interval.
    PlayAfterPreviousPlayAndInterval = 0,
    // Play a one-shot, then wait the interval.
    PlayOneShotAfterInterval = 1,
  };
  ENGINE_ENUM_NAMES(PlayMode, "IntervalAudioPlayer.PlayMode", PlayAfterPreviousPlayAndInterval,
                    PlayOneShotAfterInterval)

  // SetAudioAssetAt grows the list up to this many settings at most.
  static constexpr int kMaxClipSettings = 1024;

  bool playOnAwake = false;
  std::vector<AudioClipSetting> clipSettings{AudioClipSetting()};
  // The wait before the first play, and after each play, in seconds of game time.
  RandomRangeFloat delayRange{0, 0};
  RandomRangeFloat intervalRange{0.5f, 1};
  bool limitCount = true;
  // Plays in a run, both ends included.
  RandomRangeInt countRange{3, 5};
  PlayMode playMode = PlayMode::PlayAfterPreviousPlayAndInterval;

  bool IsPlaying() const { return isPlaying_; }

  // Warns about, and switches off, a looping source on its object; then plays when playOnAwake.
  void OnEnable() override;
  void OnDisable() override;

  // Starts a new run in place of the one under way.
  void Play();
  void Stop();

  // Grows clipSettings with default settings until the index exists, and points that setting at
  // the asset. A negative index, or one past kMaxClipSettings, changes nothing.
  void SetAudioAssetAt(AudioClipSettingAsset* audioAsset, int index);
  void SetAudioAssetAt0(AudioClipSettingAsset* audioAsset) { SetAudioAssetAt(audioAsset, 0); }
  void SetAudioAssetAt1(AudioClipSettingAsset* audioAsset) { SetAudioAssetAt(audioAsset, 1); }

 private:
  engine::Routine IntervalPlay();

  bool isPlaying_ = false;
};

}  // namespace wx
