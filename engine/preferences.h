#pragma once
// The platform preferences store: int, float and string values by key, kept in memory and
// written as one JSON file by Save(). The file is read at the first access. A file that cannot be
// read (damaged, or larger than a JSON text may be) is kept aside under a free name of its own
// (its name + ".bad", ".bad.1", ...) with a warning, and the store starts empty, so a later Save
// never silently overwrites what the player had; the world's storage notices hear of it.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/result.h"

namespace engine {

class Preferences {
 public:
  static constexpr std::string_view kFileName = "preferences.json";

  // The file kFileName in the persistent data folder of the world that is current at the first
  // access (so a folder set up after construction is the one used).
  Preferences() = default;
  explicit Preferences(std::filesystem::path filePath);

  // One key holds one kind of value; setting another kind replaces it. Reading a key that holds
  // another kind gives the default. A key that is not valid UTF-8 is refused with a warning (the
  // file would bring it back as another key); a text has its invalid sequences replaced when it is
  // set, so that it reads the same before and after the file is written and read again.
  void SetInt(std::string_view key, int value);
  int GetInt(std::string_view key, int defaultValue = 0);
  void SetFloat(std::string_view key, float value);
  float GetFloat(std::string_view key, float defaultValue = 0);
  // None stores "no text" (written as null), which reads as the default here and as none in GetText.
  void SetString(std::string_view key, std::optional<std::string> value);
  std::string GetString(std::string_view key, std::string_view defaultValue = "");
  // The stored text; none when there is none (absent, no text, or another kind).
  std::optional<std::string> GetText(std::string_view key);
  bool HasKey(std::string_view key);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes every value to the file atomically, creating its folder. A failure is also reported
  // to the world's storage notices.
  Status Save();
  // Reads the file if that has not happened yet; the error says what was wrong with a damaged
  // file (it is reported by every call, as it stays true for this store).
  Status Load();
  // The values are those the file held when it was last read or written, so a Save would write
  // the same values again. Reads the file at the first access.
  bool MatchesFile();

  // Empty until the first access for a store made without a path.
  const std::filesystem::path& FilePath() const { return filePath_; }

 private:
  using Value = std::variant<int, float, std::optional<std::string>>;
  using Table = std::map<std::string, Value, std::less<>>;

  void EnsureLoaded() { (void)Load(); }
  template <class T>
  const T* Find(std::string_view key);
  void Put(std::string_view key, Value value);
  // Moves the damaged file to a free name; the name, or an error while it is still in place.
  Result<std::string> MoveDamagedFileAside();
  void KeepDamagedFileAside(const std::string& problem);
  Status Write();

  std::filesystem::path filePath_;
  Table values_;
  bool loaded_ = false;
  std::string loadError_;
  // The damaged file is still in place, so a save would destroy it.
  bool damagedFileInPlace_ = false;
  // See MatchesFile.
  bool matchesFile_ = false;
};

}  // namespace engine
