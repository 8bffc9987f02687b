/*
 * Lays out the medals screen from the top with one running row, which the medals, headings and
 * groups of buttons take and move on in turn. Draw looks up the MedalsScreen of the world on each
 * call and reads its medals, entries and labels as they stand. Buttons go through PutButtons,
 * which in one pass writes a label and marks its cells with the button's centre on the screen, so
 * that what is drawn and what is pressed stay together. Medals and headings are plain text without
 * marks.
 */
#include "app/terminal/medals_view.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/terminal/menu_view.h"
#include "app/terminal/screen_points.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "game/medals_screen.h"

namespace wx {

namespace {

constexpr const char* kGap = "  ";

std::string Bar(const Medal& medal) {
  // Rounded down, so the bar is full only once the progress reaches 1: 0.97 * 10 is 9.7, which
  // gives nine '#' and one '-'. The clamp keeps both repeat counts from going negative, which as
  // std::size_t would ask for a huge string.
  const int filled =
      std::clamp(static_cast<int>(std::floor(medal.Progress() * MedalsView::kBarWidth)), 0, MedalsView::kBarWidth);
  return "[" + std::string(static_cast<std::size_t>(filled), '#') +
         std::string(static_cast<std::size_t>(MedalsView::kBarWidth - filled), '-') + "]";
}

struct Button {
  std::string label;
  engine::Ref<engine::Button> button;
  // Changes the look alone: a dimmed button is still marked in the mapping.
  bool dim = false;
};

// Draws the buttons side by side from the row down, a line for each line of them on the screen
// (wrapping at the grid's width too), so that the keys move over them as they are drawn; the row
// after the last one used.
int PutButtons(const std::vector<Button>& buttons, int row, CellGrid& grid, CellMapping& mapping,
               const engine::GameObject* selected) {
  int column = 0;
  float lineHeight = 0;
  for (const Button& entry : buttons) {
    // A button that is missing or has no rectangle takes no cells and no gap, but a list with
    // nothing to draw still uses up its row.
    if (!entry.button || !entry.button->rectTransform()) continue;
    const engine::Vector2 centre = ScreenCentre(*entry.button->rectTransform(), nullptr);
    const std::string text = " " + entry.label + " ";
    const int width = TextWidth(text);
    // Height is compared with the button drawn just before. In a grid of 60 columns, a text 12
    // wide after column 50 would end at 50 + 2 + 12 = 64, so it moves down a row. The first button
    // of a row never wraps, even when it is wider than the grid.
    if (column > 0 && (std::abs(centre.y - lineHeight) > 0.5f || column + TextWidth(kGap) + width > grid.columns())) {
      column = 0;
      ++row;
    }
    lineHeight = centre.y;
    if (column > 0) column = grid.Put(column, row, kGap);
    CellStyle style;
    style.reverse = style.bold = entry.button->gameObject() == selected;
    style.dim = entry.dim;
    const int start = column;
    column = grid.Put(column, row, text, style);
    mapping.Mark({start, row}, column - start, centre);
  }
  return row + 1;
}

std::string HeadingText(const MedalsScreen& screen, std::size_t index) {
  return index < screen.headings.size() && screen.headings[index] ? screen.headings[index]->text() : std::string();
}

// The text of the button's label.
std::string ButtonText(const engine::Button* button) {
  const engine::Text* text = button ? button->gameObject()->GetComponentInChildren<engine::Text>() : nullptr;
  return text ? text->text() : std::string();
}

}  // namespace

bool MedalsView::AppliesTo(const engine::World& world) const {
  return world.FindObjectOfType<MedalsScreen>() != nullptr;
}

void MedalsView::Draw(engine::World& world, CellGrid& grid, CellMapping& mapping) {
  MedalsScreen* screen = world.FindObjectOfType<MedalsScreen>();
  if (!screen) return;
  engine::EventSystem* events = engine::EventSystem::current(world);
  const engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;

  int row = 0;
  CellStyle title;
  title.bold = true;
  grid.Put(std::max((grid.columns() - TextWidth(HeadingText(*screen, 0))) / 2, 0), row++, HeadingText(*screen, 0),
           title);
  for (const MedalsScreen::MedalRow& medalRow : screen->medalRows) {
    if (!medalRow.medal || row >= grid.rows()) continue;
    const Medal& medal = *medalRow.medal;
    CellStyle style;
    style.bold = medal.IsUnlocked();
    grid.Put(0, row++, Bar(medal) + " " + MedalsScreen::MedalLine(medal), style);
  }
  ++row;
  row = PutButtons({{MedalsScreen::ModeLine(), screen->modeButton}}, row, grid, mapping, selected);

  // The robes' entries, then the arenas', each under its heading.
  for (std::size_t group = 0; group < screen->choosers.size(); ++group) {
    // Heading 0 is the title, so chooser 0 takes heading 1. The row is used even when the heading
    // is missing.
    grid.Put(0, row++, HeadingText(*screen, group + 1));
    std::vector<Button> buttons;
    for (const engine::Ref<MedalChoiceEntry>& entry : screen->entries) {
      const auto& chooser = screen->choosers[group];
      // The entries of all choosers share one list; an entry belongs to the group whose chooser is
      // its direct parent.
      if (!entry || !chooser || entry->transform()->parent() != chooser->transform()) continue;
      const LockableObject* lockable = entry->Lockable();
      // An entry without a lockable counts as open.
      buttons.push_back({entry->Label(), entry->button, lockable && !lockable->IsUnlocked()});
    }
    row = PutButtons(buttons, row, grid, mapping, selected);
  }
  // What unlocks the selected entry, or why a press did not choose it.
  if (screen->lockHint && !screen->lockHint->text().empty())
    for (const std::string& line : Wrapped(screen->lockHint->text(), grid.columns()))
      if (row < grid.rows()) grid.Put(0, row++, line, {.bold = true});
  ++row;
  row = PutButtons({{ButtonText(screen->gesturesButton.get()), screen->gesturesButton}}, row, grid, mapping, selected);
  PutButtons({{ButtonText(screen->backButton.get()), screen->backButton}}, row, grid, mapping, selected);
}

}  // namespace wx
