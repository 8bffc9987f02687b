#pragma once
// The terminal front end: the game drawn in a terminal with curses, played with its keys and
// mouse. Before each frame the keys and mouse presses that arrived become the world's input; in
// the frame's drawing pass the screen is composed from the views and copied to the terminal.
// While it runs, the log goes to "wuxing.log" in the data folder instead of over the screen, the
// game is paused while the terminal is too small for its screen, and notices about the player's
// stored data show on the screen's last line.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/curses/terminal_session.h"
#include "app/front_end.h"
#include "app/notice_board.h"
#include "app/screen_pause.h"
#include "app/terminal/cell_grid.h"
#include "app/terminal/cell_mapping.h"
#include "app/terminal/gui_pass_text.h"
#include "app/terminal/key_feeder.h"
#include "app/terminal/screen_composer.h"
#include "engine/world.h"

namespace wx {

class TerminalFrontEnd : public FrontEnd {
 public:
  // The front end on this process's terminal, or none (with the reason in `error`) when the
  // terminal cannot be used.
  static std::unique_ptr<TerminalFrontEnd> Open(engine::World& world, std::string& error);
  // Puts the terminal back, then sends the log to standard error again and prints the notices
  // never shown on the screen.
  ~TerminalFrontEnd() override;

  void BeginFrame() override;
  void Draw() override;
  // The terminal is put back while the process is stopped, and the screen drawn whole after.
  void Suspend() override;

 private:
  TerminalFrontEnd(engine::World& world, std::unique_ptr<TerminalSession> session);
  void StartLog();
  void EndLog();
  void CopyToTerminal();
  short ColorPair(const CellStyle& style);

  engine::World& world_;
  std::unique_ptr<TerminalSession> session_;
  KeyFeeder keys_;
  ScreenComposer composer_;
  CellGrid grid_;
  CellMapping mapping_;
  // The debug panels of the GUI pass, over the screen; a press on them goes to them alone.
  GuiPassText guiText_;
  bool guiPress_ = false;
  CellGrid shown_;  // what the terminal shows now
  bool tooSmall_ = false;
  ScreenPause pause_;
  NoticeBoard notices_;
  bool resized_ = true;
  std::map<std::pair<TerminalColor, TerminalColor>, short> pairs_;
  int logSink_ = 0;
  std::FILE* logFile_ = nullptr;
  // The log when its file cannot be written; it goes to standard error at the end.
  std::vector<std::string> heldLog_;
};

}  // namespace wx
