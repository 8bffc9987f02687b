/*
 * Pins down the save document: tables of ints, floats, texts and JSON objects that are written to
 * one JSON text and read back from it. The tests set values, write them with Json() and compare
 * the text or read it into a document again. JSON objects are held in a cache of live instances
 * that become text only at a write, so several tests call Json() just to bring the text up to
 * date. The last tests cover the size, the log text and the conversion between text and UTF-8
 * bytes, where damaged input is replaced rather than refused.
 */
#include "persistence/document/save_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/format.h"
#include "engine/json.h"
#include "engine/testing/fixture.h"

namespace wx::save_data_test {

struct Score {
  int points = 0;
  std::string owner;
};
// The order here is the order of the members in the written text, as in
// {"points":3,"owner":"ann"}, which a test below compares literally.
ENGINE_JSON_FIELDS(Score, points, owner);

struct Badge {
  std::string title;
};
ENGINE_JSON_FIELDS(Badge, title);

}  // namespace wx::save_data_test

namespace wx {
namespace {

using engine::LogType;
using save_data_test::Badge;
using save_data_test::Score;

class SaveDataTest : public engine::testing::EngineTest {};

// ---- tables and their text ----------------------------------------------------------------

TEST_F(SaveDataTest, NewDocumentWritesTheEmptyText) {
  SaveData data;
  EXPECT_EQ(
      data.Json(),
      R"({"ints":{"keys":[],"values":[]},"floats":{"keys":[],"values":[]},"strings":{"keys":[],"values":[]},"jsonStrings":{"keys":[],"values":[]}})");
  EXPECT_EQ(data.Json(), SaveData::kEmptyJson);
  EXPECT_TRUE(data.IsEmpty());
}

TEST_F(SaveDataTest, OneKeyNamesAnEntryInEachTableIndependently) {
  SaveData data;
  // Set before "a" so that the expected text shows insertion order; sorted keys would give
  // ["a","b"] with [1,7].
  data.SetInt("b", 7);
  data.SetInt("a", 1);
  data.SetFloat("a", 2.5f);
  data.SetString("a", "x");
  EXPECT_EQ(data.Json(), R"({"ints":{"keys":["b","a"],"values":[7,1]},"floats":{"keys":["a"],"values":[2.5]},)"
                         R"("strings":{"keys":["a"],"values":["x"]},"jsonStrings":{"keys":[],"values":[]}})");
  data.DeleteFloat("a");
  EXPECT_EQ(data.GetInt("a"), 1);
  EXPECT_FALSE(data.HasFloat("a"));
  EXPECT_EQ(data.GetString("a"), "x");
}

TEST_F(SaveDataTest, AbsentEntriesReadAsDefaults) {
  SaveData data;
  // A missing number reads as 0, the same as a stored 0, so a caller that must tell them apart
  // needs HasInt or HasFloat. Texts have nullopt for that.
  EXPECT_EQ(data.GetInt("missing"), 0);
  EXPECT_EQ(data.GetFloat("missing"), 0.f);
  EXPECT_EQ(data.GetString("missing"), std::nullopt);
  data.SetString("empty", "");
  EXPECT_EQ(data.GetString("empty"), "");  // the empty text is a value, unlike no text
  EXPECT_FALSE(data.HasInt("missing"));
  data.DeleteInt("missing");  // nothing to remove is fine
}

TEST_F(SaveDataTest, TextReadsBackIntoTheSameValues) {
  SaveData written;
  written.SetInt("min", std::numeric_limits<int>::min());
  written.SetFloat("tenth", 0.1f);
  // JSON has no number for NaN or infinity, so these two need a written form of their own that the
  // reader accepts again.
  written.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  written.SetFloat("inf", -std::numeric_limits<float>::infinity());
  written.SetString("quote", "say \"hi\"\n\u6c34");
  SaveData read(written.Json());
  EXPECT_EQ(read.GetInt("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(read.GetFloat("tenth"), 0.1f);
  EXPECT_TRUE(std::isnan(read.GetFloat("nan")));
  EXPECT_EQ(read.GetFloat("inf"), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(read.GetString("quote"), "say \"hi\"\n\u6c34");
  EXPECT_EQ(read.Json(), written.Json());
}

TEST_F(SaveDataTest, ReadingPairsUpToTheShorterListWithTheLaterOfARepeatedKey) {
  // Pairs up as a=1, b=2, a=3; the fourth value has no key and is dropped. The second a overwrites
  // the first, which leaves two entries.
  SaveData data(R"({"ints":{"keys":["a","b","a"],"values":[1,2,3,4]}})");
  EXPECT_EQ(data.GetInt("a"), 3);
  EXPECT_EQ(data.GetInt("b"), 2);
  EXPECT_EQ(data.Ints().Count(), 2);
}

TEST_F(SaveDataTest, TablesAbsentFromTheTextKeepTheirEntries) {
  SaveData data;
  data.SetFloat("speed", 1.5f);
  data.SetInt("gold", 3);
  // A table named in the text is replaced as a whole, not merged, so gold goes when ints holds
  // only hp; floats is not named and keeps speed.
  ASSERT_TRUE(data.SetJson(R"({"ints":{"keys":["hp"],"values":[9]}})").ok());
  EXPECT_EQ(data.GetFloat("speed"), 1.5f);
  EXPECT_FALSE(data.HasInt("gold"));
  EXPECT_EQ(data.GetInt("hp"), 9);
}

TEST_F(SaveDataTest, EmptyTextChangesNoTableButEmptiesTheCache) {
  SaveData data;
  data.SetInt("gold", 3);
  // Never written to text, so once the cache is emptied nothing is left from which the object
  // could be read.
  data.SetJsonObject("score", std::make_shared<Score>());
  ASSERT_TRUE(data.SetJson("").ok());
  EXPECT_EQ(data.GetInt("gold"), 3);
  EXPECT_FALSE(data.HasJsonObject("score"));
}

TEST_F(SaveDataTest, ClearLeavesAnEmptyDocument) {
  SaveData data;
  data.SetInt("gold", 3);
  data.SetJsonObject("score", std::make_shared<Score>());
  (void)data.Json();
  ASSERT_FALSE(data.IsEmpty());
  data.Clear();
  EXPECT_TRUE(data.IsEmpty());
  EXPECT_FALSE(data.HasJsonObject("score"));
  EXPECT_EQ(data.Json(), SaveData::kEmptyJson);
  EXPECT_TRUE(SaveData::Empty()->IsEmpty());
}

TEST_F(SaveDataTest, IsEmptyLooksAtTheLastWrite) {
  SaveData data;
  data.SetInt("gold", 3);
  // The entry is in the table already, but no write has happened; code that asks IsEmpty() after a
  // change has to call Json() first.
  EXPECT_TRUE(data.IsEmpty());
  (void)data.Json();
  EXPECT_FALSE(data.IsEmpty());
}

// Text that is not a document: nothing changes, the caller gets an error and the log a warning.
TEST_F(SaveDataTest, UnreadableTextChangesNothing) {
  struct Case {
    const char* what;
    const char* text;
  };
  // 2147483648 is one more than the largest int, and 1e300 is far above the largest float, about
  // 3.4e38. The last row has a good ints table ahead of the bad one: gold would turn from 3 to 1
  // if tables were applied as they are read, so the whole text has to be checked first.
  const Case cases[] = {
      {"not JSON", R"({"ints":)"},
      {"not an object", "[1,2]"},
      {"a table that is not an object", R"({"ints":5})"},
      {"an int out of range", R"({"ints":{"keys":["a"],"values":[2147483648]}})"},
      {"a fractional int", R"({"ints":{"keys":["a"],"values":[1.5]}})"},
      {"a key that is not a text", R"({"strings":{"keys":[1],"values":["x"]}})"},
      {"a float that is not a number", R"({"floats":{"keys":["a"],"values":["fast"]}})"},
      {"a float beyond the float range", R"({"floats":{"keys":["a"],"values":[1e300]}})"},
      {"a later table bad", R"({"ints":{"keys":["gold"],"values":[1]},"jsonStrings":{"keys":["k"],"values":[{}]}})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    logs().Clear();
    SaveData data;
    data.SetInt("gold", 3);
    auto score = std::make_shared<Score>();
    data.SetJsonObject("score", score);
    const std::string before = data.Json();
    EXPECT_FALSE(data.SetJson(c.text).ok());
    EXPECT_EQ(logs().Count(LogType::Warning), 1);
    // The same instance, not just an equal one: a refused text leaves the cache alone, whereas an
    // empty text empties it.
    EXPECT_EQ(data.GetJsonObject<Score>("score"), score);
    EXPECT_EQ(data.Json(), before);
  }
}

// The parsed tree would take about 30 times the text: a longer text is refused, not parsed.
TEST_F(SaveDataTest, TextTooLongToParseIsRefused) {
  SaveData data;
  data.SetInt("gold", 3);
  std::string text = R"({"ints":{"keys":["gold"],"values":[1]},"strings":{"keys":["pad"],"values":[")";
  // The padding alone is as long as the limit, so the text around it takes the total over. The
  // JSON is well formed, which leaves its length as the only ground for the refusal.
  text.append(engine::kMaxJsonTextBytes, 'x');
  text += "\"]}}";
  const engine::Status read = data.SetJson(text);
  ASSERT_FALSE(read.ok());
  EXPECT_EQ(read.error(), "JSON text is larger than " + std::to_string(engine::kMaxJsonTextBytes) + " bytes");
  EXPECT_EQ(data.GetInt("gold"), 3);
}

// Written out, a key that is not UTF-8 would come back as another key (two such keys as one), and
// a broken text as another text: keys are refused and texts mended when they are set.
TEST_F(SaveDataTest, KeysMustBeUtf8AndTextsAreMendedWhenSet) {
  const std::string badKey = "gold\xFF";
  const std::string otherBadKey = "gold\xFE";
  SaveData data;
  data.SetInt(badKey, 1);
  data.SetFloat(otherBadKey, 1.5f);
  data.SetString(badKey, "x");
  data.SetJsonObject(badKey, std::make_shared<Badge>());
  EXPECT_FALSE(data.HasInt(badKey));
  EXPECT_FALSE(data.HasFloat(otherBadKey));
  EXPECT_FALSE(data.HasString(badKey));
  EXPECT_FALSE(data.HasJsonObject(badKey));
  const auto warnings = logs().Texts(LogType::Warning);
  ASSERT_EQ(warnings.size(), 4u);
  EXPECT_EQ(warnings[0], "SaveData refuses the key \"gold\xEF\xBF\xBD\": it is not valid UTF-8");

  data.SetString("name", "L\xC3n \xE6\xB0\xB4");  // a broken two-byte sequence, then a whole character
  const std::optional<std::string> before = data.GetString("name");
  EXPECT_EQ(before, "L\xEF\xBF\xBDn \xE6\xB0\xB4");
  SaveData reread(data.Json());
  EXPECT_EQ(reread.GetString("name"), before);
}

// ---- JSON objects -------------------------------------------------------------------------

TEST_F(SaveDataTest, CachedObjectIsWrittenAsItStandsAtEachWrite) {
  SaveData data;
  auto score = std::make_shared<Score>();
  score->points = 3;
  score->owner = "ann";
  data.SetJsonObject("k", score);
  EXPECT_EQ(data.JsonStrings().Find("k"), nullptr);  // no text before a write
  EXPECT_EQ(data.Json(),
            R"({"ints":{"keys":[],"values":[]},"floats":{"keys":[],"values":[]},"strings":{"keys":[],"values":[]},)"
            R"("jsonStrings":{"keys":["k"],"values":["{\"points\":3,\"owner\":\"ann\"}"]}})");
  // The document shares the instance, so this change reaches the next write without another
  // SetJsonObject.
  score->points = 4;
  (void)data.Json();
  EXPECT_EQ(*data.JsonStrings().Find("k"), R"({"points":4,"owner":"ann"})");
}

TEST_F(SaveDataTest, ObjectReadFromTextIsCachedAndUpdatedInPlaceByTheNextRead) {
  SaveData data(R"({"jsonStrings":{"keys":["k"],"values":["{\"points\":1,\"owner\":\"ann\"}"]}})");
  auto first = data.GetJsonObject<Score>("k");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->points, 1);
  EXPECT_EQ(data.GetJsonObject<Score>("k"), first);

  // After the new text the next request gives a second instance, yet the first one is brought up
  // to date as well: points goes from 1 to 2 in both, while owner, absent from the new text, stays
  // ann in the first. Code still holding the old pointer is not left with stale points.
  ASSERT_TRUE(data.SetJson(R"({"jsonStrings":{"keys":["k"],"values":["{\"points\":2}"]}})").ok());
  auto second = data.GetJsonObject<Score>("k");
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->points, 2);
  EXPECT_EQ(first->points, 2);       // the holder of the old instance sees the new values
  EXPECT_EQ(first->owner, "ann");    // members absent from the text keep theirs
}

TEST_F(SaveDataTest, JsonObjectPresenceAndRemoval) {
  SaveData data(R"({"jsonStrings":{"keys":["text_only"],"values":["{}"]}})");
  data.SetJsonObject("cache_only", std::make_shared<Score>());
  EXPECT_TRUE(data.HasJsonObject("text_only"));
  EXPECT_TRUE(data.HasJsonObject("cache_only"));
  EXPECT_FALSE(data.HasJsonObject("neither"));
  EXPECT_EQ(data.GetJsonObject<Score>("neither"), nullptr);
  data.DeleteJsonObject("text_only");
  data.DeleteJsonObject("cache_only");
  EXPECT_FALSE(data.HasJsonObject("text_only"));
  EXPECT_FALSE(data.HasJsonObject("cache_only"));
}

TEST_F(SaveDataTest, ObjectOfAnotherTypeStaysCachedWithoutText) {
  SaveData data;
  auto badge = std::make_shared<Badge>();
  data.SetJsonObject("k", badge);
  // No write has happened, so there is no text to read a Score from; the request gives null and
  // leaves the Badge cached.
  EXPECT_EQ(data.GetJsonObject<Score>("k"), nullptr);
  EXPECT_EQ(data.GetJsonObject<Badge>("k"), badge);
  // Once there is text, asking for another type reads a new object that replaces the cached one.
  (void)data.Json();
  // The text is now that of a Badge, with none of Score's members, and it still reads as a Score
  // because absent members are no error.
  auto score = data.GetJsonObject<Score>("k");
  ASSERT_NE(score, nullptr);
  EXPECT_TRUE(data.JsonObjects().Find("k")->Holds<Score>());
}

TEST_F(SaveDataTest, UnreadableObjectTextWarnsAndGivesNone) {
  SaveData data(R"({"jsonStrings":{"keys":["k"],"values":["{\"points\":\"many\"}"]}})");
  EXPECT_EQ(data.GetJsonObject<Score>("k"), nullptr);
  EXPECT_EQ(logs().Count(LogType::Warning), 1);
  EXPECT_EQ(*data.JsonStrings().Find("k"), R"({"points":"many"})");  // the text is kept
}

TEST_F(SaveDataTest, NestedDocumentFlushesItsOwnCacheIntoItsParent) {
  SaveData root;
  auto slot = std::make_shared<SaveData>();
  slot->SetInt("level", 4);
  auto score = std::make_shared<Score>();
  slot->SetJsonObject("score", score);
  root.SetJsonObject("slot-a", slot);
  // Changed after both SetJsonObject calls, so 9 arrives only if writing the root makes the nested
  // document write its own cache first.
  score->points = 9;

  SaveData read(root.Json());
  auto readSlot = read.GetJsonObject<SaveData>("slot-a");
  ASSERT_NE(readSlot, nullptr);
  EXPECT_EQ(readSlot->GetInt("level"), 4);
  auto readScore = readSlot->GetJsonObject<Score>("score");
  ASSERT_NE(readScore, nullptr);
  EXPECT_EQ(readScore->points, 9);
}

// ---- size and log text --------------------------------------------------------------------

TEST_F(SaveDataTest, SizeInKiloBytesOfTwoThousandFortyEightBytesIsTwo) {
  SaveData data;
  data.SetString("s", "");
  // The size of everything but the content of s. Each added x is one byte and needs no escaping,
  // so 2048 - base of them bring the total to exactly 2048, and 2048 / 1024 is 2.
  const std::size_t base = data.BytesCount();
  data.SetString("s", std::string(2048 - base, 'x'));
  EXPECT_EQ(data.BytesCount(), 2048u);
  EXPECT_EQ(data.SizeInKiloBytes(), 2.0f);
}

TEST_F(SaveDataTest, ToStringListsTheTablesThatHaveEntries) {
  SaveData empty;
  // The empty text still has its 137 bytes of table names and brackets, and 137 / 1024 is 0.134.
  EXPECT_EQ(empty.ToString(), "SaveData (0.13 KB) Contents: 0");

  SaveData data;
  data.SetInt("a", 1);
  data.SetString("b", "x");
  const std::string size = engine::Format("{0:0.00}", static_cast<float>(data.BytesCount()) / 1024.f);
  EXPECT_EQ(data.ToString(), "SaveData (" + size +
                                 " KB) Contents: 2\n"
                                 "### ints\nIntDictionary {\n\ta: 1\n}\n"
                                 "### strings\nStringDictionary {\n\tb: x\n}\n");
}

// ---- bytes --------------------------------------------------------------------------------

TEST_F(SaveDataTest, TextsAndUtf8Bytes) {
  EXPECT_TRUE(SaveDataUtils::DataStringToBytes("").empty());
  EXPECT_EQ(SaveDataUtils::BytesToDataString({}), "");
  EXPECT_EQ(SaveDataUtils::GetByteCount(""), 0u);
  const std::string text = "\xE6\xB0\xB4 water";  // one CJK character is three bytes
  EXPECT_EQ(SaveDataUtils::GetByteCount(text), 9u);
  auto bytes = SaveDataUtils::DataStringToBytes(text);
  EXPECT_EQ(bytes.size(), 9u);
  EXPECT_EQ(SaveDataUtils::BytesToDataString(bytes), text);
}

TEST_F(SaveDataTest, InvalidUtf8BytesDecodeAsReplacementCharacters) {
  struct Case {
    std::vector<std::uint8_t> bytes;
    std::string text;
  };
  const std::string r = "\xEF\xBF\xBD";
  // A sequence that starts validly and is cut short counts as one error, so 0xE6 0xB0 gives one
  // replacement. 0xC0 can never start a sequence and 0xA0 may not follow 0xED, so in those rows
  // each byte is replaced by itself, giving two and three.
  const Case cases[] = {
      {{'a', 0xFF, 'b'}, "a" + r + "b"},               // a byte that never starts a sequence
      {{0xE6, 0xB0}, r},                               // a sequence cut short at the end
      {{0xE6, 'x'}, r + "x"},                          // a sequence broken in the middle
      {{0xC0, 0xAF}, r + r},                           // an overlong form
      {{0xED, 0xA0, 0x80}, r + r + r},                 // a surrogate
      {{0xF0, 0x9F, 0x94, 0xA5}, "\xF0\x9F\x94\xA5"},  // four bytes, valid
  };
  for (const Case& c : cases) EXPECT_EQ(SaveDataUtils::BytesToDataString(c.bytes), c.text);
}

}  // namespace
}  // namespace wx
