/*
 * Reads whole files into memory and replaces files in one step, handing failures back as error
 * values. A write fills a hidden temporary beside the destination, flushes it to disk and then
 * renames it over the destination, so a reader finds the old content or the new, not a mixture.
 * WriteTemporary and CommitTemporary are the two halves, in that order, and WriteAllText runs
 * both. KeepAside does no file access itself: it works through the callbacks it is given.
 */
#include "engine/files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/world.h"

namespace engine {

namespace {

// An empty path means no override, so setting one brings back the lookup through the environment.
PerWorld<Files::Path> gDataPathOverride;

// Joins here go through fmt: GCC 12 warns wrongly (-Wrestrict) about "text" + std::string.
std::string Quoted(const Files::Path& path) { return fmt::format("\"{}\"", path.string()); }

// The error number comes in by value because building the message may change errno before strerror
// is called.
Error SystemError(std::string_view what, const Files::Path& path, int error) {
  return Error{std::string(what) + " " + Quoted(path) + ": " + std::strerror(error)};
}

Error SystemError(std::string_view what, const Files::Path& path, const std::error_code& error) {
  return Error{std::string(what) + " " + Quoted(path) + ": " + error.message()};
}

// A variable set to nothing counts as unset, so an empty XDG_DATA_HOME falls through to HOME.
const char* Variable(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

// Closes the descriptor when the scope ends.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  // A copy would close the same descriptor number twice.
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes now, so that a failure to close (the last chance for a write error) is seen.
  int Close() {
    const int result = ::close(fd_);
    // Cleared even when the close failed: the number may already belong to another open file,
    // which the destructor must not close.
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

// A write past the file-size limit raises SIGXFSZ, which by default kills the process; ignored,
// the write fails with EFBIG like any other write error. A handler the program set stays.
void IgnoreFileSizeSignal() {
  static const bool done = [] {
    // sa_handler may share storage with sa_sigaction, so SA_SIGINFO is tested before sa_handler is
    // read.
    struct sigaction current {};
    if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO) &&
        current.sa_handler == SIG_DFL) {
      struct sigaction ignore {};
      ignore.sa_handler = SIG_IGN;
      sigemptyset(&ignore.sa_mask);
      ::sigaction(SIGXFSZ, &ignore, nullptr);
    }
    return true;
  }();
  (void)done;
}

// 0, or the errno of the failed write.
int WriteFully(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // A write may take only part of the bytes: if 4096 of 10000 go out, the next turn offers the
    // remaining 5904.
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (written == 0) return EIO;  // no progress: never loop forever
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

// ".save.dat.tmp-": what the temporaries of the file's writes are called, before the six random
// characters of mkostemp.
std::string TemporaryPrefix(const Files::Path& path) { return fmt::format(".{}.tmp-", path.filename().string()); }
// Must equal the number of X's in WriteTemporary's pattern, or leftovers are no longer recognised.
constexpr std::size_t kTemporarySuffixLength = 6;

// Makes a rename in the folder survive a power cut; the file itself is already in place, so a
// failure here is not reported.
void SyncFolder(const Files::Path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// A bare "save.dat" has no parent, and an empty folder name could not be opened.
Files::Path FolderOf(const Files::Path& path) { return path.has_parent_path() ? path.parent_path() : Files::Path("."); }

Error TooLarge(const Files::Path& path, std::uintmax_t maxBytes) {
  return Error{"cannot read " + Quoted(path) + ": larger than " + std::to_string(maxBytes) + " bytes"};
}

// The size from fstat is only a first guess; the end is where read returns 0. A 10-byte file fills
// its buffer, which grows to 4106, gets 0 from the next read and is cut back to 10. This also
// reads files that report size 0 yet have content.
template <class Buffer>
Result<Buffer> ReadWhole(const Files::Path& path, std::uintmax_t maxBytes) {
  maxBytes = std::min(maxBytes, Files::kMaxReadBytes);
  Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) return SystemError("cannot open", path, errno);
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return SystemError("cannot read", path, errno);
  // Opening a folder read-only succeeds, so it has to be refused here.
  if (S_ISDIR(info.st_mode)) return Error{"cannot read " + Quoted(path) + ": it is a folder"};
  if (info.st_size < 0 || static_cast<std::uintmax_t>(info.st_size) > maxBytes) return TooLarge(path, maxBytes);
  Buffer buffer;
  buffer.resize(static_cast<std::size_t>(info.st_size));
  std::size_t filled = 0;
  for (;;) {
    if (filled == buffer.size()) {
      // The file may have grown since fstat; keep reading in steps, within the limit.
      if (buffer.size() > maxBytes) return TooLarge(path, maxBytes);
      buffer.resize(buffer.size() + 4096);
    }
    const ssize_t got = ::read(file.get(), buffer.data() + filled, buffer.size() - filled);
    if (got < 0) {
      if (errno == EINTR) continue;
      return SystemError("cannot read", path, errno);
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  buffer.resize(filled);
  return buffer;
}

}  // namespace

// Only works out the path and creates nothing. The first variable is used as it stands; the later
// ones get the game's folder appended.
Files::Path Files::PersistentDataPath() {
  const Path& overridden = *gDataPathOverride;
  if (!overridden.empty()) return overridden;
  if (const char* dir = Variable("WUXING_DATA_DIR")) return Path(dir);
  if (const char* dir = Variable("XDG_DATA_HOME")) return Path(dir) / "wuxing-duel";
  if (const char* home = Variable("HOME")) return Path(home) / ".local" / "share" / "wuxing-duel";
  return Path("wuxing-duel");  // no home at all: beside the working folder
}

void Files::SetPersistentDataPath(Path path) { *gDataPathOverride = std::move(path); }

bool Files::Exists(const Path& path) {
  std::error_code error;
  // With an error code nothing is thrown: a path that cannot be examined counts as absent.
  return std::filesystem::exists(path, error) && !std::filesystem::is_directory(path, error);
}

bool Files::DirectoryExists(const Path& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

Status Files::CreateDirectory(const Path& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  if (error) return SystemError("cannot create the folder", path, error);
  return {};
}

Status Files::Delete(const Path& path) {
  // Without this test, remove would delete an empty folder. A missing file is no error to remove,
  // so deleting it succeeds.
  if (DirectoryExists(path)) return Error{"cannot delete " + Quoted(path) + ": it is a folder"};
  std::error_code error;
  std::filesystem::remove(path, error);
  if (error) return SystemError("cannot delete", path, error);
  return {};
}

Status Files::Move(const Path& from, const Path& to) {
  std::error_code error;
  // An existing destination file is replaced; a move to another file system fails.
  std::filesystem::rename(from, to, error);
  if (error) return SystemError("cannot move " + Quoted(from) + " to", to, error);
  return {};
}

Status Files::WriteAllText(const Path& path, std::string_view text) {
  auto temporary = WriteTemporary(path, text);
  if (!temporary) return Error{temporary.error()};
  return CommitTemporary(*temporary, path);
}

Status Files::WriteAllBytes(const Path& path, std::span<const std::uint8_t> bytes) {
  return WriteAllText(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

Result<std::string> Files::ReadAllText(const Path& path, std::uintmax_t maxBytes) {
  return ReadWhole<std::string>(path, maxBytes);
}

Result<std::vector<std::uint8_t>> Files::ReadAllBytes(const Path& path, std::uintmax_t maxBytes) {
  return ReadWhole<std::vector<std::uint8_t>>(path, maxBytes);
}

// For "save.dat" this removes ".save.dat.tmp-a1B2c3" but not a name with a longer or shorter
// ending. A temporary still waiting for its commit matches too, so finish one write to a path
// before starting the next.
void Files::RemoveLeftoverTemporaries(const Path& path) {
  if (!path.has_filename()) return;
  const std::string prefix = TemporaryPrefix(path);
  std::error_code error;
  for (std::filesystem::directory_iterator it(FolderOf(path), error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.size() != prefix.size() + kTemporarySuffixLength || !name.starts_with(prefix)) continue;
    if (!std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }))
      continue;
    std::error_code kind;
    // is_regular_file follows links, hence the separate test that leaves links alone.
    if (!it->is_regular_file(kind) || it->is_symlink(kind)) continue;
    ::unlink(it->path().c_str());
  }
}

Result<Files::Path> Files::WriteTemporary(const Path& path, std::string_view bytes) {
  if (!path.has_filename()) return Error{"cannot write " + Quoted(path) + ": no file name"};
  IgnoreFileSizeSignal();
  RemoveLeftoverTemporaries(path);
  // The temporary shares the destination's folder because rename cannot cross file systems.
  // mkostemp writes the chosen characters into this string, which then holds the real name.
  std::string pattern = (FolderOf(path) / (TemporaryPrefix(path) + "XXXXXX")).string();
  Descriptor file(::mkostemp(pattern.data(), O_CLOEXEC));
  if (file.get() < 0) return SystemError("cannot write", path, errno);
  const Path temporary(pattern);
  auto fail = [&](int error) {
    ::unlink(temporary.c_str());
    return SystemError("cannot write", path, error);
  };
  // mkostemp makes the file private to its owner; this lets others read it.
  if (::fchmod(file.get(), 0644) != 0) return fail(errno);
  if (const int error = WriteFully(file.get(), bytes); error != 0) return fail(error);
  // The data must reach the disk before the rename, or a power cut could leave the final name on
  // incomplete content.
  if (::fsync(file.get()) != 0) return fail(errno);
  if (file.Close() != 0) return fail(errno);
  return temporary;
}

Status Files::CommitTemporary(const Path& temporaryPath, const Path& path) {
  if (::rename(temporaryPath.c_str(), path.c_str()) != 0) {
    // Saved first, since unlink may overwrite errno.
    const int error = errno;
    ::unlink(temporaryPath.c_str());
    return SystemError("cannot replace", path, error);
  }
  SyncFolder(FolderOf(path));
  return {};
}

// Returns the new name, or an empty string when there was nothing to move. With a limit of 3,
// "save" tries "save.bad", "save.bad.1" and "save.bad.2", then gives up without moving it, so
// earlier copies are not overwritten.
Result<std::string> KeepAside(const std::string& name, const std::function<bool(const std::string&)>& exists,
                              const std::function<Status(const std::string&, const std::string&)>& move) {
  if (!exists(name)) return std::string();  // nothing stored
  std::string aside = name + ".bad";
  for (int i = 1; exists(aside); ++i) {
    if (i >= kMaxKeptAsideCopies) return Error{"every name for keeping " + name + " aside is taken"};
    aside = name + ".bad." + std::to_string(i);
  }
  if (auto moved = move(name, aside); !moved) return Error{moved.error()};
  return aside;
}

}  // namespace engine
