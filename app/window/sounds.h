#pragma once
// What the window plays for the engine's audio: the content has no sound files, so each clip is a
// short sound made here from its name (a tone of its own for each element's tile, a rising sweep
// for a cast, a burst for a hit, a chime for a heal, a soft tick for anything else), and the
// plays the engine records are mixed at their volume and pitch, silent while muted.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_output.h"

namespace wx {

inline constexpr int kSoundSampleRate = 44100;

// Mono samples in -1..1 at kSoundSampleRate, at most a second long.
std::vector<float> SynthesizeClip(std::string_view clipName);

// How loud the play sounds: its volume times the listener's, times the levels of its mixer group
// and the groups above it (each the mixer's parameter "<group name>Volume", in decibels, when it
// exposes one); 0 while muted.
float PlayGain(const engine::AudioPlay& play, float listenerVolume);

// The sounds playing now, mixed into the output.
class SoundMixer {
 public:
  void Add(std::shared_ptr<const std::vector<float>> samples, float gain, float pitch);
  // Adds the next `count` samples of every sound into `out` and drops the sounds that ended.
  void Mix(float* out, int count);
  int playing() const { return static_cast<int>(voices_.size()); }

 private:
  struct Voice {
    std::shared_ptr<const std::vector<float>> samples;
    double position = 0;
    float gain = 1;
    float step = 1;
  };
  std::vector<Voice> voices_;
};

}  // namespace wx
