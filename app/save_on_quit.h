#pragma once
// What the player changed in the save document since its last save (the language chosen on
// Home among it) reaches storage when the game quits, pauses or resumes: the save file is saved
// then, when its document differs from what was last stored, and the preferences are written
// after it.
#include "engine/component.h"
#include "engine/world.h"

namespace wx {

class SaveOnQuit : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "Save On Quit";

  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // Saves the save file when it has been loaded and its document changed since; then the
  // preferences.
  static void SaveChanges();
};

// A persistent object with the component, in the world (once).
void InstallSaveOnQuit(engine::World& world);

}  // namespace wx
