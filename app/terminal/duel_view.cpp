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
#include "game/duel_status.h"
#include "game/match_result_screen.h"
#include "framework/numbers/int_behaviour.h"
#include "localization/localization.h"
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

// The view's own words, in the languages the game offers.
struct Labels {
  const char* round;      // {0}: the round number
  const char* whoseRound; // {0}: the creature
  const char* next;       // {0}: the creature whose round comes
  const char* wins;       // {0}: the creature
  const char* hp;
  const char* turns;
  const char* effects;
  const char* none;
  const char* coming;
  const char* swap;
  const char* generate;   // {0}: the element's glyph
  const char* cast;       // {0}: the spell, {1}: its power
  const char* keys;
};

constexpr Labels kEnglish{"Round {0}", "{0}'s round", "Next: {0}", "{0} wins", "HP", "Turns", "Effects", "none", "Coming",
                          "Swap", "Generate {0}", "Cast {0}, power {1}",
                          "arrows move   Enter/Space select   Esc/Backspace cancel   r rules   q home"};
constexpr Labels kChinese{"第{0}回合", "{0}的回合", "下一位：{0}", "{0}获胜", "生命", "行动", "效果", "无", "将至",
                          "交换", "生成{0}", "施放{0}，法术能量{1}",
                          "方向键 移动   回车/空格 选择   Esc/退格 取消   r 规则   q 主页"};

const Labels& CurrentLabels() {
  return Localization::CurrentLanguage() == LocalizationLanguageTypes::English ? kEnglish : kChinese;
}

// Where things stand, from the top of the terminal.
constexpr int kRoundRow = 0;
constexpr int kTopHeaderRow = 2;
constexpr int kJournalRow = 7;
constexpr int kBottomBoardRow = 14;
constexpr int kPreviewRow = kBottomBoardRow + 4;
constexpr int kLeft = 2;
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
  const auto* rect = dynamic_cast<const engine::RectTransform*>(tile.gameObject()->transform());
  if (!rect && tile.iconRectTransform) rect = tile.iconRectTransform.get();
  if (!rect) return std::nullopt;
  const engine::Canvas* canvas = tile.gameObject()->GetComponentInParent<engine::Canvas>();
  const engine::Camera* camera = canvas ? canvas->rootCanvas()->eventCamera() : nullptr;
  if (canvas && canvas->rootCanvas()->renderMode() == engine::Canvas::RenderMode::WorldSpace && !camera)
    return std::nullopt;
  return ScreenCentre(*rect, camera);
}

// What the selection would do, or nothing while nothing is selected.
std::string SelectionText(const ElementsBoard& board, const Labels& labels) {
  if (board.activeButtons.empty()) return "";
  const CreatureOperation& operation = *board.ActiveOperation();
  switch (operation.operationType) {
    case CreatureOperation::OperationType::Swap:
      return labels.swap;
    case CreatureOperation::OperationType::Generate: {
      const SpellElementButton* first = board.activeButtons.front().get();
      if (!first) return "";
      return engine::Format(labels.generate, ElementGlyph(ElementUtilities::GetSupportedElementalType(first->ElementType())));
    }
    case CreatureOperation::OperationType::SpellCast: {
      const SpellCastInfo* cast = operation.spellCastInfo.get();
      if (!cast || !cast->Spell()) return "";
      return engine::Format(labels.cast, cast->Spell()->title.ToString(), cast->Power());
    }
    default:
      return "";
  }
}

// What the selected cast would do to its target as things stand, line by line as the game's cast
// preview gives it (its damage, healing, blocks and the effects it meets), cut to the width.
std::vector<std::string> PreviewLines(const ElementsBoard& board, int width) {
  if (board.activeButtons.empty()) return {};
  const CreatureOperation& operation = *board.ActiveOperation();
  const SpellCastInfo* cast = operation.spellCastInfo.get();
  if (operation.operationType != CreatureOperation::OperationType::SpellCast || !cast || !cast->Spell()) return {};
  const std::string preview = WithoutRichTextTags(cast->Description());
  std::vector<std::string> lines;
  for (size_t start = 0; start <= preview.size();) {
    const size_t end = std::min(preview.find('\n', start), preview.size());
    for (std::string& line : Wrapped(preview.substr(start, end - start), width)) lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

class SideDrawer {
 public:
  SideDrawer(engine::World& world, CellGrid& grid, CellMapping& mapping, const Labels& labels, const Creature* current)
      : world_(world), grid_(grid), mapping_(mapping), labels_(labels), current_(current) {}

  void Draw(const Side& side) {
    // The top side reads downward to its front row, the bottom side upward to its own.
    const int header = side.top ? kTopHeaderRow : kBottomBoardRow + 3;
    const int effects = side.top ? header + 1 : header - 1;
    const int backRow = side.top ? header + 2 : kBottomBoardRow + 1;
    const int frontRow = side.top ? header + 3 : kBottomBoardRow;
    Creature& creature = *side.creature;
    DrawHeader(creature, header);
    DrawEffects(creature, effects);
    ElementsBoard* board = creature.ElementsBoard();
    if (!board) return;
    const int rowLength = board->RowElementsCount();
    DrawTiles(*board, 0, rowLength, backRow);
    DrawTiles(*board, rowLength, rowLength, frontRow);
    const int beside = kLeft + rowLength * kTileWidth + kBesideBoardGap;
    grid_.Put(beside, frontRow, SelectionText(*board, labels_), {.bold = true});
    DrawComing(creature, beside, backRow);
  }

 private:
  void DrawHeader(const Creature& creature, int row) {
    const bool playing = &creature == current_;
    int column = grid_.Put(kLeft - 2, row, playing ? "▶ " : "  ", {.bold = true});
    column = grid_.Put(column, row, ShownCreatureName(creature), {.bold = true, .reverse = playing});
    if (const CreatureStats* stats = creature.Stats()) {
      const TerminalColor barColor = stats->HpLow() ? TerminalColor::Red : TerminalColor::Green;
      column = grid_.Put(column + 3, row, engine::Format("{0} {1,2}/{2} ", labels_.hp, stats->HpCurrent(), stats->hpTotal));
      column = grid_.Put(column, row, HpBar(stats->HpCurrent(), stats->hpTotal, DuelView::kHpBarWidth), Colored(barColor));
    }
    if (const CreatureTurnBasedBehaviour* turns = creature.TurnBasedBehaviour())
      grid_.Put(column + 3, row,
                engine::Format("{0} {1}/{2}", labels_.turns, turns->TurnsLeft(), std::max(turns->TurnsPerRound(), turns->TurnsLeft())));
  }

  void DrawEffects(Creature& creature, int row) {
    int column = grid_.Put(kLeft, row, std::string(labels_.effects) + ": ");
    const auto* manager = creature.gameObject()->GetComponent<CreatureEffectsManager>();
    bool any = false;
    if (manager) {
      for (const auto& effect : manager->DurableEffects()) {
        if (!effect) continue;
        if (any) column = grid_.Put(column, row, "  ");
        column = grid_.Put(column, row, engine::Format("{0} {1}", effect->Title(), effect->Power()), {.bold = effect->IsWorking});
        any = true;
      }
    }
    if (!any) grid_.Put(column, row, labels_.none, {.dim = true});
  }

  void DrawTiles(const ElementsBoard& board, int first, int count, int row) {
    const engine::EventSystem* events = engine::EventSystem::current(world_);
    const engine::GameObject* focused = events ? events->currentSelectedGameObject() : nullptr;
    for (int i = 0; i < count; ++i) {
      const int column = kLeft + i * kTileWidth;
      const SpellElementButton* tile = board.GetButtonByIndex(first + i);
      if (!tile) continue;
      const bool hasFocus = focused && focused == tile->gameObject();
      CellStyle style = ElementStyle(tile->ElementType());
      style.reverse = tile->Active() || board.IsButtonActive(tile);
      grid_.Put(column, row, hasFocus ? "[" : " ", {.bold = true});
      grid_.Put(column + 1, row, ElementGlyph(tile->ElementType()), style);
      grid_.Put(column + 3, row, hasFocus ? "]" : " ", {.bold = true});
      if (auto centre = TileCentre(*tile)) mapping_.Mark({column, row}, kTileWidth, *centre);
    }
  }

  void DrawComing(Creature& creature, int column, int row) {
    const ElementsSource* source = creature.elementsSource ? creature.elementsSource.get()
                                                           : creature.gameObject()->GetComponentInChildren<ElementsSource>();
    if (!source) return;
    // Only what is already drawn: drawing more here would change what the board gets.
    column = grid_.Put(column, row, std::string(labels_.coming) + ": ");
    const size_t shown = std::min<size_t>(source->futureElementals.size(), DuelView::kComingShown);
    for (size_t i = 0; i < shown; ++i) {
      const ElementType element = source->futureElementals[i];
      column = grid_.Put(column, row, ElementGlyph(element), ElementStyle(element)) + 1;
    }
  }

  engine::World& world_;
  CellGrid& grid_;
  CellMapping& mapping_;
  const Labels& labels_;
  const Creature* current_;
};

// The local player's creature at the bottom, the other at the top.
std::pair<Creature*, Creature*> BottomAndTop(const std::vector<engine::Ref<Creature>>& sequence) {
  Creature* bottom = nullptr;
  Creature* top = nullptr;
  for (const auto& ref : sequence)
    if (ref && ref->index == 0 && !bottom) bottom = ref.get();
  for (const auto& ref : sequence) {
    if (!ref || ref.get() == bottom) continue;
    if (!bottom) bottom = ref.get();
    else if (!top) top = ref.get();
  }
  return {bottom, top};
}



}  // namespace

std::string ElementGlyph(ElementType element) {
  static constexpr std::array<const char*, 5> kGlyphs{"金", "木", "水", "火", "土"};
  const auto index = static_cast<size_t>(element);
  return index < kGlyphs.size() ? kGlyphs[index] : "?";
}

TerminalColor ElementColor(ElementType element) {
  static constexpr std::array<TerminalColor, 5> kTraditional{TerminalColor::White, TerminalColor::Green, TerminalColor::Blue,
                                                             TerminalColor::Red, TerminalColor::Yellow};
  const auto index = static_cast<size_t>(element);
  return index < kTraditional.size() ? kTraditional[index] : TerminalColor::Default;
}

CellStyle ElementStyle(ElementType element) {
  CellStyle style = Colored(ElementColor(element), true);
  const ElementInfo* info = ElementInfo::GetByElementType(element);
  if (info && info->paletteColor) {
    const engine::Color color = info->Color();
    style.foreground256 = NearestXtermCubeColor(color.r, color.g, color.b);
  }
  return style;
}

std::string HpBar(int current, int total, int width) {
  int full = 0;
  if (total > 0 && width > 0) {
    const double share = std::clamp(static_cast<double>(current) / static_cast<double>(total), 0.0, 1.0);
    full = static_cast<int>(std::nearbyint(share * width));
  }
  std::string bar;
  for (int i = 0; i < width; ++i) bar += i < full ? "█" : "░";
  return bar;
}

bool DuelView::AppliesTo(const engine::World& world) const {
  // The rules screen, while it is shown, is a menu like any other.
  // So is the result at the end of a match.
  return world.FindObjectOfType<VsGameRoundController>() != nullptr && world.FindObjectOfType<RulesUiController>() == nullptr &&
         world.FindObjectOfType<MatchResultScreen>() == nullptr;
}

void DuelView::Draw(engine::World& world, CellGrid& grid, CellMapping& mapping) {
  VsGameRoundController* rounds = world.FindObjectOfType<VsGameRoundController>();
  if (!rounds) return;
  const Labels& labels = CurrentLabels();
  const auto [bottom, top] = BottomAndTop(rounds->CreatureSequence());
  std::vector<Creature*> followed;
  for (Creature* creature : {bottom, top})
    if (creature) followed.push_back(creature);
  journal_.Follow(followed);

  const bool changing = rounds->IsChangingRound();
  const Creature* current = changing ? rounds->ChangingRoundTargetCreature() : rounds->CurrentCreature();
  grid.Put(kLeft, kRoundRow, RoundHeading(*rounds, {labels.round, labels.whoseRound, labels.next, labels.wins, "   "}),
           {.bold = true});

  // The mark of whose round it is waits for the round to begin.
  SideDrawer drawer(world, grid, mapping, labels, changing ? nullptr : current);
  if (top) drawer.Draw({top, true});
  if (bottom) drawer.Draw({bottom, false});

  int row = kJournalRow;
  for (const std::string& line : journal_.Lines()) grid.Put(kLeft, row++, line);
  // Below the bottom side, what the selection of the creature playing would do.
  if (const ElementsBoard* board = current ? current->ElementsBoard() : nullptr) {
    row = kPreviewRow;
    for (const std::string& line : PreviewLines(*board, grid.columns() - 2 * kLeft)) {
      if (row >= grid.rows() - 1) break;
      grid.Put(kLeft, row++, line);
    }
  }
  grid.Put(kLeft, grid.rows() - 1, labels.keys, {.dim = true});
}

}  // namespace wx
