#pragma once
// Components that vary what a scene shows and turn component life events into bound events: a
// parent that keeps exactly one child active, a random pick of one object out of a list, an event
// raised with a given probability, and events for a component's start, disable and destruction.
// Random picks go through the weighted randomizer, so a scene can make recent picks less likely.
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/scene_event.h"
#include "engine/transform.h"
#include "framework/random/weighted_randomizer_memory.h"
#include "framework/typed_events.h"

namespace wx {

class NumberBehaviour;

class ExclusiveChildActivation : public engine::Behaviour {
 public:
  // Act only while the editor shows the scene without playing it.
  bool editModeOnly = false;
  bool activeChildrenOnDisable = false;
  WeightedRandomizerMemorySettings randomizerMemorySettings;
  engine::Ref<engine::Transform> lastActiveChild;

  ExclusiveChildActivation();
  ExclusiveChildActivation(const ExclusiveChildActivation&) = default;

  // Activates the child at the index (wrapping; -1 is the last) and deactivates the others.
  void ActivateChildAt(int index);
  // Rounded half to even first.
  void ActivateChildAt(float index);
  void ActivateChildAt(NumberBehaviour* index);
  void ActivateNextChild();
  void RandomizeActiveChild();
  // Any child but the active one, all equally likely.
  void RandomizeActiveChildExcludingLast();

  void Update() override;
  void OnDisable() override;

 private:
  bool Acts() const;
};

class RandomChooseObject : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Object>> choices;
  bool ignoreSceneObjectInactiveSelf = false;
  bool ignoreSceneObjectInactiveInHierarchy = false;
  WeightedRandomizerMemorySettings randomizerMemorySettings;
  bool chooseOnEnable = true;
  ObjectEvent onChoose;

  RandomChooseObject();
  RandomChooseObject(const RandomChooseObject&) = default;

  const std::vector<engine::Ref<engine::Object>>& Choices() const { return choices; }
  void SetChoices(std::vector<engine::Ref<engine::Object>> list) { choices = std::move(list); }
  // Raises onChoose with one of the present choices; nothing when there is none.
  void ChooseRandomly();
  // Removes every occurrence.
  void RemoveChoice(const engine::Object* choice);

  void OnEnable() override;
};

class ProbabilityEventTrigger : public engine::Behaviour {
 public:
  engine::SceneEvent<void> OnExecute;
  float executeProbability = 0.5f;

  ProbabilityEventTrigger();
  ProbabilityEventTrigger(const ProbabilityEventTrigger&) = default;

  void TryToExecute();
};

class BehaviourEventTrigger : public engine::Behaviour {
 public:
  engine::SceneEvent<void> onStart;
  engine::SceneEvent<void> onDisable;
  engine::SceneEvent<void> onDestroy;

  BehaviourEventTrigger();
  BehaviourEventTrigger(const BehaviourEventTrigger&) = default;

  // Destroys this component; its object stays.
  void DestroySelf();

  void Start() override { onStart.Invoke(); }
  void OnDisable() override { onDisable.Invoke(); }
  void OnDestroy() override { onDestroy.Invoke(); }
};

}  // namespace wx
