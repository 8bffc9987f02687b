#include "ui/selection/select_sound_muting.h"

#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/event_system.h"

namespace wx {

void SelectWithSoundMuted(engine::EventSystem& eventSystem, engine::GameObject* selected, bool mute) {
  IMutableSelectSound* sound = mute && selected ? selected->GetComponent<IMutableSelectSound>() : nullptr;
  // The sound's component may go while the selection's handlers run.
  engine::Ref<engine::Component> alive(dynamic_cast<engine::Component*>(sound));
  if (sound) sound->SetMuteSelect(true);
  eventSystem.SetSelectedGameObject(selected);
  if (sound && alive) sound->SetMuteSelect(false);
}

}  // namespace wx
