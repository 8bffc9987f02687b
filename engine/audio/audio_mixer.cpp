/*
 * Owns a mixer's groups and its exposed values. Each group sits behind its own pointer, so the
 * pointers handed out stay good as the list grows, for as long as the mixer lives. Lookups scan in
 * the order of adding.
 */
#include "engine/audio/audio_mixer.h"

#include <utility>

namespace engine {

AudioMixerGroup::AudioMixerGroup(std::string name, AudioMixer* mixer, AudioMixerGroup* parent)
    : Asset(std::move(name)), mixer_(mixer), parent_(parent) {}

AudioMixer::AudioMixer(std::string name) : Asset(std::move(name)) {
  // The master group must go in first: masterGroup() reads the front of the list without checking
  // that there is one.
  groups_.push_back(std::make_unique<AudioMixerGroup>("Master", this, nullptr));
}

AudioMixer::~AudioMixer() = default;

AudioMixerGroup* AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent) {
  if (!parent || parent->audioMixer() != this) parent = masterGroup();
  groups_.push_back(std::make_unique<AudioMixerGroup>(std::move(name), this, parent));
  return groups_.back().get();
}

std::vector<AudioMixerGroup*> AudioMixer::groups() const {
  std::vector<AudioMixerGroup*> out;
  out.reserve(groups_.size());
  for (const auto& group : groups_) out.push_back(group.get());
  return out;
}

// AddGroup accepts a name already in use; the earlier group then hides the later one here.
AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
  for (const auto& group : groups_)
    if (group->name() == name) return group.get();
  return nullptr;
}

void AudioMixer::ExposeParameter(std::string name, float value) {
  // The exposed value is kept as well: exposed at 0, set to -20 and exposed again at -5, it stays
  // -20 and ClearFloat still returns it to 0.
  if (Find(name)) return;
  parameters_.push_back(Parameter{std::move(name), value, value});
}

bool AudioMixer::HasParameter(std::string_view name) const { return Find(name) != nullptr; }

bool AudioMixer::SetFloat(std::string_view name, float value) {
  Parameter* parameter = Find(name);
  if (!parameter) return false;
  parameter->value = value;
  return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
  const Parameter* parameter = Find(name);
  if (!parameter) return false;
  value = parameter->value;
  return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
  Parameter* parameter = Find(name);
  if (!parameter) return false;
  parameter->value = parameter->exposedValue;
  return true;
}

// The pointer is good only until ExposeParameter grows the list.
AudioMixer::Parameter* AudioMixer::Find(std::string_view name) {
  for (Parameter& parameter : parameters_)
    if (parameter.name == name) return &parameter;
  return nullptr;
}

const AudioMixer::Parameter* AudioMixer::Find(std::string_view name) const {
  for (const Parameter& parameter : parameters_)
    if (parameter.name == name) return &parameter;
  return nullptr;
}

}  // namespace engine
