/*
 * Keeps string secrets in a map backed by one JSON file. Get, Set and Delete load the file through
 * EnsureLoaded before they look at the map, and a change rewrites the whole file through Write.
 * The new text goes to a temporary file first, so a failure before the final commit leaves the
 * previous file untouched.
 */
#include "engine/platform/credential_store.h"

#include <system_error>
#include <utility>

#include "engine/files.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/world.h"

namespace engine {

namespace {
const PerWorld<CredentialStore> stores;
}  // namespace

CredentialStore& CredentialStore::Current() { return *stores; }

std::filesystem::path CredentialStore::FilePath() const {
  return Files::Combine(Files::PersistentDataPath(), std::string(kFileName));
}

void CredentialStore::EnsureLoaded() {
  if (loaded_) return;
  // Set before the read, so a missing or unreadable file is tried once and not again at each
  // access.
  loaded_ = true;
  const std::filesystem::path path = FilePath();
  if (!Files::Exists(path)) return;
  Result<std::string> text = Files::ReadAllText(path, kMaxFileBytes);
  if (!text.ok()) {
    Log::Warning("The credential store cannot be read: " + text.error());
    return;
  }
  Result<Json> json = ParseJson(*text);
  if (!json.ok() || !json->is_object()) {
    Log::Warning("The credential store is damaged; it starts empty.");
    return;
  }
  // Entries that are not strings or exceed the limit are skipped singly; the rest still load.
  for (const auto& [key, value] : json->items())
    if (value.is_string() && key.size() <= kMaxValueBytes &&
        value.get_ref<const std::string&>().size() <= kMaxValueBytes)
      values_[key] = value.get<std::string>();
}

std::optional<std::string> CredentialStore::Get(std::string_view key) {
  EnsureLoaded();
  auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

Status CredentialStore::Set(std::string_view key, std::string value) {
  // Key and value are measured separately in bytes; exactly 8192 is still accepted.
  if (key.size() > kMaxValueBytes || value.size() > kMaxValueBytes) {
    Log::Warning("A credential too long for the credential store is refused.");
    return Error{"credential too long"};
  }
  EnsureLoaded();
  auto found = values_.find(key);
  // An unchanged value needs no write.
  if (found != values_.end() && found->second == value) return {};
  values_[std::string(key)] = std::move(value);
  return Write();
}

Status CredentialStore::Delete(std::string_view key) {
  EnsureLoaded();
  auto found = values_.find(key);
  // Deleting an absent key counts as success and leaves the file alone.
  if (found == values_.end()) return {};
  values_.erase(found);
  return Write();
}

Status CredentialStore::Write() {
  Json json = Json::object();
  for (const auto& [key, value] : values_) json[key] = value;
  const std::filesystem::path path = FilePath();
  if (Status made = Files::CreateDirectory(path.parent_path()); !made.ok()) return made;
  Result<std::filesystem::path> temporary = Files::WriteTemporary(path, Dump(json));
  if (!temporary.ok()) {
    Log::Warning("The credential store cannot be written: " + temporary.error());
    return Error{temporary.error()};
  }
  // Only the owner reads or writes it, from before it takes the store's name.
  std::error_code error;
  // The replace option drops group and other permissions instead of adding to those the file was
  // created with.
  std::filesystem::permissions(*temporary, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::replace, error);
  if (error) {
    (void)Files::Delete(*temporary);
    Log::Warning("The credential store cannot be protected: " + error.message());
    return Error{error.message()};
  }
  Status committed = Files::CommitTemporary(*temporary, path);
  if (!committed.ok()) Log::Warning("The credential store cannot be written: " + committed.error());
  return committed;
}

}  // namespace engine
