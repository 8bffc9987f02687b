#include "engine/ui/canvas_group.h"

#include "engine/game_object.h"

namespace engine {

bool CanvasGroup::GroupsAllowInteraction(const GameObject* object) {
  for (const GameObject* go = object; go;
       go = go->transform()->parent() ? go->transform()->parent()->gameObject() : nullptr) {
    bool ignoresParents = false;
    for (const CanvasGroup* group : go->GetComponents<CanvasGroup>()) {
      if (!group->enabled()) continue;
      if (!group->interactable_) return false;
      ignoresParents = ignoresParents || group->ignoreParentGroups_;
    }
    if (ignoresParents) return true;
  }
  return true;
}

}  // namespace engine
