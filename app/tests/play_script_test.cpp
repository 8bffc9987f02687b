// scripts/play run with a stand-in for cmake: what it tells on its standard error while the game
// is being built, and that it keeps quiet when there is nothing to build.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/testing/fixture.h"

namespace wx {
namespace play_script_test {

class PlayScriptTest : public engine::testing::EngineTest {
 protected:
  // The script's standard error, with a cmake whose dry run of the build prints `plan` and whose
  // build prints one progress line of the build tool's.
  std::string ToldWhilePlaying(const std::string& plan) {
    const std::filesystem::path stub = dataFolder() / "bin";
    std::filesystem::create_directories(stub);
    {
      std::ofstream cmake(stub / "cmake");
      cmake << "#!/bin/sh\n"
            << "case \"$*\" in\n"
            << "  *' -- -n') echo '" << plan << "' ;;\n"
            << "  *--build*) echo '[1/1] Linking CXX executable app/wuxing' ;;\n"
            << "esac\n";
    }
    std::filesystem::permissions(stub / "cmake", std::filesystem::perms::owner_all);
    const std::string command = "PATH='" + stub.string() + "':\"$PATH\" '" WX_SOURCE_DIR "/scripts/play' --version 2>&1 >/dev/null";
    std::string told;
    if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
      char buffer[4096];
      for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) told.append(buffer, got);
      ::pclose(pipe);
    }
    return told;
  }
};

TEST_F(PlayScriptTest, ABuildIsToldWithItsProgressAndNothingToBuildIsNot) {
  const std::string building = ToldWhilePlaying("[1/1] Linking CXX executable app/wuxing");
  EXPECT_NE(building.find("play: building the game (wuxing) in build/release; a first build takes a few minutes\n"),
            std::string::npos)
      << building;
  EXPECT_NE(building.find("[1/1] Linking CXX executable app/wuxing\n"), std::string::npos) << building;

  const std::string upToDate = ToldWhilePlaying("ninja: no work to do.");
  EXPECT_EQ(upToDate.find("play: building"), std::string::npos) << upToDate;
  EXPECT_EQ(upToDate.find("[1/1]"), std::string::npos) << upToDate;
}

}  // namespace play_script_test
}  // namespace wx
