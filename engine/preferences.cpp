/*
 * Holds typed values in one table that is filled from a JSON file at the first access and written
 * back on request. Reads, changes and saves all pass through the same one-time load, so no caller
 * has to load first. A flag follows whether the table still equals the file: a good load or write
 * sets it, a real change clears it. A damaged file is moved aside during the load, or, if that
 * fails, again before the next write, which is refused while the file remains in the way.
 */
#include "engine/preferences.h"

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "engine/files.h"
#include "engine/internal_log.h"
#include "engine/json.h"
#include "engine/storage_notices.h"
#include "engine/text/utf8.h"

namespace engine {

namespace {

// The file keeps the kinds apart: {"ints":{...},"floats":{...},"strings":{...}}.
constexpr const char* kInts = "ints";
constexpr const char* kFloats = "floats";
constexpr const char* kStrings = "strings";

// Reads one section into the table; the error names the entry at fault.
template <class T, class Reader, class Table>
std::optional<std::string> ReadSection(const Json& file, const char* section, Reader read, Table& table) {
  // A missing section is no error and adds nothing, so a file with only "ints" loads.
  auto it = file.find(section);
  if (it == file.end()) return std::nullopt;
  if (!it->is_object()) return std::string(section) + ": expected an object, got " + it->type_name();
  for (const auto& [key, json] : it->items()) {
    T value{};
    if (auto failure = read(json, value)) return std::string(section) + "." + key + ": " + failure->reason;
    // The sections share one table, so a key found in several keeps the last one read: "a" as 1 in
    // ints and 2.5 in floats ends as the float 2.5.
    table.insert_or_assign(key, std::move(value));
  }
  return std::nullopt;
}

}  // namespace

Preferences::Preferences(std::filesystem::path filePath) : filePath_(std::move(filePath)) {}

Status Preferences::Load() {
  if (loaded_) {
    if (loadError_.empty()) return {};
    return Error{loadError_};
  }
  // Set before the reading starts, so a failed load is not tried again; later calls return the
  // stored error, or success if there was none.
  loaded_ = true;
  if (filePath_.empty()) filePath_ = Files::Combine(Files::PersistentDataPath(), std::string(kFileName));
  Files::RemoveLeftoverTemporaries(filePath_);
  // With nothing at the path the store is empty but does not count as matching a file, so
  // MatchesFile stays false until a save succeeds. A directory there is not taken for a missing
  // file and goes on to the read.
  if (!Files::Exists(filePath_) && !Files::DirectoryExists(filePath_)) return {};

  auto text = Files::ReadAllText(filePath_, kMaxJsonTextBytes);
  if (!text) {
    KeepDamagedFileAside(text.error());
    return Error{loadError_};
  }
  auto json = ParseJson(*text);
  std::optional<std::string> problem;
  if (!json) {
    problem = json.error();
  } else if (!json->is_object()) {
    problem = std::string("expected an object, got ") + json->type_name();
  } else {
    auto readInt = [](const Json& j, int& out) { return json_detail::ReadValue(j, out); };
    auto readString = [](const Json& j, std::optional<std::string>& out) { return json_detail::ReadValue(j, out); };
    // Each section is read only if the one before it had no problem, so the first fault is the one
    // reported.
    problem = ReadSection<int>(*json, kInts, readInt, values_);
    if (!problem) problem = ReadSection<float>(*json, kFloats, json_detail::ReadFloatOrSpecial, values_);
    if (!problem) problem = ReadSection<std::optional<std::string>>(*json, kStrings, readString, values_);
  }
  if (problem) {
    // Sections or entries read before the fault are already in the table; without this the store
    // would start half filled.
    values_.clear();
    KeepDamagedFileAside(*problem);
    return Error{loadError_};
  }
  matchesFile_ = true;
  return {};
}

bool Preferences::MatchesFile() {
  EnsureLoaded();
  return matchesFile_;
}

Result<std::string> Preferences::MoveDamagedFileAside() {
  auto exists = [](const std::string& path) { return Files::Exists(path) || Files::DirectoryExists(path); };
  auto move = [](const std::string& from, const std::string& to) { return Files::Move(from, to); };
  return KeepAside(filePath_.string(), exists, move);
}

void Preferences::KeepDamagedFileAside(const std::string& problem) {
  loadError_ = "preferences file " + filePath_.string() + " is damaged (" + problem + ")";
  if (auto aside = MoveDamagedFileAside()) {
    // An empty name means that nothing was moved, so there is no kept copy to mention or report.
    if (!aside->empty()) {
      loadError_ += "; kept as " + *aside;
      StorageNotices::Current().ReportKeptAside(filePath_.string(), *aside);
    }
  } else {
    // Remembered so that Write tries the move again before it touches the path.
    damagedFileInPlace_ = true;
    loadError_ += "; it could not be kept aside (" + aside.error() + ")";
  }
  detail::EngineWarning(loadError_);
}

Status Preferences::Save() {
  Status saved = Write();
  if (saved)
    StorageNotices::Current().ReportSaved(filePath_.string());
  else
    StorageNotices::Current().ReportSaveFailed(filePath_.string(), saved.error());
  return saved;
}

Status Preferences::Write() {
  EnsureLoaded();
  if (damagedFileInPlace_) {
    // A second failure ends the save here, with the values still in memory and the damaged file
    // untouched.
    auto aside = MoveDamagedFileAside();
    if (!aside) return Error{"preferences not saved, the damaged file is still in the way: " + aside.error()};
    damagedFileInPlace_ = false;
  }
  Json file = Json::object();
  file[kInts] = Json::object();
  file[kFloats] = Json::object();
  file[kStrings] = Json::object();
  for (const auto& [key, value] : values_) {
    if (const int* i = std::get_if<int>(&value)) {
      file[kInts][key] = *i;
    } else if (const float* f = std::get_if<float>(&value)) {
      file[kFloats][key] = json_detail::WriteFloatOrSpecial(*f);
    } else {
      file[kStrings][key] = json_detail::WriteValue(std::get<std::optional<std::string>>(value));
    }
  }
  // A bare file name has no parent path, and then there is no folder to create.
  if (filePath_.has_parent_path()) {
    if (auto created = Files::CreateDirectory(filePath_.parent_path()); !created) return created;
  }
  Status written = Files::WriteAllText(filePath_, Dump(file));
  // A failed write clears the flag even if it was set before, since the file's content is then no
  // longer known to match.
  matchesFile_ = written.ok();
  return written;
}

template <class T>
const T* Preferences::Find(std::string_view key) {
  EnsureLoaded();
  auto it = values_.find(key);
  // Null covers both an absent key and one holding another kind. The pointer leads into the table,
  // so it must not be used after the entry is changed or erased.
  return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

void Preferences::Put(std::string_view key, Value value) {
  EnsureLoaded();
  if (!IsValidUtf8(key)) {
    detail::EngineWarning("Preferences refuse the key \"" + ToValidUtf8(key) + "\": it is not valid UTF-8");
    return;
  }
  auto it = values_.find(key);
  if (it == values_.end()) {
    // Storing an equal value leaves the flag alone. The variant compares the kind first, so float
    // 1 over int 1 is a change; NaN never equals itself, so storing it again is one too.
    values_.emplace(std::string(key), std::move(value));
  } else if (!(it->second == value)) {
    it->second = std::move(value);
  } else {
    return;
  }
  matchesFile_ = false;
}

void Preferences::SetInt(std::string_view key, int value) { Put(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { Put(key, value); }
void Preferences::SetString(std::string_view key, std::optional<std::string> value) {
  // Repaired before Put compares, so setting the same invalid text twice counts as one change.
  if (value && !IsValidUtf8(*value)) value = ToValidUtf8(*value);
  Put(key, std::move(value));
}

int Preferences::GetInt(std::string_view key, int defaultValue) {
  const int* value = Find<int>(key);
  return value ? *value : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
  const float* value = Find<float>(key);
  return value ? *value : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
  const std::optional<std::string>* value = Find<std::optional<std::string>>(key);
  // Two tests: the key holds the string kind, and that string is not the stored "no text".
  return value && *value ? **value : std::string(defaultValue);
}

std::optional<std::string> Preferences::GetText(std::string_view key) {
  const std::optional<std::string>* value = Find<std::optional<std::string>>(key);
  return value ? *value : std::nullopt;
}

bool Preferences::HasKey(std::string_view key) {
  EnsureLoaded();
  // Looks at the key alone, so it is true even for a stored "no text", where GetString gives the
  // default.
  return values_.find(key) != values_.end();
}

void Preferences::DeleteKey(std::string_view key) {
  EnsureLoaded();
  // Deleting an absent key changes nothing, so the match with the file is kept.
  if (auto it = values_.find(key); it != values_.end()) {
    values_.erase(it);
    matchesFile_ = false;
  }
}

void Preferences::DeleteAll() {
  EnsureLoaded();
  if (values_.empty()) return;
  values_.clear();
  matchesFile_ = false;
}

}  // namespace engine
