#pragma once
// One call for adding and for removing the same handler, so that a component's subscriptions and
// their removal are written once.

namespace wx {

template <class Event, class Target, class Method>
void Listen(bool add, Event& event, Target* target, Method method) {
  if (add)
    event.Add(target, method);
  else
    event.Remove(target, method);
}

}  // namespace wx
