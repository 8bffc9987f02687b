#pragma once
// Agents: components bound to one actor of a fixed type. IAgent<T> is the contract and the push
// of one actor into a subtree; AgentCore<T, Source> is the actor storage that every agent base
// shares (the bases differ only in what they derive from).
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace wx {

// How an agent holds its actor: engine objects through a weak handle (a destroyed actor reads as
// none but keeps its identity), plain records through a shared pointer.
template <class T>
using ActorHandle = std::conditional_t<std::is_base_of_v<engine::Object, T>, engine::Ref<T>, std::shared_ptr<T>>;

namespace agent_detail {
// Identity, not equality: the very same object (or both none).
template <class T>
bool SameActor(const engine::Ref<T>& a, const engine::Ref<T>& b) {
  return a.record() == b.record();
}
template <class T>
bool SameActor(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
  return a.get() == b.get();
}
}  // namespace agent_detail

template <class T>
class IAgent {
 public:
  using ActorType = ActorHandle<T>;

  virtual ~IAgent() = default;
  virtual ActorType Actor() const = 0;
  virtual void SetActor(ActorType actor) = 0;

  // Sets `actor` on every IAgent<T> component on the root's object and below it (the object's own
  // components first, then depth-first), skipping inactive objects unless includeInactive.
  static void SetActorToChildren(const engine::Ref<engine::Transform>& root, const ActorType& actor,
                                 bool includeInactive) {
    if (!root) return;
    for (const auto& target : Gather(*root->gameObject(), includeInactive))
      if (target) Cast(target)->SetActor(actor);
  }

 protected:
  IAgent() = default;
  IAgent(const IAgent&) = default;
  IAgent& operator=(const IAgent&) = default;

  // Handles, because setting one actor may run handlers that destroy other agents.
  static std::vector<engine::Ref<engine::Component>> Gather(const engine::GameObject& root, bool includeInactive) {
    std::vector<engine::Ref<engine::Component>> out;
    for (IAgent* agent : root.GetComponentsInChildren<IAgent>(includeInactive))
      out.emplace_back(dynamic_cast<engine::Component*>(agent));
    return out;
  }
  static IAgent* Cast(const engine::Ref<engine::Component>& component) {
    return dynamic_cast<IAgent*>(component.get());
  }
};

// The stored actor and what every agent does with it. Source is the agent class that raises
// ActorChanged (it derives from this core).
template <class T, class Source>
class AgentCore : public IAgent<T> {
 public:
  using ActorType = ActorHandle<T>;

  // Raised after the actor changed, with the previously stored actor (possibly none or destroyed).
  engine::Event<Source*, ActorType> ActorChanged;
  // The stored actor, assigned in the scene or by code.
  ActorType actor{};

  // The stored actor, or the default one when nothing (alive) is stored; the default is not stored.
  ActorType Actor() const override {
    if (actor) return actor;
    return DefaultActor();
  }
  void SetActor(ActorType value) override {
    if (agent_detail::SameActor(actor, value)) return;
    ActorType previous = std::move(actor);
    actor = std::move(value);
    OnActorChanged(std::move(previous));
  }
  virtual ActorType DefaultActor() const { return {}; }

  // The untyped forms that scene events and buttons bind to: a value that is not a T clears the
  // actor.
  engine::Ref<engine::Object> ActorAsObject() const
    requires std::is_base_of_v<engine::Object, T>
  {
    return Actor();
  }
  void SetActorAsObject(const engine::Ref<engine::Object>& value)
    requires std::is_base_of_v<engine::Object, T>
  {
    SetActor(value.template As<T>());
  }

 protected:
  AgentCore() = default;
  AgentCore(const AgentCore&) = default;
  AgentCore& operator=(const AgentCore&) = default;

  virtual void OnActorChanged(ActorType prevActor) {
    if (!ActorChanged.Empty()) ActorChanged(static_cast<Source*>(this), prevActor);
  }
};

}  // namespace wx
