#include "motion/scene/hang_on_game.h"

#include "engine/ui/base_input_module.h"
#include "engine/ui/event_system.h"
#include "engine/world.h"
#include "framework/time/time_scaler.h"

namespace wx {

namespace {

// The holds on the interface's input in a world: the first switches the input module off and
// keeps the selection, the last release gives both back.
struct InputHolds {
  int count = 0;
  engine::Ref<engine::BaseInputModule> module;
  engine::Ref<engine::GameObject> selected;
};
engine::PerWorld<InputHolds> gInputHolds;

}  // namespace

void HangOnGame::OnEnable() {
  if (zeroTimeScale) TimeScaler::AddScale(0.f, engine::Ref<engine::Object>(this));
  if (disableUiInput && !holdsInput_) {
    holdsInput_ = true;
    InputHolds& holds = *gInputHolds;
    if (holds.count++ == 0) {
      engine::EventSystem* system = engine::EventSystem::current(world());
      engine::BaseInputModule* module = system ? system->currentInputModule() : nullptr;
      holds.module = module;
      holds.selected = nullptr;
      if (module) {
        // Before the module lets go of the selection.
        holds.selected = system->currentSelectedGameObject();
        module->DeactivateModule();
        module->SetEnabled(false);
      }
    }
  }
  onEnabled.Invoke();
}

void HangOnGame::OnDisable() {
  if (zeroTimeScale) TimeScaler::RemoveScaleFrom(engine::Ref<engine::Object>(this));
  if (holdsInput_) {
    holdsInput_ = false;
    InputHolds& holds = *gInputHolds;
    if (holds.count > 0 && --holds.count == 0 && holds.module) {
      holds.module->SetEnabled(true);
      holds.module->ActivateModule();
      if (engine::EventSystem* system = engine::EventSystem::current(world()))
        system->SetSelectedGameObject(holds.selected.get());
    }
  }
  onDisabled.Invoke();
}

}  // namespace wx
