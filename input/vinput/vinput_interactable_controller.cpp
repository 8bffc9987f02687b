#include "input/vinput/vinput_interactable_controller.h"

namespace wx {

void VinputInteractableController::Initialize(engine::GameObject*) {}

bool VinputInteractableController::IsInteractable() const { return true; }

}  // namespace wx
