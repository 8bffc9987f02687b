/*
 * Keeps one cache of live preferences objects per world and copies it into the preferences as JSON
 * text. The first access to the cache also creates the scene object whose component triggers the
 * later write-backs. Pausing, quitting and the save file's completion event all end in
 * SaveJsonObjectsToDisk, which fills the preferences before flushing them.
 */
#include "persistence/values/preferences_json_object_saver.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "persistence/document/save_file.h"

namespace wx {

namespace {

struct Store {
  OrderedMap<std::string, SaveDataJsonObject> objects;
  bool setterMade = false;
};
const engine::PerWorld<Store> kStore;

engine::Preferences& Prefs() { return engine::World::Current().prefs(); }

}  // namespace

OrderedMap<std::string, SaveDataJsonObject>& PreferencesJsonObjectSaver::JsonObjects() {
  Store& store = *kStore;
  if (!store.setterMade) {
    // Set before the holder is made, so a call that comes back here during its creation does not
    // make a second one.
    store.setterMade = true;
    engine::World& world = engine::World::Current();
    engine::GameObject* holder = world.CreateGameObject(std::string(kSetterObjectName));
    holder->AddComponent<PreferencesSetter>();
    world.DontDestroyOnLoad(holder);
  }
  return store.objects;
}

void PreferencesJsonObjectSaver::WarnOtherType(std::string_view key, const SaveDataJsonObject& cached,
                                               std::string_view wanted) {
  engine::Log::WarningFormat("The preferences JSON object {0} holds {1}, not {2}.", key, cached.TypeName(), wanted);
}

bool PreferencesJsonObjectSaver::HasJsonObject(std::string_view key) {
  return JsonObjects().ContainsKey(std::string(key)) || Prefs().HasKey(key);
}

void PreferencesJsonObjectSaver::DeleteJsonObject(std::string_view key) {
  // Both places must be cleared: an object left in the cache would bring the key back at the next
  // write-back.
  JsonObjects().Remove(std::string(key));
  Prefs().DeleteKey(key);
}

void PreferencesJsonObjectSaver::SetJsonObjectsToPreferences() {
  engine::Preferences& prefs = Prefs();
  for (const auto& [key, object] : JsonObjects()) prefs.SetString(key, object.ToJson());
}

void PreferencesJsonObjectSaver::SaveJsonObjectsToDisk() {
  SetJsonObjectsToPreferences();
  if (auto saved = Prefs().Save(); !saved) engine::Log::Warning("The preferences cannot be saved: " + saved.error());
}

// ---- PreferencesSetter ----------------------------------------------------------------------

void PreferencesJsonObjectSaver::PreferencesSetter::OnEnable() {
  // Drops an earlier subscription first, so enabling twice does not leave two handlers.
  OnDisable();
  listenedSaveFile_ = SaveFile::Instance();
  listenedSaveFile_->SaveCompleted.Add(this, &PreferencesSetter::OnSaveFileSaved);
}

void PreferencesJsonObjectSaver::PreferencesSetter::OnDisable() {
  // Uses the remembered save file, not the current instance, so the handler is removed from the
  // one it was added to. With none remembered, nothing is removed.
  if (SaveFile* saveFile = listenedSaveFile_.get())
    saveFile->SaveCompleted.Remove(this, &PreferencesSetter::OnSaveFileSaved);
  listenedSaveFile_ = nullptr;
}

void PreferencesJsonObjectSaver::PreferencesSetter::OnApplicationPause(bool) { SaveJsonObjectsToDisk(); }

void PreferencesJsonObjectSaver::PreferencesSetter::OnApplicationQuit() { SaveJsonObjectsToDisk(); }

// The outcome of the save is ignored: the preferences are written even after a failed one.
void PreferencesJsonObjectSaver::PreferencesSetter::OnSaveFileSaved(SaveFile*, bool, std::string) {
  SaveJsonObjectsToDisk();
}

}  // namespace wx
