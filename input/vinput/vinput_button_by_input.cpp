/*
 * Polls the engine's input devices once per frame and writes each listed button's held state into
 * Vinput under its own name.
 */
#include "input/vinput/vinput_button_by_input.h"

#include "engine/world.h"
#include "input/vinput/vinput.h"

namespace wx {

void VinputButtonByInput::Update() {
  const engine::InputDevices& devices = world().input();
  AnyVinputName(buttonActions, buttonNames, [&](std::string_view name) {
    Vinput::SetButton(0, name, devices.GetButton(name), overrideValue);
    return false;
  });
}

}  // namespace wx
