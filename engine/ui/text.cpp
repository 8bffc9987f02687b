/*
 * Lays text out as coloured quads and can read back which letters are still visible. Source is a
 * snapshot of what the layout depends on: one copy tells whether the mesh is out of date, another
 * whether the stored layout can be reused. OnPopulateMesh fills the mesh and letters_ side by
 * side, with six vertices a letter, and ShownText relies on that pairing.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/text/utf8.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"

namespace engine {

namespace {

std::string Joined(const std::vector<TextRun>& runs) {
  std::string joined;
  for (const TextRun& run : runs) joined += run.text;
  return joined;
}

}  // namespace

Text::Source Text::CurrentSource() const {
  Source source{text_, fontSize_, alignment_, supportRichText_, font_.get(), lineSpacing_, color()};
  if (const RectTransform* rect = rectTransform()) {
    const Rect area = rect->rect();
    source.x = area.x;
    source.y = area.y;
    source.width = area.width;
    source.height = area.height;
  }
  source.metrics = &TextMetricsOf(gameObject()->world());
  return source;
}

bool Text::SourceChanged() {
  Source source = CurrentSource();
  if (source == built_) return false;
  // The new snapshot is stored as the change is reported, so a second call returns false and the
  // caller must act on the first.
  built_ = std::move(source);
  return true;
}

float Text::LineHeight() const {
  const std::string joined = Joined(ParseRichText(text_, color(), supportRichText_));
  return TextMetricsOf(gameObject()->world()).LineHeight(font_.get(), joined, DrawnFontSize(fontSize_)) *
         DrawnLineSpacing(lineSpacing_);
}

void Text::OnPopulateMesh(Mesh& mesh) {
  // Comes before the early return, so that an emptied text does not keep its old letters.
  letters_.clear();
  const RectTransform* rect = rectTransform();
  if (!rect || text_.empty()) return;
  const Rect area = rect->rect();
  Source source = CurrentSource();
  const std::vector<TextRun> runs = ParseRichText(text_, color(), supportRichText_);
  if (!hasLayout_ || !(source == laidOutFrom_)) {
    TextLayoutInput input;
    input.runs = runs;
    input.box = {0, 0, area.width, area.height};
    input.fontSize = DrawnFontSize(fontSize_);
    input.alignment = alignment_;
    input.lineHeight = LineHeight();
    const TextMetrics& metrics = TextMetricsOf(gameObject()->world());
    laidOut_ = LayOutLetters(input, metrics.Measurer(font_.get(), Joined(input.runs)));
    laidOutFrom_ = std::move(source);
    hasLayout_ = true;
  }
  const std::vector<PlacedLetter>& placed = laidOut_;
  // The layout's letters are the text's characters but its line ends, in order.
  std::vector<int> lineEnds;
  lineEnds.reserve(placed.size());
  // Counts the line ends since the previous letter: "a\n\nb" gives 0 for a and 2 for b. Line ends
  // after the last letter are not recorded.
  int pending = 0;
  for (const TextRun& run : runs)
    for (std::size_t at = 0; at < run.text.size(); at += Utf8CharLength(run.text, at)) {
      if (run.text[at] == '\n') {
        ++pending;
        continue;
      }
      lineEnds.push_back(pending);
      pending = 0;
    }
  mesh.vertices.reserve(placed.size() * 6);
  mesh.indices.reserve(placed.size() * 6);
  for (const PlacedLetter& letter : placed) {
    // The layout counts down from the rectangle's top; the rectangle's space counts up.
    const float left = area.x + letter.x, right = left + letter.width;
    // With the area's y at -50, its height 100 and a letter 20 high at 10, the top is 40 and the
    // bottom 20.
    const float top = area.y + area.height - letter.y, bottom = top - letter.height;
    const UIVertex topLeft{{left, top, 0}, letter.color, {0, 1}};
    const UIVertex topRight{{right, top, 0}, letter.color, {1, 1}};
    const UIVertex bottomRight{{right, bottom, 0}, letter.color, {1, 0}};
    const UIVertex bottomLeft{{left, bottom, 0}, letter.color, {0, 0}};
    // Corners are repeated, not shared, so letter i owns exactly the vertices from i * 6 to i * 6
    // + 5.
    for (const UIVertex& corner : {topLeft, topRight, bottomRight, bottomRight, bottomLeft, topLeft}) {
      mesh.indices.push_back(static_cast<int>(mesh.vertices.size()));
      mesh.vertices.push_back(corner);
    }
    const std::size_t index = letters_.size();
    letters_.push_back({letter.text, letter.line, index < lineEnds.size() ? lineEnds[index] : 0});
  }
}

std::string Text::ShownText() {
  if (ActiveModifiers().empty()) return text_;
  // Fetched before letters_ is read, since a rebuild would replace the letters.
  const Mesh& mesh = GetMesh();
  std::string shown;
  for (std::size_t i = 0; i < letters_.size() && (i + 1) * 6 <= mesh.vertices.size(); ++i) {
    // Added for hidden letters too: "a\nb" with a transparent gives "\nb".
    shown.append(static_cast<std::size_t>(letters_[i].lineEndsBefore), '\n');
    bool seen = false;
    // One visible corner is enough, so a partly faded letter still counts.
    for (std::size_t corner = i * 6; corner < (i + 1) * 6; ++corner) seen = seen || mesh.vertices[corner].color.a > 0;
    if (seen) shown += letters_[i].text;
  }
  return shown;
}

}  // namespace engine
