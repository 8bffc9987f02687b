#pragma once
// Raises a bound event whenever the save file's data is refreshed (loaded, cleared, reverted,
// pasted, or a slot changed), while the component is enabled.
#include "engine/component.h"
#include "engine/scene_event.h"

namespace wx {

class SaveFile;

class SaveFileEventTrigger : public engine::Behaviour {
 public:
  engine::SceneEvent<void> dataRefreshed;

  void OnEnable() override;

 private:
  void HandleDataRefreshed(SaveFile* saveFile);
};

}  // namespace wx
