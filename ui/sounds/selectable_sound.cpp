#include "ui/sounds/selectable_sound.h"

#include "engine/ui/selectable.h"
#include "ui/sounds/interface_sound.h"

namespace wx {

void SelectableSound::OnSelect(engine::BaseEventData&) { Play(select); }

void SelectableSound::Play(SoundSetting& setting) {
  if (setting.mute) return;
  const engine::Selectable* selectable = GetComponent<engine::Selectable>();
  if (!selectable || !selectable->interactable()) return;
  PlayInterfaceSound(*this, setting.clipSetting);
}

}  // namespace wx
