/*
 * Turns a clip name into a short decaying tone, works out the loudness of a play, and sums running
 * sounds into an output buffer. SynthesizeClip picks a recipe by substring and Render computes its
 * samples; PlayGain yields a linear gain of the kind SoundMixer::Add takes. Add fixes a voice's
 * gain and pitch, and each Mix call carries the voices on from where the last one stopped.
 */
#include "app/window/sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"

namespace wx {

namespace {

constexpr double kTau = 2 * std::numbers::pi;

struct Tone {
  double frequency;  // at the start
  double glide;      // frequency change per second
  double seconds;
  double decay;      // per second, exponential
  double noise;      // share of noise, 0..1
  double overtone;   // share of the octave above
};

// The noise seed is fixed, so a tone gives the same samples on each call. With both shares in
// 0..1, samples stay within -0.5..0.5.
std::vector<float> Render(const Tone& tone) {
  const int count = static_cast<int>(tone.seconds * kSoundSampleRate);
  std::vector<float> samples(static_cast<size_t>(std::max(count, 0)));
  std::uint32_t seed = 0x9E3779B9u;
  double phase = 0;
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kSoundSampleRate;
    // Phase is accumulated, so a glide bends the pitch without jumps: 587.3 Hz gliding by 900 per
    // second for 0.22 s ends near 785 Hz.
    phase += kTau * (tone.frequency + tone.glide * t) / kSoundSampleRate;
    seed = seed * 1664525u + 1013904223u;
    const double noise = static_cast<double>(seed >> 8) / static_cast<double>(1u << 24) * 2 - 1;
    const double voice = (1 - tone.overtone) * std::sin(phase) + tone.overtone * std::sin(2 * phase);
    // A few milliseconds of attack, so that no sound starts with a click.
    const double attack = std::min(1.0, t / 0.004);
    const double value = ((1 - tone.noise) * voice + tone.noise * noise) * std::exp(-tone.decay * t) * attack;
    samples[static_cast<size_t>(i)] = static_cast<float>(0.5 * value);
  }
  return samples;
}

bool Has(std::string_view name, std::string_view part) { return name.find(part) != std::string_view::npos; }

}  // namespace

// The first match wins: a name holding both "fire" and "cast" gets the fire tone.
std::vector<float> SynthesizeClip(std::string_view name) {
  // The five elements on a pentatonic scale, each with a timbre of its own.
  if (Has(name, "metal")) return Render({1046.5, 0, 0.45, 7, 0, 0.35});   // a bell
  if (Has(name, "wood")) return Render({523.3, 0, 0.25, 18, 0.02, 0.1});  // a struck block
  if (Has(name, "water")) return Render({587.3, 900, 0.22, 10, 0, 0});    // a rising drop
  if (Has(name, "fire")) return Render({784.0, -300, 0.3, 9, 0.45, 0});   // a crackle
  if (Has(name, "earth")) return Render({196.0, -60, 0.35, 9, 0.08, 0.2});  // a low knock
  if (Has(name, "cast")) return Render({330, 1400, 0.5, 4, 0.1, 0.3});
  if (Has(name, "hit")) return Render({110, -80, 0.3, 12, 0.6, 0});
  if (Has(name, "heal")) return Render({880, 220, 0.6, 4, 0, 0.5});
  return Render({1500, 0, 0.05, 60, 0.3, 0});
}

float PlayGain(const engine::AudioPlay& play, float listenerVolume) {
  if (play.mute || (play.source && play.source->mute())) return 0;
  double gain = static_cast<double>(play.volume) * listenerVolume;
  // Decibels become a factor: -20 multiplies by 0.1. A group without a mixer or an exposed
  // parameter leaves the gain as it is.
  for (const engine::AudioMixerGroup* group = play.output.get(); group; group = group->parent()) {
    float decibels = 0;
    if (const engine::AudioMixer* mixer = group->audioMixer();
        mixer && mixer->GetFloat(group->name() + "Volume", decibels))
      gain *= std::pow(10.0, static_cast<double>(decibels) / 20);
  }
  return static_cast<float>(std::clamp(gain, 0.0, 4.0));
}

void SoundMixer::Add(std::shared_ptr<const std::vector<float>> samples, float gain, float pitch) {
  // A negative pitch plays forwards at its absolute value, and 0 becomes 0.1, so the voice still
  // advances.
  const float step = std::clamp(std::fabs(pitch), 0.1f, 3.f);
  if (!samples || samples->empty() || gain <= 0) return;
  voices_.push_back({std::move(samples), 0, gain, step});
}

void SoundMixer::Mix(float* out, int count) {
  for (Voice& voice : voices_) {
    const auto& samples = *voice.samples;
    for (int i = 0; i < count; ++i) {
      // The fraction is dropped, not interpolated: a step of 1.5 reads samples 0, 1, 3, 4.
      const auto at = static_cast<size_t>(voice.position);
      if (at >= samples.size()) break;
      // Adds to what the buffer already holds, so the caller must initialise it first.
      out[i] = std::clamp(out[i] + samples[at] * voice.gain, -1.f, 1.f);
      voice.position += voice.step;
    }
  }
  std::erase_if(voices_,
                [](const Voice& voice) { return static_cast<size_t>(voice.position) >= voice.samples->size(); });
}

}  // namespace wx
