/*
 * Answers from a cached list of renderers and, when polling, compares each frame's answer with the
 * last one recorded.
 */
#include "flow/conditions/switch_condition_children_visible.h"

#include <algorithm>

#include "engine/game_object.h"

namespace wx {

bool SwitchConditionChildrenVisible::HasMetCondition() const {
  // An unset optional means not gathered yet; an object without renderers stores an empty list and
  // is not searched again.
  if (!childRenderers) {
    childRenderers.emplace();
    for (engine::Renderer* renderer : gameObject()->GetComponentsInChildren<engine::Renderer>(true))
      childRenderers->emplace_back(renderer);
  }
  // The reference test skips renderers destroyed since they were gathered.
  return std::any_of(childRenderers->begin(), childRenderers->end(),
                     [](const engine::Ref<engine::Renderer>& renderer) { return renderer && renderer->isVisible(); });
}

void SwitchConditionChildrenVisible::Update() {
  if (!updateEachFrame || HasMetCondition() == hasMetConditionLastFrame) return;
  OnConditionChanged();
  // The two answers differed, so flipping records the new one; handlers of the announcement still
  // see the old value.
  hasMetConditionLastFrame = !hasMetConditionLastFrame;
}

}  // namespace wx
