#include "motion/spawn/detach_from_parent.h"

namespace wx {

engine::Transform* DetachFromParent::GetParentAfterDetach(const engine::Transform* transform, int depth) {
  if (!engine::IsAlive(transform)) return nullptr;
  engine::Transform* parent = transform->parent();
  for (int level = 0; level < depth && parent; ++level) parent = parent->parent();
  return parent;
}

}  // namespace wx
