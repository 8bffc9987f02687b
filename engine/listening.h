#pragma once
// One call for adding and for removing the same handler, for a behaviour whose listening follows
// something other than its being enabled (an actor that changes while it is enabled): written
// once, called with true and with false. What a behaviour listens to just while it is enabled
// goes through Behaviour::ListenWhileEnabled instead.
namespace engine {

template <class Event, class Target, class Method>
void Listen(bool add, Event& event, Target* target, Method method) {
  if (add)
    event.Add(target, method);
  else
    event.Remove(target, method);
}

}  // namespace engine
