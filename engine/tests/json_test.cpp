/*
 * Checks how records become JSON text and come back. ENGINE_JSON_FIELDS names the members of a
 * struct that take part; ToJson writes them, FromJson reads into a new record, and
 * FromJsonOverwrite reads into an existing one. Reading gives a result to test with ok() before
 * its value or error() is used. The structs at the top serve as samples: some nest, one has hooks
 * around writing and reading, and some exist for the limits of their number types. The last tests
 * cover the parser, the dumper and the agreement of the two ways to write a record.
 */
#include "engine/json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace jsontest {

// Written as its number, so Earth becomes 4. The int beneath it also sets the limit when reading:
// 2147483648 is refused.
enum class Element : int { Fire = 0, Water = 1, Wood = 2, Metal = 3, Earth = 4 };

struct Tile {
  Element element = Element::Fire;
  bool selected = false;
};
ENGINE_JSON_FIELDS(Tile, element, selected);

struct Creature {
  // The defaults matter: a member that the text leaves out of a new record keeps the value given
  // here.
  std::string name = "mage";
  int hp = 30;
  float speed = 1.5f;
  double accuracy = 0.25;
  std::int64_t savedAt = 0;
  unsigned wins = 0;
  std::vector<Tile> tiles;
  std::vector<int> history;
};
ENGINE_JSON_FIELDS(Creature, name, hp, speed, accuracy, savedAt, wins, tiles, history);

struct Match {
  Creature player;
  Creature opponent;
  std::vector<float> weights;
};
ENGINE_JSON_FIELDS(Match, player, opponent, weights);

// Keeps a derived total that is not written, and a text form that is only written.
struct Tally {
  std::vector<int> values;
  int total = 0;
  std::string summary;
  int beforeCalls = 0;
  // ToJson runs this on a copy, so the summary gets into the text while the caller's record, its
  // counter included, stays as it was.
  void OnBeforeSerialize() {
    ++beforeCalls;
    summary = std::to_string(values.size()) + " values";
  }
  void OnAfterDeserialize() {
    // The sum starts over because a record that is read into again may still hold an old total.
    total = 0;
    for (int v : values) total += v;
  }
};
// The total and the call counter are left out here and therefore are neither written nor read.
ENGINE_JSON_FIELDS(Tally, values, summary);

struct Narrow {
  // The defaults are not 0, so a failed read that cleared a field would be noticed.
  int i = 7;
  unsigned u = 7;
  std::int16_t s = 7;
  Element e = Element::Wood;
  float f = 7;
};
ENGINE_JSON_FIELDS(Narrow, i, u, s, e, f);

TEST(JsonWrite, FieldsAreCompactAndInDeclarationOrder) {
  Creature creature;
  creature.name = "Lan \"the\" tide";
  creature.hp = -4;
  // Needs a 64-bit field, and the number of wins below fits 32 bits only when unsigned. A writer
  // that narrowed either would change the digits.
  creature.savedAt = 637134336000000000;
  creature.wins = 4000000000u;
  creature.tiles = {{Element::Water, true}, {Element::Earth, false}};
  creature.history = {1, 2};
  EXPECT_EQ(engine::ToJson(creature),
            R"({"name":"Lan \"the\" tide","hp":-4,"speed":1.5,"accuracy":0.25,)"
            R"("savedAt":637134336000000000,"wins":4000000000,)"
            R"("tiles":[{"element":1,"selected":true},{"element":4,"selected":false}],"history":[1,2]})");
}

TEST(JsonWrite, FloatsUseTheShortestTextThatReadsBack) {
  // The list takes in the smallest and the largest float and 2^24, which keeps its ".0". Each is
  // written as a float: 0.1f widened to double first would come out as 0.10000000149011612.
  const std::vector<float> values = {0.1f, 1.0f / 3.0f, 16777216.0f, 1e-45f, 3.4028235e38f, -2.5f};
  Match match;
  match.weights = values;
  const std::string text = engine::ToJson(match);
  EXPECT_NE(text.find(R"("weights":[0.1,0.33333334,16777216.0,1e-45,3.4028235e+38,-2.5])"), std::string::npos) << text;
  auto back = engine::FromJson<Match>(text);
  ASSERT_TRUE(back.ok()) << back.error();
  EXPECT_EQ(back->weights, values);
}

TEST(JsonRoundTrip, NestedRecordsAndListsComeBackEqual) {
  Match match;
  match.player.name = "player";
  match.player.tiles = {{Element::Metal, true}};
  match.opponent.hp = 12;
  match.opponent.speed = 0.1f;
  match.opponent.history = {5, -6, 7};
  auto back = engine::FromJson<Match>(engine::ToJson(match));
  ASSERT_TRUE(back.ok()) << back.error();
  // The records have no equality operator, so their texts are compared instead.
  EXPECT_EQ(engine::ToJson(*back), engine::ToJson(match));
  EXPECT_EQ(back->player.tiles[0].element, Element::Metal);
  EXPECT_EQ(back->opponent.speed, 0.1f);
}

TEST(JsonRead, OverwriteFillsOnlyTheMembersPresent) {
  Creature creature;
  creature.name = "kept";
  creature.history = {9};
  creature.tiles = {{Element::Wood, true}};
  // The text has a member that Creature lacks, which is skipped, and leaves out the name and the
  // history, which keep their values.
  ASSERT_TRUE(engine::FromJsonOverwrite(R"({"hp":3,"unknown":[1],"tiles":[{"selected":true}]})", creature).ok());
  EXPECT_EQ(creature.hp, 3);
  EXPECT_EQ(creature.name, "kept");
  EXPECT_EQ(creature.history, std::vector<int>{9});
  // A list is replaced whole; its elements start from their defaults.
  ASSERT_EQ(creature.tiles.size(), 1u);
  EXPECT_EQ(creature.tiles[0].element, Element::Fire);
  EXPECT_TRUE(creature.tiles[0].selected);
}

TEST(JsonRead, NestedRecordsAreOverwrittenMemberByMember) {
  Match match;
  match.player.name = "kept";
  // A nested record, unlike a list, is not started afresh: its name survives because the text
  // gives just hp.
  ASSERT_TRUE(engine::FromJsonOverwrite(R"({"player":{"hp":1}})", match).ok());
  EXPECT_EQ(match.player.name, "kept");
  EXPECT_EQ(match.player.hp, 1);
}

TEST(JsonRead, HooksRunAroundWritingAndReading) {
  Tally tally;
  tally.values = {1, 2, 3};
  EXPECT_EQ(engine::ToJson(tally), R"({"values":[1,2,3],"summary":"3 values"})");
  EXPECT_EQ(tally.beforeCalls, 0) << "the hook runs on a copy of the record";
  // The total is not in the text, so 9 can come only from the hook adding 4 and 5 after the read.
  auto back = engine::FromJson<Tally>(R"({"values":[4,5]})");
  ASSERT_TRUE(back.ok()) << back.error();
  EXPECT_EQ(back->total, 9);
}

TEST(JsonRead, WholeNumbersWrittenWithAFractionAreAccepted) {
  // What counts is the value and not the spelling: -3.0 and 4e2 are whole numbers and fit integer
  // fields. The other way round, a plain 2 fits a float.
  auto back = engine::FromJson<Narrow>(R"({"i":-3.0,"u":4e2,"f":2})");
  ASSERT_TRUE(back.ok()) << back.error();
  EXPECT_EQ(back->i, -3);
  EXPECT_EQ(back->u, 400u);
  EXPECT_EQ(back->f, 2.0f);
}

// A text that must fail to read, and what its error message says.
struct ErrorCase {
  const char* text;
  const char* expected;
};

TEST(JsonRead, BadTextWrongKindsAndOutOfRangeNumbersAreErrors) {
  // The range cases lie just past the limits: 2147483648 is 2^31 and 4294967296 is 2^32, while
  // 40000 exceeds the 32767 of a 16-bit field. A number with a fraction, such as 1.5, is reported
  // as the wrong kind and not as out of range.
  const ErrorCase cases[] = {
      {"", "bad JSON text"},
      {R"({"i":1)", "bad JSON text"},
      {"[1,2]", "expected an object, got array"},
      {R"({"i":"7"})", "i: expected an integer, got string"},
      {R"({"i":true})", "i: expected an integer, got boolean"},
      {R"({"i":null})", "i: expected an integer, got null"},
      {R"({"i":1.5})", "i: expected an integer, got 1.5"},
      {R"({"i":2147483648})", "i: number 2147483648 is out of range"},
      {R"({"i":-2147483649})", "out of range"},
      {R"({"i":1e300})", "out of range"},
      {R"({"i":18446744073709551616})", "out of range"},
      {R"({"u":-1})", "u: number -1 is out of range"},
      {R"({"u":4294967296})", "out of range"},
      {R"({"s":40000})", "s: number 40000 is out of range"},
      {R"({"e":2147483648})", "e: number 2147483648 is out of range"},
      {R"({"f":1e39})", "f: number 1e+39 is out of range"},
      {R"({"f":"fast"})", "f: expected a number, got string"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.text);
    // A new record for each case, so the comparison with a default Narrow below shows whether this
    // read alone left something behind.
    Narrow narrow;
    auto status = engine::FromJsonOverwrite(c.text, narrow);
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error().find(c.expected), std::string::npos) << status.error();
    EXPECT_EQ(engine::ToJson(narrow), engine::ToJson(Narrow{})) << "a failed read changes nothing";
  }
}

struct Wide {
  std::uint64_t u = 7;
  std::int64_t i = 7;
};
ENGINE_JSON_FIELDS(Wide, u, i);

// 2^64 and beyond fit no 64-bit field: refused, never read as the largest value.
TEST(JsonRead, NumbersBeyondSixtyFourBitsAreOutOfRange) {
  // 18446744073709551616 is 2^64, one more than the largest unsigned value. It is tried with and
  // without a fraction, next to exponent forms, so that no spelling slips past the limit.
  for (const char* text :
       {R"({"u":18446744073709551616})", R"({"u":1e20})", R"({"u":18446744073709551616.0})", R"({"i":-1e30})"}) {
    SCOPED_TRACE(text);
    Wide wide;
    auto status = engine::FromJsonOverwrite(text, wide);
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error().find("out of range"), std::string::npos) << status.error();
    EXPECT_EQ(wide.u, 7u);
  }
  // The limits themselves must still be read exactly, down to the last digit.
  Wide largest;
  ASSERT_TRUE(engine::FromJsonOverwrite(R"({"u":18446744073709551615,"i":-9223372036854775808})", largest).ok());
  EXPECT_EQ(largest.u, std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(largest.i, std::numeric_limits<std::int64_t>::min());
}

TEST(JsonRead, ErrorsNameThePathOfTheMember) {
  // List positions in a path count from 0, so the second tile is tiles[1].
  const ErrorCase cases[] = {
      {R"({"player":{"tiles":[{},{"element":"fire"}]}})", "player.tiles[1].element: expected an integer"},
      {R"({"opponent":{"history":[1,false]}})", "opponent.history[1]: expected an integer"},
      {R"({"weights":{}})", "weights: expected an array, got object"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.text);
    auto result = engine::FromJson<Match>(c.text);
    ASSERT_FALSE(result.ok());
    // Searching backwards from position 0 can match only at the start, so the path must open the
    // message and not merely occur in it.
    EXPECT_EQ(result.error().rfind(c.expected, 0), 0u) << result.error();
  }
}

TEST(JsonParse, ParsesDumpsAndRejectsHostileNesting) {
  auto parsed = engine::ParseJson(R"( { "b" : [1, 2.5, "x"], "a" : {} } )");
  ASSERT_TRUE(parsed.ok()) << parsed.error();
  // Members keep the order of the text, "b" before "a", and the spaces are gone.
  EXPECT_EQ(engine::Dump(*parsed), R"({"b":[1,2.5,"x"],"a":{}})");

  // The closing brackets are supplied below, so the text is well formed and the depth of 100000 is
  // the only reason to refuse it.
  const std::string deep(100000, '[');
  EXPECT_FALSE(engine::ParseJson(deep + std::string(100000, ']')).ok());
  // Brackets inside strings are text, not nesting.
  EXPECT_TRUE(engine::ParseJson("\"" + deep + "\"").ok());
}

TEST(JsonParse, DumpReplacesInvalidUtf8InsteadOfThrowing) {
  // The literal is split because a hex escape takes in every hex digit that follows: written
  // together, the "b" would become part of the number.
  engine::Json json = std::string(
      "a\xff"
      "b");
  // The stray byte comes out as U+FFFD, which is EF BF BD in UTF-8, and the letters around it
  // stay.
  EXPECT_EQ(engine::Dump(json),
            "\"a\xEF\xBF\xBD"
            "b\"");
}

// Every value kind a record holds, for the text written straight from records.
struct Mixed {
  std::string text;
  double number = 0;
  float single = 0;
  std::int64_t big = 0;
  std::uint64_t huge = 0;
  std::optional<int> maybe;
  std::vector<bool> flags;
  std::vector<std::string> words;
  Tile tile;
};
ENGINE_JSON_FIELDS(Mixed, text, number, single, big, huge, maybe, flags, words, tile);

TEST(JsonWrite, TheTextWrittenFromARecordIsTheTextOfItsTree) {
  const double inf = std::numeric_limits<double>::infinity();
  // The cases aim at places where two writers could easily differ: escapes and control characters,
  // broken or cut UTF-8, NaN and infinity, negative zero, numbers too small for full precision,
  // the ends of the 64-bit ranges, and empty lists and optionals.
  const std::vector<Mixed> cases = {
      {},
      {"plain ascii", 1.5, 0.1f, -9223372036854775807 - 1, 18446744073709551615u, 3, {true, false}, {"a", ""}, {}},
      {"quote \" backslash \\ slash / tab \t newline \n return \r \b \f",
       -0.0,
       -1e-7f,
       42,
       1,
       std::nullopt,
       {},
       {},
       {}},
      {std::string("nul \0 and \x01 \x1f \x7f", 14), 1e300, 3.4e38f, 0, 0, 0, {}, {"\x1b[31m"}, {Element::Earth, true}},
      {"\xe9\x87\x91 \xe6\x9c\xa8 \xf0\x9f\x94\xa5 \xc2\xa9", 123456789012345678.0, 16777216.f, 1, 1, {}, {}, {}, {}},
      {"bad \xff byte",
       std::nan(""),
       std::nanf(""),
       0,
       0,
       {},
       {},
       {"\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80"},
       {}},
      {"cut \xe6\x9c", inf, -std::numeric_limits<float>::infinity(), 0, 0, {}, {}, {"\xf0\x9f\x94"}, {}},
      {"", 1e-320, 1e-45f, 0, 0, {}, {}, {"\xe0\x80\x80", "\xc1\xbf"}, {}},
  };
  for (const Mixed& mixed : cases)
    EXPECT_EQ(engine::ToJson(mixed), engine::Dump(engine::json_detail::WriteValue(mixed))) << mixed.text;
}

}  // namespace jsontest
