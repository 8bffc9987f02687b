#pragma once
// Moving an object up its hierarchy. The ancestor walk is also the rule by which template
// spawners choose the parent of their instances.
#include "engine/component.h"
#include "engine/transform.h"

namespace wx {

class DetachFromParent : public engine::Behaviour {
 public:
  // The transform's parent for a depth of 0 or less; otherwise the ancestor `depth` levels above
  // the parent. None (the scene root) as soon as the hierarchy ends.
  static engine::Transform* GetParentAfterDetach(const engine::Transform* transform, int depth);
};

}  // namespace wx
