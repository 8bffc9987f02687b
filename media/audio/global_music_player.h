#pragma once
// The global "Music" channel: one looping piece at a time, changed with fades. The channel and its
// player are made on first use and survive scene loads; one per world.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "framework/singletons/global_nullable_singleton_behaviour.h"
#include "transitions/tweener.h"

namespace wx {

class GlobalMusicPlayer : public GlobalNullableSingletonBehaviour<GlobalMusicPlayer> {
 public:
  // Where the channel goes: a clip (none: silence), at which volume, with which fades, in seconds
  // of game time.
  struct TransitionData {
    engine::Ref<engine::AudioClip> audioClip;
    bool loop = true;
    float volume = 1;
    float fadeInDelay = 0;
    float fadeInTime = 0.5f;
    float fadeOutDelay = 0;
    float fadeOutTime = 0.5f;
  };

  // The player on the music channel; a new, silent, looping channel when there is none or it was
  // destroyed.
  static GlobalMusicPlayer* Instance();

  // The audio source on the player's object.
  engine::AudioSource* Audio() const;
  // The mute flag of the source; writing mutes every source on the object.
  bool Mute() const;
  void SetMute(bool mute);

  void TransitTo(engine::AudioClip* audioClip, bool loop, float volume, float fadeInTime, float fadeOutTime,
                 float fadeInDelay, float fadeOutDelay);
  // Fades the piece out and leaves the channel without a clip.
  void Stop(float fadeOutTime, float fadeOutDelay);
  // Replaces any transition under way: with a fade time it fades over the frames, else it switches
  // at once.
  void StartTransition(const TransitionData& transitionData);
  // Switches the clip (restarting only for a different clip) and sets the volume, at once.
  void InstantTransition(const TransitionData& transitionData);

 private:
  // Fades the old piece out (a different clip only), then the target in; game time throughout.
  engine::Routine Transition(TransitionData transitionData);
  // From the next frame on, one step of game time per frame, the tween's value on the volume.
  engine::Routine FadeVolume(engine::Ref<engine::AudioSource> source, Tweener tween);
};

}  // namespace wx
