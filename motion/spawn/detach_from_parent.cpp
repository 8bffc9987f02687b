/*
 * Walks up parent links to pick a new parent, then moves the component's object there; enabling
 * the component can trigger the move. The walk returns null past the top, which SetParent takes as
 * the scene root.
 */
#include "motion/spawn/detach_from_parent.h"

#include "engine/log.h"
#include "engine/world.h"

namespace wx {

engine::Transform* DetachFromParent::GetParentAfterDetach(const engine::Transform* transform, int depth) {
  if (!engine::IsAlive(transform)) return nullptr;
  engine::Transform* parent = transform->parent();
  // For Root/A/B/item, depth 0 gives B, 1 gives A, 2 gives Root, and 3 or more gives null.
  for (int level = 0; level < depth && parent; ++level) parent = parent->parent();
  return parent;
}

void DetachFromParent::Detach(engine::Transform* transform, int depth) {
  if (!engine::IsAlive(transform)) return;
  if (depth == 0)
    engine::Log::WarningFormat(
        "{0} try to detach by depth {1}! It'll do nothing. If you'd like to detach to the scene root, set "
        "detachDepth to a large value.",
        transform, 0);
  transform->SetParent(GetParentAfterDetach(transform, depth), true);
}

void DetachFromParent::Detach() {
  if (detachFrom) {
    // One level is taken off because the walk already starts at detachFrom's parent: detachDepth 1
    // passes 0 and yields that parent.
    engine::Transform* parent =
        detachDepth <= 0 ? detachFrom.get() : GetParentAfterDetach(detachFrom.get(), detachDepth - 1);
    transform()->SetParent(parent, true);
  } else {
    Detach(transform(), detachDepth);
  }
  if (destroyAfterDetach) engine::Destroy(this);
}

void DetachFromParent::OnEnable() {
  if (detachWhenEnabled) Detach();
}

}  // namespace wx
