/*
 * Copies a key's text within the current save document and leaves the original entry alone, so a
 * caller must run this before storing a new record under that key.
 */
#include "progression/encounter_saved_record.h"

namespace wx::saved_record_detail {

void KeepDamagedTextAside(const std::string& key) {
  std::shared_ptr<SaveData> data = savable_detail::CurrentSaveFileData();
  if (!data) return;
  const std::string* text = data->JsonStrings().Find(key);
  if (!text) return;
  const std::string asideKey = key + "_damaged";
  data->JsonStrings().Set(asideKey, *text);
  engine::Log::WarningFormat("The saved {0} could not be read; it is kept as {1}", key, asideKey);
}

}  // namespace wx::saved_record_detail
