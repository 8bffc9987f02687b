/*
 * Converts colours between float channels, bytes, HSV and HTML text. Bytes and hex output go
 * through ToByte, so channel values outside 0 to 1 are lost there. Parsing goes the other way:
 * text starting with # is read as hex digits, other text is looked up in a table of names, and the
 * resulting bytes become a float colour.
 */
#include "engine/math/color.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <optional>
#include <ostream>

#include "engine/math/component_index.h"
#include "engine/math/mathf.h"
#include "engine/math/vector.h"

namespace engine {

namespace {

// The order here gives the index its meaning for both subscript operators: 0 is r and 3 is a.
constexpr float Color::*kColorFields[] = {&Color::r, &Color::g, &Color::b, &Color::a};

// Clamping first keeps the result within a byte: 0.2 gives 51 and 1.5 gives 255.
std::uint8_t ToByte(float channel) {
  return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f));
}

struct NamedColor {
  std::string_view name;
  Color32 color;
};

// Here green is the half-bright 0, 128, 0, while full green is lime.
constexpr NamedColor kNamedColors[] = {
    {"red", {255, 0, 0}},           {"cyan", {0, 255, 255}},    {"blue", {0, 0, 255}},       {"darkblue", {0, 0, 160}},
    {"lightblue", {173, 216, 230}}, {"purple", {128, 0, 128}},  {"yellow", {255, 255, 0}},   {"lime", {0, 255, 0}},
    {"fuchsia", {255, 0, 255}},     {"white", {255, 255, 255}}, {"silver", {192, 192, 192}}, {"grey", {128, 128, 128}},
    {"black", {0, 0, 0}},           {"orange", {255, 165, 0}},  {"brown", {165, 42, 42}},    {"maroon", {128, 0, 0}},
    {"green", {0, 128, 0}},         {"olive", {128, 128, 0}},   {"navy", {0, 0, 128}},       {"teal", {0, 128, 128}},
    {"aqua", {0, 255, 255}},        {"magenta", {255, 0, 255}},
};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // tolower needs a value in the unsigned char range, and a plain char may be negative.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The colour of the hex digits after '#': one digit per channel (doubled, so "F" is 0xFF) or two.
std::optional<Color32> ParseHex(std::string_view digits) {
  const std::size_t size = digits.size();
  if (size != 3 && size != 4 && size != 6 && size != 8) return std::nullopt;
  const std::size_t width = size <= 4 ? 1 : 2;
  // Alpha starts opaque and stays so when only three or six digits are given.
  std::uint8_t channels[4] = {0, 0, 0, 255};
  for (std::size_t channel = 0; channel * width < size; ++channel) {
    int value = 0;
    for (std::size_t i = 0; i < width; ++i) {
      const int digit = HexDigit(digits[channel * width + i]);
      if (digit < 0) return std::nullopt;
      value = value * 16 + digit;
    }
    // Times 17 repeats a digit: 8 becomes 136, which is 0x88.
    channels[channel] = static_cast<std::uint8_t>(width == 1 ? value * 17 : value);
  }
  return Color32{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace

float Color::operator[](int index) const { return detail::ComponentValue(*this, kColorFields, index); }

float& Color::operator[](int index) {
  return detail::ComponentAt(*this, kColorFields, index, detail::DiscardedComponent());
}

std::string Color::ToString() const { return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", r, g, b, a); }

Color Color::Lerp(Color a, Color b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

// Hue comes from which channel is largest and how the other two differ. For 0.2, 0.4, 0.8 the
// value is 0.8, saturation is 0.6 / 0.8 = 0.75, and hue is (0.2 - 0.4) / 0.6 + 4 = 3.67 sixths,
// about 0.61.
void Color::RGBToHSV(Color rgb, float& h, float& s, float& v) {
  const float max = Mathf::Max({rgb.r, rgb.g, rgb.b});
  const float min = Mathf::Min({rgb.r, rgb.g, rgb.b});
  const float delta = max - min;
  v = max;
  s = max > 0.0f ? delta / max : 0.0f;
  // Greys have no hue and would divide by zero below; the negated test also catches NaN.
  if (!(delta > 0.0f)) {
    h = 0.0f;
    return;
  }
  float sixths = 0.0f;  // the hue in sixths of the circle, starting at red
  if (max == rgb.r) {
    sixths = (rgb.g - rgb.b) / delta;
  } else if (max == rgb.g) {
    sixths = (rgb.b - rgb.r) / delta + 2.0f;
  } else {
    sixths = (rgb.r - rgb.g) / delta + 4.0f;
  }
  // Red with more blue than green gives a negative value, so -0.5 sixths wraps to about 0.917.
  h = Mathf::Repeat(sixths / 6.0f, 1.0f);
  // Wrapping a tiny negative hue can round up to 1, which is the same red as 0.
  if (h >= 1.0f) h = 0.0f;
}

Color Color::HSVToRGB(float h, float s, float v) {
  if (!(s > 0.0f)) return {v, v, v};
  const float sixths = Mathf::Repeat(h, 1.0f) * 6.0f;
  const float whole = Mathf::Floor(sixths);
  const float f = sixths - whole;
  // A hue that rounds up to a full turn is red again.
  const int sector = Mathf::ToIntSaturating(whole) % 6;
  // Across a sector p stays the lowest channel, q falls and t rises. A hue of 0.5 at full s and v
  // lands in sector 3 with q at 1, giving cyan.
  const float p = v * (1.0f - s);
  const float q = v * (1.0f - s * f);
  const float t = v * (1.0f - s * (1.0f - f));
  switch (sector) {
    case 0:
      return {v, t, p};
    case 1:
      return {q, v, p};
    case 2:
      return {p, v, t};
    case 3:
      return {p, q, v};
    case 4:
      return {t, p, v};
    default:
      return {v, p, q};
  }
}

bool operator==(Color a, Color b) { return Vector4{a.r, a.g, a.b, a.a} == Vector4{b.r, b.g, b.b, b.a}; }

Color32::Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

std::string Color32::ToString() const { return fmt::format("RGBA({}, {}, {}, {})", r, g, b, a); }

std::string ColorUtility::ToHtmlStringRGB(Color color) {
  const Color32 c = color;
  return fmt::format("{:02X}{:02X}{:02X}", c.r, c.g, c.b);
}

std::string ColorUtility::ToHtmlStringRGBA(Color color) {
  const Color32 c = color;
  return fmt::format("{:02X}{:02X}{:02X}{:02X}", c.r, c.g, c.b, c.a);
}

// Writes color only on success. Bad hex text fails at once without trying the names.
bool ColorUtility::TryParseHtmlString(std::string_view text, Color& color) {
  if (!text.empty() && text.front() == '#') {
    const std::optional<Color32> parsed = ParseHex(text.substr(1));
    if (!parsed) return false;
    color = *parsed;
    return true;
  }
  for (const NamedColor& named : kNamedColors) {
    if (EqualsIgnoringCase(named.name, text)) {
      color = named.color;
      return true;
    }
  }
  return false;
}

std::ostream& operator<<(std::ostream& out, const Color& c) { return out << c.ToString(); }
std::ostream& operator<<(std::ostream& out, const Color32& c) { return out << c.ToString(); }

}  // namespace engine
