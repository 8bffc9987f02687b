#pragma once
// Colours: Color with float channels (usually 0..1, higher for bright light), Color32 with byte
// channels, and conversions to and from the html notation used in settings and rich text.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace engine {

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static const Color white, black, red, green, blue, yellow, cyan, magenta, gray, grey, clear;

  float operator[](int index) const;
  float& operator[](int index);

  // Perceived brightness of the colour, ignoring alpha.
  constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
  // "RGBA(r.rrr, g.ggg, b.bbb, a.aaa)".
  std::string ToString() const;

  static Color Lerp(Color a, Color b, float t);
  static constexpr Color LerpUnclamped(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
  // Hue, saturation and value, each in 0..1 (hue wraps round at 1).
  static void RGBToHSV(Color rgb, float& h, float& s, float& v);
  // An opaque colour; a value above 1 gives channels above 1.
  static Color HSVToRGB(float h, float s, float v);
};

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
// The engine's yellow is slightly warm rather than pure (1, 1, 0).
inline constexpr Color Color::yellow{1.0f, 0.921568632f, 0.0156862754f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

constexpr Color operator+(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
constexpr Color operator-(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
constexpr Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
constexpr Color operator*(Color c, float d) { return {c.r * d, c.g * d, c.b * d, c.a * d}; }
constexpr Color operator*(float d, Color c) { return c * d; }
constexpr Color operator/(Color c, float d) { return {c.r / d, c.g / d, c.b / d, c.a / d}; }
// Equal within the same tolerance as vectors (on the four channels).
bool operator==(Color a, Color b);

struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 255;

  constexpr Color32() = default;
  constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_ = 255)
      : r(r_), g(g_), b(b_), a(a_) {}
  // Each channel clamped to 0..1, scaled to 0..255 and rounded half to even; NaN gives 0.
  Color32(const Color& c);  // NOLINT: implicit on purpose, as colours mix freely in game code
  constexpr operator Color() const {  // NOLINT
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }

  // "RGBA(r, g, b, a)".
  std::string ToString() const;

  friend constexpr bool operator==(Color32, Color32) = default;
};

struct ColorUtility {
  // "RRGGBB" in upper-case hex, without '#'.
  static std::string ToHtmlStringRGB(Color color);
  // "RRGGBBAA" in upper-case hex, without '#'.
  static std::string ToHtmlStringRGBA(Color color);
  // Reads "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (any case; alpha defaults to opaque) or a
  // colour name (red, cyan, blue, darkblue, lightblue, purple, yellow, lime, fuchsia, white,
  // silver, grey, black, orange, brown, maroon, green, olive, navy, teal, aqua, magenta).
  // Leaves `color` unchanged and returns false for anything else.
  static bool TryParseHtmlString(std::string_view text, Color& color);
};

std::ostream& operator<<(std::ostream& out, const Color& c);
std::ostream& operator<<(std::ostream& out, const Color32& c);

}  // namespace engine
