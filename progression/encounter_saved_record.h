#pragma once
// Reading a saved record that came from outside (the save file): a record whose text cannot be
// read is refused, its text kept aside under the key followed by "_damaged" with a warning, and a
// new empty record is stored in its place; a list longer than its bound keeps its newest entries.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/log.h"
#include "persistence/values/savable.h"
#include "persistence/values/savable_json_object.h"

namespace wx {

namespace saved_record_detail {
// Copies the unreadable text of the key in the current document to key + "_damaged".
void KeepDamagedTextAside(const std::string& key);
}  // namespace saved_record_detail

// The saved record, made and stored when there is none.
template <class T>
std::shared_ptr<T> LoadSavedRecord(SavableJsonObject<T>& saver) {
  std::shared_ptr<T> value = saver.Value();
  if (!value && saver.HasBeenSaved()) saved_record_detail::KeepDamagedTextAside(saver.saveKey);
  return value ? value : saver.ValueNotNull();
}

// Drops the oldest entries beyond maxCount; true when some were dropped.
template <class T>
bool KeepNewest(std::vector<T>& list, std::size_t maxCount) {
  if (list.size() <= maxCount) return false;
  list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(list.size() - maxCount));
  return true;
}

}  // namespace wx
