#pragma once
// What lets a reader of virtual input act: readers of a menu stop reacting while their menu cannot
// be used. It follows a selectable's interactable flag, and optionally the nearest canvas group and
// the nearest selection keeper at or above the reader. Every reader initialises it with its own
// object when it starts and asks it in each frame.
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/selectable.h"
#include "ui/selection/keep_child_selectables_selected.h"

namespace wx {

class VinputInteractableController {
 public:
  // When set, its own interactable flag gates the reader.
  engine::Ref<engine::Selectable> controllerSelectable;
  bool controlByParentCanvasGroup = false;
  // The keeper must be holding the selection (a menu in front, driven by a pad or the keyboard).
  bool controlByParentKeepSelected = false;
  // Found by Initialize.
  engine::Ref<engine::CanvasGroup> parentCanvasGroup;
  engine::Ref<KeepChildSelectablesSelected> parentKeepSelected;

  // Finds the gates that are asked for, on the owner or its parents.
  void Initialize(engine::GameObject* owner);
  // Asked anew on each call: the selectable, then the canvas group, then the keeper.
  bool IsInteractable() const;
};

}  // namespace wx
