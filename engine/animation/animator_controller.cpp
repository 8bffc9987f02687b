/*
 * Builds an animation graph out of parameters, layers, states and transitions, and lets override
 * controllers swap the clips it plays without copying it. Layers come first, since states and
 * transitions are added by layer index. An override controller holds only pairs of a graph clip
 * and its replacement; it asks the controller it wraps for the graph and for clips it does not
 * replace, so overrides can be stacked.
 */
#include "engine/animation/animator_controller.h"

#include <algorithm>

namespace engine {

// Names stay unique: adding an existing one replaces its type and default in place, so the
// parameter keeps its position.
void AnimatorController::AddParameter(std::string_view name, AnimatorParameterType type, float defaultValue) {
  for (Parameter& p : parameters)
    if (p.name == name) {
      p = {std::string(name), type, defaultValue};
      return;
    }
  parameters.push_back({std::string(name), type, defaultValue});
}

int AnimatorController::AddLayer(std::string_view name, float defaultWeight) {
  layers.push_back({std::string(name), defaultWeight, {}, {}});
  return static_cast<int>(layers.size()) - 1;
}

// The pointer leads into the layer's vector, so finish with it before adding another state there,
// which may move them all. A bad layer index gives null.
AnimatorController::State* AnimatorController::AddState(int layer, std::string_view name, AnimationClip* motion) {
  if (layer < 0 || layer >= static_cast<int>(layers.size())) return nullptr;
  std::vector<State>& states = layers[static_cast<size_t>(layer)].states;
  states.push_back({std::string(name), motion, 1, {}, {}});
  return &states.back();
}

AnimatorController::Transition* AnimatorController::AddTransition(int layer, std::string_view from, std::string_view to,
                                                                  std::vector<Condition> conditions, float duration) {
  if (layer < 0 || layer >= static_cast<int>(layers.size())) return nullptr;
  std::vector<Transition>& transitions = layers[static_cast<size_t>(layer)].transitions;
  transitions.push_back({std::string(from), std::string(to), std::move(conditions), false, 1, duration, {}});
  return &transitions.back();
}

// Each clip is listed once, in the order states first use it: states playing A, B, A and nothing
// give A, B.
std::vector<AnimationClip*> AnimatorController::AnimationClips() const {
  std::vector<AnimationClip*> clips;
  for (const Layer& layer : layers)
    for (const State& state : layer.states)
      if (AnimationClip* clip = state.motion.get(); clip && std::find(clips.begin(), clips.end(), clip) == clips.end())
        clips.push_back(clip);
  return clips;
}

const AnimatorController* AnimatorOverrideController::Graph() const {
  return runtimeAnimatorController ? runtimeAnimatorController->Graph() : nullptr;
}

// The outermost override wins, and its replacement is returned as it is, not resolved again. A
// pair with a null replacement falls through to the wrapped controller.
AnimationClip* AnimatorOverrideController::Resolve(AnimationClip* clip) const {
  for (const auto& [base, replacement] : overrides_)
    if (base.get() == clip && replacement) return replacement.get();
  return runtimeAnimatorController ? runtimeAnimatorController->Resolve(clip) : clip;
}

int AnimatorOverrideController::overridesCount() const {
  const AnimatorController* graph = Graph();
  return graph ? static_cast<int>(graph->AnimationClips().size()) : 0;
}

// Lists every graph clip, with null where this controller replaces nothing; replacements made by a
// wrapped override do not show.
void AnimatorOverrideController::GetOverrides(AnimationClipPairs& overrides) const {
  overrides.clear();
  if (const AnimatorController* graph = Graph())
    for (AnimationClip* clip : graph->AnimationClips()) {
      AnimationClip* own = nullptr;
      for (const auto& [base, replacement] : overrides_)
        if (base.get() == clip) own = replacement.get();
      overrides.emplace_back(clip, own);
    }
}

// Merges into the pairs already held: clips not mentioned keep their replacements, a null
// replacement undoes one, and clips outside the graph are skipped.
void AnimatorOverrideController::ApplyOverrides(const AnimationClipPairs& overrides) {
  const AnimatorController* graph = Graph();
  if (!graph) return;
  const std::vector<AnimationClip*> clips = graph->AnimationClips();
  for (const auto& [clip, replacement] : overrides) {
    if (!clip || std::find(clips.begin(), clips.end(), clip) == clips.end()) continue;
    auto own = std::find_if(overrides_.begin(), overrides_.end(),
                            [clip = clip](const auto& p) { return p.first.get() == clip; });
    if (own != overrides_.end())
      own->second = replacement;
    else
      overrides_.emplace_back(clip, replacement);
  }
}

AnimationClip* AnimatorOverrideController::Override(std::string_view clipName) const {
  for (const auto& [base, replacement] : overrides_)
    if (base && base->name() == clipName) return replacement.get();
  return nullptr;
}

// Where graph clips share a name, only the first is overridden.
void AnimatorOverrideController::SetOverride(std::string_view clipName, AnimationClip* clip) {
  const AnimatorController* graph = Graph();
  if (!graph) return;
  for (AnimationClip* base : graph->AnimationClips())
    if (base->name() == clipName) {
      ApplyOverrides({{base, clip}});
      return;
    }
}

}  // namespace engine
