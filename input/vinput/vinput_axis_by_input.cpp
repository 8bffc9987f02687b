/*
 * Polls the engine's input devices once per frame and writes each listed axis into Vinput under
 * its own name.
 */
#include "input/vinput/vinput_axis_by_input.h"

#include "engine/world.h"
#include "input/vinput/vinput.h"

namespace wx {

void VinputAxisByInput::Update() {
  const engine::InputDevices& devices = world().input();
  AnyVinputName(axisActions, axisNames, [&](std::string_view name) {
    Vinput::SetAxis(0, name, devices.GetAxis(name), overrideValue);
    // False keeps the walk going to the next name.
    return false;
  });
}

}  // namespace wx
