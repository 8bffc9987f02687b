/*
 * Exercises the file functions on a real disk, giving each fixture test its own temporary folder.
 * Most tests follow one write path: the content goes to a temporary beside the target, and a
 * rename then puts it in place. They stop between these two steps or make one of them fail, then
 * compare the target's content and the folder's full listing. The data path is stored per world,
 * so a world scope must be active before it is set. The last test drives the path lookup through
 * environment variables instead.
 */
#include "engine/files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/world.h"

namespace {

using engine::Files;
namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "files-test-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so it needs a mutable buffer, and dir_ may
    // only be taken after the call. A fatal failure in SetUp makes GoogleTest skip the test body,
    // so no test goes on with an empty dir_.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    Files::SetPersistentDataPath(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Names are sorted because directory iteration has no defined order. Dot files are listed too,
  // which is how a leftover temporary shows up in a comparison.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  engine::World world_;
  // Declared after world_ so that it is built after it and destroyed before it. Both exist by the
  // time SetUp stores the data path.
  engine::WorldScope scope_{world_};
  fs::path dir_;
};

// Sets an environment variable for the scope and puts back what was there.
class EnvironmentVariable {
 public:
  // The old value is copied before the change, since the pointer from getenv may not survive
  // setenv. A null value removes the variable, while "" sets it to an empty text.
  EnvironmentVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~EnvironmentVariable() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept and the destructor uses it again, so the name must outlive this
  // object; string literals do.
  const char* name_;
  // Empty optional means the variable did not exist, which the destructor restores by unsetting it
  // rather than setting it to "".
  std::optional<std::string> old_;
};

TEST_F(FilesTest, TextAndBytesRoundTripAndLeaveNoTemporaryBehind) {
  const fs::path text = Files::Combine(dir_, "save.dat");
  ASSERT_TRUE(Files::WriteAllText(text, "first").ok());
  ASSERT_TRUE(Files::WriteAllText(text, "second, longer").ok());
  auto readText = Files::ReadAllText(text);
  ASSERT_TRUE(readText.ok()) << readText.error();
  EXPECT_EQ(*readText, "second, longer");

  // Zero bytes would cut the data short if it were handled as a C string, and 10 and 13 would
  // suffer from newline translation.
  const std::vector<std::uint8_t> bytes = {0, 255, 10, 13, 0, 7};
  const fs::path image = Files::Combine(dir_, "image.png");
  ASSERT_TRUE(Files::WriteAllBytes(image, bytes).ok());
  auto readBytes = Files::ReadAllBytes(image);
  ASSERT_TRUE(readBytes.ok()) << readBytes.error();
  EXPECT_EQ(*readBytes, bytes);

  ASSERT_TRUE(Files::WriteAllText(text, "").ok());
  // The fallback "?" keeps a failed read from passing as an empty file.
  EXPECT_EQ(Files::ReadAllText(text).value_or("?"), "");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"image.png", "save.dat"}));
}

TEST_F(FilesTest, AnInterruptedWriteLeavesThePreviousFileWhole) {
  const fs::path path = Files::Combine(dir_, "save.dat");
  ASSERT_TRUE(Files::WriteAllText(path, "previous save").ok());

  // Runs only the first half of a write, which leaves the state a process killed before the rename
  // would leave.
  auto temporary = Files::WriteTemporary(path, "next save");
  ASSERT_TRUE(temporary.ok()) << temporary.error();
  EXPECT_EQ(temporary->parent_path(), dir_) << "the rename must stay within one folder";
  // Stopped here: the old file is still the whole old save.
  EXPECT_EQ(Files::ReadAllText(path).value_or("?"), "previous save");

  ASSERT_TRUE(Files::CommitTemporary(*temporary, path).ok());
  EXPECT_EQ(Files::ReadAllText(path).value_or("?"), "next save");
  EXPECT_FALSE(Files::Exists(*temporary));
}

// A write cut short between writing and renaming (the process killed) leaves its temporary; the
// next write of that file, or a store starting up, removes what is left of its own writes only.
TEST_F(FilesTest, TemporariesOfInterruptedWritesAreRemovedByTheNextWriteOrAtStartUp) {
  const fs::path save = Files::Combine(dir_, "save.dat");
  const fs::path other = Files::Combine(dir_, "other.dat");
  auto first = Files::WriteTemporary(save, "cut short");
  ASSERT_TRUE(first.ok());
  auto second = Files::WriteTemporary(save, "cut short again");
  ASSERT_TRUE(second.ok());
  EXPECT_FALSE(fs::exists(*first)) << "the next write of the file removed it";
  auto others = Files::WriteTemporary(other, "cut short");
  ASSERT_TRUE(others.ok());
  // Each name misses the pattern of a temporary in one way: four characters at the end instead of
  // six, a '!' among the six, or no leading dot. Cleaning up must leave them alone.
  for (const char* name : {".save.dat.tmp-mine", ".save.dat.tmp-abc!ef", "save.dat.tmp-abcdef"})
    ASSERT_TRUE(Files::WriteAllText(Files::Combine(dir_, name), "not a temporary of ours").ok());
  // "folder" has six letters, so this name does fit the pattern; it must survive because it is a
  // directory.
  ASSERT_TRUE(Files::CreateDirectory(Files::Combine(dir_, ".save.dat.tmp-folder")).ok());

  ASSERT_TRUE(Files::WriteAllText(save, "whole").ok());
  EXPECT_FALSE(fs::exists(*second));
  EXPECT_TRUE(fs::exists(*others)) << "a temporary of another file stays";

  // Takes the target's path, not the temporary's. The listing below no longer holds the leftover
  // of other.dat, while the look-alikes of save.dat remain.
  Files::RemoveLeftoverTemporaries(other);
  EXPECT_EQ(Entries(), (std::vector<std::string>{".save.dat.tmp-abc!ef", ".save.dat.tmp-folder", ".save.dat.tmp-mine",
                                                 "save.dat", "save.dat.tmp-abcdef"}));
  EXPECT_EQ(Files::ReadAllText(save).value_or("?"), "whole");
}

// The process ignores SIGXFSZ, so a write past the file-size limit is an error rather than the
// end of the game; a full disk fails the same write calls with ENOSPC.
TEST_F(FilesTest, AWritePastTheFileSizeLimitFailsAndKeepsThePreviousFile) {
  const fs::path path = Files::Combine(dir_, "save.dat");
  ASSERT_TRUE(Files::WriteAllText(path, "previous save").ok());
  rlimit original{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &original), 0);
  rlimit small = original;
  // Only the soft limit is lowered, because an unprivileged process can raise it again up to the
  // hard limit. The 13 bytes of the previous save fit in 64, the 4096 new ones do not.
  small.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const engine::Status written = Files::WriteAllText(path, std::string(4096, 'x'));
  // The limit covers the whole process, so it is restored before any assertion: a failed ASSERT
  // returns at once and would leave later tests with 64 bytes.
  setrlimit(RLIMIT_FSIZE, &original);
  ASSERT_FALSE(written.ok());
  EXPECT_NE(written.error().find("File too large"), std::string::npos) << written.error();
  EXPECT_EQ(Files::ReadAllText(path).value_or("?"), "previous save");
  EXPECT_EQ(Entries(), std::vector<std::string>{"save.dat"});
}

TEST_F(FilesTest, AFailedCommitKeepsTheTargetAndRemovesTheTemporary) {
  const fs::path folder = Files::Combine(dir_, "Saves");
  ASSERT_TRUE(Files::CreateDirectory(folder).ok());
  // Written as if for x.dat but committed onto the folder, so the write succeeds and the rename is
  // the step that fails.
  auto temporary = Files::WriteTemporary(Files::Combine(dir_, "x.dat"), "data");
  ASSERT_TRUE(temporary.ok()) << temporary.error();
  // A folder cannot be replaced by a file.
  EXPECT_FALSE(Files::CommitTemporary(*temporary, folder).ok());
  EXPECT_TRUE(Files::DirectoryExists(folder));
  EXPECT_EQ(Entries(), std::vector<std::string>{"Saves"});
}

TEST_F(FilesTest, FailedReadsReportAnErrorAndChangeNothing) {
  const fs::path stored = Files::Combine(dir_, "stored.dat");
  ASSERT_TRUE(Files::WriteAllText(stored, "keep me").ok());
  const fs::path huge = Files::Combine(dir_, "huge.dat");
  ASSERT_TRUE(Files::WriteAllText(huge, "head").ok());
  // One byte above the limit is the smallest size that has to be refused.
  fs::resize_file(huge, Files::kMaxReadBytes + 1);  // sparse: takes no room on disk

  struct Case {
    fs::path path;
    const char* expected;
  };
  // Each row fails for a different reason. The third uses a regular file as if it were a folder,
  // which the system reports differently from a missing name.
  const Case cases[] = {
      {Files::Combine(dir_, "missing.dat"), "No such file"},
      {dir_, "it is a folder"},
      {stored / "child", "Not a directory"},
      {huge, "larger than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    auto text = Files::ReadAllText(c.path);
    ASSERT_FALSE(text.ok());
    EXPECT_NE(text.error().find(c.expected), std::string::npos) << text.error();
    EXPECT_FALSE(Files::ReadAllBytes(c.path).ok());
  }
  EXPECT_EQ(Files::ReadAllText(stored).value_or("?"), "keep me");
  EXPECT_EQ(fs::file_size(huge), Files::kMaxReadBytes + 1);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"huge.dat", "stored.dat"}));
}

TEST_F(FilesTest, WritingNeedsTheFolderWhichCreateDirectoryMakesWithItsParents) {
  const fs::path folder = Files::Combine(dir_, "Saves/Slots");
  const fs::path path = Files::Combine(folder, "a.dat");
  // A write does not create missing folders, and the failed attempt must not leave one behind
  // either.
  EXPECT_FALSE(Files::WriteAllText(path, "x").ok());
  EXPECT_FALSE(Files::DirectoryExists(folder));

  ASSERT_TRUE(Files::CreateDirectory(folder).ok());
  ASSERT_TRUE(Files::CreateDirectory(folder).ok()) << "an existing folder is fine";
  ASSERT_TRUE(Files::WriteAllText(path, "x").ok());
  EXPECT_TRUE(Files::Exists(path));
  EXPECT_FALSE(Files::Exists(folder)) << "a folder is not a file";
  EXPECT_FALSE(Files::DirectoryExists(path));
}

TEST_F(FilesTest, DeleteAndMove) {
  const fs::path a = Files::Combine(dir_, "a.dat");
  const fs::path b = Files::Combine(dir_, "b.dat");
  ASSERT_TRUE(Files::WriteAllText(a, "a").ok());
  ASSERT_TRUE(Files::WriteAllText(b, "b").ok());

  ASSERT_TRUE(Files::Move(a, b).ok());
  EXPECT_FALSE(Files::Exists(a));
  EXPECT_EQ(Files::ReadAllText(b).value_or("?"), "a") << "moving replaces the target";
  EXPECT_FALSE(Files::Move(a, b).ok()) << "nothing left to move";

  ASSERT_TRUE(Files::Delete(b).ok());
  EXPECT_FALSE(Files::Exists(b));
  EXPECT_TRUE(Files::Delete(b).ok()) << "deleting a missing file is fine";
  // By now a.dat has been moved and b.dat deleted, so dir_ is empty: even an empty folder is
  // refused.
  EXPECT_FALSE(Files::Delete(dir_).ok());
  EXPECT_TRUE(Files::DirectoryExists(dir_));
}

TEST(FilesDataPath, ComesFromTheEnvironmentUnlessTheWorldOverridesIt) {
  struct Case {
    const char* dataDir;
    const char* xdgDataHome;
    const char* home;
    const char* expected;
  };
  // The first variable is used as it stands; the other two get a suffix. Null means unset and ""
  // means set but empty, and both fall through to the next source, so rows two and three expect
  // the same path.
  const Case cases[] = {
      {"/data/wx", "/xdg", "/home/lan", "/data/wx"},
      {nullptr, "/xdg", "/home/lan", "/xdg/wuxing-duel"},
      {"", "/xdg", "/home/lan", "/xdg/wuxing-duel"},
      {nullptr, nullptr, "/home/lan", "/home/lan/.local/share/wuxing-duel"},
      {nullptr, "", "/home/lan", "/home/lan/.local/share/wuxing-duel"},
  };
  engine::World world;
  engine::WorldScope scope(world);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // These guards end with each pass of the loop, so a row never sees the values of the row
    // before it.
    EnvironmentVariable dataDir("WUXING_DATA_DIR", c.dataDir);
    EnvironmentVariable xdg("XDG_DATA_HOME", c.xdgDataHome);
    EnvironmentVariable home("HOME", c.home);
    // The same world gives a new answer for each row, so the path must not be remembered from an
    // earlier lookup.
    EXPECT_EQ(Files::PersistentDataPath(), fs::path(c.expected));
  }

  EnvironmentVariable dataDir("WUXING_DATA_DIR", "/data/wx");
  Files::SetPersistentDataPath("/tmp/first");
  {
    engine::World other;
    engine::WorldScope otherScope(other);
    EXPECT_EQ(Files::PersistentDataPath(), fs::path("/data/wx")) << "each world has its own folder";
    Files::SetPersistentDataPath("/tmp/second");
    EXPECT_EQ(Files::PersistentDataPath(), fs::path("/tmp/second"));
  }
  EXPECT_EQ(Files::PersistentDataPath(), fs::path("/tmp/first"));
  // An empty path clears the override, and the environment counts again.
  Files::SetPersistentDataPath({});
  EXPECT_EQ(Files::PersistentDataPath(), fs::path("/data/wx"));
}

}  // namespace
