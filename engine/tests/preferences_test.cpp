#include "engine/preferences.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/files.h"
#include "engine/world.h"

namespace {

using engine::Files;
using engine::Preferences;
namespace fs = std::filesystem;

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "preferences-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    Files::SetPersistentDataPath(dir_ / "data");
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path FilePath() const { return dir_ / "data" / "preferences.json"; }
  void WriteFile(const std::string& text) const {
    ASSERT_TRUE(Files::CreateDirectory(FilePath().parent_path()).ok());
    ASSERT_TRUE(Files::WriteAllText(FilePath(), text).ok());
  }

  engine::World world_;
  engine::WorldScope scope_{world_};
  fs::path dir_;
};

TEST_F(PreferencesTest, EachKeyHoldsOneKindAndOtherKindsReadAsTheDefault) {
  Preferences prefs;
  prefs.SetInt("volume", 7);
  EXPECT_EQ(prefs.GetInt("volume"), 7);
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
    prefs.SetInt("level", 13);  // not saved
  }
  EXPECT_EQ(Files::ReadAllText(FilePath()).value_or(""),
            R"({"ints":{"level":12,"lowest":-2147483648},"floats":{"far":"-Infinity","nan":"NaN","tenth":0.1},)"
            R"("strings":{"name":"Lán \"五行\""}})");

  Preferences prefs;
  EXPECT_TRUE(prefs.Load().ok());
  EXPECT_EQ(prefs.GetInt("lowest"), std::numeric_limits<int>::min());
  EXPECT_EQ(prefs.GetInt("level"), 12);
  EXPECT_EQ(prefs.GetFloat("tenth"), 0.1f);
  EXPECT_TRUE(std::isnan(prefs.GetFloat("nan")));
  EXPECT_EQ(prefs.GetFloat("far"), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(prefs.GetString("name"), "Lán \"五行\"");
}

TEST_F(PreferencesTest, TheFileIsReadAtTheFirstAccessNotAtConstruction) {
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
  for (const char* text : damaged) {
    SCOPED_TRACE(text);
    WriteFile(text);
    Preferences prefs;
    auto loaded = prefs.Load();
    ASSERT_FALSE(loaded.ok());
    EXPECT_NE(loaded.error().find("preferences.json.bad"), std::string::npos) << loaded.error();
    EXPECT_FALSE(prefs.HasKey("level"));
    EXPECT_FALSE(Files::Exists(FilePath()));
    EXPECT_EQ(Files::ReadAllText(fs::path(FilePath()) += ".bad").value_or(""), text);

    prefs.SetInt("fresh", 1);
    ASSERT_TRUE(prefs.Save().ok());
    EXPECT_EQ(Files::ReadAllText(fs::path(FilePath()) += ".bad").value_or(""), text)
        << "saving does not touch the damaged copy";
    EXPECT_EQ(Preferences().GetInt("fresh"), 1);
  }
}

TEST_F(PreferencesTest, ADamagedFileThatCannotBeMovedAsideIsNotOverwritten) {
  WriteFile("not json");
  // A folder in the place of the ".bad" copy makes the move fail.
  ASSERT_TRUE(Files::CreateDirectory(fs::path(FilePath()) += ".bad/occupied").ok());
  Preferences prefs;
  prefs.SetInt("level", 1);
  EXPECT_FALSE(prefs.Save().ok());
  EXPECT_EQ(Files::ReadAllText(FilePath()).value_or(""), "not json");

  fs::remove_all(fs::path(FilePath()) += ".bad");
  ASSERT_TRUE(prefs.Save().ok()) << "the move is tried again";
  EXPECT_EQ(Files::ReadAllText(fs::path(FilePath()) += ".bad").value_or(""), "not json");
  EXPECT_EQ(Preferences().GetInt("level"), 1);
}

}  // namespace
