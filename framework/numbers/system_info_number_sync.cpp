/*
 * Picks one hardware figure from the current world's platform by numberType and converts it to
 * float, reading it afresh at each call.
 */
#include "framework/numbers/system_info_number_sync.h"

#include "engine/world.h"

namespace wx {

float SystemInfoNumberSync::SyncValue() {
  const engine::Platform& platform = engine::World::Current().platform();
  switch (numberType) {
    case NumberType::ProcessorCount:
      return static_cast<float>(platform.processorCount);
    case NumberType::SystemMemorySize:
      return static_cast<float>(platform.systemMemorySize);
    case NumberType::GraphicsShaderLevel:
      return static_cast<float>(platform.graphicsShaderLevel);
    case NumberType::GraphicsMemorySize:
      return static_cast<float>(platform.graphicsMemorySize);
  }
  // Reached when numberType holds a number outside the enum, such as 5.
  return 0;
}

}  // namespace wx
