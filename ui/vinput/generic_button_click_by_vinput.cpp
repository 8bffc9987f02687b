/*
 * Polls a virtual button each frame and sends a click message when it goes down, unless the click
 * limit or an inactive input module holds it back.
 */
#include "ui/vinput/generic_button_click_by_vinput.h"

#include <limits>

#include "engine/ui/base_input_module.h"
#include "engine/ui/event_system.h"
#include "input/vinput/vinput.h"

namespace wx {

bool GenericButtonClickByVinput::UiInputIsLive() const {
  engine::EventSystem* system = engine::EventSystem::current(world());
  engine::BaseInputModule* module = system ? system->currentInputModule() : nullptr;
  return module && module->isActiveAndEnabled();
}

void GenericButtonClickByVinput::Update() {
  if (triggerOnce && clickTimes > 0) return;
  if (activeByUiInput && !UiInputIsLive()) return;
  if (!Vinput::GetButtonDown(0, buttonName)) return;
  SendMessage("OnClicked");
  // With triggerOnce off the count can keep growing, so it stops at the largest int instead of
  // overflowing.
  if (clickTimes < std::numeric_limits<int>::max()) ++clickTimes;
}

}  // namespace wx
