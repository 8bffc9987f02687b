#include "ui/displayers/count_number_displayers.h"

#include <cstddef>

#include "engine/log.h"
#include "engine/math/mathf.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "ui/transitions/transition_manager.h"

namespace wx {

void ObjectInstancesNumberDisplayer::Display(float number) {
  int count = engine::Mathf::ToIntSaturating(number);
  if (count > kMaxInstances) {
    engine::Log::WarningFormat(this, "Display value {0} is beyond the limit of {1} instances.", number, kMaxInstances);
    count = kMaxInstances;
  }
  const std::size_t wanted = count > 0 ? static_cast<std::size_t>(count) : 0;
  while (instances.size() > wanted) {
    if (instances.back()) world().Destroy(instances.back().get());
    instances.pop_back();
  }
  while (instances.size() < wanted) {
    if (!template_) break;
    engine::GameObject* copy =
        root ? engine::Instantiate(template_.get(), nullptr, root->position(), root->rotation())
             : engine::Instantiate(template_.get(), nullptr);
    if (copy) copy->transform()->SetParent(transform(), false);
    instances.emplace_back(copy);
  }
}

void ObjectTransitionsNumberDisplayer::Display(float number) {
  const int shown = engine::Mathf::RoundToInt(number);
  const int length = static_cast<int>(transitions.size());
  for (int i = 0; i < length; ++i) {
    TransitionManager* manager = transitions[static_cast<std::size_t>(i)].get();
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
