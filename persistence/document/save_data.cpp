#include "persistence/document/save_data.h"

#include <cmath>
#include <limits>

#include "engine/format.h"
#include "engine/text/utf8.h"

namespace wx {

namespace {

using engine::Json;
using engine::json_detail::ReadError;
using engine::json_detail::ReadOutcome;

constexpr const char* kInts = "ints";
constexpr const char* kFloats = "floats";
constexpr const char* kStrings = "strings";
constexpr const char* kJsonStrings = "jsonStrings";

template <class V>
ReadOutcome ReadValues(const Json& json, std::vector<V>& out) {
  if constexpr (std::is_same_v<V, float>) {
    if (!json.is_array()) return engine::json_detail::WrongKind("an array", json);
    std::vector<float> values;
    values.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
      float value = 0;
      if (auto failure = engine::json_detail::ReadFloatOrSpecial(json[i], value)) {
        failure->path = "[" + std::to_string(i) + "]" + failure->path;
        return failure;
      }
      values.push_back(value);
    }
    out = std::move(values);
    return std::nullopt;
  } else {
    return engine::json_detail::ReadValue(json, out);
  }
}

// One table of the text into `out` (a fresh table): {"keys":[...],"values":[...]}. Absent: false.
template <class Table>
engine::Result<bool> ReadTable(const Json& document, const char* name, Table& out) {
  auto member = document.find(name);
  if (member == document.end()) return false;
  auto fail = [&](const ReadError& error) {
    return engine::Error{std::string(name) + engine::json_detail::Describe(error)};
  };
  if (!member->is_object()) return fail(ReadError{"", "expected an object, got " + std::string(member->type_name())});
  if (auto keys = member->find("keys"); keys != member->end()) {
    if (auto failure = engine::json_detail::ReadValue(*keys, out.keys)) {
      failure->path = ".keys" + failure->path;
      return fail(*failure);
    }
  }
  if (auto values = member->find("values"); values != member->end()) {
    if (auto failure = ReadValues(*values, out.values)) {
      failure->path = ".values" + failure->path;
      return fail(*failure);
    }
  }
  out.OnAfterRead();
  return true;
}

template <class Table, class WriteValue>
Json TableJson(const Table& table, WriteValue write) {
  Json values = Json::array();
  for (const auto& value : table.values) values.push_back(write(value));
  Json object = Json::object();
  object["keys"] = table.keys;
  object["values"] = std::move(values);
  return object;
}

}  // namespace

namespace save_data_detail {

void WarnUnreadableObject(std::string_view key, std::string_view type, const std::string& error) {
  engine::Log::WarningFormat("Cannot read the JSON object {0} as {1}: {2}", key, type, error);
}

}  // namespace save_data_detail

SaveData::SaveData(std::string_view json) { (void)SetJson(json); }

std::shared_ptr<SaveData> SaveData::Empty() {
  auto data = std::make_shared<SaveData>();
  data->Clear();
  return data;
}

bool SaveData::AcceptsKey(std::string_view key) {
  if (engine::IsValidUtf8(key)) return true;
  engine::Log::Warning("SaveData refuses the key \"" + engine::ToValidUtf8(key) + "\": it is not valid UTF-8");
  return false;
}

void SaveData::SetString(std::string_view key, std::optional<std::string> value) {
  if (!AcceptsKey(key)) return;
  if (value && !engine::IsValidUtf8(*value)) value = engine::ToValidUtf8(*value);
  strings.Dictionary().Set(std::string(key), std::move(value));
}

std::optional<std::string> SaveData::GetString(std::string_view key) const {
  const std::optional<std::string>* found = strings.Dictionary().Find(std::string(key));
  if (!found) return std::nullopt;
  return *found;
}

bool SaveData::HasJsonObject(std::string_view key) const {
  const std::string name(key);
  return jsonObjects_.ContainsKey(name) || jsonStrings.Dictionary().ContainsKey(name);
}

void SaveData::DeleteJsonObject(std::string_view key) {
  const std::string name(key);
  jsonObjects_.Remove(name);
  jsonStrings.Dictionary().Remove(name);
}

void SaveData::OnBeforeWrite() {
  for (const auto& [key, object] : jsonObjects_)
    if (object.HasObject()) jsonStrings.Dictionary().Set(key, object.ToJson());
  ints.OnBeforeWrite();
  floats.OnBeforeWrite();
  strings.OnBeforeWrite();
  jsonStrings.OnBeforeWrite();
}

void SaveData::OnAfterRead() {
  for (const auto& [key, object] : jsonObjects_) {
    if (!object.HasObject()) continue;
    const std::string* text = jsonStrings.Dictionary().Find(key);
    if (!text || text->empty()) continue;
    if (auto read = object.Overwrite(*text); !read)
      save_data_detail::WarnUnreadableObject(key, object.TypeName(), read.error());
  }
}

std::string SaveData::Json() {
  if (!unreadableText_.empty()) {
    engine::Log::Warning(
        "SaveData writes the stored text it could not read back unchanged; what was set in it is not saved "
        "until it is cleared or replaced");
    return unreadableText_;
  }
  OnBeforeWrite();
  engine::Json document = engine::Json::object();
  auto same = [](const auto& value) { return engine::json_detail::WriteValue(value); };
  document[kInts] = TableJson(ints, same);
  document[kFloats] = TableJson(floats, engine::json_detail::WriteFloatOrSpecial);
  document[kStrings] = TableJson(strings, same);
  document[kJsonStrings] = TableJson(jsonStrings, same);
  return engine::Dump(document);
}

engine::Status SaveData::SetJson(std::string_view text) {
  if (!text.empty()) {
    auto fail = [](const std::string& problem) -> engine::Status {
      // The reason may quote bytes of the damaged text; logs and messages stay valid UTF-8.
      std::string reason = engine::ToValidUtf8(problem);
      engine::Log::Warning("SaveData cannot read the text: " + reason);
      return engine::Error{std::move(reason)};
    };
    auto parsed = engine::ParseJson(text);
    if (!parsed) return fail(parsed.error());
    if (!parsed->is_object()) return fail("expected an object, got " + std::string(parsed->type_name()));
    // Every table is read before any is replaced, so a text with one bad table changes nothing.
    IntDictionary newInts;
    FloatDictionary newFloats;
    StringDictionary newStrings;
    JsonStringDictionary newJsonStrings;
    auto hasInts = ReadTable(*parsed, kInts, newInts);
    if (!hasInts) return fail(hasInts.error());
    auto hasFloats = ReadTable(*parsed, kFloats, newFloats);
    if (!hasFloats) return fail(hasFloats.error());
    auto hasStrings = ReadTable(*parsed, kStrings, newStrings);
    if (!hasStrings) return fail(hasStrings.error());
    auto hasJsonStrings = ReadTable(*parsed, kJsonStrings, newJsonStrings);
    if (!hasJsonStrings) return fail(hasJsonStrings.error());
    if (*hasInts) ints = std::move(newInts);
    if (*hasFloats) floats = std::move(newFloats);
    if (*hasStrings) strings = std::move(newStrings);
    if (*hasJsonStrings) jsonStrings = std::move(newJsonStrings);
    unreadableText_.clear();
    OnAfterRead();
  }
  jsonObjects_.Clear();
  return {};
}

void SaveData::Clear() { (void)SetJson(kEmptyJson); }

bool SaveData::IsEmpty() const {
  return ints.keys.empty() && floats.keys.empty() && strings.keys.empty() && jsonStrings.keys.empty();
}

std::string SaveData::ToString() {
  const float kiloBytes = SizeInKiloBytes();  // a fresh write: the lists are current
  const std::size_t count = ints.keys.size() + floats.keys.size() + strings.keys.size() + jsonStrings.keys.size();
  std::string text = engine::Format("{0} ({1:0.00} KB)", "SaveData", kiloBytes);
  text += engine::Format(" Contents: {0}", count);
  if (count == 0) return text;
  text += "\n";
  auto section = [&text](const char* title, const auto& table) {
    if (!table.keys.empty()) text += engine::Format("### {0}\n{1}\n", title, table.ToString());
  };
  section("ints", ints);
  section("floats", floats);
  section("strings", strings);
  section("jsons", jsonStrings);
  return text;
}

std::vector<std::uint8_t> SaveDataUtils::DataStringToBytes(std::string_view dataString) {
  return std::vector<std::uint8_t>(dataString.begin(), dataString.end());
}

std::string SaveDataUtils::BytesToDataString(std::span<const std::uint8_t> bytes) {
  return engine::ToValidUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace wx
