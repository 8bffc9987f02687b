#pragma once
// A group over a subtree of the user interface: while an enabled group is not interactable, no
// selectable on its object or below it takes input. A group that ignores parent groups makes the
// groups above it count for nothing below it. The alphas of the enabled groups over a graphic
// multiply into how opaque it is drawn.
#include "engine/component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Behaviour {
 public:
  CanvasGroup() = default;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  // 0 (invisible) to 1; values outside are taken to the nearest end.
  float alpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = alpha < 0 ? 0.f : (alpha > 1 ? 1.f : alpha); }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool ignore) { ignoreParentGroups_ = ignore; }

  // Whether the enabled groups on the object and above it (up to one that ignores its parents)
  // all allow interaction.
  static bool GroupsAllowInteraction(const GameObject* object);
  // The product of the alphas of those groups.
  static float GroupsAlpha(const GameObject* object);

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine
