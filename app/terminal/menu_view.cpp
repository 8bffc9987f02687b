#include "app/terminal/menu_view.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/terminal/screen_points.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "rules/board/spell_element_button.h"
#include "ui/displayers/text_mesh_effects.h"
#include "ui/menu/tree_transition_element.h"

namespace wx {

namespace {

// Centres this close in height stand side by side.
constexpr float kSameLineTolerance = 0.5f;
constexpr const char* kEntryGap = "   ";

struct Entry {
  std::string text;
  engine::Vector2 centre;  // on the screen
  int textLine = 0;        // the line of a text of several lines
  bool selectable = false;
  bool selected = false;
  bool interactable = true;
};

using Line = std::vector<Entry>;

// Shown: every canvas from it up to its root is enabled.
bool UnderEnabledCanvases(const engine::Component& component) {
  for (engine::Canvas* canvas : component.gameObject()->GetComponentsInParent<engine::Canvas>())
    if (!canvas->enabled()) return false;
  return true;
}

// A page of a menu tree that is leaving (its object still shown while it fades out) shows
// nothing: the player is already on the next page.
bool OnLeavingPage(const engine::Component& component) {
  const auto* page = component.gameObject()->GetComponentInParent<TreeTransitionElement>();
  return page && !page->Active();
}

}  // namespace

std::string TerminalTextOf(engine::Text& text) {
  // Letters turned on end (a banner read downwards) cannot stand so in a line of cells.
  if (const auto* turned = text.GetComponent<RotateTextLetters>(); turned && turned->ModifiesMesh()) return "";
  const std::string shown = text.ShownText();
  return text.supportRichText() ? WithoutRichTextTags(shown) : shown;
}

namespace {

// One entry for each line of the text, at the text's centre.
void AddTextLines(const std::string& text, engine::Vector2 centre, int width, std::vector<Entry>& entries) {
  int index = 0;
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find('\n', start), text.size());
    if (end > start)
      for (std::string& line : Wrapped(text.substr(start, end - start), width))
        entries.push_back({std::move(line), centre, index++});
    start = end + 1;
  }
}

// The entries of one canvas, in line order.
std::vector<Line> CanvasLines(engine::World& world, const engine::CanvasGraphics& group, int width) {
  const engine::Canvas* canvas = group.canvas;
  const engine::Camera* camera = canvas->eventCamera();
  std::vector<Entry> entries;
  if (canvas->renderMode() == engine::Canvas::RenderMode::WorldSpace && !camera) return {};

  engine::EventSystem* eventSystem = engine::EventSystem::current(world);
  const engine::GameObject* selected = eventSystem ? eventSystem->currentSelectedGameObject() : nullptr;
  std::unordered_map<const engine::Selectable*, size_t> shown;  // selectable -> its entry
  for (engine::Selectable* selectable : canvas->gameObject()->GetComponentsInChildren<engine::Selectable>()) {
    if (!selectable->isActiveAndEnabled() || !selectable->rectTransform() || !UnderEnabledCanvases(*selectable) ||
        OnLeavingPage(*selectable))
      continue;
    // The boards' tiles are the duel view's to draw, never menu entries (the rules page opened
    // over a duel lists only its own buttons).
    if (selectable->gameObject()->GetComponent<SpellElementButton>()) continue;
    shown.emplace(selectable, entries.size());
    entries.push_back({"", ScreenCentre(*selectable->rectTransform(), camera), 0, true,
                       selectable->gameObject() == selected, selectable->IsInteractable()});
  }
  for (engine::Graphic* graphic : group.graphics) {
    auto* text = dynamic_cast<engine::Text*>(graphic);
    if (!text || !text->rectTransform() || OnLeavingPage(*text)) continue;
    std::string shownText = TerminalTextOf(*text);
    auto owner = shown.find(text->gameObject()->GetComponentInParent<engine::Selectable>());
    if (owner != shown.end()) {
      std::replace(shownText.begin(), shownText.end(), '\n', ' ');
      std::string& label = entries[owner->second].text;
      if (!shownText.empty()) label += (label.empty() ? "" : " ") + shownText;
    } else {
      AddTextLines(shownText, ScreenCentre(*text->rectTransform(), camera), width, entries);
    }
  }
  for (const auto& [selectable, index] : shown)
    if (entries[index].text.empty()) entries[index].text = selectable->gameObject()->name();

  // Top to bottom: entries whose heights are near-equal form a band, and each band gives a line
  // per line of its texts; each line runs left to right.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.centre.y > b.centre.y; });
  std::vector<Line> lines;
  for (size_t band = 0; band < entries.size();) {
    size_t end = band + 1;
    while (end < entries.size() && entries[band].centre.y - entries[end].centre.y <= kSameLineTolerance) ++end;
    std::stable_sort(entries.begin() + static_cast<std::ptrdiff_t>(band),
                     entries.begin() + static_cast<std::ptrdiff_t>(end), [](const Entry& a, const Entry& b) {
                       return a.textLine != b.textLine ? a.textLine < b.textLine : a.centre.x < b.centre.x;
                     });
    for (size_t i = band; i < end; ++i) {
      if (i == band || entries[i].textLine != entries[i - 1].textLine) lines.emplace_back();
      lines.back().push_back(std::move(entries[i]));
    }
    band = end;
  }
  return lines;
}

std::string EntryText(const Entry& entry) { return entry.selectable ? " " + entry.text + " " : entry.text; }

int LineWidth(const Line& line) {
  int width = 0;
  for (const Entry& entry : line) width += TextWidth(EntryText(entry));
  return width + static_cast<int>(line.size() - 1) * TextWidth(kEntryGap);
}

// Where each entry of a line starts, when the line is part of a table.
using Placement = std::vector<int>;

// The column of a table at that height on the screen; -1 for none.
int ColumnAt(const std::vector<float>& columns, float x) {
  for (size_t i = 0; i < columns.size(); ++i)
    if (std::abs(columns[i] - x) <= kSameLineTolerance) return static_cast<int>(i);
  return -1;
}

// Lines of several entries that follow each other with their entries in the same columns on the
// screen (a line joins when two of its entries, or all, stand in columns of those before) form a
// table: each column as wide as its widest entry and each entry centred in it, the table centred
// as a whole, so that its columns line up. A table too wide for the terminal, and any other line,
// is left to stand centred.
std::vector<std::optional<Placement>> TablePlacements(const std::vector<Line>& lines, int gridColumns) {
  std::vector<std::optional<Placement>> placements(lines.size());
  for (size_t first = 0; first < lines.size();) {
    std::vector<float> columns;
    size_t end = first;
    for (; end < lines.size() && lines[end].size() >= 2; ++end) {
      const Line& line = lines[end];
      const auto shared = std::count_if(line.begin(), line.end(),
                                        [&](const Entry& entry) { return ColumnAt(columns, entry.centre.x) >= 0; });
      if (end > first && shared < std::min<std::ptrdiff_t>(2, static_cast<std::ptrdiff_t>(line.size()))) break;
      for (const Entry& entry : line)
        if (ColumnAt(columns, entry.centre.x) < 0) columns.push_back(entry.centre.x);
    }
    if (end - first < 2) {
      first = std::max(end, first + 1);
      continue;
    }
    std::sort(columns.begin(), columns.end());
    std::vector<int> widths(columns.size(), 0);
    for (size_t i = first; i < end; ++i)
      for (const Entry& entry : lines[i]) {
        int& width = widths[static_cast<size_t>(ColumnAt(columns, entry.centre.x))];
        width = std::max(width, TextWidth(EntryText(entry)));
      }
    int total = static_cast<int>(columns.size() - 1) * TextWidth(kEntryGap);
    for (const int width : widths) total += width;
    if (total <= gridColumns) {
      std::vector<int> starts;
      for (int start = (gridColumns - total) / 2; const int width : widths) {
        starts.push_back(start);
        start += width + TextWidth(kEntryGap);
      }
      for (size_t i = first; i < end; ++i) {
        Placement& placement = placements[i].emplace();
        for (const Entry& entry : lines[i]) {
          const size_t column = static_cast<size_t>(ColumnAt(columns, entry.centre.x));
          placement.push_back(starts[column] + (widths[column] - TextWidth(EntryText(entry))) / 2);
        }
      }
    }
    first = end;
  }
  return placements;
}

}  // namespace

std::vector<std::string> Wrapped(const std::string& paragraph, int width) {
  std::vector<std::string> lines;
  std::string line;
  std::string word;
  // Whether a space stood before what comes next: a number or a word that runs on from a wide
  // character ("造成12点") stays joined to it.
  bool spaced = false;
  // The piece after the line, on it when it fits (or the line is empty), else on a line of its own.
  auto place = [&](const std::string& piece) {
    const std::string joined = line.empty() ? piece : line + (spaced ? " " : "") + piece;
    if (TextWidth(joined) <= width || line.empty()) {
      line = joined;
    } else {
      lines.push_back(line);
      line = piece;
    }
    spaced = false;
  };
  auto flushWord = [&] {
    if (word.empty()) return;
    place(word);
    word.clear();
  };
  for (size_t at = 0; at < paragraph.size();) {
    size_t next = at + 1;
    while (next < paragraph.size() && (static_cast<unsigned char>(paragraph[next]) & 0xC0) == 0x80) ++next;
    const std::string character = paragraph.substr(at, next - at);
    at = next;
    if (character == " ") {
      flushWord();
      spaced = true;
      continue;
    }
    if (TextWidth(character) > 1) {
      // A wide character is a word of its own: a line may break before it.
      flushWord();
      place(character);
      continue;
    }
    word += character;
  }
  flushWord();
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::string WithoutRichTextTags(std::string_view text) {
  static constexpr std::string_view kTags[] = {"b", "i", "color", "size", "material"};
  auto isTag = [](std::string_view name) {
    return std::find(std::begin(kTags), std::end(kTags), name) != std::end(kTags);
  };
  std::string out;
  for (size_t at = 0; at < text.size();) {
    const size_t close = text[at] == '<' ? text.find('>', at) : std::string_view::npos;
    if (close != std::string_view::npos) {
      // "<name>", "<name=value>" or "</name>".
      const std::string_view tag = text.substr(at + 1, close - at - 1);
      const bool known = tag.starts_with('/') ? isTag(tag.substr(1)) : isTag(tag.substr(0, tag.find('=')));
      if (known) {
        at = close + 1;
        continue;
      }
    }
    out += text[at++];
  }
  return out;
}

void MenuView::Draw(engine::World& world, CellGrid& grid, CellMapping& mapping) {
  std::vector<Line> lines;
  for (const engine::CanvasGraphics& group : engine::GraphicsInDrawOrder(world)) {
    std::vector<Line> canvasLines = CanvasLines(world, group, std::max(grid.columns() - 4, 8));
    lines.insert(lines.end(), std::make_move_iterator(canvasLines.begin()), std::make_move_iterator(canvasLines.end()));
  }

  const int count = static_cast<int>(lines.size());
  int first = 0;
  if (count > grid.rows()) {
    int selectedLine = 0;
    for (int i = 0; i < count; ++i)
      for (const Entry& entry : lines[static_cast<size_t>(i)])
        if (entry.selected) selectedLine = i;
    first = std::clamp(selectedLine - grid.rows() / 2, 0, count - grid.rows());
  }
  const int top = std::max((grid.rows() - count) / 2, 0);
  const std::vector<std::optional<Placement>> tables = TablePlacements(lines, grid.columns());
  for (int row = 0; row < grid.rows() && first + row < count; ++row) {
    const Line& line = lines[static_cast<size_t>(first + row)];
    const std::optional<Placement>& table = tables[static_cast<size_t>(first + row)];
    int column = std::max((grid.columns() - LineWidth(line)) / 2, 0);
    for (size_t i = 0; i < line.size(); ++i) {
      const Entry& entry = line[i];
      if (table)
        column = (*table)[i];
      else if (i > 0)
        column = grid.Put(column, top + row, kEntryGap);
      CellStyle style;
      style.reverse = entry.selected;
      style.bold = entry.selected;
      style.dim = !entry.interactable;
      const int start = column;
      column = grid.Put(column, top + row, EntryText(entry), style);
      mapping.Mark({start, top + row}, column - start, entry.centre);
    }
  }
}

}  // namespace wx
