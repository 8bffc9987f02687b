#include "engine/animation/animator.h"

#include <cmath>
#include <string>

#include "engine/internal_log.h"
#include "engine/world.h"

namespace engine {

namespace {
// NaN and infinities would poison a layer's clock for good.
float Finite(float value) { return std::isfinite(value) ? value : 0.f; }
}  // namespace

bool AnimatorStateInfo::IsName(std::string_view fullPath) const {
  return fullPathHash == Animator::StringToHash(fullPath);
}

void Animator::AddState(int layer, std::string_view fullPath, float lengthSeconds) {
  if (layer < 0 || layer >= kMaxLayers) {
    detail::EngineWarning("Animator layer " + std::to_string(layer) + " is out of range.", this);
    return;
  }
  if (layer >= layerCount()) layers_.resize(static_cast<size_t>(layer) + 1);
  Layer& l = layers_[static_cast<size_t>(layer)];
  const int hash = StringToHash(fullPath);
  if (StateIndex(l, hash) >= 0) return;
  l.states.push_back({hash, Finite(lengthSeconds)});
  if (l.current < 0) l.current = 0;
}

void Animator::AddBool(std::string_view name, bool defaultValue) {
  const int hash = StringToHash(name);
  if (Parameter* p = FindParameter(hash)) {
    p->value = defaultValue;
    return;
  }
  parameters_.push_back({hash, defaultValue});
}

void Animator::AddTrigger(std::string_view name) {
  const int hash = StringToHash(name);
  if (Parameter* p = FindParameter(hash)) {
    p->value = false;
    p->isTrigger = true;
    return;
  }
  parameters_.push_back({hash, false, true});
}

void Animator::AddTransition(int layer, std::string_view from, std::string_view to, std::string_view boolParameter,
                             bool whenValue, float durationSeconds) {
  if (layer < 0 || layer >= layerCount()) {
    detail::EngineWarning("Animator layer " + std::to_string(layer) + " is out of range.", this);
    return;
  }
  layers_[static_cast<size_t>(layer)].transitions.push_back(
      {StringToHash(from), StringToHash(to), StringToHash(boolParameter), whenValue, Finite(durationSeconds)});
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

void Animator::SetParameter(int id, bool value, bool trigger) {
  Parameter* p = FindParameter(id);
  if (!p) {
    detail::EngineWarning("Parameter '" + std::to_string(id) + "' does not exist.", this);
    return;
  }
  if (p->isTrigger != trigger) {
    detail::EngineWarning("Parameter '" + std::to_string(id) + (trigger ? "' is not a trigger." : "' is a trigger."), this);
    return;
  }
  p->value = value;
}

void Animator::SetBool(int id, bool value) { SetParameter(id, value, false); }

void Animator::SetTrigger(int id) { SetParameter(id, true, true); }

void Animator::ResetTrigger(int id) { SetParameter(id, false, true); }

bool Animator::GetBool(int id) const {
  const Parameter* p = FindParameter(id);
  return p && p->value;
}

const Animator::Layer* Animator::LayerAt(int layer) const {
  if (layer < 0 || layer >= layerCount()) return nullptr;
  return &layers_[static_cast<size_t>(layer)];
}

int Animator::StateIndex(const Layer& layer, int hash) {
  for (size_t i = 0; i < layer.states.size(); ++i)
    if (layer.states[i].hash == hash) return static_cast<int>(i);
  return -1;
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
  const Layer* found = LayerAt(layer);
  const int index = found ? StateIndex(*found, stateHash) : -1;
  if (index < 0) {
    detail::EngineWarning("Animator.Play: State could not be found", this);
    return;
  }
  Layer& l = layers_[static_cast<size_t>(layer)];
  l.current = index;
  l.time = Finite(normalizedTime);
  l.next = -1;
}

bool Animator::IsInTransition(int layer) const {
  const Layer* l = LayerAt(layer);
  return l && l->next >= 0;
}

AnimatorStateInfo Animator::Info(const Layer& layer, int state, float time) {
  if (state < 0) return {};
  const State& s = layer.states[static_cast<size_t>(state)];
  return {s.hash, time, s.length};
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  const Layer* l = LayerAt(layer);
  return l ? Info(*l, l->current, l->time) : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  const Layer* l = LayerAt(layer);
  return l ? Info(*l, l->next, l->nextTime) : AnimatorStateInfo{};
}

void Animator::LateUpdate() {
  const float seconds = Finite(world().time().deltaTime() * speed);
  for (Layer& layer : layers_) Advance(layer, seconds);
}

void Animator::Advance(Layer& layer, float seconds) {
  if (layer.current < 0) return;
  if (layer.next < 0) {
    const int currentHash = layer.states[static_cast<size_t>(layer.current)].hash;
    for (const Transition& t : layer.transitions) {
      Parameter* p = FindParameter(t.parameter);
      const int to = StateIndex(layer, t.to);
      if (t.from != currentHash || to < 0 || to == layer.current || !p || p->value != t.value) continue;
      if (p->isTrigger) p->value = false;
      layer.next = to;
      layer.nextTime = 0;
      layer.blendElapsed = 0;
      layer.blendDuration = t.duration;
      break;
    }
  }
  // A state without length is at its end at once.
  auto step = [seconds](const State& s, float& time) { time = s.length > 0 ? time + seconds / s.length : 1.f; };
  step(layer.states[static_cast<size_t>(layer.current)], layer.time);
  if (layer.next < 0) return;
  step(layer.states[static_cast<size_t>(layer.next)], layer.nextTime);
  layer.blendElapsed += seconds;
  if (layer.blendElapsed >= layer.blendDuration) {
    layer.current = layer.next;
    layer.time = layer.nextTime;
    layer.next = -1;
  }
}

}  // namespace engine
