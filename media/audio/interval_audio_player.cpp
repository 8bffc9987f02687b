/*
 * Drives a run of plays from one named routine: Play restarts it, Stop and disabling end it. Each
 * pick goes to the object's AudioClipSettingPlayer if it has one, else straight to its audio
 * source; with neither, the run only keeps time.
 */
#include "media/audio/interval_audio_player.h"

#include <optional>

#include "engine/audio/audio_source.h"
#include "engine/log.h"
#include "framework/extensions/list_extension_methods.h"
#include "media/audio/audio_clip_setting_player.h"
#include "media/audio/audio_source_extension_methods.h"

namespace wx {

namespace {
constexpr const char* kIntervalPlay = "IntervalPlay";
}

void IntervalAudioPlayer::OnEnable() {
  // A looping source would not finish by itself, and the routine waits for the end of a play
  // before its interval.
  if (auto* source = GetComponent<engine::AudioSource>(); source && source->loop()) {
    engine::Log::Warning("IntervalAudioPlayer cannot use on loop AudioSource. Set loop to false.", this);
    source->SetLoop(false);
  }
  if (playOnAwake) Play();
}

void IntervalAudioPlayer::OnDisable() { Stop(); }

void IntervalAudioPlayer::Play() {
  isPlaying_ = true;
  StopRoutine(kIntervalPlay);
  StartRoutine(kIntervalPlay, IntervalPlay());
}

void IntervalAudioPlayer::Stop() {
  StopRoutine(kIntervalPlay);
  isPlaying_ = false;
}

void IntervalAudioPlayer::SetAudioAssetAt(AudioClipSettingAsset* audioAsset, int index) {
  if (index < 0) return;
  if (index >= kMaxClipSettings) {
    engine::Log::WarningFormat(this, "SetAudioAssetAt: index {0} is beyond the {1} settings a player may hold.", index,
                               kMaxClipSettings);
    return;
  }
  const auto at = static_cast<size_t>(index);
  // Index 5 on a list of one grows it to six, with default settings at 1 to 4.
  if (clipSettings.size() <= at) clipSettings.resize(at + 1);
  clipSettings[at].SetAsset(audioAsset);
}

engine::Routine IntervalAudioPlayer::IntervalPlay() {
  co_await engine::WaitForSeconds(delayRange.RandomValue());
  const engine::Ref<engine::AudioSource> source = GetComponent<engine::AudioSource>();
  const engine::Ref<AudioClipSettingPlayer> player = GetComponent<AudioClipSettingPlayer>();
  // Without a limit the 1 is only a filler: it is neither tested nor counted down.
  int playsLeft = limitCount ? countRange.RandomValue() : 1;
  while (true) {
    // Tested after the interval, so a run of 3 still counts as playing during the wait after its
    // third play. A drawn count of 0 or less plays nothing.
    if (limitCount && playsLeft <= 0) {
      isPlaying_ = false;
      co_return;
    }
    // A copy kept in the routine, so the pointer taken from it stays valid even if the list
    // changes during a wait.
    std::optional<AudioClipSetting> pick;
    if (!clipSettings.empty()) pick = ListExtensionMethods::GetRandomElement(clipSettings);
    IAudioClipSetting* picked = pick ? &*pick : nullptr;
    if (playMode == PlayMode::PlayOneShotAfterInterval) {
      if (player) {
        player->SetClipSetting(pick);
        player->PlayOneShot();
      } else if (source) {
        AudioSourceExtensionMethods::PlayOneShot(source.get(), picked, 1);
      }
    } else {
      if (player) {
        player->SetClipSetting(pick);
        player->Play();
      } else if (source) {
        AudioSourceExtensionMethods::Play(source.get(), picked, 1);
      }
      // The source is first polled a frame after the play. Without a source on this object there
      // is nothing to poll, and the interval follows at once.
      co_await engine::NextFrame();
      while (source && source->isPlaying()) co_await engine::NextFrame();
    }
    co_await engine::WaitForSeconds(intervalRange.RandomValue());
    if (limitCount) --playsLeft;
  }
}

}  // namespace wx
