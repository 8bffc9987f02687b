/*
 * Runs the music channel as one replaceable transition on a single source. TransitTo and Stop pack
 * their arguments into TransitionData, and StartTransition ends the running routine before
 * choosing the instant or the fading path. The fading path waits and fades out, changes the clip,
 * then waits and fades in, checking after its waits that the source still exists.
 */
#include "media/audio/global_music_player.h"

#include "engine/game_object.h"
#include "engine/world.h"
#include "media/audio/global_audio_player.h"
#include "transitions/tweener.h"

namespace wx {

namespace {
constexpr const char* kTransition = "Transition";
}

GlobalMusicPlayer* GlobalMusicPlayer::Instance() {
  if (GlobalMusicPlayer* registered = GlobalNullableSingletonBehaviour::Instance()) return registered;
  engine::AudioSource* source = GlobalAudioPlayer::GetAudioByName("Music");
  source->SetLoop(true);
  // Starting at 0 lets the first fade-in rise from silence.
  source->SetVolume(0);
  // Registers itself as it wakes.
  return source->gameObject()->AddComponent<GlobalMusicPlayer>();
}

engine::AudioSource* GlobalMusicPlayer::Audio() const { return GetComponent<engine::AudioSource>(); }

bool GlobalMusicPlayer::Mute() const {
  const engine::AudioSource* source = Audio();
  return source && source->mute();
}

void GlobalMusicPlayer::SetMute(bool mute) {
  for (engine::AudioSource* source : GetComponents<engine::AudioSource>()) source->SetMute(mute);
}

void GlobalMusicPlayer::TransitTo(engine::AudioClip* audioClip, bool loop, float volume, float fadeInTime,
                                  float fadeOutTime, float fadeInDelay, float fadeOutDelay) {
  StartTransition(TransitionData{audioClip, loop, volume, fadeInDelay, fadeInTime, fadeOutDelay, fadeOutTime});
}

void GlobalMusicPlayer::Stop(float fadeOutTime, float fadeOutDelay) {
  // No clip as the target makes the transition end after the fade-out, so the fade-in values go
  // unused.
  StartTransition(TransitionData{nullptr, true, 0, 0, 0, fadeOutDelay, fadeOutTime});
}

void GlobalMusicPlayer::StartTransition(const TransitionData& transitionData) {
  StopRoutine(kTransition);
  // One non-zero fade time is enough for the routine: fading out over 1 second and in over 0 still
  // runs over frames. The delays are used only on that path.
  if (transitionData.fadeInTime != 0 || transitionData.fadeOutTime != 0)
    StartRoutine(kTransition, Transition(transitionData));
  else
    InstantTransition(transitionData);
}

void GlobalMusicPlayer::InstantTransition(const TransitionData& transitionData) {
  engine::AudioSource* source = Audio();
  if (!source) return;
  engine::AudioClip* target = transitionData.audioClip.get();
  // The same clip is left playing from where it is, and only its volume changes.
  if (source->clip() != target) {
    source->Stop();
    source->SetClip(target);
    source->SetLoop(transitionData.loop);
    if (target) source->Play();
  }
  source->SetVolume(transitionData.volume);
}

engine::Routine GlobalMusicPlayer::Transition(TransitionData transitionData) {
  engine::Ref<engine::AudioSource> source = Audio();
  if (!source) co_return;
  // Held by handle: a clip destroyed during a wait reads as none.
  const engine::Ref<engine::AudioClip>& target = transitionData.audioClip;
  const engine::Ref<engine::AudioClip> oldClip = source->clip();
  const float oldVolume = source->volume();

  // For the same clip this block is skipped, so the music plays on and its volume goes straight
  // from, say, 0.4 to the new one.
  if (oldClip && oldClip != target) {
    if (transitionData.fadeOutDelay > 0) {
      co_await engine::WaitForSeconds(transitionData.fadeOutDelay);
      if (!source) co_return;
    }
    co_await FadeVolume(source, Tweener(oldVolume, 0, transitionData.fadeOutTime, EaseType::easeOutQuad));
    if (!source) co_return;
    source->Stop();
    source->SetClip(nullptr);
  }
  if (!target) co_return;

  if (target != source->clip()) source->SetClip(target.get());
  if (transitionData.fadeInDelay > 0) {
    co_await engine::WaitForSeconds(transitionData.fadeInDelay);
    if (!source) co_return;
  }
  // Built after the waits so that it starts from the volume the source has at this moment.
  Tweener fadeIn(source->volume(), transitionData.volume, transitionData.fadeInTime, EaseType::easeInQuad);
  source->SetLoop(transitionData.loop);
  if (!source->isPlaying()) source->Play();
  co_await FadeVolume(source, fadeIn);
}

engine::Routine GlobalMusicPlayer::FadeVolume(engine::Ref<engine::AudioSource> source, Tweener tween) {
  // The body runs at least once, so even a tween that is already complete writes its value to the
  // source, one frame later.
  do {
    co_await engine::NextFrame();
    if (!source) co_return;
    tween.SetTimeElapsed(tween.TimeElapsed() + world().time().deltaTime());
    source->SetVolume(tween.Value());
  } while (!tween.IsCompleted());
}

}  // namespace wx
