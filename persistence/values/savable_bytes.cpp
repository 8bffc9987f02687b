/*
 * Maps a save key to a file name and reads, writes, deletes or sets aside the bytes stored there.
 * SavableBytes calls GetFilePath first and hands the resulting path to the other functions;
 * KeepAside also serves its JSON records. Failures are logged here and come back as an error, none
 * or false, so the caller only has to decide what its cache should hold.
 */
#include "persistence/values/savable_bytes.h"

#include "engine/files.h"
#include "engine/format.h"
#include "engine/log.h"
#include "engine/storage_notices.h"

namespace wx::savable_bytes_detail {

engine::Result<std::filesystem::path> GetFilePath(const std::string& directoryPath, const std::string& key,
                                                  std::string_view extension) {
  // The test for ".." matches it anywhere, so a key such as "a..b" is refused too, while "level.1"
  // passes.
  if (key.find_first_of("/\\") != std::string::npos || key.find("..") != std::string::npos) {
    std::string problem = engine::Format(
        "The save key {0} cannot name a file: it holds a path separator or \"..\", which would reach outside {1}.", key,
        directoryPath);
    engine::Log::Warning(problem);
    return engine::Error{std::move(problem)};
  }
  const std::string name = key + "." + std::string(extension);
  // The size counts bytes, including the dot and extension: a 61-byte key with "png" gives 65 and
  // draws the warning.
  if (name.size() > static_cast<std::size_t>(kMaxFileNameByteCount)) {
    engine::Log::WarningFormat(
        "File name ({0}) is too long ({1} > {2} bytes)! It will cause error in some platforms (e.g. NS).", name,
        name.size(), kMaxFileNameByteCount);
  }
  if (directoryPath.empty()) return std::filesystem::path(name);
  return engine::Files::Combine(directoryPath, name);
}

// No build of the engine runs in a web browser, the one platform without files of its own.
bool PlatformAllowFileReadWrite() { return true; }

std::optional<std::vector<std::uint8_t>> ReadFile(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                                  bool& tooLarge) {
  // Reset before any return, so the caller can test it whatever the outcome.
  tooLarge = false;
  if (!engine::Files::Exists(path)) return std::nullopt;
  std::error_code error;
  // Checking the size first lets the caller tell an oversized file, which it moves aside, from one
  // that merely failed to read. Exactly maxBytes is accepted. If the size cannot be obtained, the
  // read below goes ahead with the same limit.
  if (const std::uintmax_t size = std::filesystem::file_size(path, error); !error && size > maxBytes) {
    engine::Log::WarningFormat("The saved bytes of {0} are too many ({1} > {2}).", path.string(), size, maxBytes);
    tooLarge = true;
    return std::nullopt;
  }
  auto bytes = engine::Files::ReadAllBytes(path, maxBytes);
  if (!bytes) {
    engine::Log::Warning("Cannot read the saved bytes: " + bytes.error());
    return std::nullopt;
  }
  return std::move(*bytes);
}

bool WriteFile(const std::string& directoryPath, const std::filesystem::path& path,
               const std::vector<std::uint8_t>& bytes) {
  // A name alone would land wherever the process happens to run.
  if (directoryPath.empty()) {
    engine::Log::Warning("Cannot write " + path.string() + ": the savable has no folder.");
    return false;
  }
  if (!engine::Files::DirectoryExists(directoryPath)) {
    engine::Log::InfoFormat("Create directory: {0}", directoryPath);
    if (auto created = engine::Files::CreateDirectory(directoryPath); !created) {
      engine::Log::Warning("Cannot create the folder of the saved bytes: " + created.error());
      return false;
    }
  }
  engine::Log::InfoFormat("Write {0:0.00} KB to file: {1}", static_cast<double>(bytes.size()) / 1024.0, path.string());
  if (auto written = engine::Files::WriteAllBytes(path, bytes); !written) {
    engine::Log::Warning("Cannot write the saved bytes: " + written.error());
    return false;
  }
  return true;
}

// The callbacks decide what a name refers to, a file path or a save key, so the same steps work
// for both kinds of storage.
void KeepAside(const std::string& name, const std::function<bool(const std::string&)>& exists,
               const std::function<engine::Status(const std::string&, const std::string&)>& move) {
  auto aside = engine::KeepAside(name, exists, move);
  if (!aside) {
    engine::Log::Warning("Cannot keep the unreadable saved bytes of " + name + " aside: " + aside.error());
    return;
  }
  // Without a new name there is nothing to report, so neither the log nor the player hears of it.
  if (aside->empty()) return;
  engine::Log::WarningFormat("Unreadable saved bytes of {0} are kept aside as {1}", name, *aside);
  engine::StorageNotices::Current().ReportKeptAside(name, *aside);
}

bool DeleteFile(const std::filesystem::path& path) {
  // A missing file counts as success, so saving a none value over nothing still lets Save cache
  // it.
  if (!engine::Files::Exists(path)) return true;
  if (auto deleted = engine::Files::Delete(path); !deleted) {
    engine::Log::Warning("Cannot delete the saved bytes: " + deleted.error());
    return false;
  }
  return true;
}

}  // namespace wx::savable_bytes_detail
