#pragma once
// The energy emission of a creature's body: each operation (re)starts the emission of its kind
// at its body part for `keepTime` seconds, as a routine named after the operation followed by
// "ForSeconds"; calling it again while it runs extends it. The emitters themselves come with the
// engine's particle systems; an operation without emitters only waits.
#include <string_view>

#include "engine/component.h"
#include "engine/routine.h"

namespace wx {

class CreatureEnergyEmitController : public engine::Behaviour {
 public:
  bool emitEnabled = true;

  void EnergyEmitByHands(float keepTime) { Emit("EnergyEmitByHandsForSeconds", keepTime); }
  void EnergyEmitByHead(float keepTime) { Emit("EnergyEmitByHeadForSeconds", keepTime); }
  void EnergyEmitByChest(float keepTime) { Emit("EnergyEmitByChestForSeconds", keepTime); }
  void EnergyRainEmitByChest(float keepTime) { Emit("EnergyRainEmitByChestForSeconds", keepTime); }
  void EnergyRainEmitByWaist(float keepTime) { Emit("EnergyRainEmitByWaistForSeconds", keepTime); }
  void EnergyRainEmitByHands(float keepTime) { Emit("EnergyRainEmitByHandsForSeconds", keepTime); }
  void EnergyRainEmitByLegsThigh(float keepTime) { Emit("EnergyRainEmitByLegsThighForSeconds", keepTime); }
  void EnergyRainEmitByLegsShank(float keepTime) { Emit("EnergyRainEmitByLegsShankForSeconds", keepTime); }
  void EnergyWaveEmitByChest(float keepTime) { Emit("EnergyWaveEmitByChestForSeconds", keepTime); }
  void EnergyWaveEmitByWaist(float keepTime) { Emit("EnergyWaveEmitByWaistForSeconds", keepTime); }
  void EnergyWaveEmitByHands(float keepTime) { Emit("EnergyWaveEmitByHandsForSeconds", keepTime); }
  void EnergyWaveEmitByLegsThigh(float keepTime) { Emit("EnergyWaveEmitByLegsThighForSeconds", keepTime); }
  void EnergyWaveEmitByLegsShank(float keepTime) { Emit("EnergyWaveEmitByLegsShankForSeconds", keepTime); }

 private:
  // Cancels the running routine of that name (without its stop step) and, when emission is
  // enabled, starts it anew.
  void Emit(std::string_view routineName, float keepTime);
  engine::Routine EmitForSeconds(float keepTime);
};

}  // namespace wx
