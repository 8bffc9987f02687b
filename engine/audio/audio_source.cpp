/*
 * Plays sound as bookkeeping. Play and PlayOneShot record an entry in the world's AudioOutput and
 * have the source tracked; a hook at each frame start then advances the tracked sources, and a
 * source is dropped once its Advance reports silence. The next play tracks it again.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_output.h"
#include "engine/game_object.h"
#include "engine/internal_log.h"
#include "engine/world.h"

namespace engine {

namespace {
// Settings clamp into their range; NaN takes the fallback.
float Clamped(float value, float min, float max, float fallback) {
  // Tested first, because clamp would hand a NaN straight back.
  if (std::isnan(value)) return fallback;
  return std::clamp(value, min, max);
}
}  // namespace

// The play state is left at its defaults, so a copy is silent until it is played or enabled.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other),
      clip_(other.clip_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      loop_(other.loop_),
      mute_(other.mute_),
      playOnAwake_(other.playOnAwake_),
      output_(other.output_),
      priority_(other.priority_),
      spatialBlend_(other.spatialBlend_),
      panStereo_(other.panStereo_),
      bypassReverbZones_(other.bypassReverbZones_),
      reverbZoneMix_(other.reverbZoneMix_),
      spread_(other.spread_),
      dopplerLevel_(other.dopplerLevel_),
      rolloffMode_(other.rolloffMode_),
      minDistance_(other.minDistance_),
      maxDistance_(other.maxDistance_) {}

void AudioSource::SetClip(AudioClip* clip) {
  // Setting the same clip again must not interrupt or rewind it.
  if (clip_ == clip) return;
  // One-shots are left alone here, and if only they were sounding, a pause on them stays in force.
  if (playing_) {
    playing_ = false;
    paused_ = false;
  }
  position_ = 0;
  clip_ = clip;
}

void AudioSource::SetVolume(float volume) { volume_ = Clamped(volume, 0, 1, 0); }
void AudioSource::SetPitch(float pitch) { pitch_ = Clamped(pitch, -3, 3, 1); }
void AudioSource::SetPriority(int priority) { priority_ = std::clamp(priority, 0, 256); }
void AudioSource::SetSpatialBlend(float blend) { spatialBlend_ = Clamped(blend, 0, 1, 0); }
void AudioSource::SetPanStereo(float pan) { panStereo_ = Clamped(pan, -1, 1, 0); }
void AudioSource::SetReverbZoneMix(float mix) { reverbZoneMix_ = Clamped(mix, 0, 1.1f, 1); }
void AudioSource::SetSpread(float degrees) { spread_ = Clamped(degrees, 0, 360, 0); }
void AudioSource::SetDopplerLevel(float level) { dopplerLevel_ = Clamped(level, 0, 5, 1); }
void AudioSource::SetMinDistance(float distance) { minDistance_ = Clamped(distance, 0, 1e6f, 1); }
void AudioSource::SetMaxDistance(float distance) { maxDistance_ = Clamped(distance, 0, 1e6f, 500); }

bool AudioSource::CanPlay() {
  if (isActiveAndEnabled()) return true;
  detail::EngineWarning("Can not play a disabled audio source", this);
  return false;
}

// Volume, pitch, loop and mute are stored as they are now; later changes to the source do not
// reach the entry.
void AudioSource::Record(AudioClip* clip, float volume, bool oneShot) {
  AudioOutput& output = AudioOutput::Of(world());
  output.Record(AudioPlay{this, gameObject()->name(), clip, world().time().unscaledTime(), world().time().frameCount(),
                          volume, pitch_, oneShot, loop_, mute_, output_});
  output.Track(this);
}

void AudioSource::Play() {
  if (!CanPlay()) return;
  paused_ = false;
  position_ = 0;
  // Without a clip nothing is recorded, yet the call still lifts a pause, so held one-shots go on.
  playing_ = clip_ != nullptr;
  if (playing_) Record(clip_.get(), volume_, false);
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  position_ = 0;
  oneShots_.clear();
}

// A silent source does not become paused, otherwise its next one-shot would be held from the
// start.
void AudioSource::Pause() { paused_ = Sounding(); }

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
  if (!clip || !CanPlay()) return;
  // The scale has no upper bound: volume 0.8 with scale 2 is recorded as 1.6.
  if (std::isnan(volumeScale) || volumeScale < 0) volumeScale = 0;
  oneShots_.push_back(OneShot{clip, 0});
  Record(clip, volume_ * volumeScale, true);
}

void AudioSource::SetTime(float seconds) {
  const float length = clip_ ? clip_->length() : 0.f;
  position_ = Clamped(seconds, 0, length, 0);
}

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Play();
}

// Positions are lost, so enabling the source again starts the clip over, if it plays on awake, and
// does not resume it.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

bool AudioSource::Advance(float deltaSeconds) {
  // Reports true so that the output keeps tracking a held source; otherwise UnPause would have
  // nothing to move it.
  if (paused_) return true;
  // Half a second at pitch -2 moves the position on by one second.
  const double step = static_cast<double>(deltaSeconds) * std::fabs(pitch_);
  if (playing_) {
    const double length = clip_ ? clip_->length() : 0.0;
    position_ += step;
    if (!clip_) {
      Stop();
    } else if (position_ >= length) {
      // The overshoot is carried into the next round: at length 2, position 2.5 becomes 0.5. A
      // looping clip of length 0 skips fmod, which would give NaN, and stays playing at 0.
      if (loop_ && length > 0) {
        position_ = std::fmod(position_, length);
      } else if (!loop_) {
        playing_ = false;
        position_ = 0;
      } else {
        position_ = 0;
      }
    }
  }
  // One-shots never loop, whatever the source's setting, and one whose clip is gone is dropped.
  std::erase_if(oneShots_, [step](OneShot& shot) {
    if (!shot.clip) return true;
    shot.position += step;
    return shot.position >= shot.clip->length();
  });
  return Sounding();
}

// ---- AudioOutput ----------------------------------------------------------------------------

namespace {
// Only the address matters, as the key of the world's slot.
constexpr char kOutputKey = 0;
}

AudioOutput& AudioOutput::Of(World& world) {
  AudioOutput& output = world.Slot<AudioOutput>(&kOutputKey);
  // One hook per world; a second would move every position twice a frame. The hook refers to the
  // output in its slot.
  if (!output.hooked_) {
    output.hooked_ = true;
    world.AddFrameStartHook([&output, &world] { output.Advance(world.time().unscaledDeltaTime()); });
  }
  return output;
}

AudioOutput& AudioOutput::Current() { return Of(World::Current()); }

void AudioOutput::SetVolume(float volume) { volume_ = std::isnan(volume) ? 0.f : std::clamp(volume, 0.f, 1.f); }

void AudioOutput::Track(AudioSource* source) {
  // A source listed twice would advance twice a frame.
  for (const auto& tracked : sounding_)
    if (tracked == source) return;
  sounding_.emplace_back(source);
}

void AudioOutput::Advance(float deltaSeconds) {
  if (paused_ || sounding_.empty()) return;
  // A snapshot: advancing never starts sounds, but the list must not move under the loop.
  std::vector<Ref<AudioSource>> sources;
  sources.swap(sounding_);
  for (auto& source : sources)
    if (source && source->Advance(deltaSeconds)) sounding_.push_back(std::move(source));
}

}  // namespace engine
