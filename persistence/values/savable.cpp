/*
 * Looks up the save file's document and the current world's preferences anew at each call.
 */
#include "persistence/values/savable.h"

#include "persistence/document/save_file.h"

namespace wx::savable_detail {

std::shared_ptr<SaveData> CurrentSaveFileData() { return SaveFile::Instance()->Data(); }

engine::Preferences& Prefs() { return engine::World::Current().prefs(); }

}  // namespace wx::savable_detail
