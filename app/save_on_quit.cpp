#include "app/save_on_quit.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "persistence/document/hybrid_save_engine.h"
#include "persistence/document/save_file.h"

namespace wx {

void SaveOnQuit::OnApplicationPause(bool) { SaveChanges(); }

void SaveOnQuit::OnApplicationQuit() { SaveChanges(); }

void SaveOnQuit::SaveChanges() {
  SaveFile* file = SaveFile::Instance();
  // Before its first load the document holds nothing of the player's, and storage may hold what
  // it has not read yet.
  const bool loaded =
      file->LoadedTimes() > 0 && HybridSaveEngine::Instance()->State() == SaveEngine::StateTypes::Installed;
  if (loaded && file->RootData()->Json() != file->LastJson()) file->Save();
  if (auto saved = engine::World::Current().prefs().Save(); !saved)
    engine::Log::Warning("The preferences cannot be saved: " + saved.error());
}

void InstallSaveOnQuit(engine::World& world) {
  engine::WorldScope scope(world);
  if (world.Find(SaveOnQuit::kObjectName)) return;
  engine::GameObject* holder = world.CreateGameObject(SaveOnQuit::kObjectName);
  holder->AddComponent<SaveOnQuit>();
  world.DontDestroyOnLoad(holder);
}

}  // namespace wx
