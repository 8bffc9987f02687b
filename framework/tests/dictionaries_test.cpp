/*
 * Checks that the serializable containers agree between their two forms: the key and value lists
 * that JSON stores, and the map or object references that calling code uses. Reading fills the
 * lists and then builds the map from them; writing goes the other way and rebuilds the lists
 * first, so the tests look at both forms on either side of each step. Small subclasses over
 * strings, an enumeration and engine assets supply the key types. The tests with asset keys run on
 * the engine fixture, because their conversions load from the current world. The last test covers
 * the insertion-ordered map by itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/enum_names.h"
#include "engine/json.h"
#include "engine/resources.h"
#include "engine/testing/fixture.h"
#include "framework/containers/object_ref_by_string.h"
#include "framework/containers/ordered_map.h"
#include "framework/containers/serializable_dictionary.h"
#include "framework/containers/write_json.h"

// Named namespace: the table's type name is part of its text.
namespace wx::dictionary_test_types {
class IntDictionary : public SerializableDictionary<std::string, int> {};
class StringDictionary : public SerializableDictionary<std::string, std::string> {};
class Sprite : public engine::Asset {
 public:
  using Asset::Asset;
};
class SpriteNumbers : public SerializableDictionary<engine::Ref<Sprite>, int> {};

// These numbers are what a saved table holds as keys: the stored keys 2 and 0 come back as Water
// and Metal.
enum class Element { Metal = 0, Wood = 1, Water = 2 };
ENGINE_NAMESPACE_ENUM_NAMES(Element, "Element", Metal, Wood, Water)
class ElementWeights : public SerializableEnumKeyDictionary<Element, float> {};

// The shape of a save document: tables inside a record.
struct SaveTables {
  IntDictionary ints;
  StringDictionary strings;
};
// The member names become the JSON names, so a document that leaves one out leaves that table
// empty.
ENGINE_JSON_FIELDS(SaveTables, ints, strings);

// Sprites by their resource path under "Sprites/".
class SpriteRef : public SerializableObjectRefByString<Sprite> {
 public:
  // No object gives the empty string, so a missing reference still has a key to be written.
  std::string ObjectRefToString(const engine::Ref<Sprite>& obj) const override { return obj ? obj->name() : ""; }
  engine::Ref<Sprite> StringToObjectRef(const std::string& key) const override {
    // The path is the one MakeSprite creates under, so the key "fire" leads to the sprite at
    // "Sprites/fire".
    return engine::World::Current().resources().Load<Sprite>("Sprites/" + key);
  }
};
// Converts element by element, one string for each reference, so a null entry keeps its position
// in the list.
class SpriteList : public SerializableObjectListByStrings<Sprite> {
 public:
  std::string ObjectRefToString(const engine::Ref<Sprite>& obj) const override { return obj ? obj->name() : ""; }
  engine::Ref<Sprite> StringToObjectRef(const std::string& key) const override {
    return engine::World::Current().resources().Load<Sprite>("Sprites/" + key);
  }
};
}  // namespace wx::dictionary_test_types

namespace wx {
namespace {

using namespace dictionary_test_types;
using Entries = std::vector<std::pair<std::string, int>>;

// Copies the map out in iteration order, so comparing the result checks the order as well as the
// pairs.
Entries EntriesOf(const IntDictionary& table) {
  Entries out;
  for (const auto& [key, value] : table.Dictionary()) out.emplace_back(key, value);
  return out;
}

// A failed read is recorded without ending the test, and the empty table returned instead keeps
// the caller from dereferencing a result that is not there.
IntDictionary Read(const std::string& json) {
  auto read = engine::FromJson<IntDictionary>(json);
  EXPECT_TRUE(read.ok()) << json;
  return read.ok() ? *read : IntDictionary{};
}

// A repeated key keeps the last value: keys a, a with values 1, 2 give the single entry a = 2.
// Keys stay in the order of the list and are not sorted, so c, a, b is written back as c, a, b.
TEST(DictionariesTest, ReadingPairsTheListsUpToTheShorterAndTheNextWriteStoresTheMap) {
  struct Case {
    const char* read;
    Entries entries;
    const char* written;
  };
  const Case cases[] = {
      {R"({"keys":["a","b","c"],"values":[1,2]})", {{"a", 1}, {"b", 2}}, R"({"keys":["a","b"],"values":[1,2]})"},
      {R"({"keys":["a"],"values":[1,2]})", {{"a", 1}}, R"({"keys":["a"],"values":[1]})"},
      {R"({"keys":["a","a"],"values":[1,2]})", {{"a", 2}}, R"({"keys":["a"],"values":[2]})"},
      {R"({"keys":["c","a","b"],"values":[3,1,2]})",
       {{"c", 3}, {"a", 1}, {"b", 2}},
       R"({"keys":["c","a","b"],"values":[3,1,2]})"},
      {R"({})", {}, R"({"keys":[],"values":[]})"},
  };
  for (const Case& c : cases) {
    IntDictionary table = Read(c.read);
    EXPECT_EQ(EntriesOf(table), c.entries) << c.read;
    // The text is produced from the map, so the unpaired "c" of the first case and the second "a"
    // of the third are absent from it.
    EXPECT_EQ(engine::ToJson(table), c.written) << c.read;
  }
}

TEST(DictionariesTest, TheSurplusStaysInTheListsUntilTheOwnerIsWritten) {
  SaveTables save;
  ASSERT_TRUE(engine::FromJsonOverwrite(R"({"ints":{"keys":["a","b","c"],"values":[1,2]}})", save).ok());
  EXPECT_EQ(save.ints.keys, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(save.strings.IsEmpty());

  // This entry lives in the map alone. IsEmpty looks at the stored lists, which take it up only
  // when the record is written.
  save.strings.Dictionary()["lang"] = "zh";
  EXPECT_TRUE(save.strings.IsEmpty()) << "filled by code since the last write";
  // WriteJson also updates the record it is given: afterwards the lists of both nested tables
  // match their maps, which the next two checks rely on.
  EXPECT_EQ(WriteJson(save),
            R"({"ints":{"keys":["a","b"],"values":[1,2]},"strings":{"keys":["lang"],"values":["zh"]}})");
  EXPECT_EQ(save.ints.keys, (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(save.strings.IsEmpty());

  auto back = engine::FromJson<SaveTables>(WriteJson(save));
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(*back->strings.Dictionary().Find("lang"), "zh");
}

// SetKeyValue trims or pads the values to the number of keys, changes or appends the pair, and
// builds the map again from the lists. The entry "code" was never in the lists, so the first call
// drops it.
TEST(DictionariesTest, SetKeyValueWorksOnTheStoredLists) {
  IntDictionary table = Read(R"({"keys":["a","b"],"values":[1,2,3]})");
  table.Dictionary()["code"] = 9;
  table.SetKeyValue("b", 20);
  // The surplus 3 must be gone before this append; otherwise the new key "c" would pair with 3
  // instead of 30.
  table.SetKeyValue("c", 30);
  EXPECT_EQ(EntriesOf(table), (Entries{{"a", 1}, {"b", 20}, {"c", 30}})) << "the entry added by code is lost";
  EXPECT_EQ(table.values, (std::vector<int>{1, 20, 30})) << "the surplus value went first";

  // Here the values are too few, so "b" is padded with 0 and enters the map, although reading
  // alone would have left it out.
  IntDictionary shortValues = Read(R"({"keys":["a","b"],"values":[1]})");
  shortValues.SetKeyValue("a", 5);
  EXPECT_EQ(EntriesOf(shortValues), (Entries{{"a", 5}, {"b", 0}}));
}

// Both b and c hold 5, and the earlier one is returned. A failed search overwrites the output with
// an empty string, so callers cannot rely on their old value surviving.
TEST(DictionariesTest, TryGetKeyFindsTheFirstKeyInListOrder) {
  IntDictionary table = Read(R"({"keys":["a","b","c"],"values":[7,5,5]})");
  std::string key = "unchanged";
  EXPECT_TRUE(table.TryGetKey(5, key));
  EXPECT_EQ(key, "b");
  EXPECT_FALSE(table.TryGetKey(4, key));
  EXPECT_EQ(key, "");

  // The value 2 sits at index 1, where there is no key, so it does not count as found.
  IntDictionary valueWithoutKey = Read(R"({"keys":["a"],"values":[1,2]})");
  EXPECT_FALSE(valueWithoutKey.TryGetKey(2, key));
}

TEST(DictionariesTest, TheTextListsTheStoredPairsUnderTheClassName) {
  EXPECT_EQ(Read(R"({"keys":["a","b"],"values":[1,2]})").ToString(), "IntDictionary {\n\ta: 1\n\tb: 2\n}");
  EXPECT_EQ(IntDictionary{}.ToString(), "IntDictionary {\n\n}");
  // A key without a value is printed with the default 0, although the map does not contain it.
  EXPECT_EQ(Read(R"({"keys":["a","b"],"values":[1]})").ToString(), "IntDictionary {\n\ta: 1\n\tb: 0\n}");

  auto weights = engine::FromJson<ElementWeights>(R"({"keys":[2,0],"values":[0.5,1.25]})");
  ASSERT_TRUE(weights.ok());
  EXPECT_EQ(weights->ToString(), "ElementWeights {\n\tWater: 0.5\n\tMetal: 1.25\n}");
  EXPECT_EQ(*weights->Dictionary().Find(Element::Water), 0.5f);
}

TEST(DictionariesTest, ANullKeyInTheSavedTextFailsTheReadAndKeepsTheRecord) {
  // The engine's reader has no null text; a document holding one is refused whole.
  IntDictionary table = Read(R"({"keys":["a"],"values":[1]})");
  // The table already holds a = 1, so a read that stopped halfway would show up as a changed
  // entry.
  EXPECT_FALSE(engine::FromJsonOverwrite(R"({"keys":["a",null],"values":[1,2]})", table).ok());
  EXPECT_EQ(EntriesOf(table), (Entries{{"a", 1}}));
}

class ObjectKeyedDictionariesTest : public engine::testing::EngineTest {
 protected:
  Sprite* MakeSprite(const std::string& name) { return world().resources().CreateAt<Sprite>("Sprites/" + name, name); }
};

// Calls the read and write hooks by hand to follow one table through them. Of the three keys one
// is destroyed and one is null; both are skipped when the map is built, and fire keeps its own
// value 2.
TEST_F(ObjectKeyedDictionariesTest, ADestroyedKeyIsDroppedAndGoneAfterTheNextWrite) {
  Sprite* fire = MakeSprite("fire");
  engine::Ref<Sprite> gone = MakeSprite("gone");
  SpriteNumbers table;
  table.keys = {gone, fire, nullptr};
  table.values = {1, 2, 3};
  engine::DestroyImmediate(gone.get());
  table.OnAfterRead();
  ASSERT_EQ(table.Dictionary().Count(), 1);
  EXPECT_EQ(*table.Dictionary().Find(fire), 2);

  // Rebuilding the lists from the map removes the values of the dropped keys too, so fire is now
  // paired with the first value.
  table.OnBeforeWrite();
  EXPECT_EQ(table.keys, (std::vector<engine::Ref<Sprite>>{fire}));
  EXPECT_EQ(table.ToString(), "SpriteNumbers {\n\tfire (Sprite): 2\n}");
}

TEST_F(ObjectKeyedDictionariesTest, ReferencesByStringGoThroughTheirConversions) {
  Sprite* fire = MakeSprite("fire");
  Sprite* wood = MakeSprite("wood");

  SpriteRef one;
  one.SetObject(fire);
  EXPECT_EQ(engine::ToJson(one), R"({"key":"fire"})");
  one.SetObject(nullptr);
  EXPECT_EQ(engine::ToJson(one), R"({"key":""})") << "the conversion runs for none";
  auto readOne = engine::FromJson<SpriteRef>(R"({"key":"wood"})");
  ASSERT_TRUE(readOne.ok());
  EXPECT_EQ(readOne->Object(), wood);

  SpriteList list;
  list.Objects() = {wood, nullptr, fire};
  EXPECT_EQ(WriteJson(list), R"({"keys":["wood","","fire"]})");
  // Writing has filled the stored keys, with an empty string standing for the null in the middle.
  EXPECT_EQ(list.keys.size(), 3u);
  // A key that loads nothing becomes a null entry and is not removed, so wood stays at index 2.
  auto readList = engine::FromJson<SpriteList>(R"({"keys":["fire","missing","wood"]})");
  ASSERT_TRUE(readList.ok());
  EXPECT_EQ(readList->Objects(), (std::vector<engine::Ref<Sprite>>{fire, nullptr, wood}));
  auto noKeys = engine::FromJson<SpriteList>("{}");
  ASSERT_TRUE(noKeys.ok());
  EXPECT_TRUE(noKeys->Objects().empty());
}

// Assigning to an existing key keeps its place, so b stays first with 4. Removing a and adding it
// again moves it to the end, which gives b, c, a.
TEST(OrderedMapTest, EntriesKeepTheOrderTheyWereAddedIn) {
  OrderedMap<std::string, int> map;
  map["b"] = 1;
  EXPECT_TRUE(map.Add("a", 2));
  EXPECT_FALSE(map.Add("a", 9));
  map.Set("c", 3);
  map.Set("b", 4);
  EXPECT_TRUE(map.Remove("a"));
  EXPECT_FALSE(map.Remove("a"));
  map["a"] = 5;
  std::vector<std::pair<std::string, int>> seen(map.begin(), map.end());
  EXPECT_EQ(seen, (Entries{{"b", 4}, {"c", 3}, {"a", 5}}));
  int value = 0;
  EXPECT_TRUE(map.TryGetValue("c", value));
  EXPECT_EQ(value, 3);
  EXPECT_EQ(*map.Find("a"), 5) << "the index follows a removal";
  EXPECT_EQ(map.Find("z"), nullptr);
  map.Clear();
  EXPECT_TRUE(map.Empty());
}

}  // namespace
}  // namespace wx
