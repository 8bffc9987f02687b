/*
 * Combines up to three gates, each of which can only block: one that is unset, not asked for or
 * not found lets the reader act. Initialize looks the parents up once, so IsInteractable follows
 * their current state but not a later change of parent.
 */
#include "input/vinput/vinput_interactable_controller.h"

namespace wx {

void VinputInteractableController::Initialize(engine::GameObject* owner) {
  if (!engine::IsAlive(owner)) return;
  if (controlByParentCanvasGroup) parentCanvasGroup = owner->GetComponentInParent<engine::CanvasGroup>();
  if (controlByParentKeepSelected) parentKeepSelected = owner->GetComponentInParent<KeepChildSelectablesSelected>();
}

bool VinputInteractableController::IsInteractable() const {
  if (controllerSelectable && !controllerSelectable->interactable()) return false;
  if (controlByParentCanvasGroup && parentCanvasGroup && !parentCanvasGroup->interactable()) return false;
  if (controlByParentKeepSelected && parentKeepSelected && !parentKeepSelected->IsActive()) return false;
  return true;
}

}  // namespace wx
