/*
 * Reads the axis from Vinput on request, gated by a controller that Start first binds to this
 * object.
 */
#include "input/vinput/vinput_axis_number_sync.h"

#include "input/vinput/vinput.h"

namespace wx {

void VinputAxisNumberSync::Start() { interactableController.Initialize(gameObject()); }

float VinputAxisNumberSync::SyncValue() {
  return interactableController.IsInteractable() ? Vinput::GetAxis(playerId, AxisName()) : 0.f;
}

}  // namespace wx
