#pragma once
// The device's processor, memory and graphics facts as a number. The facts do not change while
// the game runs, so it polls only on enable and on reads, never per frame.
#include "engine/enum_names.h"
#include "framework/numbers/number_behaviour_sync_base.h"

namespace wx {

class SystemInfoNumberSync : public NumberBehaviourSyncBase {
 public:
  enum class NumberType {
    ProcessorCount = 0,
    SystemMemorySize = 10,
    GraphicsShaderLevel = 20,
    GraphicsMemorySize = 21
  };
  ENGINE_ENUM_NAMES(NumberType, "SystemInfoNumberSync.NumberType", ProcessorCount, SystemMemorySize,
                    GraphicsShaderLevel, GraphicsMemorySize)

  NumberType numberType = NumberType::ProcessorCount;

  // 0..2147483648; setting the range does nothing.
  float MaxValueAsFloat() const override { return 2147483648.f; }
  void Update() override {}

 protected:
  // Memory sizes in megabytes.
  float SyncValue() override;
};

}  // namespace wx
