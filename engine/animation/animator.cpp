/*
 * Plays layered state machines and blends their clips into one pose per frame. States, transitions
 * and parameters come from a controller's graph or from the Add methods, and names are kept as
 * hashes. Evaluate first advances each layer, which takes transitions and moves the clocks, then
 * blends and writes the pose, and only then runs the clip events and state behaviours queued on
 * the way. Bindings tie this together: each remembers the rest value of one animated property,
 * which is the base of each pose and is put back when the graph changes.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/game_object.h"
#include "engine/internal_log.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace engine {

namespace {
// NaN and infinities would poison a layer's clock for good.
float Finite(float value) { return std::isfinite(value) ? value : 0.f; }

// "Base.Attack.Hit" gives the hash of "Hit"; a name without a dot is hashed whole, so both hashes
// of such a state are equal.
int ShortHash(std::string_view fullPath) {
  const size_t dot = fullPath.rfind('.');
  return Animator::StringToHash(dot == std::string_view::npos ? fullPath : fullPath.substr(dot + 1));
}

// Transforms and colours are widened to the same four numbers so that one set of sums can blend
// both.
Vector4 AsVector(Vector3 v) { return {v.x, v.y, v.z, 0}; }
Vector4 AsVector(Color c) { return {c.r, c.g, c.b, c.a}; }

const char* TypeWord(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float:
      return "float";
    case AnimatorParameterType::Int:
      return "int";
    case AnimatorParameterType::Bool:
      return "bool";
    case AnimatorParameterType::Trigger:
      return "trigger";
  }
  return "parameter";
}
}  // namespace

// A short hash of 0 means there is no state, as in the empty info returned for a missing layer,
// and must not match by its short name.
bool AnimatorStateInfo::IsName(std::string_view name) const {
  const int hash = Animator::StringToHash(name);
  return hash == fullPathHash || (hash == shortNameHash && shortNameHash != 0);
}

bool AnimatorTransitionInfo::IsUserName(std::string_view name) const {
  return userNameHash != 0 && userNameHash == Animator::StringToHash(name);
}

// Behaviours are cloned so that two copies of a state never share a behaviour's own data; the clip
// is still shared.
Animator::State::State(const State& other)
    : hash(other.hash),
      shortHash(other.shortHash),
      length(other.length),
      motion(other.motion),
      speed(other.speed),
      speedParameter(other.speedParameter) {
  for (const auto& behaviour : other.behaviours)
    if (behaviour) behaviours.push_back(std::shared_ptr<StateMachineBehaviour>(behaviour->Clone()));
}

Animator::State& Animator::State::operator=(const State& other) {
  // The temporary is meant for the move assignment, so the clones are made once; without a move
  // assignment this line would call itself without end.
  if (this != &other) *this = State(other);
  return *this;
}

// Adds a state that has no clip and lasts the given time. A path that already finds a state of the
// layer, by full or short name, is ignored.
void Animator::AddState(int layer, std::string_view fullPath, float lengthSeconds) {
  if (layer < 0 || layer >= kMaxLayers) {
    detail::EngineWarning("Animator layer " + std::to_string(layer) + " is out of range.", this);
    return;
  }
  // The layers in between are made too: asking for layer 2 of an empty animator creates 0, 1 and
  // 2.
  if (layer >= layerCount()) layers_.resize(static_cast<size_t>(layer) + 1);
  Layer& l = layers_[static_cast<size_t>(layer)];
  const int hash = StringToHash(fullPath);
  if (StateIndex(l, hash) >= 0) return;
  State state;
  state.hash = hash;
  state.shortHash = ShortHash(fullPath);
  state.length = Finite(lengthSeconds);
  l.states.push_back(state);
  // The first state added to a layer is the one it starts in.
  if (l.current < 0) l.current = 0;
}

void Animator::AddBool(std::string_view name, bool defaultValue) {
  const int hash = StringToHash(name);
  if (Parameter* p = FindParameter(hash)) {
    p->value = defaultValue ? 1.f : 0.f;
    return;
  }
  parameters_.push_back({hash, AnimatorParameterType::Bool, defaultValue ? 1.f : 0.f});
}

// A parameter already known by this name becomes an unset trigger instead of being added twice.
void Animator::AddTrigger(std::string_view name) {
  const int hash = StringToHash(name);
  if (Parameter* p = FindParameter(hash)) {
    p->value = 0;
    p->type = AnimatorParameterType::Trigger;
    return;
  }
  parameters_.push_back({hash, AnimatorParameterType::Trigger, 0});
}

// The two states need not exist yet. Only their hashes are stored, and Advance looks the target up
// each time, passing over a transition whose target it cannot find.
void Animator::AddTransition(int layer, std::string_view from, std::string_view to, std::string_view boolParameter,
                             bool whenValue, float durationSeconds) {
  if (layer < 0 || layer >= layerCount()) {
    detail::EngineWarning("Animator layer " + std::to_string(layer) + " is out of range.", this);
    return;
  }
  Transition transition;
  transition.from = StringToHash(from);
  transition.to = StringToHash(to);
  transition.conditions.push_back(
      {whenValue ? AnimatorController::ConditionMode::If : AnimatorController::ConditionMode::IfNot,
       StringToHash(boolParameter), 0});
  transition.duration = Finite(durationSeconds);
  layers_[static_cast<size_t>(layer)].transitions.push_back(std::move(transition));
}

// A controller with the same graph, such as one that only swaps clips, keeps states, clocks and
// parameters running. Any other graph, or none, starts over from the rest pose.
void Animator::SetRuntimeAnimatorController(RuntimeAnimatorController* controller) {
  const AnimatorController* graph = engine::IsAlive(controller) ? controller->Graph() : nullptr;
  // Set before the early return, because ClipOf must resolve clips through the new controller even
  // when the graph stays.
  controller_ = controller;
  if (graph && graph == graph_) return;
  RestorePose();
  graph_ = graph;
  layers_.clear();
  parameters_.clear();
  if (graph) BuildGraph(*graph);
}

// Copies the asset's graph into this animator's own layers and parameters, so that playing never
// changes the asset.
void Animator::BuildGraph(const AnimatorController& graph) {
  for (const AnimatorController::Parameter& p : graph.parameters) {
    // Each default is fitted to its type: 2.7 becomes 2 for an Int, and 0.5 becomes 1 for a Bool
    // or Trigger.
    const float value = p.type == AnimatorParameterType::Int     ? std::trunc(p.defaultValue)
                        : p.type == AnimatorParameterType::Float ? Finite(p.defaultValue)
                                                                 : (p.defaultValue != 0 ? 1.f : 0.f);
    parameters_.push_back({StringToHash(p.name), p.type, value});
  }
  for (const AnimatorController::Layer& source : graph.layers) {
    if (layerCount() >= kMaxLayers) break;
    Layer layer;
    layer.nameHash = StringToHash(source.name);
    layer.weight = std::clamp(Finite(source.defaultWeight), 0.f, 1.f);
    for (const AnimatorController::State& s : source.states) {
      State state;
      // The full path is the layer's name, a dot and the state's name, the form IsName and Play
      // accept besides the short name.
      state.hash = StringToHash(source.name + "." + s.name);
      state.shortHash = StringToHash(s.name);
      state.motion = s.motion;
      state.speed = Finite(s.speed);
      state.speedParameter = s.speedParameter.empty() ? 0 : StringToHash(s.speedParameter);
      // Each animator gets its own clones, so animators that share a graph do not share their
      // behaviours' data.
      for (const auto& behaviour : s.behaviours)
        if (behaviour) state.behaviours.push_back(std::shared_ptr<StateMachineBehaviour>(behaviour->Clone()));
      layer.states.push_back(std::move(state));
    }
    for (const AnimatorController::Transition& t : source.transitions) {
      Transition transition;
      // An empty source name means the transition may start from any state.
      transition.anyState = t.from.empty();
      transition.from = transition.anyState ? 0 : StringToHash(t.from);
      transition.to = StringToHash(t.to);
      for (const AnimatorController::Condition& c : t.conditions)
        transition.conditions.push_back({c.mode, StringToHash(c.parameter), Finite(c.threshold)});
      transition.hasExitTime = t.hasExitTime;
      transition.exitTime = Finite(t.exitTime);
      // A duration of 0, which a negative one becomes, makes Advance switch at once without a
      // blend.
      transition.duration = std::max(0.f, Finite(t.duration));
      transition.userNameHash = t.userName.empty() ? 0 : StringToHash(t.userName);
      // A transition with nothing to wait for would be taken every frame.
      if (transition.conditions.empty() && !transition.hasExitTime) continue;
      layer.transitions.push_back(std::move(transition));
    }
    // A layer without states keeps no current state, and Advance and Pose pass over it.
    if (!layer.states.empty()) layer.current = 0;
    layers_.push_back(std::move(layer));
  }
}

Animator::Parameter* Animator::FindParameter(int id) {
  for (Parameter& p : parameters_)
    if (p.hash == id) return &p;
  return nullptr;
}

const Animator::Parameter* Animator::FindParameter(int id) const {
  for (const Parameter& p : parameters_)
    if (p.hash == id) return &p;
  return nullptr;
}

// The type has to match exactly; a missing parameter or another type gives a warning and leaves
// the value alone. For a trigger the message names what the parameter is, otherwise the type that
// was asked for.
void Animator::SetParameter(int id, float value, AnimatorParameterType type) {
  Parameter* p = FindParameter(id);
  if (!p) {
    detail::EngineWarning("Parameter '" + std::to_string(id) + "' does not exist.", this);
    return;
  }
  if (p->type != type) {
    const std::string what = p->type == AnimatorParameterType::Trigger
                                 ? "' is a trigger."
                                 : std::string("' is not a ") + TypeWord(type) + ".";
    detail::EngineWarning("Parameter '" + std::to_string(id) + what, this);
    return;
  }
  p->value = value;
}

void Animator::SetBool(int id, bool value) { SetParameter(id, value ? 1.f : 0.f, AnimatorParameterType::Bool); }

void Animator::SetFloat(int id, float value) { SetParameter(id, Finite(value), AnimatorParameterType::Float); }

// Values are stored as floats, which hold whole numbers exactly up to 16777216.
void Animator::SetInteger(int id, int value) {
  SetParameter(id, static_cast<float>(value), AnimatorParameterType::Int);
}

void Animator::SetTrigger(int id) { SetParameter(id, 1, AnimatorParameterType::Trigger); }

void Animator::ResetTrigger(int id) { SetParameter(id, 0, AnimatorParameterType::Trigger); }

// A trigger can be read as a bool: it is true from being set until a transition takes it or it is
// reset.
bool Animator::GetBool(int id) const {
  const Parameter* p = FindParameter(id);
  return p && (p->type == AnimatorParameterType::Bool || p->type == AnimatorParameterType::Trigger) && p->value != 0;
}

// A missing parameter or another type reads as 0 without a warning, unlike the setters.
float Animator::GetFloat(int id) const {
  const Parameter* p = FindParameter(id);
  return p && p->type == AnimatorParameterType::Float ? p->value : 0.f;
}

int Animator::GetInteger(int id) const {
  const Parameter* p = FindParameter(id);
  return p && p->type == AnimatorParameterType::Int ? static_cast<int>(p->value) : 0;
}

int Animator::GetLayerIndex(std::string_view layerName) const {
  const int hash = StringToHash(layerName);
  for (size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i].nameHash == hash) return static_cast<int>(i);
  return -1;
}

float Animator::GetLayerWeight(int layer) const {
  const Layer* l = LayerAt(layer);
  if (!l) return 0;
  // The first layer counts in full whatever weight is stored for it, just as Pose treats it.
  return layer == 0 ? 1.f : l->weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (!LayerAt(layer)) {
    detail::EngineWarning("Animator layer " + std::to_string(layer) + " is out of range.", this);
    return;
  }
  layers_[static_cast<size_t>(layer)].weight = std::clamp(Finite(weight), 0.f, 1.f);
}

const Animator::Layer* Animator::LayerAt(int layer) const {
  if (layer < 0 || layer >= layerCount()) return nullptr;
  return &layers_[static_cast<size_t>(layer)];
}

// Full paths are tried over the whole layer before short names, so an exact path wins over an
// earlier state that matches only by its short name.
int Animator::StateIndex(const Layer& layer, int hash) {
  for (size_t i = 0; i < layer.states.size(); ++i)
    if (layer.states[i].hash == hash) return static_cast<int>(i);
  for (size_t i = 0; i < layer.states.size(); ++i)
    if (layer.states[i].shortHash == hash) return static_cast<int>(i);
  return -1;
}

int Animator::LayerWithState(int hash) const {
  for (size_t i = 0; i < layers_.size(); ++i)
    if (StateIndex(layers_[i], hash) >= 0) return static_cast<int>(i);
  return -1;
}

// Jumps to the state at once and drops a running blend. The time is a share of the state's length,
// 0.5 being halfway, and a negative layer means the first one that has the state.
void Animator::Play(int stateHash, int layer, float normalizedTime) {
  if (layer < 0) layer = LayerWithState(stateHash);
  const Layer* found = LayerAt(layer);
  const int index = found ? StateIndex(*found, stateHash) : -1;
  if (index < 0) {
    detail::EngineWarning("Animator.Play: State could not be found", this);
    return;
  }
  Layer& l = layers_[static_cast<size_t>(layer)];
  l.current = index;
  l.time = Finite(normalizedTime);
  // Lets the next step count an event lying exactly at the starting time.
  l.fresh = true;
  l.next = -1;
}

// The duration is a share of the current state's length: 0.25 of a state of 2 seconds blends for
// 0.5 seconds. With no duration, no length or no current state it becomes a plain Play.
void Animator::CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
  const int hash = StringToHash(stateName);
  if (layer < 0) layer = LayerWithState(hash);
  const Layer* found = LayerAt(layer);
  const int index = found ? StateIndex(*found, hash) : -1;
  if (index < 0) {
    detail::EngineWarning("Animator.CrossFade: State could not be found", this);
    return;
  }
  Layer& l = layers_[static_cast<size_t>(layer)];
  const float seconds = l.current >= 0 ? StateLength(l.states[static_cast<size_t>(l.current)]) : 0.f;
  const float duration = std::max(0.f, Finite(normalizedTransitionDuration)) * seconds;
  if (duration <= 0 || l.current < 0) {
    Play(hash, layer, normalizedTimeOffset);
    return;
  }
  // A blend already running is replaced: its target is forgotten and the new one blends from the
  // current state.
  l.next = index;
  l.nextTime = Finite(normalizedTimeOffset);
  l.nextFresh = true;
  l.blendElapsed = 0;
  l.blendDuration = duration;
  // A blend started from code has no transition behind it, so the name left by an earlier one has
  // to be cleared.
  l.blendUserName = 0;
  l.blendFromAnyState = false;
}

bool Animator::IsInTransition(int layer) const {
  const Layer* l = LayerAt(layer);
  return l && l->next >= 0;
}

// Gives the clip after the controller's replacement, or null when there is none or it has been
// destroyed.
AnimationClip* Animator::ClipOf(const State& state) const {
  AnimationClip* clip = state.motion.get();
  if (clip && controller_) clip = controller_->Resolve(clip);
  return engine::IsAlive(clip) ? clip : nullptr;
}

// A clip's length wins over the state's own, which serves states without a clip, such as those
// from AddState.
float Animator::StateLength(const State& state) const {
  const AnimationClip* clip = ClipOf(state);
  return clip ? std::max(0.f, Finite(clip->length)) : state.length;
}

AnimatorStateInfo Animator::Info(const Layer& layer, int state, float time) const {
  if (state < 0) return {};
  const State& s = layer.states[static_cast<size_t>(state)];
  return {s.hash, s.shortHash, time, StateLength(s)};
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  const Layer* l = LayerAt(layer);
  return l ? Info(*l, l->current, l->time) : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  const Layer* l = LayerAt(layer);
  return l ? Info(*l, l->next, l->nextTime) : AnimatorStateInfo{};
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) const {
  const Layer* l = LayerAt(layer);
  if (!l || l->next < 0) return {};
  // A blend 0.1 seconds into 0.4 gives 0.25; one without a duration counts as complete.
  const float share = l->blendDuration > 0 ? std::clamp(l->blendElapsed / l->blendDuration, 0.f, 1.f) : 1.f;
  return {l->blendUserName, share, l->blendDuration, l->blendFromAnyState};
}

void Animator::LateUpdate() { Evaluate(world().time().deltaTime()); }

void Animator::Evaluate(float seconds) {
  const float scaled = Finite(seconds * speed);
  // Layers advance in order and share the parameters, so a trigger taken by one layer is already
  // reset when the next layer looks at it.
  for (size_t i = 0; i < layers_.size(); ++i) {
    Advance(layers_[i], scaled);
    QueueStateCalls(static_cast<int>(i));
  }
  Pose();
  // Events run last: they may change this animator.
  auto due = std::move(dueEvents_);
  // The queue is emptied before anything runs, so a nested Evaluate started by an event does not
  // run the same entries again.
  dueEvents_.clear();
  for (auto& [clip, index] : due) {
    // An earlier event may have destroyed the clip or this animator or shortened the event list,
    // so all three are checked for each entry.
    if (!clip || index >= clip->events.size() || !IsAlive()) continue;
    // A copy, so the function stays valid if it changes the clip's events while it runs.
    auto function = clip->events[index].function;
    if (function) function(*gameObject());
  }
  auto calls = std::move(dueStateCalls_);
  dueStateCalls_.clear();
  for (const DueStateCall& due : calls) {
    if (!IsAlive()) break;
    // An earlier call may have replaced the graph, so the stored layer and state indexes are
    // checked again.
    if (due.layer < 0 || due.layer >= layerCount()) continue;
    const std::vector<State>& states = layers_[static_cast<size_t>(due.layer)].states;
    if (due.state < 0 || due.state >= static_cast<int>(states.size())) continue;
    // A copy of the list: a behaviour may change the animator's graph.
    const auto behaviours = states[static_cast<size_t>(due.state)].behaviours;
    for (const auto& behaviour : behaviours) {
      if (!IsAlive()) break;
      switch (due.call) {
        case StateCall::Enter:
          behaviour->OnStateEnter(*this, due.info, due.layer);
          break;
        case StateCall::Update:
          behaviour->OnStateUpdate(*this, due.info, due.layer);
          break;
        case StateCall::Exit:
          behaviour->OnStateExit(*this, due.info, due.layer);
          break;
      }
    }
  }
}

// Compares the playing states with those recorded last time and queues Exit, then Enter, then
// Update. When a blend from state 0 to 1 begins, 1 gets Enter and both get Update; when it ends, 0
// gets Exit and 1 only Update, since it was already entered as the next state.
void Animator::QueueStateCalls(int layerIndex) {
  Layer& l = layers_[static_cast<size_t>(layerIndex)];
  auto queue = [&](int state, StateCall call, float time) {
    // States without behaviours are left out here, so nothing is queued for them.
    if (state < 0 || l.states[static_cast<size_t>(state)].behaviours.empty()) return;
    dueStateCalls_.push_back({layerIndex, state, call, Info(l, state, time)});
  };
  const auto playing = [&](int state) { return state >= 0 && (state == l.current || state == l.next); };
  const auto entered = [&](int state) { return state >= 0 && (state == l.enteredCurrent || state == l.enteredNext); };
  for (int left : {l.enteredCurrent, l.enteredNext})
    if (left >= 0 && !playing(left)) queue(left, StateCall::Exit, 1);
  if (l.current >= 0 && !entered(l.current)) queue(l.current, StateCall::Enter, l.time);
  if (l.next >= 0 && l.next != l.current && !entered(l.next)) queue(l.next, StateCall::Enter, l.nextTime);
  // Recorded only after the comparisons above, which need the previous pair.
  l.enteredCurrent = l.current;
  l.enteredNext = l.next;
  queue(l.current, StateCall::Update, l.time);
  if (l.next != l.current) queue(l.next, StateCall::Update, l.nextTime);
}

// All conditions must hold, and one on an unknown parameter fails. With an exit time and no
// conditions, the time alone decides.
bool Animator::Holds(const Transition& transition, const Layer& layer) const {
  using Mode = AnimatorController::ConditionMode;
  // The layer's time is not wrapped, so an exit time of 2 waits for two full loops.
  if (transition.hasExitTime && layer.time < transition.exitTime) return false;
  for (const Condition& c : transition.conditions) {
    const Parameter* p = FindParameter(c.parameter);
    if (!p) return false;
    bool holds = false;
    switch (c.mode) {
      case Mode::If:
        holds = p->value != 0;
        break;
      case Mode::IfNot:
        holds = p->value == 0;
        break;
      case Mode::Greater:
        holds = p->value > c.threshold;
        break;
      case Mode::Less:
        holds = p->value < c.threshold;
        break;
      case Mode::Equals:
        holds = p->value == c.threshold;
        break;
      case Mode::NotEqual:
        holds = p->value != c.threshold;
        break;
    }
    if (!holds) return false;
  }
  return true;
}

// Called only for the transition that is taken, so a trigger is not used up by one that was merely
// tested. Bools and numbers keep their values.
void Animator::ConsumeTriggers(const Transition& transition) {
  for (const Condition& c : transition.conditions)
    if (Parameter* p = FindParameter(c.parameter); p && p->type == AnimatorParameterType::Trigger) p->value = 0;
}

// Takes at most one transition per call and then moves the clocks, so a state just entered already
// advances in the same frame.
void Animator::Advance(Layer& layer, float seconds) {
  if (layer.current < 0) return;
  // No transition is looked for while a blend runs; triggers set meanwhile stay set until it is
  // over.
  if (layer.next < 0) {
    const State& currentState = layer.states[static_cast<size_t>(layer.current)];
    const Transition* taken = nullptr;
    int to = -1;
    // The first pass tries the transitions from any state, the second those of the current state.
    // Within a pass the first in list order that holds wins.
    for (int pass = 0; pass < 2 && !taken; ++pass)
      for (const Transition& t : layer.transitions) {
        if (t.anyState != (pass == 0) ||
            (!t.anyState && t.from != currentState.hash && t.from != currentState.shortHash))
          continue;
        const int target = StateIndex(layer, t.to);
        if (target < 0 || !Holds(t, layer)) continue;
        // Into the state it is in only when a trigger asks for it again.
        const bool triggered = std::any_of(t.conditions.begin(), t.conditions.end(), [this](const Condition& c) {
          const Parameter* p = FindParameter(c.parameter);
          return p && p->type == AnimatorParameterType::Trigger;
        });
        if (target == layer.current && !(t.anyState && triggered)) continue;
        taken = &t;
        to = target;
        break;
      }
    if (taken) {
      ConsumeTriggers(*taken);
      if (taken->duration <= 0) {
        layer.current = to;
        layer.time = 0;
        layer.fresh = true;
      } else {
        layer.next = to;
        layer.nextTime = 0;
        layer.nextFresh = true;
        layer.blendElapsed = 0;
        layer.blendDuration = taken->duration;
        layer.blendUserName = taken->userNameHash;
        layer.blendFromAnyState = taken->anyState;
      }
    }
  }
  Step(layer.states[static_cast<size_t>(layer.current)], layer.time, layer.fresh, seconds);
  if (layer.next < 0) return;
  // Both states keep playing during a blend, each with its own length and speed.
  Step(layer.states[static_cast<size_t>(layer.next)], layer.nextTime, layer.nextFresh, seconds);
  layer.blendElapsed += seconds;
  if (layer.blendElapsed >= layer.blendDuration) {
    // The new state keeps the time it reached during the blend, so its motion goes on without a
    // jump.
    layer.current = layer.next;
    layer.time = layer.nextTime;
    layer.fresh = layer.nextFresh;
    layer.next = -1;
  }
}

// Moves a state's clock, kept as a share of its length, and queues the clip events it passes. Half
// a second at rate 2 in a clip of 4 seconds adds 0.25. The clock runs past 1, so 2.25 is a quarter
// into the third loop.
void Animator::Step(const State& state, float& time, bool& fresh, float seconds) {
  const float length = StateLength(state);
  // A parameter hash of 0 means none is set. A named parameter that is missing or not a float
  // reads as 0 and holds the state still.
  const float rate = state.speed * (state.speedParameter ? GetFloat(state.speedParameter) : 1.f);
  const float before = time;
  // A state without length is at its end at once.
  time = length > 0 ? time + seconds * rate / length : 1.f;
  AnimationClip* clip = ClipOf(state);
  if (!clip || clip->events.empty() || !(length > 0)) {
    fresh = false;
    return;
  }
  // The events between the two times, each loop of a looping clip counted.
  const float from = before * length, to = time * length;
  std::vector<std::pair<float, size_t>> passedEvents;
  // When played backwards the end lies before the start, and no event is passed.
  for (size_t i = 0; i < clip->events.size(); ++i) {
    const float at = clip->events[i].time;
    if (clip->loop) {
      // Every loop's pass of the event, in the order they come.
      float first = at + std::ceil((from - at) / length) * length;
      // An event exactly at the start was counted by the step that ended there, unless the state
      // is fresh. In a loop of 2 seconds, a step from 1.8 to 2.7 finds an event at 0.5 first at
      // 2.5.
      if (first == from && !fresh) first += length;
      // The limit of 1000 entries, shared by all events of the step, ends the loop when a step is
      // very long.
      for (float when = first; when <= to && passedEvents.size() < 1000; when += length)
        passedEvents.emplace_back(when, i);
    } else if ((at > from || (fresh && at == from)) && at <= to) {
      // The start is left out and the end included, so steps that follow each other do not count
      // an event twice; only a fresh state counts one at its start.
      passedEvents.emplace_back(at, i);
    }
  }
  // Passes were gathered event by event and need sorting by time; the stable sort keeps the clip's
  // order for equal times.
  std::stable_sort(passedEvents.begin(), passedEvents.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& passed : passedEvents) dueEvents_.emplace_back(clip, passed.second);
  fresh = false;
}

// Finds the binding for a property or makes it on first use, reading the rest value before this
// animator has written to it. A path or renderer that is not found gives -1 and is not remembered,
// so it is looked for again next time.
int Animator::BindingOf(const std::string& path, int channel, const std::string& property) {
  for (size_t i = 0; i < bindings_.size(); ++i)
    if (bindings_[i].channel == channel && bindings_[i].path == path && bindings_[i].property == property)
      return static_cast<int>(i);
  Transform* target = path.empty() ? transform() : transform()->Find(path);
  if (!target) return -1;
  Binding binding;
  binding.path = path;
  binding.channel = channel;
  binding.property = property;
  binding.transform = target;
  if (channel == kColorChannel) {
    auto* renderer = target->gameObject()->GetComponent<Renderer>();
    if (!renderer) return -1;
    binding.renderer = renderer;
    const Material* material = renderer->sharedMaterial();
    binding.rest = AsVector(material ? material->GetColor(property) : Color::white);
  } else {
    switch (static_cast<AnimationClip::Channel>(channel)) {
      case AnimationClip::Channel::LocalPosition:
        binding.rest = AsVector(target->localPosition());
        break;
      case AnimationClip::Channel::LocalEulerAngles: {
        // An angle of 350 becomes -10, while 180 stays.
        Vector3 euler = target->localEulerAngles();
        // Turns are kept between -180 and 180 degrees, so that they blend the short way.
        for (float* angle : {&euler.x, &euler.y, &euler.z})
          if (*angle > 180) *angle -= 360;
        binding.rest = AsVector(euler);
        break;
      }
      case AnimationClip::Channel::LocalScale:
        binding.rest = AsVector(target->localScale());
        break;
    }
  }
  // A binding made in the middle of Pose has missed the reset at its start, so it must begin at
  // rest here.
  binding.value = binding.rest;
  bindings_.push_back(std::move(binding));
  return static_cast<int>(bindings_.size()) - 1;
}

// Adds the state's sampled curves, times the weight, to the layer's sums, and the weight itself to
// the weights at the same index as the binding.
void Animator::Contribute(const State& state, float time, float weight, std::vector<Vector4>& sums,
                          std::vector<float>& weights) {
  AnimationClip* clip = ClipOf(state);
  if (!clip || weight <= 0) return;
  // The clock's share becomes seconds first: 1.25 of a looping clip of 2 seconds is 2.5, which
  // wraps to 0.5.
  const float at = clip->ClipTime(time * std::max(0.f, Finite(clip->length)));
  auto add = [&](int index, Vector4 value) {
    if (index < 0) return;
    const size_t i = static_cast<size_t>(index);
    // BindingOf may just have added a binding, so both lists grow to match before they are
    // indexed.
    if (sums.size() <= i) {
      sums.resize(bindings_.size());
      weights.resize(bindings_.size());
    }
    sums[i] = sums[i] + value * weight;
    weights[i] += weight;
  };
  for (const AnimationClip::TransformCurve& curve : clip->transformCurves)
    add(BindingOf(curve.path, static_cast<int>(curve.channel), {}), AsVector(AnimationClip::Sample(curve.keys, at)));
  for (const AnimationClip::ColorCurve& curve : clip->colorCurves)
    add(BindingOf(curve.path, kColorChannel, curve.property), AsVector(AnimationClip::Sample(curve.keys, at)));
}

void Animator::Pose() {
  // Each pose starts from rest and not from the last frame, so blends do not build up and a
  // property no longer animated returns to its rest value.
  for (Binding& binding : bindings_) binding.value = binding.rest;
  std::vector<Vector4> sums;
  std::vector<float> weights;
  for (size_t index = 0; index < layers_.size(); ++index) {
    const Layer& layer = layers_[index];
    const float layerWeight = index == 0 ? 1.f : layer.weight;
    if (layer.current < 0 || layerWeight <= 0) continue;
    sums.assign(bindings_.size(), Vector4::zero);
    weights.assign(bindings_.size(), 0.f);
    float blend = 0;
    if (layer.next >= 0)
      blend = layer.blendDuration > 0 ? std::clamp(layer.blendElapsed / layer.blendDuration, 0.f, 1.f) : 1.f;
    // The two weights add up to 1: a quarter into a blend the current state counts 0.75 and the
    // next 0.25.
    Contribute(layer.states[static_cast<size_t>(layer.current)], layer.time, 1 - blend, sums, weights);
    if (layer.next >= 0)
      Contribute(layer.states[static_cast<size_t>(layer.next)], layer.nextTime, blend, sums, weights);
    for (size_t i = 0; i < sums.size() && i < bindings_.size(); ++i) {
      if (weights[i] <= 0) continue;
      Binding& binding = bindings_[i];
      // Weight the clips leave open is filled from the layers below. A value of 8 at weight 0.25
      // over a 4 gives 2 + 3 = 5; with a layer weight of 0.5 the result is 4.5.
      const Vector4 layerValue = sums[i] + binding.value * std::max(0.f, 1 - weights[i]);
      binding.value = Vector4::LerpUnclamped(binding.value, layerValue, layerWeight);
    }
  }
  // Written once after all layers, so no half-blended value reaches the scene.
  for (Binding& binding : bindings_) WriteBinding(binding, binding.value);
}

// A target or renderer that no longer exists is passed over; its binding stays in the list.
void Animator::WriteBinding(Binding& binding, Vector4 v) {
  if (binding.channel == kColorChannel) {
    if (Renderer* renderer = binding.renderer.get())
      if (Material* material = renderer->material()) material->SetColor(binding.property, Color(v.x, v.y, v.z, v.w));
    return;
  }
  Transform* target = binding.transform.get();
  if (!target) return;
  const Vector3 value{v.x, v.y, v.z};
  switch (static_cast<AnimationClip::Channel>(binding.channel)) {
    case AnimationClip::Channel::LocalPosition:
      target->SetLocalPosition(value);
      break;
    case AnimationClip::Channel::LocalEulerAngles:
      target->SetLocalEulerAngles(value);
      break;
    case AnimationClip::Channel::LocalScale:
      target->SetLocalScale(value);
      break;
  }
}

// Must run while the old bindings are still there. Without it the next graph would record the last
// animated frame as its rest pose.
void Animator::RestorePose() {
  for (Binding& binding : bindings_) WriteBinding(binding, binding.rest);
  bindings_.clear();
}

}  // namespace engine
