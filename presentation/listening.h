#pragma once
// One call for adding and for removing the same handler, so that a component's subscriptions and
// their removal are written once; and one for naming a component's operations as messages.
#include <initializer_list>
#include <utility>

namespace wx {

template <class Event, class Target, class Method>
void Listen(bool add, Event& event, Target* target, Method method) {
  if (add)
    event.Add(target, method);
  else
    event.Remove(target, method);
}

// Registers each method without argument as a message of the name beside it, for the scenes'
// bindings.
template <class C>
void RegisterMessages(C& self, std::initializer_list<std::pair<const char*, void (C::*)()>> methods) {
  for (const auto& [name, method] : methods) self.RegisterMessage(name, method);
}

}  // namespace wx
