#pragma once
// A small animation state machine: layers of named states with a length, bool parameters, and
// transitions between states that a parameter's value starts and that blend for a while. It keeps
// time only (no poses); code reads which state a layer is in and how far it has played.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"

namespace engine {

// Where one layer stands in one state.
struct AnimatorStateInfo {
  int fullPathHash = 0;
  // 0 at the start of the state, 1 at its end; it goes on growing after the end, where the state
  // holds its last pose.
  float normalizedTime = 0;
  float length = 0;
  bool IsName(std::string_view fullPath) const;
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

  // Playback speed; 0 holds every layer where it is.
  float speed = 1;

  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  void SetBool(int id, bool value);
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  bool GetBool(int id) const;
  // Sets a trigger until a transition consumes it (or ResetTrigger clears it).
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void SetTrigger(int id);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  void ResetTrigger(int id);

  // Jumps to the state at the normalised time, ending any blend of the layer.
  void Play(std::string_view fullPath, int layer = 0, float normalizedTime = 0) {
    Play(StringToHash(fullPath), layer, normalizedTime);
  }
  void Play(int stateHash, int layer, float normalizedTime);

  // Whether the layer is blending from its current state into the next one.
  bool IsInTransition(int layer) const;
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  // The state being blended into; empty when the layer is not blending.
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;

  // Advances every layer by the frame's scaled time, after every Update of the frame (as an
  // animation system evaluates after the scripts), whatever order the components were added in.
  void LateUpdate() override;

 private:
  struct State {
    int hash = 0;
    float length = 0;
  };
  struct Transition {
    int from = 0;
    int to = 0;
    int parameter = 0;
    bool value = false;
    float duration = 0;
  };
  struct Layer {
    std::vector<State> states;
    std::vector<Transition> transitions;
    int current = -1;  // index into states
    float time = 0;    // normalised time of the current state
    int next = -1;     // the state blended into, -1 when not blending
    float nextTime = 0;
    float blendElapsed = 0;
    float blendDuration = 0;
  };
  struct Parameter {
    int hash = 0;
    bool value = false;
    bool isTrigger = false;
  };

  const Layer* LayerAt(int layer) const;
  static int StateIndex(const Layer& layer, int hash);
  static AnimatorStateInfo Info(const Layer& layer, int state, float time);
  Parameter* FindParameter(int id);
  const Parameter* FindParameter(int id) const;
  void SetParameter(int id, bool value, bool trigger);
  void Advance(Layer& layer, float seconds);

  std::vector<Layer> layers_;
  std::vector<Parameter> parameters_;
};

}  // namespace engine
