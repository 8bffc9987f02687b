#pragma once
// The file system as the game sees it: the persistent data folder, paths, folders and whole
// files. Writes are atomic (a temporary file in the same folder, flushed to disk, then renamed
// over the target), so an interrupted save leaves the previous file whole; a full disk or a
// file-size limit is an error of the write (the process ignores SIGXFSZ rather than being killed
// by it). Nothing throws.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/result.h"

namespace engine {

class Files {
 public:
  using Path = std::filesystem::path;

  // Larger files are refused by the reads, so a damaged or hostile file cannot ask for an
  // unbounded allocation.
  static constexpr std::uintmax_t kMaxReadBytes = std::uintmax_t{1} << 30;

  // The folder of the current world's saves and preferences: the override set for this world,
  // else $WUXING_DATA_DIR, else $XDG_DATA_HOME/wuxing-duel, else $HOME/.local/share/wuxing-duel
  // (empty variables count as unset). The folder is not created here.
  static Path PersistentDataPath();
  // Overrides the folder for the current world only; an empty path removes the override.
  static void SetPersistentDataPath(Path path);

  // Joins two paths; an absolute second path replaces the first.
  static Path Combine(const Path& first, const Path& second) { return first / second; }
  // True for an existing file that is not a folder.
  static bool Exists(const Path& path);
  static bool DirectoryExists(const Path& path);
  // Creates the folder and its missing parents; an existing folder is fine.
  static Status CreateDirectory(const Path& path);
  // Deletes a file; a missing file is fine, a folder is an error.
  static Status Delete(const Path& path);
  // Renames a file, replacing an existing file at the target.
  static Status Move(const Path& from, const Path& to);

  static Status WriteAllText(const Path& path, std::string_view text);
  static Status WriteAllBytes(const Path& path, std::span<const std::uint8_t> bytes);
  // Files larger than `maxBytes` are refused (an error that says so).
  static Result<std::string> ReadAllText(const Path& path, std::uintmax_t maxBytes = kMaxReadBytes);
  static Result<std::vector<std::uint8_t>> ReadAllBytes(const Path& path, std::uintmax_t maxBytes = kMaxReadBytes);

  // The two halves of an atomic write. WriteTemporary puts the bytes, flushed to disk, in a new
  // file beside the target and returns its path; the target is untouched until CommitTemporary
  // renames the temporary over it (and removes the temporary if that fails). WriteTemporary first
  // removes what earlier writes of the same file left behind, so a temporary that is not yet
  // committed is lost to the next write of its file.
  static Result<Path> WriteTemporary(const Path& path, std::string_view bytes);
  static Status CommitTemporary(const Path& temporaryPath, const Path& path);
  // Removes the temporaries that interrupted writes of the file left beside it (the process was
  // killed between writing and renaming). Stores call it when they start; writes call it too.
  static void RemoveLeftoverTemporaries(const Path& path);
};

// The step that keeps stored data which cannot be read out of harm's way: what is stored under
// `name` moves to the first free name among name + ".bad", name + ".bad.1", name + ".bad.2" ...,
// so that no save overwrites it and every damaged copy keeps a name of its own. `exists` and `move`
// work on the store (files, preference keys). Gives the name the data went to, or the empty text
// when nothing is stored under `name`; an error when the move fails or every name is taken.
inline constexpr int kMaxKeptAsideCopies = 100;
Result<std::string> KeepAside(const std::string& name, const std::function<bool(const std::string&)>& exists,
                              const std::function<Status(const std::string& from, const std::string& to)>& move);

}  // namespace engine
