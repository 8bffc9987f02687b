#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/text/right_to_left.h"
#include "engine/text/utf8.h"

namespace engine {
namespace {

std::string Utf8(std::u32string_view characters) {
  std::string out;
  for (char32_t c : characters) AppendUtf8(out, c);
  return out;
}

std::string Shape(std::u32string_view text, RightToLeftOptions options = {}) {
  std::string out = "left over";
  ShapeRightToLeft(Utf8(text), options, out);
  return out;
}

struct ShapeCase {
  const char* what;
  std::u32string_view text;
  std::u32string_view expected;
};

TEST(Utf8Test, MalformedBytesReadAsReplacementCharactersOneByteEach) {
  struct Case {
    std::string_view text;
    std::u32string expected;
  };
  const Case cases[] = {
      {"a\xC3\xA9", U"a\u00E9"},
      {"\xE2\x82\xAC\xF0\x9F\x94\xA5", U"\u20AC\U0001F525"},
      {"\xC3", U"\uFFFD"},                      // cut off
      {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
      {"\x80z", U"\uFFFDz"},
  };
  for (const Case& c : cases) {
    std::u32string decoded;
    DecodeUtf8(c.text, decoded);
    EXPECT_EQ(decoded, c.expected) << c.text;
  }
  EXPECT_EQ(Utf8CharLength("\xE2\x82\xAC!", 0), 3u);
  EXPECT_EQ(Utf8CharLength("\xE2\x82", 0), 1u);
  EXPECT_EQ(Utf8CharLength("a", 1), 0u);
  EXPECT_EQ(Utf8(U"\U0001F525\u00E9"), "\xF0\x9F\x94\xA5\xC3\xA9");
}

TEST(RightToLeftTest, LettersTakeTheirJoinedFormsAndTheLineIsReversed) {
  const ShapeCase cases[] = {
      // beh alef beh: alef joins only to the letter before it, so the second beh stands alone
      {"right-joining letter", U"\u0628\u0627\u0628", U"\uFE8F\uFE8E\uFE91"},
      {"medial form", U"\u0628\u064A\u062A", U"\uFE96\uFEF4\uFE91"},
      // seen lam alef meem: lam and alef become one final ligature after the seen
      {"lam-alef ligature", U"\u0633\u0644\u0627\u0645", U"\uFEE1\uFEFC\uFEB3"},
      {"isolated ligature", U"\u0644\u0623", U"\uFEF7"},
      {"hamza joins nothing", U"\u0628\u0621\u0628", U"\uFE8F\uFE80\uFE8F"},
      // a mark between two letters neither breaks the joining nor leaves its letter
      {"combining mark", U"\u0628\u064E\u0627", U"\uFE8E\uFE91\u064E"},
      {"tatweel joins", U"\u0628\u0640\u0628", U"\uFE90\u0640\uFE91"},
      {"brackets are mirrored", U"(\u0628)", U"(\uFE8F)"},
      {"Latin keeps its order", U"\u0628 abc", U"abc \uFE8F"},
      {"each line on its own", U"\u0628\u0627\n\u0628", U"\uFE8E\uFE91\n\uFE8F"},
      {"a Windows line end stays last", U"\u0628\u0627\r\n", U"\uFE8E\uFE91\r\n"},
  };
  for (const ShapeCase& c : cases) EXPECT_EQ(Shape(c.text), Utf8(c.expected)) << c.what;
  EXPECT_EQ(Shape(U""), "");
}

TEST(RightToLeftTest, NumbersKeepTheirOrderAndTakeLocalDigitsUnlessPreserved) {
  // ain dal dal, a blank, then a number
  const std::u32string_view text = U"\u0639\u062F\u062F 12.5";
  const std::u32string_view letters = U" \uFEA9\uFEAA\uFECB";
  RightToLeftOptions preserved;
  preserved.preserveNumbers = true;
  EXPECT_EQ(Shape(text, preserved), "12.5" + Utf8(letters));
  EXPECT_EQ(Shape(text), Utf8(std::u32string(U"\u0661\u0662.\u0665") + std::u32string(letters)));
  RightToLeftOptions farsi;
  farsi.farsi = true;
  EXPECT_EQ(Shape(text, farsi), Utf8(std::u32string(U"\u06F1\u06F2.\u06F5") + std::u32string(letters)));
  EXPECT_EQ(Shape(U"MP3"), "MP3");  // the digit of a word is no number
}

TEST(RightToLeftTest, RichTextTagsStayWholeAndKeepEnclosingTheirText) {
  const ShapeCase cases[] = {
      {"one pair", U"<b>\u0628\u0627\u0628</b>", U"<b>\uFE8F\uFE8E\uFE91</b>"},
      {"nested pairs with values", U"<color=#f00>\u0628<i>\u0627</i></color>",
       U"<color=#f00><i>\uFE8E</i>\uFE91</color>"},
      {"an unmatched tag only moves", U"\u0628<br>\u0627", U"\uFE8E<br>\uFE91"},
      {"a lone bracket is no tag and parts the letters", U"\u0628<\u0627", U"\uFE8D<\uFE8F"},
  };
  for (const ShapeCase& c : cases) EXPECT_EQ(Shape(c.text), Utf8(c.expected)) << c.what;

  RightToLeftOptions plain;
  plain.fixTextTags = false;
  EXPECT_EQ(Shape(U"<b>\u0628", plain), Utf8(U"\uFE8F>b<"));
}

// The shaper changes the letters it joins and the order, and drops only the alef it fuses into a
// lam-alef ligature: every other character comes out, NUL and control characters included.
TEST(RightToLeftTest, EveryCharacterItDoesNotShapeIsKept) {
  using View = std::u32string_view;
  const ShapeCase cases[] = {
      {"two NULs", View(U"\0\0", 2), View(U"\0\0", 2)},
      {"a NUL parts the letters", View(U"\u0628\0\u0627", 3), View(U"\uFE8D\0\uFE8F", 3)},
      {"a NUL after a lam-alef", View(U"\u0644\u0627\0", 3), View(U"\0\uFEFB", 2)},
      {"control characters", View(U"\u0001\u0628\u001F", 3), View(U"\u001F\uFE8F\u0001", 3)},
  };
  for (const ShapeCase& c : cases) EXPECT_EQ(Shape(c.text), Utf8(c.expected)) << c.what;
}

// Many tags, most of them unmatched: each closing tag still pairs with the nearest open tag of
// its name, and the open tags above that one stay unmatched.
TEST(RightToLeftTest, ManyTagsPairAsAFewDo) {
  EXPECT_EQ(Shape(U"<b><i>\u0628</b>\u0627</i>"), Utf8(U"</i>\uFE8E<b>\uFE91<i></b>"));
  std::u32string many, expected;
  for (int i = 0; i < 10000; ++i) many += U"<a></b>";
  for (int i = 0; i < 10000; ++i) expected += U"</b><a>";
  EXPECT_EQ(Shape(many), Utf8(expected));
}

TEST(RightToLeftTest, AKeptShaperGivesEveryTextTheFormAFreshOneGives) {
  const std::u32string_view texts[] = {U"<b>\u0628\u0627</b> 12\n\u0644\u0627", U"\u0628", U"", U"(\u0628 abc)",
                                       U"<b><i>\u0628</i>\n</b><i>\u0627</b>\n<b></b>"};
  RightToLeftShaper kept;
  std::string out;
  for (int round = 0; round < 2; ++round) {
    for (std::u32string_view text : texts) {
      kept.Shape(Utf8(text), {}, out);
      EXPECT_EQ(out, Shape(text));
    }
  }
}

}  // namespace
}  // namespace engine
