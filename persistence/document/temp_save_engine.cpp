/*
 * Stores each save file's text in a dictionary under the save file's name, so that a later Load in
 * the same run finds what Save put there. Both report their result before they return.
 */
#include "persistence/document/temp_save_engine.h"

#include "persistence/document/save_file.h"

namespace wx {

namespace {
// Calls without a save file share one entry, the one under the empty name.
std::string KeyOf(const SaveFile* saveFile) { return saveFile ? saveFile->name() : std::string(); }
}  // namespace

void TempSaveEngine::Save(SaveFile* saveFile, std::string_view saveDataString) {
  OnSaveStarted();
  dataStringDict.Set(KeyOf(saveFile), std::string(saveDataString));
  OnSaveCompleted(SaveFileOperationResult(saveFile, true, ""));
}

void TempSaveEngine::Load(SaveFile* saveFile) {
  const std::string key = KeyOf(saveFile);
  if (const std::string* text = dataStringDict.Find(key)) {
    OnLoadCompleted(SaveFileOperationResult(saveFile, true, ""), *text);
    return;
  }
  OnLoadCompleted(SaveFileOperationResult(saveFile, false, "TempSaveEngine Dictionary doesn't has key: " + key), "");
}

engine::Status TempSaveEngine::KeepUnreadableDataAside(SaveFile* saveFile) {
  auto exists = [this](const std::string& key) { return dataStringDict.ContainsKey(key); };
  auto move = [this](const std::string& from, const std::string& to) -> engine::Status {
    // The text is set under the new key before the old one is removed. The old key must exist,
    // since the result of Find is dereferenced.
    dataStringDict.Set(to, *dataStringDict.Find(from));
    dataStringDict.Remove(from);
    return {};
  };
  return KeepAside(saveFile, KeyOf(saveFile), exists, move);
}

}  // namespace wx
