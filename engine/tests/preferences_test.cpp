/*
 * Checks how preferences behave in memory, what their JSON file holds, and how a damaged or
 * unwritable file is handled. Every test works in a temporary folder of its own, and a second
 * Preferences object on the same path shows what really reached the disk. A file that cannot be
 * read is moved to a free name beside it and reported, after which the store starts empty and can
 * be saved again. Saving must not destroy damaged text that has not been moved aside.
 */
#include "engine/preferences.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/json.h"
#include "engine/storage_notices.h"
#include "engine/testing/log_capture.h"
#include "engine/world.h"

namespace {

using engine::Files;
using engine::Preferences;
namespace fs = std::filesystem;

// Gives each test a fresh data folder, a current world and a log capture, so files, notices and
// warnings do not carry over from one test to the next.
class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's in place, so it needs a writable string, which
    // afterwards holds the real folder.
    std::string pattern = (fs::temp_directory_path() / "preferences-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    // The "data" folder is not created here. A test that saves without calling WriteFile first
    // therefore also shows that Save creates the missing folder.
    Files::SetPersistentDataPath(dir_ / "data");
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path FilePath() const { return dir_ / "data" / "preferences.json"; }
  // Puts text on disk without going through Preferences. A failed ASSERT here leaves only this
  // helper, and the calling test runs on.
  void WriteFile(const std::string& text) const {
    ASSERT_TRUE(Files::CreateDirectory(FilePath().parent_path()).ok());
    ASSERT_TRUE(Files::WriteAllText(FilePath(), text).ok());
  }

  // The name of the n-th damaged copy kept aside: ".bad", then ".bad.1", ".bad.2"...
  fs::path Aside(int n) const {
    // On a path, += appends without a separator, so Aside(2) is preferences.json.bad.2 and not a
    // file inside a folder. It changes its left side, hence the copy.
    return fs::path(FilePath()) += (n == 0 ? std::string(".bad") : ".bad." + std::to_string(n));
  }

  engine::World world_;
  // Declared after world_ so that it is destroyed first: the scope must end while its world still
  // exists.
  engine::WorldScope scope_{world_};
  engine::testing::LogCapture logs_;
  fs::path dir_;
};

TEST_F(PreferencesTest, EachKeyHoldsOneKindAndOtherKindsReadAsTheDefault) {
  Preferences prefs;
  prefs.SetInt("volume", 7);
  EXPECT_EQ(prefs.GetInt("volume"), 7);
  // The stored 7 is not converted to 7.0: a read of another kind acts as if the key were missing.
  EXPECT_EQ(prefs.GetFloat("volume", 0.5f), 0.5f);
  EXPECT_EQ(prefs.GetString("volume", "none"), "none");

  prefs.SetString("volume", "loud");
  EXPECT_EQ(prefs.GetInt("volume", -1), -1) << "the string replaced the int";
  EXPECT_EQ(prefs.GetString("volume"), "loud");

  prefs.SetFloat("volume", 0.25f);
  EXPECT_EQ(prefs.GetFloat("volume"), 0.25f);
  EXPECT_EQ(prefs.GetString("volume", "none"), "none");
}

TEST_F(PreferencesTest, MissingKeysGiveTheDefaults) {
  Preferences prefs;
  EXPECT_FALSE(prefs.HasKey("missing"));
  EXPECT_EQ(prefs.GetInt("missing"), 0);
  EXPECT_EQ(prefs.GetFloat("missing"), 0.0f);
  EXPECT_EQ(prefs.GetString("missing"), "");
  EXPECT_EQ(prefs.GetInt("missing", 3), 3);
  EXPECT_EQ(prefs.GetFloat("missing", 1.5f), 1.5f);
  EXPECT_EQ(prefs.GetString("missing", "fallback"), "fallback");
}

TEST_F(PreferencesTest, DeleteKeyAndDeleteAll) {
  Preferences prefs;
  prefs.SetInt("a", 1);
  prefs.SetString("b", "x");
  prefs.DeleteKey("a");
  // Deleting a key that does not exist does nothing and leaves the others alone.
  prefs.DeleteKey("never set");
  EXPECT_FALSE(prefs.HasKey("a"));
  EXPECT_TRUE(prefs.HasKey("b"));
  prefs.DeleteAll();
  EXPECT_FALSE(prefs.HasKey("b"));
}

TEST_F(PreferencesTest, SavedValuesReadBackInANewStore) {
  {
    Preferences prefs;
    prefs.SetInt("lowest", std::numeric_limits<int>::min());
    prefs.SetInt("level", 12);
    prefs.SetFloat("tenth", 0.1f);
    prefs.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    prefs.SetFloat("far", -std::numeric_limits<float>::infinity());
    prefs.SetString("name", "Lán \"五行\"");
    ASSERT_TRUE(prefs.Save().ok());
    // Leaving the block destroys the store without writing this change, so the new store below
    // must still find 12.
    prefs.SetInt("level", 13);  // not saved
  }
  // The exact text matters: sections come in a fixed order, keys are sorted within each, and 0.1f
  // is written as 0.1 and not with the digits of its double value. JSON has no numbers for NaN and
  // infinity, so these are stored as strings.
  EXPECT_EQ(Files::ReadAllText(FilePath()).value_or(""),
            R"({"ints":{"level":12,"lowest":-2147483648},"floats":{"far":"-Infinity","nan":"NaN","tenth":0.1},)"
            R"("strings":{"name":"Lán \"五行\""}})");

  Preferences prefs;
  EXPECT_TRUE(prefs.Load().ok());
  EXPECT_EQ(prefs.GetInt("lowest"), std::numeric_limits<int>::min());
  EXPECT_EQ(prefs.GetInt("level"), 12);
  EXPECT_EQ(prefs.GetFloat("tenth"), 0.1f);
  // NaN is not equal to itself, so comparing it with EXPECT_EQ would fail even after a correct
  // load.
  EXPECT_TRUE(std::isnan(prefs.GetFloat("nan")));
  EXPECT_EQ(prefs.GetFloat("far"), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(prefs.GetString("name"), "Lán \"五行\"");
}

// The file would bring a key that is not UTF-8 back as another key, and a broken text as another
// text: such keys are refused and texts mended when they are set.
TEST_F(PreferencesTest, KeysMustBeUtf8AndTextsAreMendedWhenSet) {
  Preferences prefs;
  // The bytes FF and C0 never occur in valid UTF-8, wherever they stand.
  prefs.SetInt("level\xFF", 1);
  prefs.SetString("name\xC0", "x");
  EXPECT_FALSE(prefs.HasKey("level\xFF"));
  EXPECT_FALSE(prefs.HasKey("name\xC0"));
  // EF BF BD is the replacement character U+FFFD. The refused key is mended for the message, so
  // the log text itself is valid UTF-8.
  EXPECT_EQ(logs_.Texts(engine::LogType::Warning),
            (std::vector<std::string>{"Preferences refuse the key \"level\xEF\xBF\xBD\": it is not valid UTF-8",
                                      "Preferences refuse the key \"name\xEF\xBF\xBD\": it is not valid UTF-8"}));

  // C3 opens a two-byte character, but "n" cannot continue it. Only the C3 is replaced and the "n"
  // survives.
  prefs.SetString("name", "L\xC3n");
  EXPECT_EQ(prefs.GetString("name"), "L\xEF\xBF\xBDn");
  ASSERT_TRUE(prefs.Save().ok());
  // A new store reads the file on this first Get, without a call to Load.
  EXPECT_EQ(Preferences().GetString("name"), "L\xEF\xBF\xBDn");
}

TEST_F(PreferencesTest, TheFileIsReadAtTheFirstAccessNotAtConstruction) {
  // Both stores are built before their files exist. If the constructor did the reading, they would
  // stay empty and the values below would be missing.
  Preferences prefs;
  Preferences fixed(dir_ / "elsewhere.json");
  WriteFile(R"({"ints":{"level":4}})");
  ASSERT_TRUE(Files::WriteAllText(dir_ / "elsewhere.json", R"({"strings":{"who":"me"}})").ok());
  EXPECT_EQ(prefs.GetInt("level"), 4);
  EXPECT_EQ(prefs.FilePath(), FilePath());
  EXPECT_EQ(fixed.GetString("who"), "me");
}

TEST_F(PreferencesTest, ADamagedFileReadsAsEmptyAndIsKeptAside) {
  const char* damaged[] = {
      "{\"ints\":{\"level\":4}",                // cut short
      "[1,2]",                                  // not an object
      R"({"ints":[]})",                         // a section of the wrong kind
      R"({"ints":{"level":4,"bad":"x"}})",      // an entry of the wrong kind
      R"({"ints":{"level":2147483648}})",       // beyond an int
      R"({"floats":{"f":1e300}})",              // beyond a float
      R"({"strings":{"s":1}})",
  };
  // All rounds share one folder, so the copies of earlier rounds still hold their names and the
  // n-th text must land at Aside(n).
  for (int n = 0; n < static_cast<int>(std::size(damaged)); ++n) {
    const char* text = damaged[n];
    SCOPED_TRACE(text);
    WriteFile(text);
    // Only this round's warning may remain for the comparison below.
    logs_.Clear();
    Preferences prefs;
    auto loaded = prefs.Load();
    ASSERT_FALSE(loaded.ok());
    EXPECT_TRUE(loaded.error().starts_with("preferences file " + FilePath().string() + " is damaged ("))
        << loaded.error();
    EXPECT_TRUE(loaded.error().ends_with("; kept as " + Aside(n).string())) << loaded.error();
    EXPECT_EQ(logs_.Texts(engine::LogType::Warning), std::vector<std::string>{loaded.error()});
    // One bad entry condemns the whole file: in the fourth text "level" is a valid 4, yet it is
    // not taken over.
    EXPECT_FALSE(prefs.HasKey("level"));
    // The damaged file is moved and not copied, which frees the path for the next save.
    EXPECT_FALSE(Files::Exists(FilePath()));
    EXPECT_EQ(Files::ReadAllText(Aside(n)).value_or(""), text);

    prefs.SetInt("fresh", 1);
    ASSERT_TRUE(prefs.Save().ok());
    EXPECT_EQ(Files::ReadAllText(Aside(n)).value_or(""), text) << "saving does not touch the damaged copy";
    EXPECT_EQ(Preferences().GetInt("fresh"), 1);
  }
  for (int n = 0; n < static_cast<int>(std::size(damaged)); ++n)
    EXPECT_EQ(Files::ReadAllText(Aside(n)).value_or(""), damaged[n]) << "each damaged copy keeps its own name";
}

TEST_F(PreferencesTest, AFileTooLongToParseIsKeptAsideUnread) {
  WriteFile(R"({"ints":{"level":4}})");
  fs::resize_file(FilePath(), engine::kMaxJsonTextBytes + 1);  // sparse: takes no room on disk
  Preferences prefs;
  auto loaded = prefs.Load();
  ASSERT_FALSE(loaded.ok());
  // The size alone decides. The file still begins with valid JSON, followed by the zero bytes that
  // the resize added, and it is one byte over the limit.
  EXPECT_NE(loaded.error().find("larger than " + std::to_string(engine::kMaxJsonTextBytes) + " bytes"),
            std::string::npos)
      << loaded.error();
  EXPECT_EQ(logs_.Count(engine::LogType::Warning), 1);
  EXPECT_FALSE(prefs.HasKey("level"));
  prefs.SetInt("level", 1);
  ASSERT_TRUE(prefs.Save().ok());
  EXPECT_EQ(fs::file_size(Aside(0)), engine::kMaxJsonTextBytes + 1) << "kept whole, never overwritten";
}

TEST_F(PreferencesTest, ADamagedFileThatCannotBeMovedAsideIsNotOverwritten) {
  WriteFile("not json");
  // Folders in the place of every name a copy could take make the move fail.
  for (int n = 0; n < engine::kMaxKeptAsideCopies; ++n) ASSERT_TRUE(Files::CreateDirectory(Aside(n) / "occupied").ok());
  Preferences prefs;
  prefs.SetInt("level", 1);
  // With no name free, the damaged text is still at the main path, and writing there would destroy
  // its only copy. Save fails instead.
  EXPECT_FALSE(prefs.Save().ok());
  EXPECT_EQ(Files::ReadAllText(FilePath()).value_or(""), "not json");
  EXPECT_NE(logs_.Texts(engine::LogType::Warning).at(0).find("it could not be kept aside"), std::string::npos);

  // Freeing one name in the middle shows that the search goes through all the names and does not
  // stop at the first one taken.
  fs::remove_all(Aside(42));
  ASSERT_TRUE(prefs.Save().ok()) << "the move is tried again";
  EXPECT_EQ(Files::ReadAllText(Aside(42)).value_or(""), "not json");
  // The value set before the failed save stayed in memory and is written by the one that succeeds.
  EXPECT_EQ(Preferences().GetInt("level"), 1);
}

}  // namespace

// The player is told of a damaged file kept aside and of a file that could not be written.
TEST_F(PreferencesTest, ADamagedFileKeptAsideAndAFailedSaveAreStorageNotices) {
  WriteFile("not json");
  Preferences damaged;
  EXPECT_FALSE(damaged.Load().ok());
  // Where the folder of the file should be, a file: nothing can be written there.
  ASSERT_TRUE(Files::WriteAllText(dir_ / "taken", "").ok());
  Preferences blocked(dir_ / "taken" / "preferences.json");
  blocked.SetInt("volume", 7);
  EXPECT_FALSE(blocked.Save().ok());

  // A reference to the live list, so the size checks further down see later notices without
  // fetching it again.
  const auto& notices = engine::StorageNotices::Current().notices();
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[0].kind, engine::StorageNotice::Kind::KeptAside);
  // Notices give bare file names, while the warning in the log has the full paths.
  EXPECT_EQ(notices[0].Text(), "preferences.json was damaged: kept as preferences.json.bad");
  EXPECT_EQ(notices[1].kind, engine::StorageNotice::Kind::SaveFailed);
  EXPECT_EQ(notices[1].name, "preferences.json");
  EXPECT_TRUE(notices[1].Text().starts_with("preferences.json could not be saved (")) << notices[1].Text();
  EXPECT_EQ(notices[1].number, 2);

  // Failing again is not told again, until the file has been saved.
  blocked.SetInt("volume", 8);
  EXPECT_FALSE(blocked.Save().ok());
  EXPECT_EQ(notices.size(), 2u);
  // With the blocking file gone, Save can create the folder in its place. This success is what
  // lets a later failure be told again.
  ASSERT_TRUE(Files::Delete(dir_ / "taken").ok());
  EXPECT_TRUE(blocked.Save().ok());
  // By now "taken" is a folder with the saved file inside, so it has to be removed with its
  // contents before a file can block the path again.
  std::filesystem::remove_all(dir_ / "taken");
  ASSERT_TRUE(Files::WriteAllText(dir_ / "taken", "").ok());
  engine::World::Current().Tick(1.f / 60);
  EXPECT_FALSE(blocked.Save().ok());
  EXPECT_EQ(notices.size(), 3u);
}
