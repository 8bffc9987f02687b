#include "motion/scene/hang_on_game.h"

#include "engine/ui/base_input_module.h"
#include "engine/ui/event_system.h"
#include "framework/time/time_scaler.h"

namespace wx {

void HangOnGame::OnEnable() {
  if (zeroTimeScale) TimeScaler::AddScale(0.f, engine::Ref<engine::Object>(this));
  if (disableUiInput) {
    engine::EventSystem* system = engine::EventSystem::current(world());
    engine::BaseInputModule* module = system ? system->currentInputModule() : nullptr;
    if (module) {
      // Before the module lets go of the selection.
      selected_ = system->currentSelectedGameObject();
      module->DeactivateModule();
      module->SetEnabled(false);
    }
  }
  onEnabled.Invoke();
}

void HangOnGame::OnDisable() {
  if (zeroTimeScale) TimeScaler::RemoveScaleFrom(engine::Ref<engine::Object>(this));
  if (disableUiInput) {
    engine::EventSystem* system = engine::EventSystem::current(world());
    engine::BaseInputModule* module = system ? system->currentInputModule() : nullptr;
    if (module) {
      module->SetEnabled(true);
      module->ActivateModule();
      system->SetSelectedGameObject(selected_.get());
    }
  }
  onDisabled.Invoke();
}

}  // namespace wx
