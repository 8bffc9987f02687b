/*
 * Checks colour arithmetic on float channels and the conversions to bytes, HTML text and HSV.
 * Float colours may leave the 0..1 range; clamping happens on the way to bytes, which the HTML
 * writers also show. Most tests walk a table of cases and trace the current one, and the text and
 * HSV tests convert both ways to show that nothing is lost.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/math/color.h"

namespace engine {
namespace {

TEST(ColorBasics, ConstantsOperatorsAndGrayscale) {
  EXPECT_EQ(Color(0.2f, 0.4f, 0.6f).a, 1.0f);
  EXPECT_EQ(Color::clear.a, 0.0f);
  EXPECT_EQ(Color::grey, Color::gray);
  // Operators work on all four channels without clamping: alpha adds up to 1 + 1 = 2 here and
  // falls to 1 - 1 = 0 in the subtraction below.
  EXPECT_EQ(Color::red + Color::blue, Color(1, 0, 1, 2));
  EXPECT_EQ(Color::white - Color::red, Color(0, 1, 1, 0));
  EXPECT_EQ(Color(1, 0.5f, 0.25f) * Color(0.5f, 0.5f, 4, 0.5f), Color(0.5f, 0.25f, 1, 0.5f));
  EXPECT_EQ(Color::white * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
  EXPECT_EQ(Color::white / 4.0f, Color(0.25f, 0.25f, 0.25f, 0.25f));
  EXPECT_FLOAT_EQ(Color::white.grayscale(), 1.0f);
  EXPECT_FLOAT_EQ(Color::red.grayscale(), 0.299f);
  EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), Color(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(Color::Lerp(Color::black, Color::white, 3.0f), Color::white);
  // Extrapolates past white to 0 + 2 * (1 - 0) = 2, while alpha stays 1 because both ends have
  // alpha 1. Plain Lerp above stops at white.
  EXPECT_EQ(Color::LerpUnclamped(Color::black, Color::white, 2.0f), Color(2, 2, 2));
  Color c = Color::red;
  c[2] = 1;
  // Index 4 is past alpha (3): the write is ignored, so c is still magenta, and reading it gives
  // 0.
  c[4] = 1;
  EXPECT_EQ(c, Color::magenta);
  EXPECT_EQ(c[4], 0.0f);
  EXPECT_EQ(Color(1, 0, 0.5f, 1).ToString(), "RGBA(1.000, 0.000, 0.500, 1.000)");
}

TEST(ColorBytes, ChannelsClampThenRoundHalfToEven) {
  struct Case {
    float channel;
    int byte;
  };
  // Halves go to the even neighbour, so 126.5 falls to 126 while 127.5 rises to 128. Out-of-range
  // and infinite channels clamp first, and NaN becomes 0.
  const Case cases[] = {{0.0f, 0},
                        {1.0f, 255},
                        {126.5f / 255.0f, 126},
                        {127.5f / 255.0f, 128},
                        {0.2f, 51},
                        {2.0f, 255},
                        {-1.0f, 0},
                        {std::numeric_limits<float>::infinity(), 255},
                        {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channel);
    // The same value goes into red and alpha to show that alpha is converted by the same rule.
    const Color32 converted = Color(c.channel, 0, 0, c.channel);
    EXPECT_EQ(converted.r, c.byte);
    EXPECT_EQ(converted.a, c.byte);
  }
  const Color back = Color32(255, 51, 0, 102);
  EXPECT_EQ(back, Color(1, 0.2f, 0, 0.4f));
  EXPECT_EQ(Color32(1, 2, 3).a, 255);
  EXPECT_EQ(Color32(1, 2, 3, 4).ToString(), "RGBA(1, 2, 3, 4)");
}

TEST(ColorHtml, WritesUpperCaseHexWithoutHash) {
  // 0.5 * 255 = 127.5 rounds to 128, which is 80 in hex.
  EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color(1, 0.5f, 0)), "FF8000");
  EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(0, 0.2f, 1, 0.2f)), "0033FF33");
  // Clamping gives FF for 2 and 00 for -1; 0.0039 * 255 = 0.99 rounds to 1, padded to two digits.
  EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color(2, -1, 0.0039f)), "FF0001");
}

// "#" in front of the hex digits (written so as not to trip a false warning of the optimiser).
std::string WithHash(std::string hex) {
  hex.insert(hex.begin(), '#');
  return hex;
}

TEST(ColorHtml, RoundTripsThroughText) {
  const Color32 colors[] = {{0, 0, 0, 0}, {255, 255, 255, 255}, {18, 171, 239, 7}, {1, 254, 128, 200}};
  for (const Color32& original : colors) {
    SCOPED_TRACE(original);
    Color parsed = Color::clear;
    // The bytes pass through float channels on the way out and back, so this also needs byte / 255
    // * 255 to round to the same byte.
    ASSERT_TRUE(ColorUtility::TryParseHtmlString(WithHash(ColorUtility::ToHtmlStringRGBA(original)), parsed));
    EXPECT_EQ(Color32(parsed), original);
    ASSERT_TRUE(ColorUtility::TryParseHtmlString(WithHash(ColorUtility::ToHtmlStringRGB(original)), parsed));
    // The six-digit form carries no alpha, so parsing fills in 255 whatever the original had.
    EXPECT_EQ(Color32(parsed), Color32(original.r, original.g, original.b, 255));
  }
}

TEST(ColorHtml, ParsesEveryNotationAndName) {
  struct Case {
    const char* text;
    Color32 expected;
  };
  // Short forms double each digit, so the 8 in "#f008" is 0x88 = 136. Names ignore case and follow
  // the HTML values: "green" is (0, 128, 0), and full green is called "lime".
  const Case cases[] = {
      {"#F00", {255, 0, 0, 255}},          {"#f008", {255, 0, 0, 136}},     {"#12AbEf", {18, 171, 239, 255}},
      {"#12345678", {18, 52, 86, 120}},    {"red", {255, 0, 0, 255}},       {"DarkBlue", {0, 0, 160, 255}},
      {"lightblue", {173, 216, 230, 255}}, {"purple", {128, 0, 128, 255}},  {"lime", {0, 255, 0, 255}},
      {"silver", {192, 192, 192, 255}},    {"grey", {128, 128, 128, 255}},  {"orange", {255, 165, 0, 255}},
      {"brown", {165, 42, 42, 255}},       {"maroon", {128, 0, 0, 255}},    {"green", {0, 128, 0, 255}},
      {"olive", {128, 128, 0, 255}},       {"navy", {0, 0, 128, 255}},      {"teal", {0, 128, 128, 255}},
      {"aqua", {0, 255, 255, 255}},        {"fuchsia", {255, 0, 255, 255}}, {"MAGENTA", {255, 0, 255, 255}},
      {"yellow", {255, 255, 0, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Color parsed;
    ASSERT_TRUE(ColorUtility::TryParseHtmlString(c.text, parsed));
    EXPECT_EQ(Color32(parsed), c.expected);
  }
}

TEST(ColorHtml, RejectsMalformedTextAndKeepsTheColour) {
  // Only 3, 4, 6 or 8 digits after the hash pass, and spaces are not trimmed. "##F00" leaves four
  // characters after the first hash, an allowed length, so the digit check has to refuse it.
  const char* const texts[] = {"",       "#",         "#12",  "#12345", "#1234567", "#GGGGGG",
                               "FF0000", "notacolor", " red", "red ",   "#FF00001", "##F00"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    // A colour that no case would produce, so any write made before the failure is noticed shows
    // up.
    Color color = Color::cyan;
    EXPECT_FALSE(ColorUtility::TryParseHtmlString(text, color));
    EXPECT_EQ(color, Color::cyan);
  }
}

TEST(ColorHsv, ConvertsBothWays) {
  struct Case {
    Color rgb;
    float h, s, v;
  };
  // Hue is a fraction of a turn. For (1, 0, 0.5) it is (0 - 0.5) / 6 = -1/12, wrapped to 11/12.
  // For (0.2, 0.4, 0.3) the spread is 0.2, so saturation is 0.2 / 0.4 = 0.5 and hue is (2 + 0.1 /
  // 0.2) / 6 = 5/12. Greys and black have no hue and report 0.
  const Case cases[] = {{Color::red, 0, 1, 1},
                        {Color::green, 1.0f / 3, 1, 1},
                        {Color::blue, 2.0f / 3, 1, 1},
                        {Color(1, 0, 0.5f), 11.0f / 12, 1, 1},
                        {Color(0.5f, 0.5f, 0.5f), 0, 0, 0.5f},
                        {Color(0.2f, 0.4f, 0.3f), 5.0f / 12, 0.5f, 0.4f},
                        {Color::black, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rgb);
    // Starts outside the valid range so that an output left unwritten fails the checks.
    float h = -1, s = -1, v = -1;
    Color::RGBToHSV(c.rgb, h, s, v);
    EXPECT_NEAR(h, c.h, 1e-5f);
    EXPECT_NEAR(s, c.s, 1e-5f);
    EXPECT_NEAR(v, c.v, 1e-5f);
    EXPECT_EQ(Color::HSVToRGB(c.h, c.s, c.v), c.rgb);
  }
  // A full turn of hue is red again; values above 1 give bright channels.
  EXPECT_EQ(Color::HSVToRGB(1, 1, 1), Color::red);
  EXPECT_EQ(Color::HSVToRGB(0.5f, 1, 2), Color(0, 2, 2));
}

}  // namespace
}  // namespace engine
