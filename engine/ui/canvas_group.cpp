#include "engine/ui/canvas_group.h"

#include "engine/game_object.h"

namespace engine {

namespace {

// Calls `visit` with each enabled group on the object and above it, up to the first object with a
// group that ignores its parents; stops early when `visit` gives false.
template <class Visit>
void ForEachGroupAbove(const GameObject* object, Visit visit) {
  for (const GameObject* go = object; go;
       go = go->transform()->parent() ? go->transform()->parent()->gameObject() : nullptr) {
    // Most objects have no group: the kept look-up says so without a cast.
    if (!go->GetComponent<CanvasGroup>()) continue;
    bool ignoresParents = false;
    for (const CanvasGroup* group : go->GetComponents<CanvasGroup>()) {
      if (!group->enabled()) continue;
      if (!visit(*group)) return;
      ignoresParents = ignoresParents || group->ignoreParentGroups();
    }
    if (ignoresParents) return;
  }
}

}  // namespace

bool CanvasGroup::GroupsAllowInteraction(const GameObject* object) {
  bool allowed = true;
  ForEachGroupAbove(object, [&allowed](const CanvasGroup& group) { return allowed = group.interactable(); });
  return allowed;
}

float CanvasGroup::GroupsAlpha(const GameObject* object) {
  float alpha = 1;
  ForEachGroupAbove(object, [&alpha](const CanvasGroup& group) {
    alpha *= group.alpha();
    return true;
  });
  return alpha;
}

}  // namespace engine
