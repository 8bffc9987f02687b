// The game itself run without a terminal: computer-versus-computer matches and their lines.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/testing/fixture.h"

namespace wx {
namespace headless_play_test {

class HeadlessPlayTest : public engine::testing::EngineTest {
 protected:
  // What the game prints on its standard output when run with the arguments, its input empty and
  // not a terminal; the exit status goes to `status`, and what it prints on its standard error to
  // `errors` when given. Its data folder is the test's, or `data`.
  std::vector<std::string> Run(const std::vector<std::string>& arguments, int& status, std::string* errors = nullptr,
                               const std::filesystem::path& data = {}) {
    int out[2];
    int err[2];
    EXPECT_EQ(::pipe(out), 0);
    EXPECT_EQ(::pipe(err), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::setenv("WUXING_DATA_DIR", (data.empty() ? dataFolder() : data).c_str(), 1);
      const int nothing = ::open("/dev/null", O_RDONLY);
      ::dup2(nothing, STDIN_FILENO);
      ::dup2(out[1], STDOUT_FILENO);
      if (errors) ::dup2(err[1], STDERR_FILENO);
      ::close(out[0]);
      ::close(err[0]);
      std::vector<char*> argv{const_cast<char*>(WX_GAME_PATH)};
      for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
      argv.push_back(nullptr);
      ::execv(WX_GAME_PATH, argv.data());
      ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    // The game writes little on its standard error: it fits the pipe while standard output is read.
    const std::string text = ReadAll(out[0]);
    const std::string errorText = ReadAll(err[0]);
    if (errors) *errors = errorText;
    ::waitpid(pid, &status, 0);
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
  }

  static std::string ReadAll(int descriptor) {
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(descriptor, buffer, sizeof buffer)) > 0;)
      text.append(buffer, static_cast<size_t>(got));
    ::close(descriptor);
    return text;
  }

  // Plays `count` matches from seed 1 twice: a line per match and the summary, the same both
  // times. The first time's lines.
  std::vector<std::string> ExpectTheSameMatchesTwice(int count) {
    int status = -1;
    const std::vector<std::string> arguments{"--ai-vs-ai", std::to_string(count), "--seed", "1"};
    const std::vector<std::string> first = Run(arguments, status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    EXPECT_EQ(first.size(), static_cast<size_t>(count) + 1);
    if (first.size() != static_cast<size_t>(count) + 1) return first;
    for (int match = 1; match <= count; ++match) {
      const std::string& line = first[static_cast<size_t>(match - 1)];
      EXPECT_EQ(line.rfind("match " + std::to_string(match) + ", seed " + std::to_string(match) + ": ", 0), 0u) << line;
      EXPECT_NE(line.find(" rounds, "), std::string::npos) << line;
      EXPECT_NE(line.find(" operations; hit points Player "), std::string::npos) << line;
    }
    EXPECT_EQ(first.back().rfind(std::to_string(count) + " matches: Player ", 0), 0u) << first.back();
    EXPECT_NE(first.back().find("; mean rounds "), std::string::npos) << first.back();
    EXPECT_EQ(Run(arguments, status), first);
    return first;
  }
};

// Twenty whole matches take minutes in a debug build with the sanitizers: the release check
// (scripts/release-check) plays them.
class ReleaseCheckHeadlessPlayTest : public HeadlessPlayTest {};

TEST_F(HeadlessPlayTest, AiVsAiPrintsALinePerMatchAndASummaryAndTheSameSeedTheSameLines) {
  const std::vector<std::string> first = ExpectTheSameMatchesTwice(2);
  ASSERT_EQ(first.size(), 3u);
  // Another seed, another first match: seed 2 plays what the second match played.
  int status = -1;
  const std::vector<std::string> other = Run({"--ai-vs-ai", "1", "--seed", "2"}, status);
  ASSERT_EQ(other.size(), 1u);
  EXPECT_EQ(other[0].substr(other[0].find(':')), first[1].substr(first[1].find(':')));
}

TEST_F(ReleaseCheckHeadlessPlayTest, TwentyMatchesPlayTheSameLinesAgain) { ExpectTheSameMatchesTwice(20); }

TEST_F(HeadlessPlayTest, WithoutATerminalTheGamePlaysOneMatchAndPrintsEachOperationAndTheResult) {
  int status = -1;
  const std::vector<std::string> lines = Run({}, status);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
  ASSERT_GE(lines.size(), 2u);
  for (size_t i = 0; i + 1 < lines.size(); ++i) EXPECT_EQ(lines[i].rfind("No.", 0), 0u) << lines[i];
  EXPECT_EQ(lines.back().rfind("match 1, seed 1: ", 0), 0u) << lines.back();
  EXPECT_NE(lines.back().find(std::to_string(lines.size() - 1) + " operations"), std::string::npos) << lines.back();
}

// Run headless, the game prints what went wrong with the player's stored data, a line each.
TEST_F(HeadlessPlayTest, NoticesAboutStoredDataArePrintedOnTheirOwnLines) {
  // A damaged save, kept aside at start.
  std::filesystem::create_directories(dataFolder() / "Saves");
  std::ofstream(dataFolder() / "Saves" / "save.dat") << "{\"ints\":";
  // A data folder where a file stands in the way, so that the preferences cannot be written as
  // the game quits.
  std::ofstream(dataFolder() / "taken") << "";
  struct Case {
    std::filesystem::path data;
    std::string line;
  };
  const Case cases[] = {
      {dataFolder(), "wuxing: save.dat was damaged: kept as save.dat.bad\n"},
      {dataFolder() / "taken" / "data", "wuxing: preferences.json could not be saved: its folder cannot be written\n"},
  };
  for (const Case& c : cases) {
    int status = -1;
    std::string errors;
    Run({"--frames", "3"}, status, &errors, c.data);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    EXPECT_NE(errors.find(c.line), std::string::npos) << errors;
    const size_t first = errors.find(c.line);
    EXPECT_EQ(errors.find(c.line, first + 1), std::string::npos) << "told once: " << errors;
  }
}

}  // namespace headless_play_test
}  // namespace wx
