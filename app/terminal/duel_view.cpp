/*
 * Draws a duel into the cell grid from what the scene's own objects show: their texts, hit point
 * bars, tiles and effects. Draw finds the round controller, settles which creature goes at the
 * bottom and which at the top, and has SideDrawer draw each side, which also marks the tiles'
 * cells with screen points so that a press reaches the tile. Hints, journal, help line and preview
 * follow. Rows are fixed from the top except for the help, which counts from the bottom, and later
 * writes cover earlier ones.
 */
#include "app/terminal/duel_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "app/terminal/menu_view.h"
#include "app/terminal/screen_points.h"
#include "duel/creature.h"
#include "duel/creature_operation.h"
#include "duel/creature_stats.h"
#include "duel/creature_turn_based_behaviour.h"
#include "duel/round_controller.h"
#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "framework/numbers/int_behaviour.h"
#include "game/duel_journal.h"
#include "game/duel_status.h"
#include "game/match_result_screen.h"
#include "game/medal_content.h"
#include "game/selection_preview.h"
#include "localization/localization.h"
#include "progression/game_level_components.h"
#include "progression/rules_ui_controller.h"
#include "rules/board/element_info.h"
#include "rules/board/element_utilities.h"
#include "rules/board/elements_board.h"
#include "rules/board/elements_source.h"
#include "rules/board/spell_element_button.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/spells/spell_cast_info.h"
#include "rules/spells/spell_setting.h"

namespace wx {

namespace {

// Where things stand, from the top of the terminal.
constexpr int kRoundRow = 0;
constexpr int kHintRow = 1;
constexpr int kTopHeaderRow = 2;
constexpr int kJournalRow = 7;
// Row 6, the one row left between the top side, which ends at row 5, and the journal.
constexpr int kUnlockHintRow = kJournalRow - 1;
constexpr int kBottomBoardRow = 14;
constexpr int kPreviewRow = kBottomBoardRow + 4;
constexpr int kLeft = 2;
// One column for the left focus bracket, two for a wide element glyph, one for the right bracket.
constexpr int kTileWidth = 4;
constexpr int kBesideBoardGap = 3;

struct Side {
  Creature* creature = nullptr;
  bool top = false;
};

CellStyle Colored(TerminalColor color, bool bold = false) {
  CellStyle style;
  style.foreground = color;
  style.bold = bold;
  return style;
}

// The tile's centre on the screen, where a press on it lands; none for a tile outside the user
// interface's rectangles.
std::optional<engine::Vector2> TileCentre(const SpellElementButton& tile) {
  // The tile's own rectangle comes first; the icon's stands in when the tile has a plain
  // transform.
  const auto* rect = dynamic_cast<const engine::RectTransform*>(tile.gameObject()->transform());
  if (!rect && tile.iconRectTransform) rect = tile.iconRectTransform.get();
  if (!rect) return std::nullopt;
  const engine::Canvas* canvas = tile.gameObject()->GetComponentInParent<engine::Canvas>();
  const engine::Camera* camera = canvas ? canvas->rootCanvas()->eventCamera() : nullptr;
  // A world-space canvas reaches the screen only through a camera, so without one there is no
  // point to give.
  if (canvas && canvas->rootCanvas()->renderMode() == engine::Canvas::RenderMode::WorldSpace && !camera)
    return std::nullopt;
  return ScreenCentre(*rect, camera);
}

// The text shown, without its rich-text tags; nothing for none or a hidden one.
std::string Shown(const engine::Text* text) {
  return text && text->gameObject()->activeInHierarchy() ? WithoutRichTextTags(text->text()) : std::string();
}

// The lines of a text, each cut to the width.
std::vector<std::string> LinesOf(const std::string& text, int width) {
  std::vector<std::string> lines;
  for (size_t start = 0; start < text.size();) {
    // The last line has no line end, so find gives npos and min brings it back to the size.
    // "ab\ncd" is cut at 0..2 and 3..5, then start is 6 and the loop ends. A line end at the very
    // end adds no further line.
    const size_t end = std::min(text.find('\n', start), text.size());
    for (std::string& line : Wrapped(text.substr(start, end - start), width)) lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

// The status the duel scene shows for the creature; none when it shows none.
const CreatureStatus* StatusOf(engine::World& world, const Creature& creature) {
  for (const CreatureStatus* status : world.FindObjectsOfType<CreatureStatus>())
    if (status->creature.get() == &creature) return status;
  return nullptr;
}

// Draws one side at a time. It holds references to the world, grid and mapping, so it must not
// outlive the Draw call that makes it. With a null current creature neither side gets the playing
// mark.
class SideDrawer {
 public:
  SideDrawer(engine::World& world, CellGrid& grid, CellMapping& mapping, const Creature* current)
      : world_(world), grid_(grid), mapping_(mapping), current_(current) {}

  void Draw(const Side& side) {
    // The top side reads downward to its front row, the bottom side upward to its own.
    const int header = side.top ? kTopHeaderRow : kBottomBoardRow + 3;
    // The top side thus has header, effects, back row and front row on rows 2, 3, 4 and 5, the
    // bottom side on 17, 16, 15 and 14, so that the two front rows face each other across the
    // journal.
    const int effects = side.top ? header + 1 : header - 1;
    const int backRow = side.top ? header + 2 : kBottomBoardRow + 1;
    const int frontRow = side.top ? header + 3 : kBottomBoardRow;
    Creature& creature = *side.creature;
    const CreatureStatus* status = StatusOf(world_, creature);
    // A creature without a status still gets its tiles, and one without a board still gets its
    // header and effects.
    if (status) {
      DrawHeader(creature, *status, header);
      DrawEffects(*status, effects);
    }
    ElementsBoard* board = creature.ElementsBoard();
    if (!board) return;
    const int rowLength = board->RowElementsCount();
    // The board numbers its buttons through both rows, the back one first: with a row length of 5,
    // buttons 0 to 4 go to the back row and 5 to 9 to the front.
    DrawTiles(*board, 0, rowLength, backRow);
    DrawTiles(*board, rowLength, rowLength, frontRow);
    if (!status) return;
    // For a row length of 5 this is 2 + 5 * 4 + 3 = 25.
    const int beside = kLeft + rowLength * kTileWidth + kBesideBoardGap;
    grid_.Put(beside, frontRow, status->selection ? Shown(status->selection->GetComponent<engine::Text>()) : "",
              {.bold = true});
    DrawComing(*status, beside, backRow);
  }

 private:
  void DrawHeader(const Creature& creature, const CreatureStatus& status, int row) {
    const bool playing = &creature == current_;
    // The blank variant keeps the place of the arrow, so the name does not shift when the round
    // changes hands.
    int column = grid_.Put(kLeft - 2, row, playing ? "▶ " : "  ", {.bold = true});
    column = grid_.Put(column, row, Shown(status.name.get()), {.bold = true, .reverse = playing});
    // The bar is drawn only along with the hit point text. Each piece starts from the column where
    // the one before it ended, so a missing piece leaves no hole.
    if (const std::string hp = Shown(status.hitPoints.get()); !hp.empty()) {
      column = grid_.Put(column + 3, row, hp + " ");
      if (const engine::Image* bar = status.hitPointBar.get()) {
        const engine::Color color = bar->color();
        // Only red or green is used: red where the bar's red channel is the stronger, green
        // otherwise, equal channels included.
        column = grid_.Put(column, row, HpBar(bar->fillAmount(), DuelView::kHpBarWidth),
                           Colored(color.r > color.g ? TerminalColor::Red : TerminalColor::Green));
      }
    }
    if (const std::string turns = Shown(status.turns.get()); !turns.empty()) grid_.Put(column + 3, row, turns);
  }

  void DrawEffects(const CreatureStatus& status, int row) {
    int column = grid_.Put(kLeft, row, Shown(status.effectsLabel.get()) + " ");
    // Set by the first effect drawn. It puts the gap before each later one and keeps the text for
    // "none" away.
    bool any = false;
    if (const CreatureEffectsSlots* effects = status.effects.get()) {
      for (const auto& slot : effects->slots) {
        const std::string shown = slot ? Shown(slot->GetComponent<engine::Text>()) : "";
        if (shown.empty()) continue;
        if (any) column = grid_.Put(column, row, "  ");
        column = grid_.Put(column, row, shown, {.bold = slot->ShownEffect() && slot->ShownEffect()->IsWorking});
        any = true;
      }
      if (!any && effects->none)
        grid_.Put(column, row, Shown(effects->none->GetComponent<engine::Text>()), {.dim = true});
    }
  }

  void DrawTiles(const ElementsBoard& board, int first, int count, int row) {
    // The focus is looked up once for the row. There may be no event system or nothing selected,
    // and then no tile gets brackets.
    const engine::EventSystem* events = engine::EventSystem::current(world_);
    const engine::GameObject* focused = events ? events->currentSelectedGameObject() : nullptr;
    for (int i = 0; i < count; ++i) {
      const int column = kLeft + i * kTileWidth;
      const SpellElementButton* tile = board.GetButtonByIndex(first + i);
      if (!tile) continue;
      const bool hasFocus = focused && focused == tile->gameObject();
      CellStyle style = ElementStyle(tile->ElementType());
      // Reversed colours stand for a chosen tile, whether the tile itself or the board says so.
      // Focus is shown apart from it by the brackets, so a tile can have both.
      style.reverse = tile->Active() || board.IsButtonActive(tile);
      grid_.Put(column, row, hasFocus ? "[" : " ", {.bold = true});
      grid_.Put(column + 1, row, ElementGlyph(tile->ElementType()), style);
      grid_.Put(column + 3, row, hasFocus ? "]" : " ", {.bold = true});
      // All four cells get the same centre, so a press on a bracket or the blank beside the glyph
      // reaches the tile as well. Without a centre the cells stay unmarked, and ScreenPoint falls
      // back to their even share of the screen.
      if (auto centre = TileCentre(*tile)) mapping_.Mark({column, row}, kTileWidth, *centre);
    }
  }

  void DrawComing(const CreatureStatus& status, int column, int row) {
    const ComingElementsDisplayer* coming = status.coming.get();
    if (!coming) return;
    column = grid_.Put(column, row, Shown(status.comingLabel.get()) + " ");
    for (const auto& slot : coming->slots) {
      const std::string glyph = slot ? Shown(slot->GetComponent<engine::Text>()) : "";
      // The added 1 is the gap to the next glyph; a slot that shows nothing takes no room.
      if (!glyph.empty()) column = grid_.Put(column, row, glyph, ElementStyle(slot->Element())) + 1;
    }
  }

  engine::World& world_;
  CellGrid& grid_;
  CellMapping& mapping_;
  const Creature* current_;
};

// The local player's creature at the bottom, the other at the top.
std::pair<Creature*, Creature*> BottomAndTop(const std::vector<engine::Ref<Creature>>& sequence) {
  // Index 0 is looked for through the whole sequence first, so the order of play does not matter:
  // indexes 1, 0 give bottom 0 and top 1. Without an index 0 the first creature goes to the bottom
  // and the next to the top. Null entries and repeats of the bottom creature are passed over.
  Creature* bottom = nullptr;
  Creature* top = nullptr;
  for (const auto& ref : sequence)
    if (ref && ref->index == 0 && !bottom) bottom = ref.get();
  for (const auto& ref : sequence) {
    if (!ref || ref.get() == bottom) continue;
    if (!bottom)
      bottom = ref.get();
    else if (!top)
      top = ref.get();
  }
  return {bottom, top};
}

}  // namespace

TerminalColor ElementColor(ElementType element) {
  static constexpr std::array<TerminalColor, 5> kTraditional{
      TerminalColor::White, TerminalColor::Green, TerminalColor::Blue, TerminalColor::Red, TerminalColor::Yellow};
  // The table is in the order of the enum's numbers. A negative value becomes a very large index,
  // so it too ends at the default colour.
  const auto index = static_cast<size_t>(element);
  return index < kTraditional.size() ? kTraditional[index] : TerminalColor::Default;
}

CellStyle ElementStyle(ElementType element) {
  CellStyle style = Colored(ElementColor(element), true);
  const ElementInfo* info = ElementInfo::GetByElementType(element);
  // Without a palette colour foreground256 stays -1, and ShownForeground then picks the
  // eight-colour one on every terminal.
  if (info && info->paletteColor) {
    const engine::Color color = info->Color();
    style.foreground256 = NearestXtermCubeColor(color.r, color.g, color.b);
  }
  return style;
}

std::string HpBar(float share, int width) {
  // Stays 0 for a share that is NaN or infinite, which must not reach the conversion to int. In
  // the default rounding mode nearbyint takes halves to the even number: at width 10, a share of
  // 0.25 fills 2 blocks and 0.75 fills 8.
  int full = 0;
  if (width > 0 && std::isfinite(share))
    full = static_cast<int>(std::nearbyint(std::clamp(share, 0.f, 1.f) * static_cast<float>(width)));
  std::string bar;
  for (int i = 0; i < width; ++i) bar += i < full ? "█" : "░";
  return bar;
}

bool DuelView::AppliesTo(const engine::World& world) const {
  // The rules screen, while it is shown, is a menu like any other.
  // So is the result at the end of a match.
  return world.FindObjectOfType<VsGameRoundController>() != nullptr &&
         world.FindObjectOfType<RulesUiController>() == nullptr &&
         world.FindObjectOfType<MatchResultScreen>() == nullptr;
}

void DuelView::Draw(engine::World& world, CellGrid& grid, CellMapping& mapping) {
  VsGameRoundController* rounds = world.FindObjectOfType<VsGameRoundController>();
  if (!rounds) return;
  const auto [bottom, top] = BottomAndTop(rounds->CreatureSequence());
  const bool changing = rounds->IsChangingRound();
  // While the round changes, the creature it passes to decides where the preview goes, though it
  // does not get the playing mark yet.
  const Creature* current = changing ? rounds->ChangingRoundTargetCreature() : rounds->CurrentCreature();
  // Keeps its start value when the scene has no heading, so the arena still has a column to start
  // from.
  int headingEnd = kLeft;
  if (const RoundStatusText* heading = world.FindObjectOfType<RoundStatusText>())
    headingEnd = grid.Put(kLeft, kRoundRow, Shown(heading->text.get()), {.bold = true});
  // A story level's hint, under the round, while the level has one to give.
  bool hinted = false;
  for (GameLevelInfoSync* level : world.FindObjectsOfType<GameLevelInfoSync>())
    if (const std::string hint = Shown(level->GetComponent<engine::Text>()); !hint.empty()) {
      grid.Put(kLeft, kHintRow, hint, Colored(TerminalColor::Yellow));
      hinted = true;
    }
  // The arena after the round in its colour, or under it where the hint leaves room.
  if (const ArenaText* arena = world.FindObjectOfType<ArenaText>(); arena && arena->ShownArena()) {
    CellStyle style;
    const engine::Color color = ArenaText::ColorOf(*arena->ShownArena());
    // The eight-colour foreground stays at the default, so with fewer than 256 colours the arena
    // is drawn plain.
    style.foreground256 = NearestXtermCubeColor(color.r, color.g, color.b);
    const std::string shown = Shown(arena->text.get());
    // With a heading that ends at column 20 and an arena 18 wide, 20 + 3 + 18 = 41 does not fit in
    // 40 columns and the arena goes below. When a hint has that row, it stays beside the heading
    // and is cut at the edge.
    const bool below = !hinted && headingEnd + 3 + TextWidth(shown) > grid.columns();
    grid.Put(below ? kLeft : headingEnd + 3, below ? kHintRow : kRoundRow, shown, style);
  }

  // The mark of whose round it is waits for the round to begin.
  SideDrawer drawer(world, grid, mapping, changing ? nullptr : current);
  if (top) drawer.Draw({top, true});
  if (bottom) drawer.Draw({bottom, false});

  // What a medal earned in the match has just unlocked, while its hint shows.
  for (const MedalUnlockHintDisplay* hint : world.FindObjectsOfType<MedalUnlockHintDisplay>())
    if (const std::string shown = Shown(hint->text.get()); !shown.empty())
      grid.Put(kLeft, kUnlockHintRow, shown, Colored(TerminalColor::Yellow, true));

  // What the selection of the creature playing would do stands by its side: below the bottom
  // side, or under the top side's board in the journal's place (the journal comes back once the
  // selection is gone).
  const CastPreviewText* preview = world.FindObjectOfType<CastPreviewText>();
  // The width leaves the left margin free on both sides: 76 of 80 columns.
  const std::vector<std::string> previewLines =
      preview ? LinesOf(Shown(preview->GetComponent<engine::Text>()), grid.columns() - 2 * kLeft)
              : std::vector<std::string>();
  // Testing top first keeps a missing top creature from matching a missing current one.
  const bool topPreview = top && current == top && !previewLines.empty();
  int row = kJournalRow;
  if (const DuelJournal* journal = world.FindObjectOfType<DuelJournal>(); journal && !topPreview)
    for (const std::string& line : journal->Lines()) grid.Put(kLeft, row++, WithoutRichTextTags(line));
  // The help line: the glyphs' legend, then the keys (the terminal is played by keys alone); the
  // legend on a line of its own above when the two do not fit on one.
  const std::string keys = DuelKeysHelp();
  const std::vector<ElementLegendEntry> legend = ElementLegend();
  // Must add up just what the loop below writes: two blanks between entries and one before a name.
  // Five entries with a two-column glyph and a five-column name take 5 * 8 + 4 * 2 = 48. With keys
  // 30 wide, 2 + 48 + 3 + 30 = 83 is too much for 80 columns, so the legend gets its own line.
  int legendWidth = 0;
  for (const ElementLegendEntry& entry : legend)
    legendWidth +=
        (legendWidth ? 2 : 0) + TextWidth(entry.glyph) + (entry.name.empty() ? 0 : 1 + TextWidth(entry.name));
  const bool ownLine = kLeft + legendWidth + 3 + TextWidth(keys) > grid.columns();
  // The legend's row; the keys are on the last row in either case. Being drawn after the sides,
  // the help covers them on a low terminal.
  const int helpRow = grid.rows() - (ownLine ? 2 : 1);
  int column = kLeft;
  for (const ElementLegendEntry& entry : legend) {
    if (column > kLeft) column = grid.Put(column, helpRow, "  ");
    column = grid.Put(column, helpRow, entry.glyph, ElementStyle(entry.element));
    if (!entry.name.empty()) column = grid.Put(column, helpRow, " " + entry.name, {.dim = true});
  }
  grid.Put(ownLine ? kLeft : column + 3, grid.rows() - 1, keys, {.dim = true});

  row = topPreview ? kJournalRow : kPreviewRow;
  // The top side's preview has rows 7 to 12, which leaves row 13 blank above the bottom board. The
  // bottom side's starts at 18 and stops before the help: with 24 rows and a two-line help, rows
  // 18 to 21. Lines beyond that are left out, and on a low terminal that can be all of them.
  const int previewEnd = topPreview ? kBottomBoardRow - 1 : helpRow;
  for (const std::string& line : previewLines) {
    if (row >= previewEnd) break;
    grid.Put(kLeft, row++, line);
  }
}

}  // namespace wx
