#pragma once
// The energy emission of a creature's body: each operation (re)starts the emission of its kind
// at its body part for `keepTime` seconds, as a routine named after the operation followed by
// "ForSeconds"; calling it again while it runs extends it. An emitter is the object that shows
// the emission (a glow, a stream), switched on while it plays; a missing one is skipped, and an
// operation without emitters only waits.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace wx {

class CreatureEnergyEmitController : public engine::Behaviour {
 public:
  using Emitter = engine::Ref<engine::GameObject>;

  bool emitEnabled = true;
  Emitter handLeftEnergyEmitter;
  Emitter handRightEnergyEmitter;
  Emitter headEnergyEmitter;
  Emitter chestEnergymitter;
  Emitter chestRainEnergyEmitter;
  Emitter waistRainEnergyEmitter;
  Emitter handLeftRainEnergyEmitter;
  Emitter handRightRainEnergyEmitter;
  Emitter legThighLeftRainEnergyEmitter;
  Emitter legThighRightRainEnergyEmitter;
  Emitter legsShankRainEnergyEmitter;
  Emitter chestWaveEnergyEmitter;
  Emitter waistWaveEnergyEmitter;
  Emitter handsWaveEnergyEmitter;
  Emitter legsThighWaveEnergyEmitter;
  Emitter legsShankWaveEnergyEmitter;

  void EnergyEmitByHands(float keepTime) {
    Emit("EnergyEmitByHandsForSeconds", keepTime, {handLeftEnergyEmitter, handRightEnergyEmitter});
  }
  void EnergyEmitByHead(float keepTime) { Emit("EnergyEmitByHeadForSeconds", keepTime, {headEnergyEmitter}); }
  void EnergyEmitByChest(float keepTime) { Emit("EnergyEmitByChestForSeconds", keepTime, {chestEnergymitter}); }
  void EnergyRainEmitByChest(float keepTime) {
    Emit("EnergyRainEmitByChestForSeconds", keepTime, {chestRainEnergyEmitter});
  }
  void EnergyRainEmitByWaist(float keepTime) {
    Emit("EnergyRainEmitByWaistForSeconds", keepTime, {waistRainEnergyEmitter});
  }
  void EnergyRainEmitByHands(float keepTime) {
    Emit("EnergyRainEmitByHandsForSeconds", keepTime, {handLeftRainEnergyEmitter, handRightRainEnergyEmitter});
  }
  void EnergyRainEmitByLegsThigh(float keepTime) {
    Emit("EnergyRainEmitByLegsThighForSeconds", keepTime,
         {legThighLeftRainEnergyEmitter, legThighRightRainEnergyEmitter});
  }
  void EnergyRainEmitByLegsShank(float keepTime) {
    Emit("EnergyRainEmitByLegsShankForSeconds", keepTime, {legsShankRainEnergyEmitter});
  }
  void EnergyWaveEmitByChest(float keepTime) {
    Emit("EnergyWaveEmitByChestForSeconds", keepTime, {chestWaveEnergyEmitter});
  }
  void EnergyWaveEmitByWaist(float keepTime) {
    Emit("EnergyWaveEmitByWaistForSeconds", keepTime, {waistWaveEnergyEmitter});
  }
  void EnergyWaveEmitByHands(float keepTime) {
    Emit("EnergyWaveEmitByHandsForSeconds", keepTime, {handsWaveEnergyEmitter});
  }
  void EnergyWaveEmitByLegsThigh(float keepTime) {
    Emit("EnergyWaveEmitByLegsThighForSeconds", keepTime, {legsThighWaveEnergyEmitter});
  }
  void EnergyWaveEmitByLegsShank(float keepTime) {
    Emit("EnergyWaveEmitByLegsShankForSeconds", keepTime, {legsShankWaveEnergyEmitter});
  }

  // Whether the emission of that routine name is running.
  bool IsEmitting(std::string_view routineName) const { return running_.count(std::string(routineName)) > 0; }

  // The emissions end with the component (their emitters as they are).
  void OnDisable() override;

 private:
  // Cancels the running routine of that name (without its stop step) and starts it anew; with
  // emission disabled, a running emission is stopped, its emitters with it, and none starts.
  void Emit(std::string_view routineName, float keepTime, std::vector<Emitter> emitters);
  engine::Routine EmitForSeconds(std::string routineName, float keepTime, std::vector<Emitter> emitters);
  static void Switch(const std::vector<Emitter>& emitters, bool on);

  std::set<std::string, std::less<>> running_;
};

}  // namespace wx
