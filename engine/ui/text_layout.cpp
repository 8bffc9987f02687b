/*
 * Turns coloured text into placed runs or letters. Text is first parsed into runs of one colour;
 * the runs are cut into unbreakable pieces, the pieces are packed into lines as long as they fit,
 * and the finished lines are shifted to suit the alignment. Runs and letters both come from the
 * same line pass, so they agree on breaks and positions. Widths come from a measuring function
 * that the caller hands in, while each world keeps the metrics that can supply one, with an
 * estimate to fall back on.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/text/utf8.h"
#include "engine/world.h"

namespace engine {

namespace {

// Scripts whose lines may break between any two characters (and whose characters are full-width).
bool BreaksAnywhere(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0x3000 && c <= 0x303F);
}

// A piece that does not break inside: a word with the spaces after it, or one such character.
struct Piece {
  std::string text;
  Color color;
  bool lineEnd = false;  // a line end follows
};

// The first space joins the word before it and closes the piece, so "ab c" gives "ab " and "c",
// and a second space becomes a piece of its own. A colour change also starts a new piece, even
// inside a word, which allows a line break there.
std::vector<Piece> Pieces(const std::vector<TextRun>& runs) {
  std::vector<Piece> pieces;
  bool open = false;  // the last piece takes more characters
  for (const TextRun& run : runs) {
    for (size_t at = 0; at < run.text.size();) {
      const size_t length = Utf8CharLength(run.text, at);
      const char32_t c = DecodeUtf8At(run.text, at);
      const std::string_view character(run.text.data() + at, length);
      at += length;
      if (c == U'\n') {
        // A line end needs a piece to carry its flag. At the start of the text, or straight after
        // another line end, there is none on this line, so an empty one is added: "\n\n" gives two
        // empty pieces and therefore two blank lines before what follows.
        if (pieces.empty() || pieces.back().lineEnd) pieces.push_back({"", run.color});
        pieces.back().lineEnd = true;
        open = false;
        continue;
      }
      const bool alone = BreaksAnywhere(c);
      if (!open || alone || !(pieces.back().color == run.color)) pieces.push_back({"", run.color});
      pieces.back().text += character;
      open = !alone && c != U' ';
    }
  }
  return pieces;
}

// The runs of each line, placed.
std::vector<std::vector<PlacedRun>> PlacedLines(const TextLayoutInput& input, const MeasureText& measure) {
  struct Line {
    std::vector<PlacedRun> runs;
    float width = 0;
  };
  std::vector<Line> lines(1);
  for (const Piece& piece : Pieces(input.runs)) {
    const float width = measure(piece.text, input.fontSize);
    // The first test keeps a piece wider than the box on the current empty line instead of leaving
    // a blank line above it. With a box 50 wide, pieces of 30 and 25 make 55, so the second starts
    // a new line.
    if (lines.back().width > 0 && lines.back().width + width > input.box.width) lines.emplace_back();
    Line& line = lines.back();
    // Neighbours of one colour share a run placed where its first piece began. Until the alignment
    // is known, x counts from the line's own left edge.
    if (!line.runs.empty() && line.runs.back().color == piece.color)
      line.runs.back().text += piece.text;
    else if (!piece.text.empty())
      line.runs.push_back({piece.text, piece.color, line.width, 0});
    line.width += width;
    // A line end that closes the text still opens an empty last line, which counts in the block's
    // height below.
    if (piece.lineEnd) lines.emplace_back();
  }
  // LowerCenter is 7, which gives column 1 and row 2. This arithmetic depends on the order of the
  // TextAnchor values.
  const int anchor = static_cast<int>(input.alignment);
  const int column = anchor % 3, row = anchor / 3;  // left, centre, right; upper, middle, lower
  const float blockHeight = input.lineHeight * static_cast<float>(lines.size());
  float top = input.box.y;
  // A block taller than the box gets a negative offset and sticks out equally at both ends: 60 in
  // a box of 40 starts 10 above it.
  if (row == 1) top += (input.box.height - blockHeight) / 2;
  if (row == 2) top += input.box.height - blockHeight;
  std::vector<std::vector<PlacedRun>> placed;
  placed.reserve(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    Line& line = lines[i];
    float left = input.box.x;
    if (column == 1) left += (input.box.width - line.width) / 2;
    if (column == 2) left += input.box.width - line.width;
    for (PlacedRun& run : line.runs) {
      run.x += left;
      run.y = top + input.lineHeight * static_cast<float>(i);
    }
    // A blank line is kept as an empty list, so that an index into the result remains the line
    // number LayOutLetters reports.
    placed.push_back(std::move(line.runs));
  }
  return placed;
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, Color base, bool richText) {
  if (!richText) return {{std::string(text), base}};
  std::vector<TextRun> runs;
  std::vector<Color> colors{base};
  std::string current;
  // Text gathered so far takes the colour on top of the stack, so this must run before each push
  // or pop.
  auto flush = [&] {
    if (current.empty()) return;
    if (!runs.empty() && runs.back().color == colors.back())
      runs.back().text += current;
    else
      runs.push_back({current, colors.back()});
    current.clear();
  };
  for (size_t at = 0; at < text.size();) {
    // A '<' with no '>' anywhere after it is ordinary text.
    const size_t close = text[at] == '<' ? text.find('>', at) : std::string_view::npos;
    if (close == std::string_view::npos) {
      current += text[at++];
      continue;
    }
    const std::string_view tag = text.substr(at + 1, close - at - 1);
    Color color;
    if (tag.starts_with("color=") && ColorUtility::TryParseHtmlString(tag.substr(6), color)) {
      flush();
      colors.push_back(color);
    } else if (tag == "/color" && colors.size() > 1) {
      // The base colour stays at the bottom of the stack. A "</color>" with nothing to close fails
      // the size test, reaches the last branch and is kept as written.
      flush();
      colors.pop_back();
    } else if (!(tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag.starts_with("size=") ||
                 tag == "/size")) {
      current += text.substr(at, close - at + 1);
    }
    at = close + 1;
  }
  flush();
  // A colour left open is drawn as the rest of the text asks; the runs stand.
  if (runs.empty()) runs.push_back({"", base});
  return runs;
}

std::function<float(std::string_view part, int fontSize)> EstimatedTextMetrics::Measurer(const Font*,
                                                                                         std::string_view) const {
  // The function captures nothing, so it may outlive the metrics object. At size 10, two Latin
  // letters and one full-width character measure 5 + 5 + 10 = 20.
  return [](std::string_view text, int fontSize) {
    float width = 0;
    for (size_t at = 0; at < text.size(); at += Utf8CharLength(text, at))
      width += static_cast<float>(fontSize) * (BreaksAnywhere(DecodeUtf8At(text, at)) ? 1.f : 0.5f);
    return width;
  };
}

float EstimatedTextMetrics::LineHeight(const Font*, std::string_view, int fontSize) const {
  return static_cast<float>(fontSize) * 1.2f;
}

namespace {

struct MetricsSlot {
  std::shared_ptr<const TextMetrics> metrics;
  EstimatedTextMetrics estimate;
};
// The address, not the value, is the key to the slot.
const char kMetricsSlot = 0;

}  // namespace

// The reference points into the world's slot or to the metrics it shares, so fetch it again after
// SetTextMetrics, which may free the earlier object.
const TextMetrics& TextMetricsOf(World& world) {
  const MetricsSlot& slot = world.Slot<MetricsSlot>(&kMetricsSlot);
  return slot.metrics ? *slot.metrics : slot.estimate;
}

void SetTextMetrics(World& world, std::shared_ptr<const TextMetrics> metrics) {
  world.Slot<MetricsSlot>(&kMetricsSlot).metrics = std::move(metrics);
}

std::vector<PlacedRun> LayOutText(const TextLayoutInput& input, const MeasureText& measure) {
  std::vector<PlacedRun> placed;
  for (std::vector<PlacedRun>& line : PlacedLines(input, measure))
    for (PlacedRun& run : line) placed.push_back(std::move(run));
  return placed;
}

std::vector<PlacedLetter> LayOutLetters(const TextLayoutInput& input, const MeasureText& measure) {
  std::vector<PlacedLetter> letters;
  const std::vector<std::vector<PlacedRun>> lines = PlacedLines(input, measure);
  for (size_t line = 0; line < lines.size(); ++line) {
    for (const PlacedRun& run : lines[line]) {
      // Each letter is as wide as it measures alone, the widths scaled to fill the run's own
      // width (which counts the pairs of letters set closer), so that the run's letters end where
      // the whole run would have.
      const std::size_t first = letters.size();
      float sum = 0;
      for (size_t at = 0; at < run.text.size();) {
        const size_t length = Utf8CharLength(run.text, at);
        const float width = measure(std::string_view(run.text).substr(at, length), input.fontSize);
        letters.push_back(
            {run.text.substr(at, length), run.color, 0, run.y, width, input.lineHeight, static_cast<int>(line)});
        sum += width;
        at += length;
      }
      // If two letters measure 6 each but the run measures 10, the scale is 10 / 12 and each
      // letter becomes 5 wide. Where either total is zero the widths stay as measured, which
      // avoids dividing by zero.
      const float whole = measure(run.text, input.fontSize);
      const float scale = sum > 0 && whole > 0 ? whole / sum : 1;
      float x = run.x;
      for (std::size_t i = first; i < letters.size(); ++i) {
        letters[i].x = x;
        letters[i].width *= scale;
        x += letters[i].width;
      }
    }
  }
  return letters;
}

int DrawnFontSize(int fontSize) { return std::clamp(fontSize, 1, 512); }

// The finite test comes first because clamp would let NaN through.
float DrawnLineSpacing(float spacing) { return std::isfinite(spacing) ? std::clamp(spacing, 0.1f, 10.f) : 1.f; }

}  // namespace engine
