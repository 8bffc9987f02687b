#pragma once
// Records in the platform preferences store, which itself keeps only numbers and texts. The
// store keeps the live objects it hands out in a cache by key, reads an object from its JSON text
// in the preferences the first time it is asked for, and writes every cached object back as JSON
// text when the application pauses, resumes or quits and after every save of the save file,
// flushing the preferences to disk each time. Because the cache holds the live object, changes
// made to its fields are written with the next write-back without a further call.
//
// A key holds objects of one type: asking for a cached key with another type gives none and a
// warning. A stored text that cannot be read gives none and a warning, and is not cached.
#include <memory>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/preferences.h"
#include "engine/world.h"
#include "framework/containers/ordered_map.h"
#include "persistence/document/save_data.h"

namespace wx {

class SaveFile;

class PreferencesJsonObjectSaver {
 public:
  // Lives on a persistent scene object, made at the store's first use in the world: it writes
  // the objects back when the application pauses, resumes or quits and when the save file saves.
  class PreferencesSetter : public engine::Behaviour {
   public:
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

   private:
    void OnSaveFileSaved(SaveFile* saveFile, bool success, std::string message);

    engine::Ref<SaveFile> listenedSaveFile_;
  };

  static constexpr std::string_view kSetterObjectName = "Preferences JsonObjects Setter";

  // The cached object of the key; else a new T read from the key's preferences text, cached from
  // then on; none for an absent or empty text.
  template <class T>
  static std::shared_ptr<T> GetJsonObject(std::string_view key);
  // Puts the object (none too) into the cache under the key; the preferences get it at the next
  // write-back.
  template <class T>
  static void SetJsonObject(std::string_view key, std::shared_ptr<T> object) {
    JsonObjects().Set(std::string(key), SaveDataJsonObject(std::move(object)));
  }
  // True when the cache holds the key (even with none) or the preferences have it.
  static bool HasJsonObject(std::string_view key);
  // Out of the cache and out of the preferences.
  static void DeleteJsonObject(std::string_view key);
  // Every cached object's JSON text into the preferences (none as the empty text); no flush.
  static void SetJsonObjectsToPreferences();
  // The write-back, then the preferences flushed to disk; a failed flush is a warning.
  static void SaveJsonObjectsToDisk();

 private:
  // The world's cache; the first access makes the setter object.
  static OrderedMap<std::string, SaveDataJsonObject>& JsonObjects();
  static void WarnOtherType(std::string_view key, const SaveDataJsonObject& cached, std::string_view wanted);
};

template <class T>
std::shared_ptr<T> PreferencesJsonObjectSaver::GetJsonObject(std::string_view key) {
  const std::string name(key);
  auto& objects = JsonObjects();
  if (const SaveDataJsonObject* cached = objects.Find(name); cached && cached->HasObject()) {
    if (auto object = cached->As<T>()) return object;
    WarnOtherType(key, *cached, engine::detail::ShortTypeName(typeid(T)));
    return nullptr;
  }
  const std::string text = engine::World::Current().prefs().GetString(name);
  if (text.empty()) return nullptr;
  auto object = std::make_shared<T>();
  if (auto read = save_data_detail::Overwrite(*object, text); !read) {
    save_data_detail::WarnUnreadableObject(name, engine::detail::ShortTypeName(typeid(T)), read.error());
    return nullptr;
  }
  objects.Set(name, SaveDataJsonObject(object));
  return object;
}

}  // namespace wx
