#pragma once
// Single-argument operations on a transform for scene events (buttons, animation events, typed
// event fields): one component of the local pose, the place among the siblings, and handing the
// children over to another parent. Its actor is its own transform unless another is set.
#include "engine/object.h"
#include "engine/transform.h"
#include "framework/agents/agent_behaviour.h"

namespace wx {

class TransformAgent : public AgentBehaviour<engine::Transform> {
 public:
  TransformAgent();

  ActorType DefaultActor() const override { return transform(); }

  // On the actor.
  void SetLocalPositionX(float value);
  void SetLocalPositionY(float value);
  void SetLocalPositionZ(float value);
  // Degrees.
  void SetLocalEulerAngleX(float value);
  void SetLocalEulerAngleY(float value);
  void SetLocalEulerAngleZ(float value);
  void SetLocalScaleX(float value);
  void SetLocalScaleY(float value);
  void SetLocalScaleZ(float value);
  void SetUniformLocalScale(float value);

  // Moves the actor to just before or just after a sibling. A missing reference warns
  // "refTransform is null!"; one under another parent warns "{actor} and {ref} don't have same
  // parent. Cannot SetSiblingIndexBeforeOrAfter"; either way nothing moves.
  void SetSiblingIndexBefore(const engine::Ref<engine::Transform>& refTransform);
  void SetSiblingIndexAfter(const engine::Ref<engine::Transform>& refTransform);

  // Moves every child of the agent's own transform (not of the actor), in order, under the
  // parent (none: to the scene's root), keeping their world poses. A parent that is the own
  // transform or lies below it is refused with the warning "{parent} is {own} or below it.
  // Cannot ChildrenSetParent".
  void ChildrenSetParent(const engine::Ref<engine::Transform>& parent);

  // Authoring reset: the own transform becomes the actor.
  void Reset() { SetActor(transform()); }

 private:
  void SetSiblingIndexBeforeOrAfter(const engine::Ref<engine::Transform>& refTransform, bool before);
};

}  // namespace wx
