/*
 * Follows JSON objects between a cache of live objects and the preferences text beneath it. A
 * first read parses the text and caches the object; from then on the live object wins, and its
 * fields reach the preferences only at a write-back, which pause, resume, saving, the agent
 * component and quitting each trigger. Tests tell the two layers apart by changing the text
 * directly through Prefs() while the store holds an object.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/game_object.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "persistence/tests/values_test_support.h"
#include "persistence/values/preferences_agent.h"
#include "persistence/values/preferences_json_object_saver.h"

namespace wx::values_preferences_test {

// The type's name and the field name volume appear in the warning texts expected below, so
// renaming either one changes those tests. The default 5 differs from the volumes set by the read
// tests, so a parsed value cannot be mistaken for it.
struct Options {
  int volume = 5;
  std::string name;
};
ENGINE_JSON_FIELDS(Options, volume, name);

// A second record type, used to read a key as something other than what was stored.
struct Other {
  bool flag = false;
};
ENGINE_JSON_FIELDS(Other, flag);

}  // namespace wx::values_preferences_test

namespace wx {
namespace {

using engine::LogType;
using ::testing::ElementsAre;
using values_preferences_test::Options;
using values_preferences_test::Other;
using Store = PreferencesJsonObjectSaver;

class PreferencesStoreTest : public values_test::ValuesTest {
 protected:
  // What the preferences file on disk holds under the key.
  std::string OnDisk(const std::string& key) {
    // Opens a separate Preferences object on the same file, so the answer comes from what was
    // flushed and not from the values Prefs() holds in memory.
    return engine::Preferences(Prefs().FilePath()).GetString(key, "<none>");
  }
};

TEST_F(PreferencesStoreTest, AReadParsesOnceAndKeepsTheLiveObject) {
  Prefs().SetString("options", R"({"volume":3})");
  auto first = Store::GetJsonObject<Options>("options");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->volume, 3);
  Prefs().SetString("options", R"({"volume":9})");
  auto second = Store::GetJsonObject<Options>("options");
  EXPECT_EQ(second, first);
  EXPECT_EQ(second->volume, 3);
}

TEST_F(PreferencesStoreTest, AnEmptyTextReadsNoneAndIsNotCached) {
  Prefs().SetString("options", "");
  EXPECT_EQ(Store::GetJsonObject<Options>("options"), nullptr);
  // The key counts as present even though its text yields no object. Because that null is not
  // cached, the text set next is parsed.
  EXPECT_TRUE(Store::HasJsonObject("options"));
  Prefs().SetString("options", R"({"volume":1})");
  EXPECT_EQ(Store::GetJsonObject<Options>("options")->volume, 1);
  EXPECT_FALSE(Store::HasJsonObject("absent"));
}

TEST_F(PreferencesStoreTest, UnreadableTextOrAnotherTypeReadsNoneWithAWarning) {
  Prefs().SetString("options", R"({"volume":"loud"})");
  EXPECT_EQ(Store::GetJsonObject<Options>("options"), nullptr);
  // This object is live in the cache and has not been written back, so the mismatch is found by
  // comparing types, not by parsing.
  Store::SetJsonObject("other", std::make_shared<Other>());
  EXPECT_EQ(Store::GetJsonObject<Options>("other"), nullptr);
  EXPECT_THAT(logs().Texts(LogType::Warning),
              ElementsAre("Cannot read the JSON object options as Options: volume: expected an integer, got string",
                          "The preferences JSON object other holds Other, not Options."));
}

// Each case sets a fresh object, checks that the preferences still hold "old", then runs one
// trigger and looks at both memory and disk.
TEST_F(PreferencesStoreTest, ObjectsReachThePreferencesAndTheDiskAtEachWriteBack) {
  struct Case {
    const char* name;
    std::function<void()> writeBack;
  };
  // Resume follows pause so that its call really changes the state back.
  const Case cases[] = {
      {"pause", [this] { world().SetApplicationPause(true); }},
      {"resume", [this] { world().SetApplicationPause(false); }},
      {"save of the save file", [this] { file->Save(); }},
      {"preferences agent", [this] { Make("agent")->AddComponent<PreferencesAgent>()->Save(); }},
      {"quit", [this] { world().Quit(); }},
  };
  int volume = 0;
  for (const Case& c : cases) {
    Prefs().SetString("options", "old");
    auto options = std::make_shared<Options>();
    // The volume goes up from 1 to 5 over the cases, so text left over from the previous case
    // cannot match the expected one.
    options->volume = ++volume;
    Store::SetJsonObject("options", options);
    EXPECT_TRUE(Store::HasJsonObject("options")) << c.name;
    EXPECT_EQ(Prefs().GetString("options"), "old") << c.name;
    // A field changed after the set is written too.
    options->name = c.name;
    c.writeBack();
    const std::string expected = engine::ToJson(*options);
    EXPECT_EQ(Prefs().GetString("options"), expected) << c.name;
    EXPECT_EQ(OnDisk("options"), expected) << c.name;
  }
}

TEST_F(PreferencesStoreTest, ADeletedKeyStaysDeleted) {
  Store::SetJsonObject("options", std::make_shared<Options>());
  // Puts the key into the preferences first, so the delete has two places to clear: the live
  // object and the stored text.
  Store::SetJsonObjectsToPreferences();
  Store::DeleteJsonObject("options");
  EXPECT_FALSE(Store::HasJsonObject("options"));
  // Another write-back must not bring the deleted object back from the cache.
  world().SetApplicationPause(true);
  EXPECT_FALSE(Prefs().HasKey("options"));
}

TEST_F(PreferencesStoreTest, NoneIsWrittenAsTheEmptyText) {
  Store::SetJsonObject<Options>("options", nullptr);
  EXPECT_TRUE(Store::HasJsonObject("options"));
  Store::SetJsonObjectsToPreferences();
  EXPECT_EQ(Prefs().GetString("options", "<none>"), "");
}

TEST_F(PreferencesStoreTest, TheWriterLivesOnOnePersistentSceneObject) {
  // Any use of the store is enough to create the writer object, even a query for an absent key.
  // The second call must find it and not add another.
  EXPECT_FALSE(Store::HasJsonObject("options"));
  Store::HasJsonObject("options");
  int setters = 0;
  for (engine::GameObject* object : world().gameObjects())
    if (object && object->name() == Store::kSetterObjectName) ++setters;
  EXPECT_EQ(setters, 1);
  engine::GameObject* holder = world().Find(Store::kSetterObjectName);
  ASSERT_NE(holder, nullptr);
  EXPECT_NE(holder->GetComponent<Store::PreferencesSetter>(), nullptr);

  world().scenes().Register("Next", [] {});
  ASSERT_TRUE(world().scenes().LoadScene("Next").ok());
  // The writer has to survive a scene change, or objects set before it would miss later
  // write-backs.
  EXPECT_NE(world().Find(Store::kSetterObjectName), nullptr);
}

}  // namespace
}  // namespace wx
