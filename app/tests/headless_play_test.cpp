// The game itself run without a terminal: computer-versus-computer matches and their lines.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "engine/testing/fixture.h"

namespace wx {
namespace headless_play_test {

class HeadlessPlayTest : public engine::testing::EngineTest {
 protected:
  // What the game prints on its standard output when run with the arguments, its input empty and
  // not a terminal; the exit status goes to `status`.
  std::vector<std::string> Run(const std::vector<std::string>& arguments, int& status) {
    int out[2];
    EXPECT_EQ(::pipe(out), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::setenv("WUXING_DATA_DIR", dataFolder().c_str(), 1);
      const int nothing = ::open("/dev/null", O_RDONLY);
      ::dup2(nothing, STDIN_FILENO);
      ::dup2(out[1], STDOUT_FILENO);
      ::close(out[0]);
      std::vector<char*> argv{const_cast<char*>(WX_GAME_PATH)};
      for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
      argv.push_back(nullptr);
      ::execv(WX_GAME_PATH, argv.data());
      ::_exit(127);
    }
    ::close(out[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(got));
    ::close(out[0]);
    ::waitpid(pid, &status, 0);
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
  }
};

// Twenty whole matches take a few minutes in a debug build with the sanitizers.
TEST_F(HeadlessPlayTest, AiVsAiPrintsALinePerMatchAndASummaryAndTheSameSeedTheSameLines) {
  int status = -1;
  const std::vector<std::string> first = Run({"--ai-vs-ai", "20", "--seed", "1"}, status);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
  ASSERT_EQ(first.size(), 21u);
  for (int match = 1; match <= 20; ++match) {
    const std::string& line = first[static_cast<size_t>(match - 1)];
    EXPECT_EQ(line.rfind("match " + std::to_string(match) + ", seed " + std::to_string(match) + ": ", 0), 0u) << line;
    EXPECT_NE(line.find(" rounds, "), std::string::npos) << line;
    EXPECT_NE(line.find(" operations; hit points Player "), std::string::npos) << line;
  }
  EXPECT_EQ(first.back().rfind("20 matches: Player ", 0), 0u) << first.back();
  EXPECT_NE(first.back().find("; mean rounds "), std::string::npos) << first.back();

  const std::vector<std::string> second = Run({"--ai-vs-ai", "20", "--seed", "1"}, status);
  EXPECT_EQ(second, first);
  // Another seed, another first match.
  const std::vector<std::string> other = Run({"--ai-vs-ai", "1", "--seed", "2"}, status);
  ASSERT_EQ(other.size(), 1u);
  EXPECT_EQ(other[0].substr(other[0].find(':')), first[1].substr(first[1].find(':')));
}

TEST_F(HeadlessPlayTest, WithoutATerminalTheGamePlaysOneMatchAndPrintsEachOperationAndTheResult) {
  int status = -1;
  const std::vector<std::string> lines = Run({}, status);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
  ASSERT_GE(lines.size(), 2u);
  for (size_t i = 0; i + 1 < lines.size(); ++i)
    EXPECT_EQ(lines[i].rfind("No.", 0), 0u) << lines[i];
  EXPECT_EQ(lines.back().rfind("match 1, seed 1: ", 0), 0u) << lines.back();
  EXPECT_NE(lines.back().find(std::to_string(lines.size() - 1) + " operations"), std::string::npos) << lines.back();
}

}  // namespace headless_play_test
}  // namespace wx
