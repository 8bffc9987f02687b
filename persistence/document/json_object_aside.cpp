#include "persistence/document/json_object_aside.h"

#include <utility>

#include "engine/files.h"

namespace wx {

std::optional<std::string> StoredJsonText(SaveData& document, const std::string& key) {
  if (const SaveDataJsonObject* cached = document.JsonObjects().Find(key); cached && cached->HasObject())
    return cached->ToJson();
  if (const std::string* text = document.JsonStrings().Find(key)) return *text;
  return std::nullopt;
}

engine::Result<std::string> KeepJsonObjectAside(SaveData& document, const std::string& key) {
  return engine::KeepAside(
      key, [&document](const std::string& name) { return document.HasJsonObject(name); },
      [&document](const std::string& from, const std::string& to) -> engine::Status {
        std::optional<std::string> text = StoredJsonText(document, from);
        if (!text) return engine::Error{"nothing is stored under " + from};
        document.DeleteJsonObject(from);
        document.JsonStrings().Set(to, std::move(*text));
        return {};
      });
}

}  // namespace wx
