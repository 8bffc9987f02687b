#include "app/curses/terminal_session.h"

#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "app/stop_signals.h"

// Last: curses defines macros with common names.
#include <curses.h>

namespace wx {

namespace {

// The crashes; the stop signals end the game the normal way (app/stop_signals.h).
constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE};
constexpr size_t kSignalCount = std::size(kSignals);

// What puts the terminal back. A signal handler can reach nothing but globals, and the terminal
// belongs to the process rather than to a world, so this one state is a true static.
struct SavedTerminal {
  volatile std::sig_atomic_t active = 0;
  bool haveModes = false;
  termios modes{};
  // The control sequences that end the game's mode (attributes, cursor, mouse, keypad, the
  // alternate screen), written as they are: nothing in a signal handler may allocate.
  char restore[512] = {};
  size_t restoreLength = 0;
  struct sigaction previous[kSignalCount] = {};
  bool atExitRegistered = false;
};
SavedTerminal saved;

// Safe in a signal handler: only write and tcsetattr.
void RestoreTerminal() {
  if (!saved.active) return;
  saved.active = 0;
  for (size_t done = 0; done < saved.restoreLength;) {
    const ssize_t written = ::write(STDOUT_FILENO, saved.restore + done, saved.restoreLength - done);
    if (written <= 0) break;
    done += static_cast<size_t>(written);
  }
  if (saved.haveModes) ::tcsetattr(STDIN_FILENO, TCSADRAIN, &saved.modes);
}

void OnSignal(int signal) {
  RestoreTerminal();
  for (size_t i = 0; i < kSignalCount; ++i)
    if (kSignals[i] == signal) ::sigaction(signal, &saved.previous[i], nullptr);
  // Delivered as the handler returns, under the previous action.
  ::raise(signal);
}

void InstallSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  for (size_t i = 0; i < kSignalCount; ++i) ::sigaction(kSignals[i], &action, &saved.previous[i]);
}

void RemoveSignalHandlers() {
  for (size_t i = 0; i < kSignalCount; ++i) ::sigaction(kSignals[i], &saved.previous[i], nullptr);
}

void AddRestore(const char* sequence) {
  if (!sequence || sequence == reinterpret_cast<const char*>(-1)) return;
  const size_t length = std::strlen(sequence);
  if (saved.restoreLength + length > sizeof(saved.restore)) return;
  std::memcpy(saved.restore + saved.restoreLength, sequence, length);
  saved.restoreLength += length;
}

void AddRestoreCapability(const char* name) { AddRestore(::tigetstr(name)); }

// Button-event mouse tracking, on and off.
constexpr const char* kButtonMotionOn = "\033[?1002h";
constexpr const char* kButtonMotionOff = "\033[?1002l";

void SetMouseMotion(bool hasMouse, bool on) {
  if (!hasMouse) return;
  std::fputs(on ? kButtonMotionOn : kButtonMotionOff, stdout);
  std::fflush(stdout);
}

// The sequence that stops mouse reports: the terminal's own when it describes one.
void AddMouseRestore() {
  AddRestore(kButtonMotionOff);
  const char* format = ::tigetstr("XM");
  if (format && format != reinterpret_cast<const char*>(-1))
    AddRestore(::tiparm(format, 0));
  else
    AddRestore("\033[?1000l");
}

// Wide characters and their widths need a UTF-8 character type; the user's own when it is one.
void UseUtf8Characters() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(::nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

}  // namespace

std::unique_ptr<TerminalSession> TerminalSession::Start(std::string& error) {
  UseUtf8Characters();
  saved.haveModes = ::tcgetattr(STDIN_FILENO, &saved.modes) == 0;
  // Before curses starts, so that it leaves these signals to us.
  InstallSignalHandlers();
  if (!saved.atExitRegistered) {
    std::atexit(RestoreTerminal);
    saved.atExitRegistered = true;
  }

  std::unique_ptr<TerminalSession> session(new TerminalSession());
  session->screen_ = ::newterm(nullptr, stdout, stdin);
  if (!session->screen_) {
    RemoveSignalHandlers();
    const char* term = std::getenv("TERM");
    error = std::string("cannot use the terminal '") + (term ? term : "") + "'";
    return nullptr;
  }
  ::set_term(session->screen_);
  ::cbreak();
  ::noecho();
  ::nonl();
  ::keypad(stdscr, TRUE);
  ::nodelay(stdscr, TRUE);
  // Escape is a key of the game: do not wait long for the rest of a sequence.
  ::set_escdelay(25);
  ::curs_set(0);
  if (::has_colors()) {
    ::start_color();
    ::use_default_colors();
  }
  // Presses come at once, without waiting to tell them from clicks.
  ::mouseinterval(0);
  session->hasMouse_ =
      ::mousemask(BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON1_CLICKED | REPORT_MOUSE_POSITION, nullptr) != 0 &&
      ::has_mouse();
  // Reports of the mouse's moves while a button is down, so that a drag over tiles is seen.
  SetMouseMotion(session->hasMouse_, true);

  saved.restoreLength = 0;
  AddRestoreCapability("sgr0");
  AddRestoreCapability("cnorm");
  if (session->hasMouse_) AddMouseRestore();
  AddRestoreCapability("rmkx");
  AddRestoreCapability("rmcup");
  saved.active = 1;
  // A stop signal that the game does not answer in time ends it with the terminal put back.
  SetStopEmergencyStep(RestoreTerminal);
  return session;
}

TerminalSession::~TerminalSession() {
  // A signal from here on finds the terminal being put back, and leaves it to endwin.
  saved.active = 0;
  SetStopEmergencyStep(nullptr);
  SetMouseMotion(hasMouse_, false);
  ::endwin();
  ::delscreen(screen_);
  RemoveSignalHandlers();
}

void TerminalSession::Suspend() {
  SetMouseMotion(hasMouse_, false);
  ::endwin();
  // While stopped, nothing is the game's to put back.
  saved.active = 0;
  ::raise(SIGSTOP);
  saved.active = 1;
  SetMouseMotion(hasMouse_, true);
  ::refresh();
}

GridSize TerminalSession::size() const {
  int rows = 0;
  int columns = 0;
  getmaxyx(stdscr, rows, columns);
  return {columns, rows};
}

}  // namespace wx
