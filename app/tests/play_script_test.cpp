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
  // The script's standard error, with a cmake whose build prints `progress`.
  std::string ToldWhilePlaying(const std::string& progress) {
    const std::filesystem::path stub = dataFolder() / "bin";
    std::filesystem::create_directories(stub);
    {
      std::ofstream cmake(stub / "cmake");
      cmake << "#!/bin/sh\n"
            << "case \"$*\" in\n"
            << "  *--build*) printf '" << progress << "' ;;\n"
            << "esac\n";
    }
    std::filesystem::permissions(stub / "cmake", std::filesystem::perms::owner_all);
    const std::string command =
        "PATH='" + stub.string() + "':\"$PATH\" '" WX_SOURCE_DIR "/scripts/play' --version 2>&1 >/dev/null";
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
  constexpr const char* kRecheck = "[0/2] Re-checking globbed directories...\\n";
  const std::string building = ToldWhilePlaying(
      std::string(kRecheck) + "[1/2] Building CXX object app/main.cpp.o\\n[2/2] Linking CXX executable app/wuxing\\n");
  EXPECT_NE(
      building.find("play: building the game (wuxing) in build/release; it starts once built (a first build "
                    "takes a few minutes)\n[1/2] Building CXX object app/main.cpp.o\n[2/2] Linking CXX executable "
                    "app/wuxing\n"),
      std::string::npos)
      << building;

  const std::string upToDate = ToldWhilePlaying(std::string(kRecheck) + "ninja: no work to do.\\n");
  EXPECT_EQ(upToDate.find("play: building"), std::string::npos) << upToDate;
  EXPECT_EQ(upToDate.find("Re-checking"), std::string::npos) << upToDate;
  EXPECT_EQ(upToDate.find("no work to do"), std::string::npos) << upToDate;
}

}  // namespace play_script_test
}  // namespace wx
