#pragma once
// Shows a list of actors as a list of scene objects: one instance of a template per actor, made by
// the template spawner on the same object, with the actor pushed into every agent of the
// instance. The list can be rebuilt from scratch, or updated so that the instances of actors that
// stay survive and only the difference is spawned and removed. Removed instances leave through
// the destroy method (destroyed after a delay, played out through their transition manager, or
// told by a message) and are forgotten at once.
#include <concepts>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/enum_names.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "framework/agents/agent.h"
#include "framework/typed_events.h"
#include "motion/spawn/template_spawner.h"

namespace wx {

class AgentsSpawner : public engine::Behaviour {
 public:
  struct DestroyMethod {
    enum class MethodType { Destroy = 0, TransitionOut = 1, SendMessage = 2 };
    ENGINE_ENUM_NAMES(MethodType, "AgentsSpawner.DestroyMethod.MethodType", Destroy, TransitionOut, SendMessage)

    MethodType method = MethodType::Destroy;
    // Seconds before the destruction (Destroy).
    float delay = 0;
    // Destroy once the out move completes (TransitionOut).
    bool destroyAfterOut = true;
    // The object under the instance that receives the message; empty: the instance (SendMessage).
    std::string messageTargetName;
    std::string message;

    // Removes one instance as configured; nothing for none.
    void Destroy(engine::GameObject* sceneObject) const;
  };

  DestroyMethod destroyMethod;
  bool setActorIncludeInactive = false;
  // Raised with the number of instances when it changed, then whether there are any.
  IntEvent onAgentsCountChanged;
  BoolEvent onHasAgentChanged;
  // The number reported last; -1: never reported.
  int lastAgentsCount = -1;

  // The live instances, in spawn order.
  const std::vector<engine::Ref<engine::GameObject>>& AgentSceneObjects() const { return agentSceneObjects_; }

  // Removes every instance, then spawns one per actor, in order.
  template <class T>
  void Spawn(const std::vector<ActorHandle<T>>& actors) {
    SpawnActors<T>(actors, false);
  }
  // Keeps the instances whose actor is still listed (one instance per listing), removes the
  // others, and spawns instances for the actors left without one, after the kept ones.
  template <class T>
  void SpawnOnlyDifference(const std::vector<ActorHandle<T>>& actors) {
    SpawnActors<T>(actors, true);
  }

 private:
  // Objects by identity; plain records by their fields when they can be compared.
  template <class T>
  static bool SameActor(const ActorHandle<T>& a, const ActorHandle<T>& b) {
    if constexpr (std::is_base_of_v<engine::Object, T> || !std::equality_comparable<T>) {
      return agent_detail::SameActor(a, b);
    } else {
      return a == b || (a && b && *a == *b);
    }
  }

  template <class T>
  void SpawnActors(const std::vector<ActorHandle<T>>& actors, bool onlyDifference);
  void RemoveAll(std::vector<engine::Ref<engine::GameObject>>& removed) const;
  void ReportCount();

  std::vector<engine::Ref<engine::GameObject>> agentSceneObjects_;
};

template <class T>
void AgentsSpawner::SpawnActors(const std::vector<ActorHandle<T>>& actors, bool onlyDifference) {
  std::vector<ActorHandle<T>> remaining = actors;
  std::vector<engine::Ref<engine::GameObject>> removed;
  if (!onlyDifference) {
    removed.swap(agentSceneObjects_);
  } else {
    std::vector<engine::Ref<engine::GameObject>> kept;
    for (engine::Ref<engine::GameObject>& instance : agentSceneObjects_) {
      if (!instance) continue;
      IAgent<T>* agent = instance->GetComponent<IAgent<T>>();
      bool stays = false;
      if (agent) {
        const ActorHandle<T> actor = agent->Actor();
        for (auto it = remaining.begin(); it != remaining.end(); ++it) {
          if (!SameActor<T>(*it, actor)) continue;
          remaining.erase(it);
          stays = true;
          break;
        }
      }
      (stays ? kept : removed).push_back(std::move(instance));
    }
    agentSceneObjects_.swap(kept);
  }
  RemoveAll(removed);
  if (TemplateSpawner* spawner = GetComponent<TemplateSpawner>()) {
    for (const ActorHandle<T>& actor : remaining) {
      engine::GameObject* instance = spawner->Spawn();
      if (!instance) continue;
      engine::Ref<engine::GameObject> made(instance);
      IAgent<T>::SetActorToChildren(instance->transform(), actor, setActorIncludeInactive);
      if (made) agentSceneObjects_.push_back(std::move(made));
    }
  }
  ReportCount();
}

}  // namespace wx
