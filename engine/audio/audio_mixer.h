#pragma once
// An audio mixer: a tree of groups that sources send their sound to, and named exposed
// parameters (levels in decibels, for volume sliders) that code reads and writes. Headless, the
// parameters are stored values that front ends and tests read.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"
#include "engine/resources.h"

namespace engine {

class AudioMixer;

// One group of a mixer; a source's output.
class AudioMixerGroup : public Asset {
 public:
  AudioMixerGroup(std::string name, AudioMixer* mixer, AudioMixerGroup* parent);

  AudioMixer* audioMixer() const { return mixer_.get(); }
  // None for the mixer's master group.
  AudioMixerGroup* parent() const { return parent_.get(); }

 private:
  Ref<AudioMixer> mixer_;
  Ref<AudioMixerGroup> parent_;
};

class AudioMixer : public Asset {
 public:
  // A new mixer has its master group, named "Master", and no exposed parameters.
  explicit AudioMixer(std::string name = {});
  ~AudioMixer() override;

  AudioMixerGroup* masterGroup() const { return groups_.front().get(); }
  // A new group under `parent` (the master group when none, or when it is another mixer's).
  AudioMixerGroup* AddGroup(std::string name, AudioMixerGroup* parent = nullptr);
  // The groups in the order they were added, the master group first.
  std::vector<AudioMixerGroup*> groups() const;
  // The first group with this name (exact); none when there is none.
  AudioMixerGroup* FindGroup(std::string_view name) const;

  // Makes a parameter settable by name, starting at `value` decibels. Exposing a name again
  // keeps its present value.
  void ExposeParameter(std::string name, float value = 0);
  bool HasParameter(std::string_view name) const;
  // False, and nothing stored, for a name that is not exposed.
  bool SetFloat(std::string_view name, float value);
  // False, and `value` unchanged, for a name that is not exposed.
  bool GetFloat(std::string_view name, float& value) const;
  // Back to the value it was exposed with; false for a name that is not exposed.
  bool ClearFloat(std::string_view name);

 private:
  struct Parameter {
    std::string name;
    float exposedValue = 0;
    float value = 0;
  };
  Parameter* Find(std::string_view name);
  const Parameter* Find(std::string_view name) const;

  std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
  std::vector<Parameter> parameters_;
};

}  // namespace engine
