#pragma once
// The graph an animator plays, as an asset: parameters (floats, ints, bools and triggers), layers
// of states that each play a clip, and transitions between states taken when all their
// conditions hold (from one state, or from any state of the layer). An override controller wraps
// another controller and plays other clips in place of some of its clips; wrapping an override
// controller overrides on top of the overrides it already has.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/state_machine_behaviour.h"
#include "engine/object.h"
#include "engine/resources.h"

namespace engine {

class AnimatorController;

// What an animator can play: a controller, or an override of one.
class RuntimeAnimatorController : public Asset {
 public:
  using Asset::Asset;
  // The controller whose graph is played; none when there is none below.
  virtual const AnimatorController* Graph() const = 0;
  // The clip played in place of a clip of the graph (the clip itself when it is not overridden).
  virtual AnimationClip* Resolve(AnimationClip* clip) const = 0;
};

enum class AnimatorParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

class AnimatorController : public RuntimeAnimatorController {
 public:
  using RuntimeAnimatorController::RuntimeAnimatorController;

  enum class ConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };
  struct Condition {
    ConditionMode mode = ConditionMode::If;
    std::string parameter;
    float threshold = 0;
  };
  struct Parameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    // The starting value (a bool's and a trigger's as 0 or 1, an int's truncated).
    float defaultValue = 0;
  };
  struct State {
    std::string name;
    Ref<AnimationClip> motion;
    float speed = 1;
    // A float parameter that multiplies the speed; none when empty.
    std::string speedParameter;
    // The scripts of the state, copied into every animator that plays the graph.
    std::vector<std::shared_ptr<const StateMachineBehaviour>> behaviours;
    // Adds a behaviour to the state; the one returned may be set up until the graph is played.
    template <class B>
    B* AddStateMachineBehaviour() {
      auto behaviour = std::make_shared<B>();
      B* added = behaviour.get();
      behaviours.push_back(std::move(behaviour));
      return added;
    }
  };
  struct Transition {
    // Empty: from any state of the layer (checked before the current state's own transitions).
    std::string from;
    std::string to;
    std::vector<Condition> conditions;
    // Taken only once the state has played this share of its clip.
    bool hasExitTime = false;
    float exitTime = 1;
    // Seconds of blending.
    float duration = 0.1f;
    // A name scripts can tell the transition by while it blends; none when empty.
    std::string userName;
  };
  struct Layer {
    std::string name;
    float defaultWeight = 1;
    // The first state is where the layer starts.
    std::vector<State> states;
    std::vector<Transition> transitions;
  };

  std::vector<Parameter> parameters;
  std::vector<Layer> layers;

  const AnimatorController* Graph() const override { return this; }
  AnimationClip* Resolve(AnimationClip* clip) const override { return clip; }

  void AddParameter(std::string_view name, AnimatorParameterType type, float defaultValue = 0);
  // The index of the new layer.
  int AddLayer(std::string_view name, float defaultWeight = 1);
  // Nothing for a layer that does not exist.
  State* AddState(int layer, std::string_view name, AnimationClip* motion);
  Transition* AddTransition(int layer, std::string_view from, std::string_view to, std::vector<Condition> conditions,
                            float duration = 0.1f);
  // Every clip of the graph once, in the order the states name them.
  std::vector<AnimationClip*> AnimationClips() const;
};

// Pairs of (a clip of the wrapped graph, the clip played in its place, none for the clip itself).
using AnimationClipPairs = std::vector<std::pair<AnimationClip*, AnimationClip*>>;

class AnimatorOverrideController : public RuntimeAnimatorController {
 public:
  explicit AnimatorOverrideController(std::string name = {}, RuntimeAnimatorController* wrapped = nullptr)
      : RuntimeAnimatorController(std::move(name)), runtimeAnimatorController(wrapped) {}

  // The controller this one overrides.
  Ref<RuntimeAnimatorController> runtimeAnimatorController;

  const AnimatorController* Graph() const override;
  AnimationClip* Resolve(AnimationClip* clip) const override;

  // The number of clips of the graph, each of which may be overridden.
  int overridesCount() const;
  // Every clip of the graph with this controller's own override of it.
  void GetOverrides(AnimationClipPairs& overrides) const;
  // Sets the overrides of the pairs' clips (a pair of a clip the graph lacks is left out).
  void ApplyOverrides(const AnimationClipPairs& overrides);
  // The own override of the graph's clip of that name (none when not overridden or unknown);
  // setting it for an unknown name does nothing.
  AnimationClip* Override(std::string_view clipName) const;
  void SetOverride(std::string_view clipName, AnimationClip* clip);

 private:
  std::vector<std::pair<Ref<AnimationClip>, Ref<AnimationClip>>> overrides_;
};

}  // namespace engine
