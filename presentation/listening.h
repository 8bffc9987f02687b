#pragma once
// Naming a component's operations as messages.
#include <initializer_list>
#include <utility>

namespace wx {

// Registers each method without argument as a message of the name beside it, for the scenes'
// bindings.
template <class C>
void RegisterMessages(C& self, std::initializer_list<std::pair<const char*, void (C::*)()>> methods) {
  for (const auto& [name, method] : methods) self.RegisterMessage(name, method);
}

}  // namespace wx
