#pragma once
// The sound output of one world. Headless, it advances the play positions of the playing sources
// with the frames' unscaled time (sound does not slow down with the time scale) and records every
// play, so that tests and front ends read what sounded, when, at which volume and pitch.
#include <string>
#include <vector>

#include "engine/object.h"

namespace engine {

class AudioClip;
class AudioMixerGroup;
class AudioSource;
class World;

// One started sound: a source's Play or a one-shot.
struct AudioPlay {
  Ref<AudioSource> source;
  // The source's object name when it played (the object may be gone since).
  std::string objectName;
  Ref<AudioClip> clip;
  // Unscaled seconds since the world started, and the frame, when the sound started.
  double time = 0;
  int frame = 0;
  // The source's volume, times the scale for a one-shot.
  float volume = 1;
  float pitch = 1;
  bool oneShot = false;
  bool loop = false;
  bool mute = false;
  Ref<AudioMixerGroup> output;
};

class AudioOutput {
 public:
  // The output of that world, made on first use.
  static AudioOutput& Of(World& world);
  static AudioOutput& Current();

  // Every play since the world started (or since ClearPlays), oldest first.
  const std::vector<AudioPlay>& plays() const { return plays_; }
  void ClearPlays() { plays_.clear(); }

  // The listener's global volume, 0..1 (1 at start).
  float volume() const { return volume_; }
  void SetVolume(float volume);
  // While paused no play position moves.
  bool paused() const { return paused_; }
  void SetPaused(bool paused) { paused_ = paused; }

 private:
  friend class AudioSource;
  void Record(AudioPlay play) { plays_.push_back(std::move(play)); }
  // From now on the source's positions move with the frames, until it falls silent.
  void Track(AudioSource* source);
  void Advance(float deltaSeconds);

  std::vector<AudioPlay> plays_;
  std::vector<Ref<AudioSource>> sounding_;
  float volume_ = 1;
  bool paused_ = false;
  bool hooked_ = false;
};

}  // namespace engine
