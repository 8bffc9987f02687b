/*
 * Keeps a nested save document for each info asset inside the current save and hands out savers
 * bound to it. SaveData finds or creates that document on each call; Saver and LastPlayDateTime
 * compare it with the one they hold and bind again when it differs. Without a current save the
 * nested document is null.
 */
#include "progression/game_level_info_storage.h"

#include "engine/calendar.h"
#include "persistence/values/savable.h"

namespace wx {

std::shared_ptr<wx::SaveData> GameLevelInfoBase::SaveData() {
  std::shared_ptr<wx::SaveData> document = savable_detail::CurrentSaveFileData();
  if (!document) return nullptr;
  const std::string key = kSaveDataKeyPrefix + name();
  std::shared_ptr<wx::SaveData> nested = document->GetJsonObject<wx::SaveData>(key);
  if (!nested) {
    nested = wx::SaveData::Empty();
    // Stored as soon as it is made, so that later calls find an entry under the key.
    document->SetJsonObject(key, nested);
  }
  return nested;
}

SavablesRoot& GameLevelInfoBase::Saver() {
  std::shared_ptr<wx::SaveData> nested = SaveData();
  if (!savablesRoot_) savablesRoot_ = std::make_unique<SavablesRoot>("root", nested);
  // Another document (a save loaded or cleared): the children are made again in it.
  if (savablesRoot_->Data() != nested) savablesRoot_->SetData(nested);
  return *savablesRoot_;
}

engine::DateTime GameLevelInfoBase::LastPlayDateTime() {
  std::shared_ptr<wx::SaveData> nested = SaveData();
  if (!lastPlayDateTimeSaver_ || lastPlayDateTimeData_ != nested) {
    lastPlayDateTimeSaver_ = std::make_unique<SavableDateTime>(kLastPlayDateTimeKey, nested);
    lastPlayDateTimeData_ = nested;
  }
  return lastPlayDateTimeSaver_->DateTime();
}

void GameLevelInfoBase::SetLastPlayDateTime(engine::DateTime value) {
  // Called for its side effect: it makes the saver, or makes it again for the current document, so
  // the next line has a saver to use and does not write into an earlier save.
  LastPlayDateTime();
  lastPlayDateTimeSaver_->SetDateTime(value);
}

void GameLevelInfoBase::UpdateLastPlayDateTime() { SetLastPlayDateTime(engine::Calendar::Current().Now()); }

void GameLevelInfoBase::DeleteSaveData() {
  if (std::shared_ptr<wx::SaveData> nested = SaveData()) nested->Clear();
  lastPlayDateTimeSaver_.reset();
  lastPlayDateTimeData_.reset();
}

}  // namespace wx
