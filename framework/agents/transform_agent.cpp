/*
 * Offers single-value edits of a transform as named messages. The constructor binds each name to a
 * method; the pose setters forward straight to TransformExtensionMethods with the actor, while the
 * two sibling moves share one private method that differs only by a flag. Handing over children
 * works on the agent's own transform instead of the actor. The sibling moves and the handover
 * check their arguments before they change the hierarchy, so a refused call leaves it as it was.
 */
#include "framework/agents/transform_agent.h"

#include <vector>

#include "engine/log.h"
#include "framework/extensions/transform_extension_methods.h"

namespace wx {

namespace T = TransformExtensionMethods;

TransformAgent::TransformAgent() {
  // The string is a separate literal from the method's name, so renaming a method does not rename
  // its message, and a changed string no longer matches senders that use the old one.
  RegisterMessage("SetLocalPositionX", &TransformAgent::SetLocalPositionX);
  RegisterMessage("SetLocalPositionY", &TransformAgent::SetLocalPositionY);
  RegisterMessage("SetLocalPositionZ", &TransformAgent::SetLocalPositionZ);
  RegisterMessage("SetLocalEulerAngleX", &TransformAgent::SetLocalEulerAngleX);
  RegisterMessage("SetLocalEulerAngleY", &TransformAgent::SetLocalEulerAngleY);
  RegisterMessage("SetLocalEulerAngleZ", &TransformAgent::SetLocalEulerAngleZ);
  RegisterMessage("SetLocalScaleX", &TransformAgent::SetLocalScaleX);
  RegisterMessage("SetLocalScaleY", &TransformAgent::SetLocalScaleY);
  RegisterMessage("SetLocalScaleZ", &TransformAgent::SetLocalScaleZ);
  RegisterMessage("SetUniformLocalScale", &TransformAgent::SetUniformLocalScale);
  RegisterMessage("SetSiblingIndexBefore", &TransformAgent::SetSiblingIndexBefore);
  RegisterMessage("SetSiblingIndexAfter", &TransformAgent::SetSiblingIndexAfter);
  RegisterMessage("ChildrenSetParent", &TransformAgent::ChildrenSetParent);
}

// The actor is looked up on each call rather than kept, so these setters follow a later SetActor.
void TransformAgent::SetLocalPositionX(float value) { T::SetLocalPositionX(Actor().get(), value); }
void TransformAgent::SetLocalPositionY(float value) { T::SetLocalPositionY(Actor().get(), value); }
void TransformAgent::SetLocalPositionZ(float value) { T::SetLocalPositionZ(Actor().get(), value); }
void TransformAgent::SetLocalEulerAngleX(float value) { T::SetLocalEulerAngleX(Actor().get(), value); }
void TransformAgent::SetLocalEulerAngleY(float value) { T::SetLocalEulerAngleY(Actor().get(), value); }
void TransformAgent::SetLocalEulerAngleZ(float value) { T::SetLocalEulerAngleZ(Actor().get(), value); }
void TransformAgent::SetLocalScaleX(float value) { T::SetLocalScaleX(Actor().get(), value); }
void TransformAgent::SetLocalScaleY(float value) { T::SetLocalScaleY(Actor().get(), value); }
void TransformAgent::SetLocalScaleZ(float value) { T::SetLocalScaleZ(Actor().get(), value); }
void TransformAgent::SetUniformLocalScale(float value) { T::SetUniformLocalScale(Actor().get(), value); }

void TransformAgent::SetSiblingIndexBefore(const engine::Ref<engine::Transform>& refTransform) {
  SetSiblingIndexBeforeOrAfter(refTransform, true);
}

void TransformAgent::SetSiblingIndexAfter(const engine::Ref<engine::Transform>& refTransform) {
  SetSiblingIndexBeforeOrAfter(refTransform, false);
}

void TransformAgent::SetSiblingIndexBeforeOrAfter(const engine::Ref<engine::Transform>& refTransform, bool before) {
  // Must come first, since the parent comparison below reads through the reference.
  if (!refTransform) {
    engine::Log::Warning("refTransform is null!", this);
    return;
  }
  engine::Transform* actor = Actor().get();
  // Sibling indices count places under one parent, so those of transforms under different parents
  // cannot be compared.
  if (refTransform->parent() != actor->parent()) {
    engine::Log::WarningFormat(this, "{0} and {1} don't have same parent. Cannot {2}", actor, refTransform.get(),
                               "SetSiblingIndexBeforeOrAfter");
    return;
  }
  // With A, B, C, D at 0 to 3, moving D (m = 3) next to B (r = 1) gives 1 for before and 2 for
  // after. Moving A (m = 0) next to C (r = 2) gives 1 for before, ending as B, A, C, D, and 2 for
  // after, since A's departure shifts C down to 1.
  const int r = refTransform->GetSiblingIndex();
  const int m = actor->GetSiblingIndex();
  // The index counts the siblings after the actor has left its place.
  const int index = r < m ? (before ? r : r + 1) : (before ? r - 1 : r);
  actor->SetSiblingIndex(index);
}

void TransformAgent::ChildrenSetParent(const engine::Ref<engine::Transform>& parent) {
  engine::Transform* own = transform();
  // A parent inside the own subtree would end up beneath itself once its branch is moved. A null
  // parent skips this test.
  if (parent && parent->IsChildOf(own)) {
    engine::Log::WarningFormat(this, "{0} is {1} or below it. Cannot ChildrenSetParent", parent.get(), own);
    return;
  }
  // A snapshot: the list shrinks as the children leave.
  const std::vector<engine::Transform*> children = own->children();
  // Going front to back hands the children over in their old order.
  for (engine::Transform* child : children) child->SetParent(parent.get(), true);
}

}  // namespace wx
