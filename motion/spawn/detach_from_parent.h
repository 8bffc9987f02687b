#pragma once
// Moving an object up its hierarchy, or under a chosen reference. The ancestor walk is also the
// rule by which template spawners choose the parent of their instances. Every move keeps the
// object's world position, rotation and scale.
#include "engine/component.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace wx {

class DetachFromParent : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> detachFrom;
  int detachDepth = 0;
  bool detachWhenEnabled = true;
  bool destroyAfterDetach = false;

  DetachFromParent() {
    RegisterMessage("Detach", static_cast<void (DetachFromParent::*)()>(&DetachFromParent::Detach));
  }
  DetachFromParent(const DetachFromParent&) = default;

  // Detaches the own object by the fields: under detachFrom itself (depth 0 or less) or its
  // detachDepth-th ancestor; without detachFrom, detachDepth levels up its own hierarchy.
  void Detach();
  // Moves the transform `depth` levels up (to the scene root beyond the top); a depth of 0 warns
  // and leaves it under its own parent.
  static void Detach(engine::Transform* transform, int depth);
  // The transform's parent for a depth of 0 or less; otherwise the ancestor `depth` levels above
  // the parent. None (the scene root) as soon as the hierarchy ends.
  static engine::Transform* GetParentAfterDetach(const engine::Transform* transform, int depth);

  void OnEnable() override;
};

}  // namespace wx
