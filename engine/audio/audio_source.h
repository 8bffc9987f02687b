#pragma once
// A sound player on a scene object: one clip with its volume, pitch and loop, plus any number of
// one-shots laid over it, sent to a mixer group. Headless, play positions move with the frames'
// unscaled time times the pitch's size, and every play is recorded in the world's AudioOutput.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/component.h"
#include "engine/enum_names.h"

namespace engine {

enum class AudioRolloffMode { Logarithmic = 0, Linear = 1, Custom = 2 };
ENGINE_NAMESPACE_ENUM_NAMES(AudioRolloffMode, "AudioRolloffMode", Logarithmic, Linear, Custom)

class AudioSource : public Behaviour {
 public:
  AudioSource() = default;
  // A copy has the settings and none of the sound.
  AudioSource(const AudioSource& other);

  // Giving a playing source another clip stops it.
  AudioClip* clip() const { return clip_.get(); }
  void SetClip(AudioClip* clip);
  // 0..1.
  float volume() const { return volume_; }
  void SetVolume(float volume);
  // -3..3; a negative pitch plays backwards (headless only its size counts).
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  // A muted source plays on, silently.
  bool mute() const { return mute_; }
  void SetMute(bool mute) { mute_ = mute; }
  // Play when the component is enabled (on by default).
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  AudioMixerGroup* outputAudioMixerGroup() const { return output_.get(); }
  void SetOutputAudioMixerGroup(AudioMixerGroup* group) { output_ = group; }

  // How the source is heard: stored for the front end.
  int priority() const { return priority_; }  // 0 (highest) .. 256
  void SetPriority(int priority);
  float spatialBlend() const { return spatialBlend_; }  // 0 two-dimensional .. 1 three-dimensional
  void SetSpatialBlend(float blend);
  float panStereo() const { return panStereo_; }  // -1 left .. 1 right
  void SetPanStereo(float pan);
  bool bypassReverbZones() const { return bypassReverbZones_; }
  void SetBypassReverbZones(bool bypass) { bypassReverbZones_ = bypass; }
  float reverbZoneMix() const { return reverbZoneMix_; }  // 0..1.1
  void SetReverbZoneMix(float mix);
  float spread() const { return spread_; }  // degrees, 0..360
  void SetSpread(float degrees);
  float dopplerLevel() const { return dopplerLevel_; }  // 0..5
  void SetDopplerLevel(float level);
  AudioRolloffMode rolloffMode() const { return rolloffMode_; }
  void SetRolloffMode(AudioRolloffMode mode) { rolloffMode_ = mode; }
  float minDistance() const { return minDistance_; }
  void SetMinDistance(float distance);
  float maxDistance() const { return maxDistance_; }
  void SetMaxDistance(float distance);

  // Plays the clip from its start, in place of what the clip played (one-shots go on). A source
  // that is disabled, or on an inactive object, plays nothing and warns.
  void Play();
  // Ends the clip and every one-shot; the position goes back to 0.
  void Stop();
  // Holds the clip and the one-shots where they are, until UnPause or Play.
  void Pause();
  void UnPause();
  // Plays the clip once over whatever the source plays, at the source's volume times the scale,
  // leaving the source's own clip untouched. Nothing for a missing clip.
  void PlayOneShot(AudioClip* clip, float volumeScale = 1);

  // The clip is playing (not paused); one-shots do not count.
  bool isPlaying() const { return playing_ && !paused_; }
  // Seconds into the clip.
  float time() const { return static_cast<float>(position_); }
  // Clamped to the clip's length; 0 without a clip.
  void SetTime(float seconds);
  // One-shots still sounding.
  int oneShotCount() const { return static_cast<int>(oneShots_.size()); }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioOutput;
  struct OneShot {
    Ref<AudioClip> clip;
    double position = 0;
  };
  bool CanPlay();
  void Record(AudioClip* clip, float volume, bool oneShot);
  // Moves the positions on; false once nothing sounds any more.
  bool Advance(float deltaSeconds);
  bool Sounding() const { return playing_ || !oneShots_.empty(); }

  Ref<AudioClip> clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = true;
  Ref<AudioMixerGroup> output_;
  int priority_ = 128;
  float spatialBlend_ = 0;
  float panStereo_ = 0;
  bool bypassReverbZones_ = false;
  float reverbZoneMix_ = 1;
  float spread_ = 0;
  float dopplerLevel_ = 1;
  AudioRolloffMode rolloffMode_ = AudioRolloffMode::Logarithmic;
  float minDistance_ = 1;
  float maxDistance_ = 500;

  bool playing_ = false;
  bool paused_ = false;
  double position_ = 0;
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
