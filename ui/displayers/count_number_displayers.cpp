/*
 * Turns a number into a visible count in two ways. The instance displayers share ShowCount, which
 * trims or grows their list until its size matches the number, calling a maker for each new entry.
 * The transition displayer creates nothing: it compares each manager's index with the number and
 * sends the manager in or out.
 */
#include "ui/displayers/count_number_displayers.h"

#include <cstddef>

#include "engine/log.h"
#include "engine/math/mathf.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "motion/spawn/template_spawner.h"
#include "transitions/transition_manager.h"

namespace wx {

namespace {

// Destroys the instances beyond the value (converted toward zero, capped) or makes the missing ones.
template <class Make>
void ShowCount(const NumberDisplayer& owner, std::vector<engine::Ref<engine::GameObject>>& instances, float number,
               Make make) {
  int count = engine::Mathf::ToIntSaturating(number);
  if (count > kMaxCountInstances) {
    engine::Log::WarningFormat(&owner, "Display value {0} is beyond the limit of {1} instances.", number,
                               kMaxCountInstances);
    count = kMaxCountInstances;
  }
  // With 5 instances, a value of 2.9 becomes 2 and the last three go; a negative value empties the
  // list.
  const std::size_t wanted = count > 0 ? static_cast<std::size_t>(count) : 0;
  while (instances.size() > wanted) {
    if (instances.back()) owner.world().Destroy(instances.back().get());
    instances.pop_back();
  }
  while (instances.size() < wanted) {
    // A maker returns false when it has no source to copy, which ends the loop. An entry it adds
    // counts even when empty, so each true brings the list nearer to the wanted size.
    if (!make(instances)) break;
  }
}

}  // namespace

void ObjectInstancesNumberDisplayer::Display(float number) {
  ShowCount(*this, instances, number, [this](std::vector<engine::Ref<engine::GameObject>>& list) {
    if (!template_) return false;
    engine::GameObject* copy = root ? engine::Instantiate(template_.get(), nullptr, root->position(), root->rotation())
                                    : engine::Instantiate(template_.get(), nullptr);
    if (copy) copy->transform()->SetParent(transform(), false);
    list.emplace_back(copy);
    return true;
  });
}

void TemplateSpawnsNumberDisplayer::Display(float number) {
  ShowCount(*this, instances, number, [this](std::vector<engine::Ref<engine::GameObject>>& list) {
    auto* spawner = GetComponent<TemplateSpawner>();
    if (!spawner) return false;
    list.emplace_back(spawner->Spawn());
    return true;
  });
}

void ObjectTransitionsNumberDisplayer::Display(float number) {
  const int shown = engine::Mathf::RoundToInt(number);
  const int length = static_cast<int>(transitions.size());
  for (int i = 0; i < length; ++i) {
    TransitionManager* manager = transitions[static_cast<std::size_t>(i)].get();
    // An empty entry keeps its index: with a value of 2 and the second entry empty, only the first
    // manager goes in.
    if (!manager) continue;
    if (i < shown)
      manager->TransitionIn();
    else
      manager->TransitionOut();
  }
  if (shown < 0 || shown > length)
    engine::Log::WarningFormat(this, "Display value {0} out of display range: {1}~{2}", number, 0, length);
}

void ObjectTransitionsNumberDisplayer::Reset() {
  transitions.clear();
  for (TransitionManager* manager : gameObject()->GetComponentsInChildren<TransitionManager>(true))
    transitions.emplace_back(manager);
}

}  // namespace wx
