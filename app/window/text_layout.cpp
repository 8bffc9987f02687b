#include "app/window/text_layout.h"

#include "engine/text/utf8.h"

namespace wx {

namespace {

// Scripts whose lines may break between any two characters.
bool BreaksAnywhere(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0x3000 && c <= 0x303F);
}

// A piece that does not break inside: a word with the spaces after it, or one such character.
struct Piece {
  std::string text;
  engine::Color color;
  bool lineEnd = false;  // a line end follows
};

std::vector<Piece> Pieces(const std::vector<TextRun>& runs) {
  std::vector<Piece> pieces;
  bool open = false;  // the last piece takes more characters
  for (const TextRun& run : runs) {
    for (size_t at = 0; at < run.text.size();) {
      const size_t length = engine::Utf8CharLength(run.text, at);
      const char32_t c = engine::DecodeUtf8At(run.text, at);
      const std::string_view character(run.text.data() + at, length);
      at += length;
      if (c == U'\n') {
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

}  // namespace

std::vector<PlacedRun> LayOutText(const DrawItem& item, float lineHeight, const MeasureText& measure) {
  struct Line {
    std::vector<PlacedRun> runs;
    float width = 0;
  };
  std::vector<Line> lines(1);
  for (const Piece& piece : Pieces(item.runs)) {
    const float width = measure(piece.text, item.fontSize);
    if (lines.back().width > 0 && lines.back().width + width > item.rect.width) lines.emplace_back();
    Line& line = lines.back();
    if (!line.runs.empty() && line.runs.back().color == piece.color)
      line.runs.back().text += piece.text;
    else if (!piece.text.empty())
      line.runs.push_back({piece.text, piece.color, line.width, 0});
    line.width += width;
    if (piece.lineEnd) lines.emplace_back();
  }
  const int anchor = static_cast<int>(item.alignment);
  const int column = anchor % 3, row = anchor / 3;  // left, centre, right; upper, middle, lower
  const float blockHeight = lineHeight * static_cast<float>(lines.size());
  float top = item.rect.y;
  if (row == 1) top += (item.rect.height - blockHeight) / 2;
  if (row == 2) top += item.rect.height - blockHeight;
  std::vector<PlacedRun> placed;
  for (size_t i = 0; i < lines.size(); ++i) {
    Line& line = lines[i];
    float left = item.rect.x;
    if (column == 1) left += (item.rect.width - line.width) / 2;
    if (column == 2) left += item.rect.width - line.width;
    for (PlacedRun& run : line.runs) {
      run.x += left;
      run.y = top + lineHeight * static_cast<float>(i);
      placed.push_back(std::move(run));
    }
  }
  return placed;
}

}  // namespace wx
