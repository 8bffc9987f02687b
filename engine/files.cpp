#include "engine/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include <fmt/format.h>

#include "engine/world.h"

namespace engine {

namespace {

PerWorld<Files::Path> gDataPathOverride;

// Joins here go through fmt: GCC 12 warns wrongly (-Wrestrict) about "text" + std::string.
std::string Quoted(const Files::Path& path) { return fmt::format("\"{}\"", path.string()); }

Error SystemError(std::string_view what, const Files::Path& path, int error) {
  return Error{std::string(what) + " " + Quoted(path) + ": " + std::strerror(error)};
}

Error SystemError(std::string_view what, const Files::Path& path, const std::error_code& error) {
  return Error{std::string(what) + " " + Quoted(path) + ": " + error.message()};
}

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
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes now, so that a failure to close (the last chance for a write error) is seen.
  int Close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

// 0, or the errno of the failed write.
int WriteFully(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

// Makes a rename in the folder survive a power cut; the file itself is already in place, so a
// failure here is not reported.
void SyncFolder(const Files::Path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

Files::Path FolderOf(const Files::Path& path) {
  return path.has_parent_path() ? path.parent_path() : Files::Path(".");
}

Error TooLarge(const Files::Path& path) {
  return Error{"cannot read " + Quoted(path) + ": larger than " + std::to_string(Files::kMaxReadBytes) + " bytes"};
}

template <class Buffer>
Result<Buffer> ReadWhole(const Files::Path& path) {
  Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) return SystemError("cannot open", path, errno);
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return SystemError("cannot read", path, errno);
  if (S_ISDIR(info.st_mode)) return Error{"cannot read " + Quoted(path) + ": it is a folder"};
  if (info.st_size < 0 || static_cast<std::uintmax_t>(info.st_size) > Files::kMaxReadBytes) {
    return TooLarge(path);
  }
  Buffer buffer;
  buffer.resize(static_cast<std::size_t>(info.st_size));
  std::size_t filled = 0;
  for (;;) {
    if (filled == buffer.size()) {
      // The file may have grown since fstat; keep reading in steps, within the limit.
      if (buffer.size() > Files::kMaxReadBytes) return TooLarge(path);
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
  if (DirectoryExists(path)) return Error{"cannot delete " + Quoted(path) + ": it is a folder"};
  std::error_code error;
  std::filesystem::remove(path, error);
  if (error) return SystemError("cannot delete", path, error);
  return {};
}

Status Files::Move(const Path& from, const Path& to) {
  std::error_code error;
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

Result<std::string> Files::ReadAllText(const Path& path) { return ReadWhole<std::string>(path); }

Result<std::vector<std::uint8_t>> Files::ReadAllBytes(const Path& path) {
  return ReadWhole<std::vector<std::uint8_t>>(path);
}

Result<Files::Path> Files::WriteTemporary(const Path& path, std::string_view bytes) {
  if (!path.has_filename()) return Error{"cannot write " + Quoted(path) + ": no file name"};
  std::string pattern = (FolderOf(path) / fmt::format(".{}.tmp-XXXXXX", path.filename().string())).string();
  Descriptor file(::mkostemp(pattern.data(), O_CLOEXEC));
  if (file.get() < 0) return SystemError("cannot write", path, errno);
  const Path temporary(pattern);
  auto fail = [&](int error) {
    ::unlink(temporary.c_str());
    return SystemError("cannot write", path, error);
  };
  if (::fchmod(file.get(), 0644) != 0) return fail(errno);
  if (const int error = WriteFully(file.get(), bytes); error != 0) return fail(error);
  if (::fsync(file.get()) != 0) return fail(errno);
  if (file.Close() != 0) return fail(errno);
  return temporary;
}

Status Files::CommitTemporary(const Path& temporaryPath, const Path& path) {
  if (::rename(temporaryPath.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporaryPath.c_str());
    return SystemError("cannot replace", path, error);
  }
  SyncFolder(FolderOf(path));
  return {};
}

}  // namespace engine
