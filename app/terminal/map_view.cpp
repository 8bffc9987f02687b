#include "app/terminal/map_view.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "app/terminal/menu_view.h"
#include "app/terminal/screen_points.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/story_map_scene.h"
#include "progression/cutscene_mountains_animator.h"

namespace wx {

namespace {

constexpr const char* kHiddenMarker = "· · ·";
// The climber, a small figure, with the player's name.
constexpr const char* kPlayerMark = "  人 ";
constexpr const char* kSummitMark = "  ^";
constexpr int kIndent = 3;
// The page's text is read in lines no wider than this.
constexpr int kPageWidth = 70;

struct Line {
  std::string text;
  int indent = 0;
  CellStyle style;
  // A button drawn on the line: a press there lands on it.
  const engine::Selectable* button = nullptr;
  // The columns of the player's mark at its end.
  int markWidth = 0;
};

Line Plain(std::string text, int indent = 0, CellStyle style = {}) { return {std::move(text), indent, style, nullptr}; }

bool Shown(const engine::Component* component) { return component && component->gameObject()->activeInHierarchy(); }

// The text on the object or below it, as the terminal can show it.
std::string TextOf(const engine::GameObject* object) {
  auto* text = object ? object->GetComponentInChildren<engine::Text>(true) : nullptr;
  return text ? TerminalTextOf(*text) : std::string();
}

// The first shown manager's text.
std::string ShownText(const std::vector<engine::Ref<TransitionManager>>& managers) {
  for (const auto& manager : managers)
    if (Shown(manager.get())) return TextOf(manager->gameObject());
  return {};
}

// The shown marker nearest the player's marker while that is shown; none otherwise.
const CsMountainGameLevel* PlayerMarker(CsMountainsAnimator& map) {
  const TransitionManager* player = map.playerTransition.get();
  if (!Shown(player)) return nullptr;
  const engine::Vector3 at = player->transform()->position();
  const CsMountainGameLevel* nearest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  for (const auto& mountain : map.mountains) {
    if (!mountain) continue;
    for (const auto& marker : mountain->GameLevels()) {
      if (!Shown(marker.get())) continue;
      const float distance = engine::Vector3::Distance(marker->transform()->position(), at);
      if (distance < best) {
        best = distance;
        nearest = marker.get();
      }
    }
  }
  return nearest;
}

std::vector<Line> MapLines(CsMountainsAnimator& map) {
  std::vector<Line> lines;
  const CsMountainGameLevel* playerAt = PlayerMarker(map);
  const std::string you = map.playerTransition ? TextOf(map.playerTransition->gameObject()) : std::string();
  for (auto mountain = map.mountains.rbegin(); mountain != map.mountains.rend(); ++mountain) {
    if (!*mountain) continue;
    CsMountain& shown = **mountain;
    const std::string name = ShownText(shown.inTransitionsOnVisible);
    lines.push_back(Plain(name.empty() ? ShownText(shown.outTransitionsOnVisbile) : name, 0, {.bold = true}));
    const auto& markers = shown.GameLevels();
    // The mountain's outline down the left of its markers, widening from the summit, while the
    // mountain is shown; its path's dot on each marker shown.
    const bool drawn = !name.empty();
    const int slopes = static_cast<int>(markers.size());
    int step = 0;
    for (auto marker = markers.rbegin(); marker != markers.rend(); ++marker, ++step) {
      const bool markerShown = Shown(marker->get());
      std::string outline;
      if (drawn)
        outline = std::string(static_cast<size_t>(slopes - 1 - step), ' ') + "/" +
                  std::string(static_cast<size_t>(step), ' ') + (markerShown ? "·" : " ") +
                  std::string(static_cast<size_t>(step), ' ') + "\\" +
                  std::string(static_cast<size_t>(slopes - 1 - step), ' ') + " ";
      Line line = Plain(outline + (markerShown ? TextOf((*marker)->gameObject()) : kHiddenMarker), kIndent);
      if (marker == markers.rbegin() && Shown(shown.aimTransition.get())) line.text += kSummitMark;
      if (marker->get() == playerAt) {
        line.markWidth = TextWidth(kPlayerMark + you);
        line.text += kPlayerMark + you;
        line.style.bold = true;
      }
      lines.push_back(std::move(line));
    }
    lines.push_back(Plain(""));
  }
  if (!lines.empty()) lines.pop_back();
  return lines;
}

std::vector<Line> PageLines(const StoryMapPage& page, const engine::GameObject* selected, int width) {
  std::vector<Line> lines;
  const int inner = std::min(kPageWidth, width - 4);
  std::string rule;
  for (int i = 0; i < inner + 2; ++i) rule += "─";
  // The picture in its frame, its caption under it.
  lines.push_back(Plain("┌" + rule + "┐"));
  for (const std::string& art : page.pictureInCharacters) {
    const int pad = std::max(inner - TextWidth(art), 0);
    lines.push_back(Plain("│ " + std::string(static_cast<size_t>(pad / 2), ' ') + art +
                          std::string(static_cast<size_t>(pad - pad / 2), ' ') + " │"));
  }
  lines.push_back(Plain("└" + rule + "┘"));
  for (const std::string& caption : Wrapped(TextOf(page.picture ? page.picture->gameObject() : nullptr), inner))
    lines.push_back(Plain(caption, 0, {.dim = true}));
  lines.push_back(Plain(""));
  for (const std::string& text : Wrapped(TextOf(page.text ? page.text->gameObject() : nullptr), inner))
    lines.push_back(Plain(text));
  if (const engine::Selectable* next = page.next.get(); Shown(next)) {
    lines.push_back(Plain(""));
    const bool isSelected = next->gameObject() == selected;
    lines.push_back({TextOf(next->gameObject()), 0, {.bold = isSelected, .reverse = isSelected}, next});
  }
  return lines;
}

}  // namespace

bool MapView::AppliesTo(const engine::World& world) const {
  return world.FindObjectOfType<CsMountainsAnimator>() != nullptr;
}

void MapView::Draw(engine::World& world, CellGrid& grid, CellMapping& mapping) {
  CsMountainsAnimator* map = world.FindObjectOfType<CsMountainsAnimator>();
  if (!map) return;
  engine::EventSystem* events = engine::EventSystem::current(world);
  const engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
  const StoryMapPage* page = world.FindObjectOfType<StoryMapPage>();
  const std::vector<Line> lines = page ? PageLines(*page, selected, grid.columns()) : MapLines(*map);

  // Centred without the player's mark, so that the map stands still while the mark moves.
  int width = 0;
  for (const Line& line : lines) width = std::max(width, line.indent + TextWidth(line.text) - line.markWidth);
  const int left = std::max((grid.columns() - width) / 2, 0);
  const int count = static_cast<int>(lines.size());
  const int top = std::max((grid.rows() - count) / 2, 0);
  for (int row = 0; row < grid.rows() && row < count; ++row) {
    const Line& line = lines[static_cast<size_t>(row)];
    // The page's lines stand centred; the map's from one left edge.
    const int column = page ? std::max((grid.columns() - TextWidth(line.text)) / 2, 0) : left + line.indent;
    const int end = grid.Put(column, top + row, line.text, line.style);
    if (line.button && line.button->rectTransform())
      mapping.Mark({column, top + row}, end - column, ScreenCentre(*line.button->rectTransform(), nullptr));
  }
}

}  // namespace wx
