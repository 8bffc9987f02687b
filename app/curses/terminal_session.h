#pragma once
// The terminal in curses mode for the session's lifetime: UTF-8 text, colours, the keypad's keys,
// mouse presses where the terminal reports them, no echo, and reads that never wait. Whichever
// way the game leaves, the terminal is put back as it was: when the session ends (also while an
// exception unwinds through it), at exit, and on a crash (segmentation fault, abort, bus error,
// floating-point error), after which the signal takes its previous course: the default action,
// or the report of a sanitizer that handles it. A stop signal (interrupt, terminate, hang-up)
// ends the game the normal way, and so ends the session; when it comes a second time before the
// game has stopped, the terminal is put back at once (app/stop_signals.h).
// One session at a time: the terminal is the process's.
#include <memory>
#include <string>

#include "app/terminal/cell_grid.h"

struct screen;

namespace wx {

class TerminalSession {
 public:
  // The session, or none (with the reason in `error`) when the terminal cannot be used.
  static std::unique_ptr<TerminalSession> Start(std::string& error);
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Whether the terminal reports mouse presses.
  bool hasMouse() const { return hasMouse_; }
  // The terminal's size now (curses takes in resizes as it reads the keys).
  GridSize size() const;
  // Puts the terminal back as it was, stops the process until it is continued, then takes the
  // terminal again (the next refresh draws the screen afresh).
  void Suspend();

 private:
  TerminalSession() = default;

  ::screen* screen_ = nullptr;
  bool hasMouse_ = false;
};

}  // namespace wx
