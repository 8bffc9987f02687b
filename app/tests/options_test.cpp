#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.h"

namespace wx {
namespace options_test {

TEST(Options, ParsesEveryOptionAndRefusesWhatItDoesNotKnow) {
  auto all = ParseOptions({"--headless", "--frames", "600", "--version", "--help"});
  ASSERT_TRUE(all.ok()) << all.error();
  EXPECT_TRUE(all->headless);
  EXPECT_EQ(all->frames, 600);
  EXPECT_TRUE(all->version);
  EXPECT_TRUE(all->help);

  auto none = ParseOptions({});
  ASSERT_TRUE(none.ok());
  EXPECT_FALSE(none->headless);
  EXPECT_FALSE(none->frames);

  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  };
  const Case refused[] = {
      {{"--frames"}, "--frames needs a whole number of frames"},
      {{"--frames", "-3"}, "--frames needs a whole number of frames"},
      {{"--frames", "12x"}, "--frames needs a whole number of frames"},
      {{"--frames", "99999999999999999999"}, "--frames needs a whole number of frames"},
      {{"--fast"}, "unknown option '--fast'"},
  };
  for (const Case& c : refused) {
    auto parsed = ParseOptions(c.arguments);
    EXPECT_FALSE(parsed.ok()) << c.arguments.back();
    EXPECT_EQ(parsed.error(), c.error);
  }
}

TEST(Options, HelpListsEveryOption) {
  for (const char* option : {"--help", "--version", "--headless", "--frames N"})
    EXPECT_NE(std::string(kUsage).find(option), std::string::npos) << option;
}

TEST(Options, TheTerminalFrontEndNeedsATerminalOnBothSidesAndNoHeadlessRun) {
  Options plain;
  Options headless;
  headless.headless = true;
  Options counted;
  counted.frames = 600;
  struct Case {
    const Options& options;
    bool input;
    bool output;
    FrontEndKind expected;
  };
  const Case cases[] = {
      {plain, true, true, FrontEndKind::Terminal},   {plain, false, true, FrontEndKind::Headless},
      {plain, true, false, FrontEndKind::Headless},  {plain, false, false, FrontEndKind::Headless},
      {headless, true, true, FrontEndKind::Headless}, {counted, true, true, FrontEndKind::Headless},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseFrontEnd(c.options, c.input, c.output), c.expected)
        << "input " << c.input << ", output " << c.output;
}

}  // namespace options_test
}  // namespace wx
