/*
 * Runs one front end on a curses terminal, from taking the terminal over to giving it back.
 * BeginFrame drains the waiting keys and mouse events into the world's input, and Draw composes a
 * grid of cells and copies it out only when it changed. The two halves share state: Draw leaves
 * behind the cell mapping, the debug panels' places and the too-small flag, and the next
 * BeginFrame reads its events by them. A resize or a suspend only sets a flag, which makes the
 * next Draw repaint everything. Log output is redirected first at construction and restored only
 * after the terminal is given back.
 */
#include "app/curses/terminal_front_end.h"

#include <cstdio>
#include <string>

#include "app/terminal/duel_shortcuts.h"
#include "app/terminal/duel_view.h"
#include "app/terminal/encounter_view.h"
#include "app/terminal/map_view.h"
#include "app/terminal/medals_view.h"
#include "app/terminal/menu_view.h"
#include "app/terminal/notice_line.h"
#include "app/terminal/stamps_view.h"
#include "app/terminal/terminal_keys.h"
#include "engine/files.h"
#include "engine/immediate_gui.h"
#include "engine/log.h"
#include "engine/text/utf8.h"

// Last: curses defines macros with common names.
#include <curses.h>

namespace wx {

std::unique_ptr<TerminalFrontEnd> TerminalFrontEnd::Open(engine::World& world, std::string& error) {
  std::unique_ptr<TerminalSession> session = TerminalSession::Start(error);
  if (!session) return nullptr;
  // The constructor is private, so make_unique cannot reach it.
  return std::unique_ptr<TerminalFrontEnd>(new TerminalFrontEnd(world, std::move(session)));
}

TerminalFrontEnd::TerminalFrontEnd(engine::World& world, std::unique_ptr<TerminalSession> session)
    : world_(world), session_(std::move(session)), keys_(world.input()), pause_(world) {
  StartLog();
  AddTerminalBindings(world_.input());
  world_.input().SetMousePresent(session_->hasMouse());
  composer_.AddView(std::make_unique<DuelView>());
  composer_.AddView(std::make_unique<MapView>());
  composer_.AddView(std::make_unique<MedalsView>());
  composer_.AddView(std::make_unique<EncounterView>());
  composer_.AddView(std::make_unique<StampsView>());
  composer_.AddView(std::make_unique<MenuView>());
}

TerminalFrontEnd::~TerminalFrontEnd() {
  // The session must end before the next two steps, since both may write to standard error, which
  // is usually the same terminal that curses still holds.
  session_.reset();
  EndLog();
  notices_.PrintUntold(world_, stderr);
}

void TerminalFrontEnd::StartLog() {
  engine::WorldScope scope(world_);
  const engine::Files::Path folder = engine::Files::PersistentDataPath();
  // The file starts empty on each run. When the folder or the file cannot be made, logFile_ stays
  // null and the sink below keeps the lines in memory.
  if (engine::Files::CreateDirectory(folder).ok()) logFile_ = std::fopen((folder / "wuxing.log").c_str(), "w");
  logSink_ = world_.log().AddSink([this](const engine::LogEntry& entry) {
    const std::string line = engine::ConsoleLine(entry) + "\n";
    if (logFile_) {
      std::fputs(line.c_str(), logFile_);
      // Flushed line by line, so that a crash does not lose the last entries.
      std::fflush(logFile_);
    } else {
      heldLog_.push_back(line);
    }
  });
}

void TerminalFrontEnd::EndLog() {
  // The sink uses this object and its file, so it goes before the file is closed.
  world_.log().RemoveSink(logSink_);
  if (logFile_) std::fclose(logFile_);
  for (const std::string& line : heldLog_) std::fputs(line.c_str(), stderr);
  world_.log().AddSink(engine::ConsoleSink);
}

void TerminalFrontEnd::BeginFrame() {
  keys_.BeginFrame();
  wint_t code = 0;
  // The session made reads non-blocking, so ERR means that nothing more is waiting. The status
  // tells a function key from a character, as the same number can be either.
  for (int status; (status = ::get_wch(&code)) != ERR;) {
    const bool functionKey = status == KEY_CODE_YES;
    // Handled ahead of the too-small check, so that enlarging the terminal is still noticed while
    // other input is being dropped.
    if (functionKey && code == KEY_RESIZE) {
      resized_ = true;
      continue;
    }
    // While the terminal is too small the player cannot see what a key would do.
    if (tooSmall_) continue;
    if (functionKey && code == KEY_MOUSE) {
      MEVENT event{};
      if (::getmouse(&event) != OK) continue;
      // The mapping is from the last Draw, so the point matches the screen the player was looking
      // at.
      const engine::Vector2 point = mapping_.ScreenPoint({event.x, event.y});
      // A press on a debug panel's control is the panel's alone, and so is its release.
      const bool press = (event.bstate & (BUTTON1_PRESSED | BUTTON1_CLICKED)) != 0;
      // A new press clears the mark left by an earlier one whose release never arrived.
      if (press) guiPress_ = false;
      if (const auto onGui = guiText_.PressAt({event.x, event.y}); press && onGui) {
        engine::ImmediateGui::Of(world_).recorder().InjectClick(*onGui);
        // A report of a bare click has no release to follow, so only a real press makes the next
        // release be swallowed.
        guiPress_ = (event.bstate & BUTTON1_PRESSED) != 0;
        continue;
      }
      if (guiPress_ && (event.bstate & BUTTON1_RELEASED)) {
        guiPress_ = false;
        continue;
      }
      // A press, the drag's moves and the release as the terminal reports them; a terminal that
      // reports only clicks gives a press of its own.
      if (event.bstate & BUTTON1_PRESSED)
        keys_.MouseDownAt(point);
      else if (event.bstate & BUTTON1_RELEASED)
        keys_.MouseUpAt(point);
      else if (event.bstate & REPORT_MOUSE_POSITION)
        keys_.MouseMoveTo(point);
      else if (event.bstate & BUTTON1_CLICKED)
        keys_.PressMouseAt(point);
      continue;
    }
    const engine::KeyCode key = KeyForTerminal({functionKey, static_cast<int>(code)});
    // The shortcuts get the key first, the rules before the duel; the game receives it only when
    // neither took it.
    if (!HandleRulesShortcut(world_, key) && !HandleDuelShortcut(world_, key)) keys_.Press(key);
  }
}

void TerminalFrontEnd::Suspend() {
  session_->Suspend();
  // Reached once the process goes on. Without the flag an unchanged grid would be skipped and the
  // screen not repainted.
  resized_ = true;
}

void TerminalFrontEnd::Draw() {
  const GridSize size = session_->size();
  if (grid_.size() != size) grid_.Reset(size);
  tooSmall_ = !composer_.Compose(world_, grid_, mapping_);
  pause_.SetDrawable(!tooSmall_);
  // What comes as the game quits would be gone with the screen: it is printed after it.
  if (!tooSmall_) {
    const engine::Vector2 screen(static_cast<float>(world_.screen().width), static_cast<float>(world_.screen().height));
    guiText_.Draw(engine::ImmediateGui::Of(world_).recorder().controls(), grid_, screen);
  }
  if (!tooSmall_ && !world_.isQuitting()) DrawNoticeLine(grid_, notices_.Shown(world_));
  // The flag starts out true, so the first frame is copied even if the grid is blank.
  if (grid_ == shown_ && !resized_) return;
  CopyToTerminal();
  shown_ = grid_;
  resized_ = false;
}

// Gives the curses pair for a style's colours, making it at first use. Pair 0 is the terminal's
// default and is never stored, so numbering starts at 1: with two pairs stored, the next new
// combination gets 3.
short TerminalFrontEnd::ColorPair(const CellStyle& style) {
  const TerminalColor foreground = ShownForeground(style, COLORS);
  const auto key = std::pair(foreground, style.background);
  if (!::has_colors() || (foreground == TerminalColor::Default && style.background == TerminalColor::Default)) return 0;
  if (auto it = pairs_.find(key); it != pairs_.end()) return it->second;
  // Pairs are made as they are first needed; when the terminal has no more, the default serves.
  const int next = static_cast<int>(pairs_.size()) + 1;
  // The second bound is the largest value a short holds. Nothing is stored on this path, while
  // pairs made earlier keep working.
  if (next >= COLOR_PAIRS || next > 0x7fff) return 0;
  const auto pair = static_cast<short>(next);
  ::init_pair(pair, static_cast<short>(foreground), static_cast<short>(style.background));
  pairs_.emplace(key, pair);
  return pair;
}

void TerminalFrontEnd::CopyToTerminal() {
  // Has the coming doupdate clear the terminal and write every cell, instead of only those curses
  // believes have changed.
  if (resized_) ::clearok(curscr, TRUE);
  std::u32string characters;
  for (int row = 0; row < grid_.rows(); ++row) {
    for (int column = 0; column < grid_.columns(); ++column) {
      const Cell& cell = grid_.At(column, row);
      // Skipped so that nothing is written over a column covered by the wide character to its
      // left.
      if (cell.width == 0) continue;
      characters.clear();
      engine::DecodeUtf8(cell.glyph, characters);
      // One element more than curses takes, so the text stays null-terminated even when a long
      // glyph is cut off at CCHARW_MAX characters.
      wchar_t text[CCHARW_MAX + 1] = {};
      for (size_t i = 0; i < characters.size() && i < CCHARW_MAX; ++i) text[i] = static_cast<wchar_t>(characters[i]);
      attr_t attributes = A_NORMAL;
      if (cell.style.bold) attributes |= A_BOLD;
      if (cell.style.dim) attributes |= A_DIM;
      if (cell.style.reverse) attributes |= A_REVERSE;
      if (cell.style.underline) attributes |= A_UNDERLINE;
      cchar_t shown{};
      ::setcchar(&shown, text, attributes, ColorPair(cell.style), nullptr);
      mvadd_wch(row, column, &shown);
    }
  }
  ::wnoutrefresh(stdscr);
  ::doupdate();
}

}  // namespace wx
