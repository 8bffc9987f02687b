#pragma once
// The platform's protected credential store: secrets (sign-in tokens and codes) by key, kept
// apart from the preferences and the save document, in a file of their own in the persistent
// data folder that only the player's own account may read or write. Nothing in it is ever
// uploaded or logged. Read at the first access; every change is written at once. A damaged or
// oversized file is refused with a warning and the store starts empty.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/result.h"

namespace engine {

class CredentialStore {
 public:
  static constexpr std::string_view kFileName = "credentials.json";
  // A larger file is not read.
  static constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;
  // A longer key or value is refused.
  static constexpr std::size_t kMaxValueBytes = 8 * 1024;

  // The current world's store.
  static CredentialStore& Current();

  std::optional<std::string> Get(std::string_view key);
  bool Has(std::string_view key) { return Get(key).has_value(); }
  // Written to the file at once; refused (with a warning) when too long.
  Status Set(std::string_view key, std::string value);
  Status Delete(std::string_view key);

  std::filesystem::path FilePath() const;

 private:
  void EnsureLoaded();
  Status Write();

  bool loaded_ = false;
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace engine
