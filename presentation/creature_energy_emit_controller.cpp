#include "presentation/creature_energy_emit_controller.h"

#include <string>

namespace wx {

void CreatureEnergyEmitController::Emit(std::string_view routineName, float keepTime) {
  StopRoutine(routineName);
  if (!emitEnabled) return;
  StartRoutine(std::string(routineName), EmitForSeconds(keepTime));
}

engine::Routine CreatureEnergyEmitController::EmitForSeconds(float keepTime) {
  co_await engine::WaitForSeconds(keepTime);
}

}  // namespace wx
