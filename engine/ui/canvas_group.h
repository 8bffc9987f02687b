#pragma once
// A group over a subtree of the user interface: while an enabled group is not interactable, no
// selectable on its object or below it takes input. A group that ignores parent groups makes the
// groups above it count for nothing below it.
#include "engine/component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Behaviour {
 public:
  CanvasGroup() = default;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool ignore) { ignoreParentGroups_ = ignore; }

  // Whether the enabled groups on the object and above it (up to one that ignores its parents)
  // all allow interaction.
  static bool GroupsAllowInteraction(const GameObject* object);

 private:
  bool interactable_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine
