#pragma once
// SceneEvent<Arg>: the event field that scenes wire to other components. It holds stored
// bindings (an object, the name of one of its messages, and optionally a constant to pass in
// place of the raised value) and run-time listeners. SceneEvent<void> raises without a value.
#include <any>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/event.h"
#include "engine/object.h"

namespace engine {

template <class Arg>
struct SceneEventBinding {
  Ref<Object> target;
  std::string methodName;
  std::optional<Arg> constant;  // passed in place of the raised value when set
  bool enabled = true;
};

template <>
struct SceneEventBinding<void> {
  Ref<Object> target;
  std::string methodName;
  bool enabled = true;
};

namespace detail {

// Sends the message of a binding to its target. A destroyed or missing target, or a target
// without that message, is skipped: the scene may outlive what it was wired to.
void CallBinding(const Ref<Object>& target, const std::string& methodName, const std::any& arg);

// What both forms share: the bindings and the listeners.
template <class Binding, class... Args>
class SceneEventCore {
 public:
  int BindingCount() const { return bindings_.Size(); }
  // The bound object (none when the index is out of range or the object is destroyed).
  Ref<Object> GetBindingTarget(int index) const {
    const Binding* binding = bindings_.At(index);
    return binding ? binding->target : Ref<Object>();
  }
  // Empty when the index is out of range.
  std::string GetBindingMethodName(int index) const {
    const Binding* binding = bindings_.At(index);
    return binding ? binding->methodName : std::string();
  }
  bool RemoveBinding(int index) { return bindings_.RemoveAt(index); }
  // A disabled binding stays stored but is not called.
  bool SetBindingEnabled(int index, bool enabled) {
    Binding* binding = bindings_.At(index);
    if (binding) binding->enabled = enabled;
    return binding != nullptr;
  }

  HandlerId AddListener(std::function<void(Args...)> fn, const Object* owner = nullptr) {
    return listeners_.Add(std::move(fn), owner);
  }
  template <class T, class C, class... P>
  HandlerId AddListener(T* target, void (C::*method)(P...)) {
    return listeners_.Add(target, method);
  }
  bool RemoveListener(HandlerId id) { return listeners_.Remove(id); }
  template <class T, class C, class... P>
  bool RemoveListener(T* target, void (C::*method)(P...)) {
    return listeners_.Remove(target, method);
  }
  // A listener as AddListener takes it, owned by the connection returned (see Event::Connect).
  template <class... A>
  Connection Connect(A&&... listener) {
    return listeners_.Connect(std::forward<A>(listener)...);
  }
  // Run-time listeners only; the stored bindings stay.
  void RemoveAllListeners() { listeners_.Clear(); }

 protected:
  // Bindings in order, then listeners.
  // Both lists are taken before anything is called, so the raise goes on over what it began with
  // even when a handler rewires the event or destroys its owner.
  template <class ArgFor>
  void Raise(ArgFor&& argFor, const Args&... args) {
    const auto bindings = bindings_.Take();
    const auto listeners = listeners_.TakeSnapshot();
    if (bindings) {
      for (const Binding& b : *bindings)
        if (b.enabled && b.target) CallBinding(b.target, b.methodName, argFor(b));
    }
    Event<Args...>::InvokeSnapshot(listeners, args...);
  }

  SnapshotList<Binding> bindings_;
  Event<Args...> listeners_;
};

}  // namespace detail

template <class Arg>
class SceneEvent : public detail::SceneEventCore<SceneEventBinding<Arg>, Arg> {
  static_assert(!std::is_reference_v<Arg>, "a scene event stores its argument by value");

 public:
  using Binding = SceneEventBinding<Arg>;

  void AddBinding(Ref<Object> target, std::string methodName) {
    this->bindings_.Add(Binding{std::move(target), std::move(methodName), std::nullopt});
  }
  void AddBinding(Ref<Object> target, std::string methodName, Arg constant) {
    this->bindings_.Add(Binding{std::move(target), std::move(methodName), std::move(constant)});
  }

  void Invoke(const Arg& arg) {
    this->Raise([&](const Binding& b) { return std::any(b.constant ? *b.constant : arg); }, arg);
  }
};

template <>
class SceneEvent<void> : public detail::SceneEventCore<SceneEventBinding<void>> {
 public:
  using Binding = SceneEventBinding<void>;

  void AddBinding(Ref<Object> target, std::string methodName) {
    bindings_.Add(Binding{std::move(target), std::move(methodName)});
  }

  void Invoke() {
    Raise([](const Binding&) { return std::any(); });
  }
};

}  // namespace engine
