#pragma once
// How a text is laid out in its rectangle, for every front end that draws letters and for the
// text's own mesh: its rich-text runs, its lines (broken at spaces, and between the characters of
// scripts written without them, where a line would grow wider than the rectangle, and at line
// ends), each placed by the text's alignment, and its letters along them. The widths come from
// the text metrics of the front end that draws (a plain estimate where none is given).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/enum_names.h"
#include "engine/math/color.h"

namespace engine {

class Font;
class World;

enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};
ENGINE_NAMESPACE_ENUM_NAMES(TextAnchor, "TextAnchor", UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter,
                            MiddleRight, LowerLeft, LowerCenter, LowerRight)

// A stretch of text in one colour.
struct TextRun {
  std::string text;
  Color color;
};

// The text's runs: with rich text, "<color=#rrggbb>" (or another of the engine's colour forms)
// starts a run in that colour and "</color>" goes back to the one before; the style and size tags
// are left out. Without rich text, or for tags that do not close, the text is one run as it stands.
std::vector<TextRun> ParseRichText(std::string_view text, Color base, bool richText);

// A font size or a line spacing from authoring data, kept within what can be laid out and drawn.
int DrawnFontSize(int fontSize);
float DrawnLineSpacing(float spacing);

// The widths and line heights of a front end's fonts, in the units the texts' rectangles have.
class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  // The widths of parts of `whole` (a text drawn whole in one font) at a size, in the font (none:
  // the front end's choice for that text).
  virtual std::function<float(std::string_view part, int fontSize)> Measurer(const Font* font,
                                                                             std::string_view whole) const = 0;
  // The distance between two lines of `whole` at the size, before the text's own line spacing.
  virtual float LineHeight(const Font* font, std::string_view whole, int fontSize) const = 0;
};

// An estimate for a world with no front end that measures: a Chinese (or other full-width)
// character as wide as the size, any other half as wide; lines 1.2 times the size apart.
class EstimatedTextMetrics : public TextMetrics {
 public:
  std::function<float(std::string_view part, int fontSize)> Measurer(const Font* font,
                                                                     std::string_view whole) const override;
  float LineHeight(const Font* font, std::string_view whole, int fontSize) const override;
};

// How the front end that draws the world measures its texts (an estimate until one says).
const TextMetrics& TextMetricsOf(World& world);
void SetTextMetrics(World& world, std::shared_ptr<const TextMetrics> metrics);

// The width in pixels of the text at the size.
using MeasureText = std::function<float(std::string_view text, int fontSize)>;

// An area counted from its top left corner, y growing downwards.
struct TextBox {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
};

struct PlacedRun {
  std::string text;
  Color color;
  // The top left corner of the run.
  float x = 0;
  float y = 0;
};

// One character on its line: the box of its advance, as high as the line.
struct PlacedLetter {
  std::string text;
  Color color;
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  int line = 0;
};

struct TextLayoutInput {
  std::vector<TextRun> runs;
  TextBox box;
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  // The distance between lines at the size.
  float lineHeight = 0;
};

std::vector<PlacedRun> LayOutText(const TextLayoutInput& input, const MeasureText& measure);
// Every character but line ends, in reading order, at the place its line's run puts it.
std::vector<PlacedLetter> LayOutLetters(const TextLayoutInput& input, const MeasureText& measure);

}  // namespace engine
