// The game itself, played in a pseudo-terminal as a player's terminal would run it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/testing/fixture.h"
#include "server/local_redis.h"

namespace wx {
namespace terminal_play_test {

using Clock = std::chrono::steady_clock;

// The terminal is an xterm; these are its sequences for entering and leaving the game's screen.
constexpr std::string_view kEnterAlternateScreen = "\x1b[?1049h";
constexpr std::string_view kLeaveAlternateScreen = "\x1b[?1049l";
constexpr std::string_view kClearScreen = "\x1b[H\x1b[2J";
constexpr std::string_view kShowCursor = "\x1b[?25h";
// No step of a test waits longer than this: a game that hangs fails the test instead of CI.
constexpr auto kPatience = std::chrono::seconds(20);

winsize TerminalSize(unsigned short columns, unsigned short rows) {
  winsize size{};
  size.ws_col = columns;
  size.ws_row = rows;
  return size;
}

// wuxing running in a pseudo-terminal, with a data folder of its own. Its random source has a
// known seed, so that the boards it deals are known.
class GameInTerminal {
 public:
  // `options` go after the seed's.
  explicit GameInTerminal(const std::filesystem::path& dataFolder, winsize size = TerminalSize(80, 24),
                          std::vector<std::string> options = {})
      : size_(size) {
    std::vector<std::string> arguments = {WX_GAME_PATH, "--seed", "0"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_ = ::forkpty(&terminal_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      ::setenv("TERM", "xterm-256color", 1);
      ::setenv("WUXING_DATA_DIR", dataFolder.c_str(), 1);
      const rlimit noCoreFiles{0, 0};
      ::setrlimit(RLIMIT_CORE, &noCoreFiles);
      ::execv(WX_GAME_PATH, argv.data());
      ::_exit(127);
    }
  }
  ~GameInTerminal() {
    if (pid_ > 0 && !status_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (terminal_ >= 0) ::close(terminal_);
  }
  GameInTerminal(const GameInTerminal&) = delete;
  GameInTerminal& operator=(const GameInTerminal&) = delete;

  bool started() const { return pid_ > 0; }
  const std::string& output() const { return output_; }
  pid_t pid() const { return pid_; }

  // Reads what the game writes until `text` shows up after `from`; its place, or none when the
  // game ends or takes too long first.
  std::optional<size_t> WaitFor(std::string_view text, size_t from = 0) {
    const auto deadline = Clock::now() + kPatience;
    for (;;) {
      if (size_t at = output_.find(text, from); at != std::string::npos) return at;
      if (!Read(deadline)) return std::nullopt;
    }
  }

  void Type(std::string_view bytes) {
    ASSERT_EQ(::write(terminal_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  // As a window that is resized: the game hears of it by a signal.
  void Resize(winsize size) {
    size_ = size;
    ASSERT_EQ(::ioctl(terminal_, TIOCSWINSZ, &size), 0);
  }

  // The game writes the screen only where it changes; one column more has it drawn whole. Where
  // the whole screen starts in the output, none when it takes too long.
  std::optional<size_t> RedrawWhole() {
    const size_t from = output_.size();
    winsize wider = size_;
    ++wider.ws_col;
    Resize(wider);
    return WaitFor(kClearScreen, from);
  }

  // Ends the game as a window closed by its manager would; whether it ended in time.
  bool Stop() { return ::kill(pid_, SIGTERM) == 0 && WaitForEnd().has_value(); }

  // The terminal's modes as the game left them.
  termios Modes() const {
    termios modes{};
    EXPECT_EQ(::tcgetattr(terminal_, &modes), 0);
    return modes;
  }

  // Reads the rest of the output and waits for the game to end: its wait status, none when it
  // takes too long (it is then killed).
  std::optional<int> WaitForEnd() {
    const auto deadline = Clock::now() + kPatience;
    while (Read(deadline)) {
    }
    while (Clock::now() < deadline) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = status;
        return status_;
      }
      ::usleep(10000);
    }
    return std::nullopt;
  }

 private:
  // One read; false at the end of the output (the game has closed the terminal) or the deadline.
  bool Read(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd ready{terminal_, POLLIN, 0};
    if (::poll(&ready, 1, static_cast<int>(left)) <= 0) return false;
    char buffer[4096];
    const ssize_t got = ::read(terminal_, buffer, sizeof buffer);
    if (got <= 0) return false;
    output_.append(buffer, static_cast<size_t>(got));
    return true;
  }

  winsize size_;
  int terminal_ = -1;
  pid_t pid_ = -1;
  std::optional<int> status_;
  std::string output_;
};

class TerminalPlayTest : public engine::testing::EngineTest {
 protected:
  std::string SaveText() const {
    std::ifstream file(dataFolder() / "Saves" / "save.dat");
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  // From home into a duel against the computer, up to the player's first round.
  static void StartDuelAgainstTheComputer(GameInTerminal& game) {
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(game.WaitFor("Versus the computer")) << game.output();
    game.Type("\r");
    ASSERT_TRUE(game.WaitFor("Player's round")) << game.output();
  }
  // Waits for the game's save to hold `text`: a whole round of the computer's, on a busy machine,
  // may take longer than one step.
  bool WaitForSave(std::string_view text) const {
    for (const auto deadline = Clock::now() + 3 * kPatience; Clock::now() < deadline; ::usleep(50000))
      if (SaveText().find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_F(TerminalPlayTest, TheGameDrawsInTheTerminalAndPutsItBackWhenStopped) {
  struct Case {
    const char* how;
    int signal;
    bool typed;  // Ctrl-C on the keyboard rather than a signal from outside
    bool diesOfIt;  // a sanitizer's report of a crash ends the game its own way
  };
  const Case cases[] = {
      {"Ctrl-C", SIGINT, true, true},  {"terminate", SIGTERM, false, true},           {"hang-up", SIGHUP, false, true},
      {"abort", SIGABRT, false, true}, {"segmentation fault", SIGSEGV, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    GameInTerminal game(dataFolder());
    ASSERT_TRUE(game.started());
    const auto entered = game.WaitFor(kEnterAlternateScreen);
    ASSERT_TRUE(entered) << game.output();
    const auto drawn = game.WaitFor(kClearScreen, *entered);
    ASSERT_TRUE(drawn) << game.output();
    // The game's own modes: keys one at a time, no echo.
    const termios playing = game.Modes();
    EXPECT_EQ(playing.c_lflag & (ICANON | ECHO), 0u);

    if (c.typed)
      game.Type("\x03");
    else
      ASSERT_EQ(::kill(game.pid(), c.signal), 0);
    const auto status = game.WaitForEnd();
    ASSERT_TRUE(status) << "still running";
    if (c.diesOfIt) {
      EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == c.signal) << "wait status " << *status;
    } else {
      EXPECT_FALSE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;
    }

    const std::string after = game.output().substr(*drawn);
    EXPECT_NE(after.find(kShowCursor), std::string::npos);
    const size_t left = after.rfind(kLeaveAlternateScreen);
    ASSERT_NE(left, std::string::npos);
    EXPECT_EQ(after.find(kEnterAlternateScreen, left), std::string::npos);
    const termios restored = game.Modes();
    EXPECT_EQ(restored.c_lflag & (ICANON | ECHO), static_cast<tcflag_t>(ICANON | ECHO));
    // The log went to its file, not over the screen.
    EXPECT_TRUE(std::filesystem::exists(dataFolder() / "wuxing.log"));
    EXPECT_EQ(game.output().find("[Log]"), std::string::npos);
    EXPECT_EQ(game.output().find("[Warning]"), std::string::npos);
  }
}

TEST_F(TerminalPlayTest, ATerminalTooSmallSaysSoUntilItIsMadeLarger) {
  GameInTerminal game(dataFolder(), TerminalSize(20, 6));
  ASSERT_TRUE(game.started());
  ASSERT_TRUE(game.WaitFor("Terminal too small")) << game.output();
  ASSERT_TRUE(game.WaitFor("needs 30x8, is 20x6")) << game.output();
  const size_t before = game.output().size();
  game.Resize(TerminalSize(80, 24));
  // The screen is drawn afresh at its new size, without the notice.
  ASSERT_TRUE(game.WaitFor(kClearScreen, before)) << game.output().substr(before);
  const size_t resized = game.output().size();
  game.Resize(TerminalSize(25, 8));
  ASSERT_TRUE(game.WaitFor("needs 30x8, is 25x8", resized)) << game.output().substr(resized);
  ASSERT_TRUE(game.Stop());
}

// While the terminal is too small the game waits: the match, which starts a second after the duel
// has loaded, has not started when the terminal is made larger again, and starts then.
TEST_F(TerminalPlayTest, TheGameWaitsWhileTheTerminalIsTooSmall) {
  GameInTerminal game(dataFolder());
  ASSERT_TRUE(game.started());
  ASSERT_TRUE(game.WaitFor("Versus the computer")) << game.output();
  const size_t from = game.output().size();
  game.Type("\r");
  game.Resize(TerminalSize(20, 6));
  // The duel has loaded: its size is asked for (curses writes only what changed on the line).
  ASSERT_TRUE(game.WaitFor("80x24, is 20x6", from)) << game.output().substr(from);
  ::usleep(4000000);
  const size_t small = game.output().size();
  game.Resize(TerminalSize(80, 24));
  const auto whole = game.WaitFor(kClearScreen, small);
  ASSERT_TRUE(whole) << game.output().substr(small);
  // Before the match starts the heading only says who comes first; the round begins after.
  const auto waiting = game.WaitFor("Next: Player", *whole);
  ASSERT_TRUE(waiting) << game.output().substr(*whole);
  ASSERT_TRUE(game.WaitFor("Player's round", *waiting)) << game.output().substr(*whole);
  ASSERT_TRUE(game.Stop());
}

// The language chosen on Home is the one of the next start, whether the game was left by Home's
// Quit or stopped from outside.
// Microseconds for a menu page to come in and take the keys.
constexpr useconds_t kPageIn = 600000;

TEST_F(TerminalPlayTest, TheLanguageChosenOnHomeIsTheNextStartsAfterQuitOrAStop) {
  constexpr std::string_view kEnter = "\r", kDown = "\x1bOB";
  // Home's buttons from the first down: two players, online, the encounters, the rules, the
  // medals, the languages, Quit. The languages open on the device's, English, then 简体中文 and 繁體中文, and the
  // way back.
  auto press = [](GameInTerminal& game, std::string_view key, int times = 1) {
    for (int i = 0; i < times; ++i) {
      game.Type(key);
      ::usleep(200000);
    }
  };
  {
    GameInTerminal game(dataFolder());
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(game.WaitFor("Versus the computer")) << game.output();
    press(game, kDown, 6);
    press(game, kEnter);
    ASSERT_TRUE(game.WaitFor("简体中文")) << game.output();
    ::usleep(kPageIn);
    press(game, kDown);
    press(game, kEnter);
    ASSERT_TRUE(game.WaitFor("返回")) << game.output();
    press(game, kDown, 2);
    press(game, kEnter);
    ASSERT_TRUE(game.WaitFor("对战电脑")) << game.output();
    ::usleep(kPageIn);
    press(game, kDown);
    press(game, kEnter);
    const auto status = game.WaitForEnd();
    ASSERT_TRUE(status) << "still running";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;
  }
  {
    GameInTerminal game(dataFolder());
    ASSERT_TRUE(game.WaitFor("对战电脑")) << game.output();
    const size_t from = game.output().size();
    press(game, kDown, 6);
    press(game, kEnter);
    ASSERT_TRUE(game.WaitFor("简体中文", from)) << game.output().substr(from);
    ::usleep(kPageIn);
    press(game, kEnter);
    ASSERT_TRUE(game.WaitFor("Back", from)) << game.output().substr(from);
    ASSERT_TRUE(game.Stop());
  }
  {
    GameInTerminal game(dataFolder());
    ASSERT_TRUE(game.WaitFor("Versus the computer")) << game.output();
    EXPECT_EQ(game.output().find("对战电脑"), std::string::npos);
    ASSERT_TRUE(game.Stop());
  }
}

// Home's Online entry on the game's own service: signed in at once, a random match waits for an
// opponent, Cancel goes back; the code takes digits only.
TEST_F(TerminalPlayTest, OnlineSignsInAndWaitsForAnOpponentAndTheCodeTakesDigits) {
  constexpr std::string_view kEnter = "\r", kDown = "\x1bOB", kBack = "\x7f";
  GameInTerminal game(dataFolder());
  ASSERT_TRUE(game.started());
  ASSERT_TRUE(game.WaitFor("Versus the computer")) << game.output();
  for (std::string_view key : {kDown, kDown, kEnter}) {
    game.Type(key);
    ::usleep(200000);
  }
  ASSERT_TRUE(game.WaitFor("Signed in.")) << game.output();
  ASSERT_TRUE(game.WaitFor("Offline:")) << game.output();
  ::usleep(kPageIn);
  size_t from = game.output().size();
  game.Type(kEnter);
  ASSERT_TRUE(game.WaitFor("Waiting for an opponent...", from)) << game.output().substr(from);
  ::usleep(kPageIn);
  from = game.output().size();
  game.Type(kBack);
  ASSERT_TRUE(game.WaitFor("Match by code", from)) << game.output().substr(from);
  ::usleep(kPageIn);
  for (std::string_view key : {kDown, kEnter}) {
    game.Type(key);
    ::usleep(200000);
  }
  ASSERT_TRUE(game.WaitFor("type the nine digits of")) << game.output();
  ::usleep(kPageIn);
  from = game.output().size();
  game.Type("04x");
  ASSERT_TRUE(game.WaitFor("Only digits", from)) << game.output().substr(from);
  const auto whole = game.RedrawWhole();
  ASSERT_TRUE(whole);
  ASSERT_TRUE(game.WaitFor("Code: 04_______", *whole)) << game.output().substr(*whole);
  ASSERT_TRUE(game.Stop());
}

// wuxing-lobby on loopback, on a port of its choice, with the options given; stopped with the
// object. What it writes goes to a file in the folder, whose first line says where it listens.
class LobbyServer {
 public:
  LobbyServer(const std::filesystem::path& folder, const std::string& name, std::vector<std::string> options = {}) {
    const std::filesystem::path out = folder / (name + ".out");
    std::vector<std::string> arguments = {WX_LOBBY_PATH, "--port", "0"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
      const int file = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(file, STDOUT_FILENO);
      ::dup2(file, STDERR_FILENO);
      ::execv(WX_LOBBY_PATH, argv.data());
      ::_exit(127);
    }
    const auto deadline = Clock::now() + kPatience;
    constexpr std::string_view kListening = "listening on ";
    while (url_.empty() && Clock::now() < deadline) {
      std::ifstream file(out);
      std::string line;
      if (std::getline(file, line) && line.starts_with(kListening) && file.good())
        url_ = "ws://" + line.substr(kListening.size());
      else
        ::usleep(20000);
    }
  }
  ~LobbyServer() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  LobbyServer(const LobbyServer&) = delete;
  LobbyServer& operator=(const LobbyServer&) = delete;

  // "ws://127.0.0.1:PORT"; empty when it did not start.
  const std::string& url() const { return url_; }

 private:
  pid_t pid_ = 0;
  std::string url_;
};

// Two games, each with its own data folder, on the lobby servers given (the same one twice, or
// one each): both open Home's Online entry and sign in.
class OnlinePair {
 public:
  OnlinePair(const std::filesystem::path& folder, const std::string& urlA, const std::string& urlB)
      : a_(Folder(folder / "a"), TerminalSize(80, 24), {"--online", urlA}),
        b_(Folder(folder / "b"), TerminalSize(80, 24), {"--online", urlB}) {}

  GameInTerminal& a() { return a_; }
  GameInTerminal& b() { return b_; }

  // Home's Online entry, up to the sign-in.
  static void SignIn(GameInTerminal& game) {
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(game.WaitFor("Versus the computer")) << game.output();
    Keys(game, {"\x1bOB", "\x1bOB", "\r"});
    ASSERT_TRUE(game.WaitFor("Signed in.")) << game.output();
    ::usleep(kPageIn);
  }
  static void Keys(GameInTerminal& game, std::initializer_list<std::string_view> keys) {
    for (std::string_view key : keys) {
      game.Type(key);
      ::usleep(200000);
    }
  }
  // Both are on the ready step.
  void ExpectReady() {
    for (GameInTerminal* game : {&a_, &b_}) {
      const auto ready = game->WaitFor("Ready to play");
      EXPECT_TRUE(ready) << game->output();
    }
    EXPECT_TRUE(a_.WaitFor("you are the host")) << a_.output();
    EXPECT_TRUE(b_.WaitFor("the opponent is the host")) << b_.output();
  }

 private:
  static const std::filesystem::path& Folder(const std::filesystem::path& path) {
    std::filesystem::create_directories(path);
    return path;
  }
  GameInTerminal a_;
  GameInTerminal b_;
};

void RandomMatch(OnlinePair& pair) {
  OnlinePair::SignIn(pair.a());
  OnlinePair::Keys(pair.a(), {"\r"});
  ASSERT_TRUE(pair.a().WaitFor("Waiting for an opponent...")) << pair.a().output();
  OnlinePair::SignIn(pair.b());
  OnlinePair::Keys(pair.b(), {"\r"});
  pair.ExpectReady();
}

void MatchByCode(OnlinePair& pair) {
  for (GameInTerminal* game : {&pair.a(), &pair.b()}) {
    OnlinePair::SignIn(*game);
    OnlinePair::Keys(*game, {"\x1bOB", "\r"});
    ASSERT_TRUE(game->WaitFor("type the nine digits of")) << game->output();
    ::usleep(kPageIn);
  }
  // The first opens a lobby under a new code, which the second types to join it.
  OnlinePair::Keys(pair.a(), {"\r"});
  const auto told = pair.a().WaitFor("Your code is ");
  ASSERT_TRUE(told) << pair.a().output();
  ASSERT_TRUE(pair.a().WaitFor(": tell it", *told)) << pair.a().output();
  const std::string code = pair.a().output().substr(*told + std::string_view("Your code is ").size(), 9);
  ASSERT_EQ(code.find_first_not_of("0123456789"), std::string::npos) << code;
  for (char digit : code) OnlinePair::Keys(pair.b(), {std::string_view(&digit, 1)});
  const auto whole = pair.b().RedrawWhole();
  ASSERT_TRUE(whole);
  ASSERT_TRUE(pair.b().WaitFor("Code: " + code, *whole)) << pair.b().output().substr(*whole);
  OnlinePair::Keys(pair.b(), {"\x1bOB", "\r"});
  pair.ExpectReady();
}

// A pair meets at random, then a new pair by code.
void MeetBothWays(const std::filesystem::path& folder, const std::string& urlA, const std::string& urlB) {
  ASSERT_FALSE(urlA.empty());
  ASSERT_FALSE(urlB.empty());
  {
    OnlinePair pair(folder / "random", urlA, urlB);
    RandomMatch(pair);
  }
  OnlinePair pair(folder / "code", urlA, urlB);
  MatchByCode(pair);
}

TEST_F(TerminalPlayTest, TwoGamesOnOneLobbyServerMeetByRandomMatchAndByCode) {
  LobbyServer server(dataFolder(), "lobby");
  MeetBothWays(dataFolder(), server.url(), server.url());
}

// The same with two lobby servers sharing one Redis, each game on its own server.
TEST_F(TerminalPlayTest, TwoGamesOnTwoLobbyServersSharingARedisMeetByRandomMatchAndByCode) {
  if (lobby::LocalRedis::FindProgram().empty()) GTEST_SKIP() << "redis-server is not installed";
  lobby::LocalRedis redis;
  ASSERT_TRUE(redis.Ready()) << "redis-server did not start";
  LobbyServer first(dataFolder(), "first", {"--redis", redis.Url()});
  LobbyServer second(dataFolder(), "second", {"--redis", redis.Url()});
  MeetBothWays(dataFolder(), first.url(), second.url());
}

// Suspended with Ctrl-Z, the game saves what the player chose and gives the terminal back while it
// is stopped; continued, it draws its screen again.
TEST_F(TerminalPlayTest, SuspendedTheGameSavesAndGivesTheTerminalBackUntilContinued) {
  GameInTerminal game(dataFolder());
  ASSERT_TRUE(game.started());
  ASSERT_TRUE(game.WaitFor("Versus the computer")) << game.output();
  // Home's languages, then, once their page is in, the second of them: 简体中文.
  for (const char* key : {"\x1bOB", "\x1bOB", "\x1bOB", "\x1bOB", "\x1bOB", "\x1bOB", "\r"}) {
    game.Type(key);
    ::usleep(200000);
  }
  ASSERT_TRUE(game.WaitFor("简体中文")) << game.output();
  ::usleep(kPageIn);
  for (const char* key : {"\x1bOB", "\r"}) {
    game.Type(key);
    ::usleep(200000);
  }
  ASSERT_TRUE(game.WaitFor("返回")) << game.output();
  const size_t before = game.output().size();
  game.Type("\x1a");
  ASSERT_TRUE(game.WaitFor(kLeaveAlternateScreen, before)) << game.output().substr(before);
  bool stopped = false;
  for (const auto deadline = Clock::now() + kPatience; !stopped && Clock::now() < deadline; ::usleep(20000)) {
    int status = 0;
    stopped = ::waitpid(game.pid(), &status, WUNTRACED | WNOHANG) == game.pid() && WIFSTOPPED(status);
  }
  ASSERT_TRUE(stopped);
  EXPECT_NE(SaveText().find("loc_lang"), std::string::npos) << SaveText();
  EXPECT_EQ(game.Modes().c_lflag & (ICANON | ECHO), static_cast<tcflag_t>(ICANON | ECHO));

  const size_t stoppedAt = game.output().size();
  ASSERT_EQ(::kill(game.pid(), SIGCONT), 0);
  ASSERT_TRUE(game.WaitFor(kClearScreen, stoppedAt)) << game.output().substr(stoppedAt);
  ASSERT_TRUE(game.WaitFor("返回", stoppedAt)) << game.output().substr(stoppedAt);
  ASSERT_TRUE(game.Stop());
}

// A damaged save is kept aside at start, and the screen's last line says so.
TEST_F(TerminalPlayTest, ADamagedSaveKeptAsideIsToldOnTheScreen) {
  std::filesystem::create_directories(dataFolder() / "Saves");
  std::ofstream(dataFolder() / "Saves" / "save.dat") << "{\"ints\":";
  GameInTerminal game(dataFolder());
  ASSERT_TRUE(game.started());
  ASSERT_TRUE(game.WaitFor("save.dat was damaged: kept as save.dat.bad")) << game.output();
  EXPECT_TRUE(std::filesystem::exists(dataFolder() / "Saves" / "save.dat.bad"));
  ASSERT_TRUE(game.Stop());
}

// A person's first duel against the computer, by the keys: two swaps line three fire tiles up in
// the front row, and their spell burns the opponent; `q` leaves for home. A new player's first
// match deals the same boards every time, so the keys are known.
TEST_F(TerminalPlayTest, ADuelAgainstTheComputerIsPlayedWithTheKeys) {
  constexpr std::string_view kEnter = "\r", kRight = "\x1bOC", kLeft = "\x1bOD", kUp = "\x1bOA";
  auto press = [](GameInTerminal& game, std::string_view key) {
    game.Type(key);
    ::usleep(300000);
  };
  {
    GameInTerminal game(dataFolder());
    // The match plays a second after the duel loads, and the player's first round follows two
    // seconds later, the back row's first tile holding the selection.
    ASSERT_NO_FATAL_FAILURE(StartDuelAgainstTheComputer(game));
    ::usleep(5000000);
    size_t from = game.output().size();
    // The two wood tiles at the start of the front row above generate fire, where the cursor
    // stays; a swap further on brings a third fire next to the two, and they are cast.
    press(game, kUp);
    press(game, kEnter);
    press(game, kRight);
    ASSERT_TRUE(game.WaitFor("Generate", from)) << game.output().substr(from);
    press(game, kEnter);
    press(game, kRight);
    press(game, kRight);
    press(game, kEnter);
    press(game, kRight);
    ASSERT_TRUE(game.WaitFor("Swap", from)) << game.output().substr(from);
    press(game, kEnter);
    from = game.output().size();
    press(game, kLeft);
    press(game, kEnter);
    press(game, kLeft);
    press(game, kLeft);
    ASSERT_TRUE(game.WaitFor("Cast Flame, power 3", from)) << game.output().substr(from);
    press(game, kEnter);
    ASSERT_TRUE(game.WaitFor("Computer takes 12 damage.", from)) << game.output().substr(from);
    // The computer plays its round; the match is saved once its last operation has ended.
    ASSERT_TRUE(WaitForSave(R"(\"roundNumber\":2)")) << SaveText();
    ASSERT_NE(SaveText().find(R"(\"hpCurrent\":18)"), std::string::npos) << SaveText();
    from = game.output().size();
    press(game, "q");
    ASSERT_TRUE(game.WaitFor("Versus the computer", from)) << game.output().substr(from);
    ASSERT_TRUE(game.Stop());
  }
  {
    // The next start goes on with that match: its second round, the opponent still burnt.
    GameInTerminal game(dataFolder());
    ASSERT_NO_FATAL_FAILURE(StartDuelAgainstTheComputer(game));
    ::usleep(1000000);
    const std::optional<size_t> whole = game.RedrawWhole();
    ASSERT_TRUE(whole) << game.output();
    ASSERT_TRUE(game.WaitFor("Round 2", *whole)) << game.output().substr(*whole);
    ASSERT_TRUE(game.WaitFor("HP 18/30", *whole)) << game.output().substr(*whole);
    ASSERT_TRUE(game.Stop());
  }
}

// The mouse drags over tiles as a finger would: the two wood tiles at the start of the front row
// join into fire. The terminal reports the press, the move and the release (xterm's SGR form).
TEST_F(TerminalPlayTest, TilesAreDraggedWithTheMouse) {
  // Cells count from 1 in the reports; the player's front row is the terminal's 15th line.
  auto mouse = [](GameInTerminal& game, int button, int column, int line, char end) {
    game.Type("\x1b[<" + std::to_string(button) + ";" + std::to_string(column) + ";" + std::to_string(line) + end);
    ::usleep(300000);
  };
  GameInTerminal game(dataFolder());
  ASSERT_NO_FATAL_FAILURE(StartDuelAgainstTheComputer(game));
  ::usleep(5000000);
  const size_t from = game.output().size();
  mouse(game, 0, 4, 15, 'M');  // down on the first tile
  mouse(game, 32, 8, 15, 'M');  // moved onto the second, the button held
  ASSERT_TRUE(game.WaitFor("Generate", from)) << game.output().substr(from);
  mouse(game, 0, 8, 15, 'm');  // let up
  ::usleep(1000000);
  const std::optional<size_t> whole = game.RedrawWhole();
  ASSERT_TRUE(whole) << game.output();
  ASSERT_TRUE(game.WaitFor("Turns 2/3", *whole)) << game.output().substr(*whole);
  ASSERT_TRUE(game.Stop());
}

// The story by the keys: Story on Home opens the map, whose first page is read; the first level's
// three fires in the front row end its straw dummy at the first cast; the map then shows the climb
// to the second level, whose duel follows. The next start's story goes on at the second level.
TEST_F(TerminalPlayTest, TheStorysFirstLevelIsWonAndTheNextStartGoesOnAtTheSecond) {
  constexpr std::string_view kEnter = "\r", kRight = "\x1bOC", kUp = "\x1bOA";
  auto press = [](GameInTerminal& game, std::string_view key) {
    game.Type(key);
    ::usleep(300000);
  };
  auto startStory = [&press](GameInTerminal& game) {
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(game.WaitFor("Versus the computer")) << game.output();
    press(game, kUp);
    press(game, kEnter);
  };
  {
    GameInTerminal game(dataFolder());
    ASSERT_NO_FATAL_FAILURE(startStory(game));
    ASSERT_TRUE(game.WaitFor("Mount Tai, the Eastern Peak")) << game.output();
    const auto page = game.WaitFor("A young mage at the foot of Mount Tai");
    ASSERT_TRUE(page) << game.output();
    // Its button holds the selection.
    ASSERT_TRUE(game.WaitFor("Continue", *page)) << game.output().substr(*page);
    ::usleep(500000);
    press(game, kEnter);
    const auto duel = game.WaitFor("Player's round", *page);
    ASSERT_TRUE(duel) << game.output().substr(*page);
    // The level's hint shows under the round.
    ASSERT_TRUE(game.WaitFor("Select the three front-row fire tiles", *page)) << game.output().substr(*page);
    ::usleep(5000000);
    size_t from = game.output().size();
    press(game, kUp);
    press(game, kEnter);
    press(game, kRight);
    press(game, kRight);
    ASSERT_TRUE(game.WaitFor("Cast Flame, power 3", from)) << game.output().substr(from);
    press(game, kEnter);
    ASSERT_TRUE(game.WaitFor("You win!", from)) << game.output().substr(from);
    from = game.output().size();
    press(game, kEnter);
    // The climb: the second level's marker comes up on the map, and its duel follows.
    const auto climb = game.WaitFor("Level 2: across the rows", from);
    ASSERT_TRUE(climb) << game.output().substr(from);
    ASSERT_TRUE(game.WaitFor("HP 16/16", *climb)) << game.output().substr(*climb);
    ASSERT_TRUE(game.Stop());
    // Stopped, the game saved the story where it stands.
    const nlohmann::json saved = nlohmann::json::parse(SaveText(), nullptr, false);
    // The value of a key in one of the save's tables (its keys and values side by side).
    const auto savedValue = [&saved](const char* table, const std::string& key) {
      const nlohmann::json& keys = saved[table]["keys"];
      for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key) return saved[table]["values"][i];
      return nlohmann::json();
    };
    EXPECT_EQ(savedValue("ints", "level_00_i_win_times"), 1) << SaveText();
    EXPECT_EQ(savedValue("strings", "story_levels_current_level"), "level_01") << SaveText();
  }
  {
    GameInTerminal game(dataFolder());
    ASSERT_NO_FATAL_FAILURE(startStory(game));
    const auto map = game.WaitFor("Level 2: across the rows");
    ASSERT_TRUE(map) << game.output();
    EXPECT_EQ(game.output().find("A young mage at the foot of Mount Tai"), std::string::npos);
    ASSERT_TRUE(game.WaitFor("HP 16/16", *map)) << game.output().substr(*map);
    ASSERT_TRUE(game.Stop());
  }
}

}  // namespace terminal_play_test
}  // namespace wx
