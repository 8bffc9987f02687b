#pragma once
// The animation state machine on an object: layers of states, parameters (floats, ints, bools and
// triggers), and transitions between states that the parameters start and that blend for a
// while. Its graph comes from a controller asset (or an override of one), or is built on the
// animator itself (states with a length and no clip, bool transitions). Each frame it advances
// every layer and, where states play clips, poses the objects below it: the clips' curves, the
// states blended by their weights, each layer over the ones before it by its weight; a property a
// clip once moved and no playing clip moves now goes back to the value it had before.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/state_machine_behaviour.h"
#include "engine/component.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/render/renderer.h"
#include "engine/transform.h"

namespace engine {

// Where one layer stands in one state.
struct AnimatorStateInfo {
  int fullPathHash = 0;
  int shortNameHash = 0;
  // 0 at the start of the state, 1 at its end; it goes on growing after the end, where the state
  // holds its last pose (or starts its looping clip again).
  float normalizedTime = 0;
  float length = 0;
  // The full path ("Base.Idle") or the state's own name ("Idle").
  bool IsName(std::string_view name) const;
};

// The transition a layer is blending through.
struct AnimatorTransitionInfo {
  // The hash of the transition's user name; 0 for one without (or for no transition).
  int userNameHash = 0;
  // 0 as the blend begins, 1 as it ends.
  float normalizedTime = 0;
  // Seconds of blending.
  float duration = 0;
  bool anyState = false;
  bool IsUserName(std::string_view name) const;
};

class Animator : public Behaviour {
 public:
  // The id of a state's full path ("Base.In") or a parameter's name: 32-bit FNV-1a, so that ids
  // can be class-wide constants.
  static constexpr int StringToHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
      hash ^= static_cast<unsigned char>(c);
      hash *= 16777619u;
    }
    return static_cast<int>(hash);  // modular since C++20
  }
  // Layers beyond this are refused.
  static constexpr int kMaxLayers = 32;

  // The graph, as an animation controller asset would define it. The first state added to a
  // layer is the one it starts in.
  void AddState(int layer, std::string_view fullPath, float lengthSeconds);
  void AddBool(std::string_view name, bool defaultValue = false);
  // A trigger: a bool parameter that a transition consumes (sets back to false) when it takes it.
  void AddTrigger(std::string_view name);
  // Leaves `from` for `to` once the bool parameter has `whenValue`, blending for the duration.
  void AddTransition(int layer, std::string_view from, std::string_view to, std::string_view boolParameter,
                     bool whenValue, float durationSeconds);
  int layerCount() const { return static_cast<int>(layers_.size()); }

  // The controller played: its graph replaces the animator's, its parameters start at their
  // defaults and its layers in their first states. A controller over the same graph (an override
  // of it, or the graph again) keeps where the layers stand and the parameters' values, and only
  // plays its own clips from then on. None empties the graph.
  RuntimeAnimatorController* runtimeAnimatorController() const { return controller_.get(); }
  void SetRuntimeAnimatorController(RuntimeAnimatorController* controller);

  // Playback speed; 0 holds every layer where it is.
  float speed = 1;

  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  void SetBool(int id, bool value);
  // A bool's or a trigger's value; false for a parameter that does not exist.
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  bool GetBool(int id) const;
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  void SetFloat(int id, float value);
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  float GetFloat(int id) const;
  void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
  void SetInteger(int id, int value);
  int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
  int GetInteger(int id) const;
  // Sets a trigger until a transition consumes it (or ResetTrigger clears it).
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void SetTrigger(int id);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  void ResetTrigger(int id);
  bool HasParameter(int id) const { return FindParameter(id) != nullptr; }

  // The layer of that name; -1 when there is none.
  int GetLayerIndex(std::string_view layerName) const;
  // The weight a layer is laid over the ones before it with, 0 to 1; the first layer always
  // weighs 1.
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);

  // Jumps to the state (by full path or own name) at the normalised time, ending any blend of the
  // layer; a layer of -1 is the first layer that has the state.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0) {
    Play(StringToHash(stateName), layer, normalizedTime);
  }
  void Play(int stateHash, int layer, float normalizedTime);
  // Blends into the state for the share of the current state's length, starting it at the
  // offset; a layer of -1 is the first layer that has the state.
  void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                 float normalizedTimeOffset = 0);

  // Whether the layer is blending from its current state into the next one.
  bool IsInTransition(int layer) const;
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  // The state being blended into; empty when the layer is not blending.
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  // The transition the layer is blending through; empty when it is not blending.
  AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer) const;

  // Advances every layer by the frame's scaled time and poses the objects, after every Update of
  // the frame (as an animation system evaluates after the scripts), whatever order the components
  // were added in.
  void LateUpdate() override;
  // Advances and poses now by that many seconds (scaled by `speed`), as a frame would.
  void Evaluate(float seconds);

 private:
  struct State {
    int hash = 0;
    int shortHash = 0;
    float length = 0;
    Ref<AnimationClip> motion;
    float speed = 1;
    int speedParameter = 0;  // 0: none
    // This animator's own copies of the state's behaviours.
    std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours;
    State() = default;
    State(State&&) = default;
    State& operator=(State&&) = default;
    // A copied animator plays copies of the behaviours, not the same ones.
    State(const State& other);
    State& operator=(const State& other);
  };
  struct Condition {
    AnimatorController::ConditionMode mode = AnimatorController::ConditionMode::If;
    int parameter = 0;
    float threshold = 0;
  };
  struct Transition {
    bool anyState = false;
    int from = 0;
    int to = 0;
    std::vector<Condition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0;
    int userNameHash = 0;
  };
  struct Layer {
    int nameHash = 0;
    float weight = 1;
    std::vector<State> states;
    std::vector<Transition> transitions;
    int current = -1;  // index into states
    float time = 0;    // normalised time of the current state
    bool fresh = true;  // the current state has not advanced yet: its events at 0 are still due
    int next = -1;     // the state blended into, -1 when not blending
    float nextTime = 0;
    bool nextFresh = true;
    float blendElapsed = 0;
    float blendDuration = 0;
    int blendUserName = 0;
    bool blendFromAnyState = false;
    // The states whose behaviours were told they were entered, and not yet that they were left.
    int enteredCurrent = -1;
    int enteredNext = -1;
  };
  // A call of a state's behaviours, made after the pose.
  enum class StateCall { Enter, Update, Exit };
  struct DueStateCall {
    int layer = 0;
    int state = 0;
    StateCall call = StateCall::Update;
    AnimatorStateInfo info;
  };
  struct Parameter {
    int hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float value = 0;
  };
  // One property the clips move, with the value it had before.
  struct Binding {
    std::string path;
    int channel = 0;  // an AnimationClip::Channel, or kColorChannel
    std::string property;
    Ref<Transform> transform;
    Ref<Renderer> renderer;
    Vector4 rest;
    Vector4 value;
  };
  static constexpr int kColorChannel = 3;

  const Layer* LayerAt(int layer) const;
  static int StateIndex(const Layer& layer, int hash);
  int LayerWithState(int hash) const;
  AnimatorStateInfo Info(const Layer& layer, int state, float time) const;
  float StateLength(const State& state) const;
  AnimationClip* ClipOf(const State& state) const;
  Parameter* FindParameter(int id);
  const Parameter* FindParameter(int id) const;
  void SetParameter(int id, float value, AnimatorParameterType type);
  bool Holds(const Transition& transition, const Layer& layer) const;
  void ConsumeTriggers(const Transition& transition);
  void Advance(Layer& layer, float seconds);
  // Tells the behaviours of the states the layer entered and left since the last call, then those
  // it plays that they play.
  void QueueStateCalls(int layerIndex);
  // Moves a state's time on, collecting the events its clip passes.
  void Step(const State& state, float& time, bool& fresh, float seconds);
  void Pose();
  void Contribute(const State& state, float time, float weight, std::vector<Vector4>& sums,
                  std::vector<float>& weights);
  int BindingOf(const std::string& path, int channel, const std::string& property);
  void WriteBinding(Binding& binding, Vector4 value);
  void RestorePose();
  void BuildGraph(const AnimatorController& graph);

  Ref<RuntimeAnimatorController> controller_;
  const AnimatorController* graph_ = nullptr;
  std::vector<Layer> layers_;
  std::vector<Parameter> parameters_;
  std::vector<Binding> bindings_;
  std::vector<std::pair<Ref<AnimationClip>, size_t>> dueEvents_;
  std::vector<DueStateCall> dueStateCalls_;
};

}  // namespace engine
