/*
 * Checks text formatting with tables of patterns, arguments and expected results. Rows that must
 * succeed go through ExpectFormats and TryFormat, which returns either the text or an error. The
 * error tests call TryFormat directly, and one of them also checks that Format gives back the raw
 * pattern. A few small types cover the ways a value gets its text: an engine object, an enum with
 * names, one without, and a struct with ToString.
 */
#include "engine/format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/world.h"

namespace format_test {

// The class name is part of expected texts such as "Mage (Creature)", so renaming it breaks those
// rows.
class Creature : public engine::Object {
 public:
  using Object::Object;
};

class TransitionManager {
 public:
  enum class StateTypes { Out = 0, TransitionIn = 1, In = 2, TransitionOut = 3 };
  // With names listed, State::In prints as "In". A value outside the list, such as 9, prints as
  // its number.
  ENGINE_ENUM_NAMES(StateTypes, "TransitionManager.StateTypes", Out, TransitionIn, In, TransitionOut)
};
using State = TransitionManager::StateTypes;

// Has no listed names on purpose, so A prints as "5".
enum class Unnamed { A = 5 };

struct Vector2 {
  float x = 0, y = 0;
  // Calls Format itself, so formatting a Vector2 as an argument also covers a nested call: {1,
  // 2.5f} gives "(1.00, 2.50)".
  std::string ToString() const { return engine::Format("({0:F2}, {1:F2})", x, y); }
};

using engine::Format;
using engine::FormatArg;
using engine::TryFormat;

struct Case {
  // The views do not own their text, so the rows must be built from literals or other text that
  // outlives them.
  std::string_view pattern;
  std::vector<FormatArg> args;
  std::string_view expected;
};

void ExpectFormats(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pattern \"" << c.pattern << "\", expected \"" << c.expected << "\"");
    engine::Result<std::string> text = TryFormat(c.pattern, std::span<const FormatArg>(c.args));
    // ASSERT returns from this helper only: a pattern that fails ends its table, but the calling
    // test goes on. A wrong text is reported and the next row still runs.
    ASSERT_TRUE(text.ok()) << text.error();
    EXPECT_EQ(*text, c.expected);
  }
}

class FormatTest : public testing::Test {
 protected:
  engine::World world;
  engine::WorldScope scope{world};
};

TEST_F(FormatTest, PlaceholdersOverEveryKindOfValue) {
  Creature mage("Mage");
  auto gone = std::make_unique<Creature>("Ghost");
  // The reference is taken while the object lives and used after it is destroyed. It must then
  // format as "null" instead of reaching the dead object.
  engine::Ref<Creature> goneRef = gone.get();
  gone.reset();
  const engine::Object* noObject = nullptr;
  const char* noText = nullptr;

  // Alignment is a minimum width: positive pads on the left, negative on the right, and longer
  // text is not cut. It counts characters, not bytes, so 火 in a width of 4 gets three spaces.
  // Zeros in a custom format count digits without the sign, so -7 with 000 gives "-007". P
  // multiplies by 100 and groups thousands: 12.345 gives "1,234.5 %". In "{{{0}}}" the outer pairs
  // become literal braces around the value.
  ExpectFormats({
      {"{0}", {42}, "42"},
      {"{0}", {-7}, "-7"},
      {"{0}", {std::numeric_limits<std::int64_t>::min()}, "-9223372036854775808"},
      {"{0}", {std::numeric_limits<std::uint64_t>::max()}, "18446744073709551615"},
      {"[{0,5}]", {42}, "[   42]"},
      {"[{0,-5}]", {42}, "[42   ]"},
      {"[{0, -5 }]", {42}, "[42   ]"},
      {"[{0,2}]", {"longer"}, "[longer]"},
      {"{{0}}", {42}, "{0}"},
      {"{{{0}}}", {7}, "{7}"},
      {"{1:0.00} {0}", {"hp", 3.14159f}, "3.14 hp"},
      {"{1:0.00}", {0, 2.5}, "2.50"},
      {"{0:000}", {7}, "007"},
      {"{0:000}", {-7}, "-007"},
      {"{0:000}", {1234}, "1234"},
      {"{0:000}", {2.5f}, "003"},
      {"{0:f2}", {3.14159}, "3.14"},
      {"{0:f2}", {1}, "1.00"},
      {"{0:F2}", {-0.5f}, "-0.50"},
      {"{0:P1}", {0.123}, "12.3 %"},
      {"{0:P1}", {1}, "100.0 %"},
      {"{0:p1}", {12.345f}, "1,234.5 %"},
      {"{0:N0}", {1234567}, "1,234,567"},
      {"{0:N0}", {-999.5}, "-1,000"},
      {"{0:D3}", {7}, "007"},
      {"{0:D3}", {-7}, "-007"},
      {"{0:D3}", {State::In}, "002"},
      {"{0} {1}", {true, false}, "True False"},
      {"[{0,6}]", {false}, "[ False]"},
      {"{0:0.00}", {true}, "True"},
      {"{0}", {State::TransitionOut}, "TransitionOut"},
      {"{0,-4}|", {State::In}, "In  |"},
      {"{0}", {static_cast<State>(9)}, "9"},
      {"{0}", {Unnamed::A}, "5"},
      {"{0}", {&mage}, "Mage (Creature)"},
      {"{0,-20}|", {engine::Ref<Creature>(&mage)}, "Mage (Creature)     |"},
      {"{0}", {mage}, "Mage (Creature)"},
      {"{0}", {goneRef}, "null"},
      {"{0}", {noObject}, "null"},
      {"{0}", {nullptr}, "null"},
      {"{0}", {noText}, "null"},
      {"{0}{1}{2}{3}", {std::string("a"), std::string_view("b"), "c", 'd'}, "abcd"},
      {"{0}", {Vector2{1, 2.5f}}, "(1.00, 2.50)"},
      {"{0,4}|", {"火"}, "   火|"},
      {"no placeholders", {}, "no placeholders"},
  });
}

TEST_F(FormatTest, FloatsShowTheShortestTextThatReadsBack) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const float infinity = std::numeric_limits<float>::infinity();
  // The shortest text depends on the type. As floats, 0.1 + 0.2 reads back from "0.3"; as doubles
  // the sum needs 17 digits. 123456789.0f is stored as 123456792, and "123456790" is enough to
  // find it again. NaN and the infinities ignore the number format.
  ExpectFormats({
      {"{0}", {0.1f}, "0.1"},
      {"{0}", {1.0f}, "1"},
      {"{0}", {1e20f}, "1E+20"},
      {"{0}", {1e-5f}, "1E-05"},
      {"{0}", {0.0001f}, "0.0001"},
      {"{0}", {123456789.0f}, "123456790"},
      {"{0}", {16777216.0f}, "16777216"},
      {"{0}", {std::numeric_limits<float>::max()}, "3.4028235E+38"},
      {"{0}", {0.1f + 0.2f}, "0.3"},
      {"{0}", {0.1 + 0.2}, "0.30000000000000004"},
      {"{0}", {1.0 / 3.0}, "0.3333333333333333"},
      {"{0}", {1e17}, "1E+17"},
      {"{0}", {-0.0}, "-0"},
      {"{0} {1} {2}", {nan, infinity, -infinity}, "NaN Infinity -Infinity"},
      {"{0:0.00} {1:F2}", {nan, -infinity}, "NaN -Infinity"},
  });
}

TEST_F(FormatTest, NumericFormats) {
  // Hexadecimal follows the argument's own width, so -1 is "FFFFFFFF" as an int and "FF" as an
  // int8_t. A comma after the last digit place divides by 1000: 12345 with "0," gives "12". With
  // 0.00, -0.001 rounds to zero and loses its sign. A lone # shows nothing for zero.
  ExpectFormats({
      // Midpoints round away from zero.
      {"{0:F0} {1:F0} {2:0.00}", {2.5, -2.5, 0.125}, "3 -3 0.13"},
      {"{0:N0}", {1234.5}, "1,235"},
      // Standard formats use the exact binary value; custom formats keep 15 (double) or 7 (float)
      // significant digits first, so a value just below a midpoint still rounds up there.
      {"{0:F2} {0:0.00}", {2.675}, "2.67 2.68"},
      {"{0:F2} {0:0.00}", {1.005f}, "1.00 1.01"},
      {"{0:F2}", {1e20f}, "100000002004087734272.00"},
      {"{0:N2}", {1234.567}, "1,234.57"},
      {"{0:F}", {1}, "1.00"},
      {"{0:P}", {0.5f}, "50.00 %"},
      {"{0:E2}", {1234.5}, "1.23E+003"},
      {"{0:e}", {0.000123}, "1.230000e-004"},
      {"{0:E0}", {0}, "0E+000"},
      {"{0:X} {0:x4}", {255}, "FF 00ff"},
      {"{0:X}", {-1}, "FFFFFFFF"},
      {"{0:X}", {std::int8_t{-1}}, "FF"},
      {"{0:G3}", {12345}, "1.23E+04"},
      {"{0:G} {1:g}", {0.5f, 1e20f}, "0.5 1e+20"},
      {"{0:G4}", {3.14159}, "3.142"},
      {"{0:R}", {0.1f}, "0.1"},
      // Custom formats.
      {"{0:#,##0.0}", {1234.56}, "1,234.6"},
      {"{0:#,##0}", {-1234567}, "-1,234,567"},
      {"{0:#,##0.00}", {0}, "0.00"},
      {"{0:0.0%}", {0.123}, "12.3%"},
      {"{0:00.0}", {3.14159f}, "03.1"},
      {"{0:0.##}", {1.5}, "1.5"},
      {"{0:0.##}", {2}, "2"},
      {"{0:#.##}", {0.5}, ".5"},
      {"[{0:#}]", {0}, "[]"},
      {"{0:0,}", {12345}, "12"},
      {"{0:0.00}", {-0.001}, "0.00"},
      {"{0:0 pts}", {12}, "12 pts"},
      {"{0:'Lv' 0}", {5}, "Lv 5"},
      {"{0:\\#0}", {3}, "#3"},
  });
}

TEST_F(FormatTest, MalformedPatternsAndMissingArgumentsAreErrors) {
  struct BadCase {
    std::string_view pattern;
    std::string_view messagePart;
  };
  const BadCase cases[] = {
      {"{", "unmatched '{'"},
      {"{0", "unmatched '{'"},
      {"{0:0.00", "unmatched '{'"},
      {"a}b", "unmatched '}'"},
      {"{}", "argument index"},
      {"{a}", "argument index"},
      {"{ 0}", "argument index"},
      {"{-1}", "argument index"},
      {"{1000000}", "argument index"},
      {"{0,}", "alignment"},
      {"{0,x}", "alignment"},
      {"{0,1000000}", "alignment"},
      {"{0 x}", "unexpected 'x'"},
      {"{0:{}", "unexpected '{'"},
      {"{2}", "{2} at position 0 has no argument (2 given)"},
      {"{0:D2}", "integers only"},
      {"{0:Q}", "unknown numeric format"},
      {"{0:F100}", "above 99"},
      {"{1:0.00}", "not valid for an enumeration"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.pattern);
    // The same two arguments serve all rows: index 0 is a float, which D2 rejects, index 1 is an
    // enum, which 0.00 rejects, and index 2 does not exist.
    engine::Result<std::string> text = TryFormat(c.pattern, 1.5f, State::In);
    ASSERT_FALSE(text.ok());
    EXPECT_NE(text.error().find(c.messagePart), std::string::npos) << text.error();
    // Format has no way to report an error, so the caller gets the pattern back unchanged.
    EXPECT_EQ(Format(c.pattern, 1.5f, State::In), c.pattern);
  }
}

// Patterns come from data (translations, saved and typed texts): whatever they ask for, the
// result stays within engine::kMaxFormattedBytes, and asking for more is an error like a bad pattern.
TEST_F(FormatTest, AResultLongerThanTheLimitIsAnError) {
  std::string wide;
  // 999999 is the widest alignment accepted and stays below the limit of 1048576 alone. The sum
  // has to be checked: two such placeholders already ask for 1999998 bytes.
  for (int i = 0; i < 17; ++i) wide += "{0,999999}";
  // This is 524289 bytes, so using it twice gives 1048578, two above the limit.
  const std::string longText(engine::kMaxFormattedBytes / 2 + 1, 'x');
  struct Case {
    const char* what;
    std::string pattern;
    std::string argument;
  };
  const Case cases[] = {
      {"wide alignments", wide, "a"},
      {"long arguments", "{0}{0}", longText},
      {"a long pattern", std::string(engine::kMaxFormattedBytes + 1, 'y'), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Result<std::string> text = TryFormat(c.pattern, c.argument);
    ASSERT_FALSE(text.ok());
    EXPECT_EQ(text.error(), "the formatted text would be longer than 1048576 bytes");
  }
  // On an error value_or("") would give a size of 0, so the comparison also proves success.
  EXPECT_EQ(TryFormat("{0}", std::string(engine::kMaxFormattedBytes, 'x')).value_or("").size(),
            engine::kMaxFormattedBytes)
      << "the limit itself is fine";
}

TEST_F(FormatTest, ToTextGivesTheDefaultTextOfOneValue) {
  Creature mage("Mage");
  EXPECT_EQ(engine::ToText(0.1f), "0.1");
  EXPECT_EQ(engine::ToText(2.0), "2");
  EXPECT_EQ(engine::ToText(true), "True");
  EXPECT_EQ(engine::ToText(State::Out), "Out");
  EXPECT_EQ(engine::ToText(&mage), "Mage (Creature)");
  // A default-built argument holds no value and prints like a null pointer.
  EXPECT_EQ(engine::ToText(FormatArg()), "null");
  EXPECT_EQ(Format("{0} casts at {1}", &mage, Vector2{0.5f, -1}), "Mage (Creature) casts at (0.50, -1.00)");
}

}  // namespace format_test
