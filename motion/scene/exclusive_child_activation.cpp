/*
 * Keeps one child of an object switched on, makes random picks and raises events. Calls that name
 * or draw a child end in ActivateChildAt(int), which switches the children and records the result
 * in lastActiveChild. Update watches for children switched on from elsewhere and lets the newcomer
 * replace the recorded one. The constructors register methods under names, so they can be called
 * by message as well as directly.
 */
#include "motion/scene/exclusive_child_activation.h"

#include <algorithm>
#include <string>

#include "engine/editing.h"
#include "engine/game_object.h"
#include "engine/math/mathf.h"
#include "engine/world.h"
#include "framework/numbers/number_behaviour.h"
#include "framework/random/weighted_randomizer.h"

namespace wx {

namespace {

engine::GameObject* ChildObject(engine::Transform* parent, int index) { return parent->GetChild(index)->gameObject(); }

}  // namespace

ExclusiveChildActivation::ExclusiveChildActivation() {
  // The argument may be an int or a float; any_cast gives null for a type that does not match
  // exactly, so other arguments change nothing.
  RegisterMessage("ActivateChildAt", [](Object& self, const std::any& arg) {
    auto& me = static_cast<ExclusiveChildActivation&>(self);
    if (const auto* i = std::any_cast<int>(&arg)) me.ActivateChildAt(*i);
    if (const auto* f = std::any_cast<float>(&arg)) me.ActivateChildAt(*f);
  });
  RegisterMessage("ActivateNextChild", &ExclusiveChildActivation::ActivateNextChild);
  RegisterMessage("RandomizeActiveChild", &ExclusiveChildActivation::RandomizeActiveChild);
  RegisterMessage("RandomizeActiveChildExcludingLast", &ExclusiveChildActivation::RandomizeActiveChildExcludingLast);
}

// False only when editModeOnly is set and the world is playing. Update and OnDisable ask it;
// direct calls such as ActivateChildAt work regardless.
bool ExclusiveChildActivation::Acts() const { return !(editModeOnly && engine::Editing::IsPlaying(world())); }

void ExclusiveChildActivation::Update() {
  if (!Acts()) return;
  engine::Transform* parent = transform();
  if (!lastActiveChild) {
    for (engine::Transform* child : parent->children())
      if (child->gameObject()->activeSelf()) {
        lastActiveChild = child;
        break;
      }
  }
  // A copy: switching children off does not change the list, but a handler might.
  const std::vector<engine::Transform*> children = parent->children();
  // Each newcomer switches off the child recorded before it, so the last newcomer in list order
  // stays. With child 0 recorded and 2 and 3 just switched on, 2 switches off 0, then 3 switches
  // off 2. When no child is active, none is switched on.
  for (engine::Transform* child : children) {
    if (child == lastActiveChild.get() || !child->gameObject()->activeSelf()) continue;
    if (lastActiveChild) lastActiveChild->gameObject()->SetActive(false);
    lastActiveChild = child;
  }
}

void ExclusiveChildActivation::OnDisable() {
  if (!Acts() || !activeChildrenOnDisable) return;
  const std::vector<engine::Transform*> children = transform()->children();
  for (engine::Transform* child : children) child->gameObject()->SetActive(true);
}

void ExclusiveChildActivation::ActivateChildAt(int index) {
  engine::Transform* parent = transform();
  const int count = parent->childCount();
  if (count == 0) return;
  // The remainder keeps the sign of the index, so a negative one is lifted by count: with four
  // children, -1 gives -1 and then 3, while 5 gives 1.
  int at = index % count;
  if (at < 0) at += count;
  for (int i = 0; i < count; ++i) ChildObject(parent, i)->SetActive(i == at);
  // Recorded at once, so RandomizeActiveChildExcludingLast can leave this child out without
  // waiting for an Update.
  lastActiveChild = parent->GetChild(at);
}

void ExclusiveChildActivation::ActivateChildAt(float index) { ActivateChildAt(engine::Mathf::RoundToInt(index)); }

void ExclusiveChildActivation::ActivateChildAt(NumberBehaviour* index) {
  if (engine::IsAlive(index)) ActivateChildAt(index->ValueAsFloat());
}

void ExclusiveChildActivation::ActivateNextChild() {
  engine::Transform* parent = transform();
  const int count = parent->childCount();
  if (count == 0) return;
  // Goes by the first child that is active now, not by lastActiveChild. Of three children, 2 is
  // followed by 0.
  for (int i = 0; i < count; ++i)
    if (ChildObject(parent, i)->activeSelf()) {
      ActivateChildAt(i + 1 < count ? i + 1 : 0);
      return;
    }
  ActivateChildAt(0);
}

void ExclusiveChildActivation::RandomizeActiveChild() {
  const int count = transform()->childCount();
  if (count == 0) return;
  WeightedRandomizer<int> randomizer(randomizerMemorySettings);
  for (int i = 0; i < count; ++i) randomizer.Add(i, 1, std::to_string(i));
  ActivateChildAt(randomizer.GetRandomElement());
}

void ExclusiveChildActivation::RandomizeActiveChildExcludingLast() {
  const int count = transform()->childCount();
  // Without a recorded child that still belongs to this parent there is nothing to exclude, so the
  // draw is among all children.
  if (!lastActiveChild || lastActiveChild->parent() != transform() || count == 0) {
    RandomizeActiveChild();
    return;
  }
  if (count == 1) {
    ActivateChildAt(0);
    return;
  }
  // Draws from one place fewer and steps over the recorded child: with four children and index 1
  // recorded, 0 stays 0, 1 becomes 2 and 2 becomes 3. The world's random is used directly, so
  // randomizerMemorySettings plays no part here.
  int drawn = world().random().Range(0, count - 1);
  if (drawn >= lastActiveChild->GetSiblingIndex()) ++drawn;
  ActivateChildAt(drawn);
}

RandomChooseObject::RandomChooseObject() { RegisterMessage("ChooseRandomly", &RandomChooseObject::ChooseRandomly); }

void RandomChooseObject::OnEnable() {
  if (chooseOnEnable) ChooseRandomly();
}

void RandomChooseObject::ChooseRandomly() {
  WeightedRandomizer<engine::Ref<engine::Object>> randomizer(randomizerMemorySettings);
  bool any = false;
  for (const engine::Ref<engine::Object>& choice : choices) {
    if (!choice) continue;
    // The two activity filters concern game objects only; a choice of another kind passes
    // unfiltered.
    if (const auto* object = dynamic_cast<const engine::GameObject*>(choice.get())) {
      if (ignoreSceneObjectInactiveSelf && !object->activeSelf()) continue;
      if (ignoreSceneObjectInactiveInHierarchy && !object->activeInHierarchy()) continue;
    }
    randomizer.Add(choice, 1, choice->name());
    any = true;
  }
  if (any) onChoose.Invoke(randomizer.GetRandomElement());
}

void RandomChooseObject::RemoveChoice(const engine::Object* choice) {
  // A null argument matches the empty entries and removes those.
  std::erase_if(choices, [choice](const engine::Ref<engine::Object>& c) { return c.get() == choice; });
}

ProbabilityEventTrigger::ProbabilityEventTrigger() {
  RegisterMessage("TryToExecute", &ProbabilityEventTrigger::TryToExecute);
}

void ProbabilityEventTrigger::TryToExecute() {
  // A probability of 0.25 lets about a quarter of the calls through; at 1 every draw passes.
  if (world().random().Range(0.f, 1.f) <= executeProbability) OnExecute.Invoke();
}

BehaviourEventTrigger::BehaviourEventTrigger() { RegisterMessage("DestroySelf", &BehaviourEventTrigger::DestroySelf); }

void BehaviourEventTrigger::DestroySelf() { engine::Destroy(this); }

}  // namespace wx
