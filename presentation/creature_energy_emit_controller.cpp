/*
 * Runs timed emissions by routine name. running_ holds a name from Emit until its routine has
 * switched the emitters off, so code that stops a routine early must remove the name itself.
 */
#include "presentation/creature_energy_emit_controller.h"

#include <algorithm>
#include <utility>

namespace wx {

void CreatureEnergyEmitController::Switch(const std::vector<Emitter>& emitters, bool on) {
  for (const Emitter& emitter : emitters)
    if (emitter) emitter->SetActive(on);
}

void CreatureEnergyEmitController::Emit(std::string_view routineName, float keepTime, std::vector<Emitter> emitters) {
  // A stopped routine never reaches its own switching off, so the erase below tells whether
  // emitters may still be on.
  StopRoutine(routineName);
  const bool wasRunning = running_.erase(std::string(routineName)) > 0;
  if (!emitEnabled) {
    // No emitter keeps playing for an emission that is not wanted.
    if (wasRunning) Switch(emitters, false);
    return;
  }
  running_.insert(std::string(routineName));
  StartRoutine(std::string(routineName), EmitForSeconds(std::string(routineName), keepTime, std::move(emitters)));
}

// Name and emitters are taken by value because the routine outlives the call that started it.
engine::Routine CreatureEnergyEmitController::EmitForSeconds(std::string routineName, float keepTime,
                                                             std::vector<Emitter> emitters) {
  Switch(emitters, true);
  co_await engine::WaitForSeconds(keepTime);
  Switch(emitters, false);
  running_.erase(routineName);
}

void CreatureEnergyEmitController::OnDisable() {
  StopAllRoutines();
  running_.clear();
}

}  // namespace wx
