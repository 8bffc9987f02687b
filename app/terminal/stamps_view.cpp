/*
 * Draws a stamp canvas as a framed box of cells, with the tray of stamps above it and the way back
 * below. The paper's local space links the two sides: each cell inside the box is marked with the
 * screen point its middle stands for, and each placed stamp is brought from the world into that
 * space and then to a cell. AppliesTo and Draw both find their canvas through ShownCanvas, so they
 * agree on which one is shown.
 */
#include "app/terminal/stamps_view.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/terminal/menu_view.h"
#include "app/terminal/screen_points.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/encounter_content.h"
#include "game/encounter_screen.h"
#include "progression/stamp_canvas.h"
#include "ui/agents/agents_spawner.h"
#include "ui/menu/tree_transition_element.h"

namespace wx {

namespace {

// The canvas being shown: active, on a page that is in and not faded out.
StampCanvasUi* ShownCanvas(const engine::World& world) {
  // The first canvas that passes is taken. One outside any menu page needs only to be active and
  // visible; one on a page also needs that page to be active, which rules out a page still fading
  // out.
  for (StampCanvasUi* canvas : world.FindObjectsOfType<StampCanvasUi>()) {
    if (!canvas->gameObject()->activeInHierarchy() || engine::CanvasGroup::GroupsAlpha(canvas->gameObject()) <= 0)
      continue;
    const auto* page = canvas->gameObject()->GetComponentInParent<TreeTransitionElement>();
    if (!page || page->Active()) return canvas;
  }
  return nullptr;
}

// Empty when there is no object or no text: putStamp then draws nothing, while PutButtons still
// draws its two padding spaces.
std::string TextUnder(const engine::GameObject* object) {
  const auto* text = object ? object->GetComponentInChildren<engine::Text>() : nullptr;
  return text ? WithoutRichTextTags(text->text()) : std::string();
}

// The stamp's look: its glyph in its colour.
CellStyle StampStyle(const engine::GameObject* stamp) {
  CellStyle style;
  // A stamp without a look or an actor keeps the default colour.
  const auto* look = stamp ? stamp->GetComponent<StampLook>() : nullptr;
  if (const std::shared_ptr<Stamp> shown = look ? look->Actor() : nullptr) {
    const engine::Color color = shown->Color();
    style.foreground256 = NearestXtermCubeColor(color.r, color.g, color.b);
  }
  style.bold = true;
  return style;
}

void PutCentred(CellGrid& grid, int row, const std::string& text, CellStyle style = {}) {
  grid.Put(std::max((grid.columns() - TextWidth(text)) / 2, 0), row, text, style);
}

// The row of buttons, centred, each marked with its centre; the selected one highlighted.
void PutButtons(CellGrid& grid, CellMapping& mapping, int row, const std::vector<engine::GameObject*>& buttons,
                const engine::GameObject* selected) {
  std::vector<std::string> labels;
  int width = 0;
  for (engine::GameObject* button : buttons) {
    labels.push_back(" " + TextUnder(button) + " ");
    // The 2 is the gap before each label but the first, and must match the step in the loop below:
    // three labels of 4 columns make 4 + 6 + 6 = 16.
    width += TextWidth(labels.back()) + (labels.size() > 1 ? 2 : 0);
  }
  int column = std::max((grid.columns() - width) / 2, 0);
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (i > 0) column += 2;
    CellStyle style = StampStyle(buttons[i]);
    if (!buttons[i]->GetComponent<StampLook>()) style = {};
    // Overrides the bold of StampStyle, so that in a row of buttons only the selected one is bold;
    // a stamp keeps its colour.
    style.reverse = style.bold = buttons[i] == selected;
    const int start = column;
    column = grid.Put(column, row, labels[i], style);
    if (const auto* rect = dynamic_cast<const engine::RectTransform*>(buttons[i]->transform()))
      mapping.Mark({start, row}, column - start, ScreenCentre(*rect, nullptr));
  }
}

}  // namespace

bool StampsView::AppliesTo(const engine::World& world) const { return ShownCanvas(world) != nullptr; }

void StampsView::Draw(engine::World& world, CellGrid& grid, CellMapping& mapping) {
  StampCanvasUi* canvas = ShownCanvas(world);
  auto* paper = canvas ? dynamic_cast<engine::RectTransform*>(canvas->transform()) : nullptr;
  if (!paper) return;
  engine::EventSystem* events = engine::EventSystem::current(world);
  const engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
  // The title and the way back are children of the canvas's parent, found by their object names;
  // without a parent both are left out.
  engine::GameObject* page = paper->parent() ? paper->parent()->gameObject() : nullptr;
  auto* placer = canvas->GetComponent<StampCanvasUiPointerPlacer>();
  auto* keys = canvas->GetComponentInChildren<StampPaperKeys>();
  engine::GameObject* placing = keys ? keys->PlacingStamp() : nullptr;

  int row = 0;
  if (engine::Transform* title = page ? page->transform()->Find("Tray Title") : nullptr)
    for (const std::string& line : Wrapped(TextUnder(title->gameObject()), grid.columns()))
      PutCentred(grid, row++, line, {.bold = true});
  ++row;
  std::vector<engine::GameObject*> tray;
  // The stamp being placed is left out of the tray, since it is drawn on the paper instead.
  if (auto* spawner = placer && placer->sourceStamps ? placer->sourceStamps->GetComponent<AgentsSpawner>() : nullptr)
    for (const engine::Ref<engine::GameObject>& stamp : spawner->AgentSceneObjects())
      if (stamp && stamp->activeInHierarchy() && stamp.get() != placing) tray.push_back(stamp.get());
  PutButtons(grid, mapping, row++, tray, selected);
  ++row;

  // The paper: a box whose inside stands for the paper's rectangle, its top row the paper's top.
  const int insideColumns = std::min(kPaperColumns, grid.columns() - 2);
  // The 6 rows held back are the two of the frame, the keys line, a blank one, the way back and
  // one to spare. With 24 rows and the box starting at row 4, up to 14 remain inside, which puts
  // the way back on row 22.
  const int insideRows = std::clamp(grid.rows() - row - 6, 2, kPaperRows);
  const int left = std::max((grid.columns() - insideColumns - 2) / 2, 0);
  const int top = row;
  std::string rule;
  // Appended piece by piece because the line character takes several bytes, which the repeating
  // constructor of std::string cannot fill with.
  for (int i = 0; i < insideColumns; ++i) rule += "─";
  CellStyle frame;
  frame.foreground = TerminalColor::Yellow;
  grid.Put(left, top, "┌" + rule + "┐", frame);
  for (int r = 1; r <= insideRows; ++r) {
    grid.Put(left, top + r, "│", frame);
    grid.Put(left + insideColumns + 1, top + r, "│", frame);
  }
  grid.Put(left, top + insideRows + 1, "└" + rule + "┘", frame);
  const engine::Rect area = paper->rect();
  // A cell's point on the paper (its middle), and the cell of a point.
  const auto pointOf = [&](int column, int r) {
    // The half aims at the middle of the cell, and rows count down from yMax because the paper's y
    // runs upwards. For 10 columns over a width of 100 from xMin -50, column 0 gives -45 and
    // column 9 gives 45.
    return engine::Vector2{
        area.xMin() + (static_cast<float>(column) + 0.5f) / static_cast<float>(insideColumns) * area.width,
        area.yMax() - (static_cast<float>(r) + 0.5f) / static_cast<float>(insideRows) * area.height};
  };
  const auto cellOf = [&](engine::Vector2 local, int& column, int& r) {
    const auto clampedCell = [](float share, int count) {
      // A share that is not finite, as a paper of no width gives, counts as cell 0. Clamping comes
      // before the cast, so the int stays in range; a point on the far edge has a share of 1,
      // which for 10 cells gives 10 and is brought back to 9.
      const float cell = std::isfinite(share) ? std::floor(share * static_cast<float>(count)) : 0.f;
      return static_cast<int>(std::clamp(cell, 0.f, static_cast<float>(count - 1)));
    };
    column = clampedCell((local.x - area.xMin()) / area.width, insideColumns);
    r = clampedCell((area.yMax() - local.y) / area.height, insideRows);
  };
  for (int r = 0; r < insideRows; ++r)
    for (int column = 0; column < insideColumns; ++column) {
      const engine::Vector2 local = pointOf(column, r);
      // The transformed point serves as the screen point without a camera, in the same way as the
      // buttons' centres.
      const engine::Vector3 screen = paper->TransformPoint({local.x, local.y, 0});
      mapping.Mark({left + 1 + column, top + 1 + r}, 1, {screen.x, screen.y});
    }
  // Placed stamps, then the one being placed over them; a glyph two columns wide starts at most
  // one column before the right side.
  const auto putStamp = [&](engine::GameObject* stamp, bool moving) {
    const auto* rect = stamp ? dynamic_cast<const engine::RectTransform*>(stamp->transform()) : nullptr;
    if (!rect) return;
    const std::string glyph = TextUnder(stamp);
    if (glyph.empty()) return;
    // Uses the middle of the stamp's rectangle, so a pivot away from it does not shift the glyph.
    // A stamp lying off the paper shows in the nearest edge cell.
    const engine::Vector3 world = rect->TransformPoint(rect->rect().center());
    const engine::Vector3 local = paper->InverseTransformPoint(world);
    int column = 0;
    int r = 0;
    cellOf({local.x, local.y}, column, r);
    column = std::min(column, insideColumns - TextWidth(glyph));
    CellStyle style = StampStyle(stamp);
    style.reverse = moving;
    grid.Put(left + 1 + std::max(column, 0), top + 1 + r, glyph, style);
  };
  // The canvas's own spawner holds the stamps on the paper, apart from the tray's spawner on
  // sourceStamps.
  if (auto* spawner = canvas->GetComponent<AgentsSpawner>())
    for (const engine::Ref<engine::GameObject>& stamp : spawner->AgentSceneObjects())
      if (stamp && stamp->activeInHierarchy()) putStamp(stamp.get(), false);
  if (placing && placing->activeInHierarchy()) putStamp(placing, true);
  row = top + insideRows + 2;

  if (placing) PutCentred(grid, row, EncounterTextOf("keys").ToString(), {.dim = true});
  // Moves on whether or not the keys line was drawn, so the way back keeps its row when placing
  // starts or ends.
  row += 2;
  if (engine::Transform* back = page ? page->transform()->Find("Back") : nullptr)
    PutButtons(grid, mapping, row, {back->gameObject()}, selected);
}

}  // namespace wx
