/*
 * Checks how command line words become an Options value, and which front end such a value leads
 * to. ParseOptions gives either the options or an error text, and the refusal tests compare that
 * text to the letter, so rewording a message means changing it here too. The last test does no
 * parsing: it fills in Options by hand and passes them to ChooseFrontEnd.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wx {
namespace options_test {

TEST(Options, ParsesEveryOptionAndRefusesWhatItDoesNotKnow) {
  // --headless and --window are accepted together here; which of them wins is settled later, by
  // ChooseFrontEnd.
  auto all = ParseOptions({"--headless", "--frames", "600", "--version", "--help", "--ai-vs-ai", "20", "--seed", "7",
                           "--window", "--online", "ws://127.0.0.1:7000", "--store"});
  ASSERT_TRUE(all.ok()) << all.error();
  EXPECT_TRUE(all->headless);
  EXPECT_TRUE(all->window);
  EXPECT_EQ(all->frames, 600);
  EXPECT_TRUE(all->version);
  EXPECT_TRUE(all->help);
  EXPECT_EQ(all->aiVsAi, 20);
  EXPECT_EQ(all->seed, 7);
  EXPECT_EQ(all->online, "ws://127.0.0.1:7000");
  EXPECT_TRUE(all->store);

  auto none = ParseOptions({});
  ASSERT_TRUE(none.ok());
  EXPECT_FALSE(none->headless);
  EXPECT_FALSE(none->window);
  EXPECT_FALSE(none->frames);
  EXPECT_FALSE(none->aiVsAi);
  EXPECT_FALSE(none->seed);
  // Used as a truth value, which a plain string could not be: a missing address is a state of its
  // own, not an empty text.
  EXPECT_FALSE(none->online);
  EXPECT_FALSE(none->store);

  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  };
  // The numbers sit at or past the edges. 4294967296 is 2 to the power 32, which would become the
  // valid seed 0 if it were cut to 32 bits before the range check. In the last case 3 matches take
  // 3 seeds in a row: from 2147483646 they would run to 2147483648, one past the limit, while
  // 2147483645 ends exactly on it.
  const Case refused[] = {
      {{"--frames"}, "--frames needs a whole number of frames, from 0 to 9223372036854775807"},
      {{"--frames", "-1"}, "--frames needs a whole number of frames, from 0 to 9223372036854775807"},
      {{"--frames", "12x"}, "--frames needs a whole number of frames, from 0 to 9223372036854775807"},
      {{"--frames", "99999999999999999999"}, "--frames needs a whole number of frames, from 0 to 9223372036854775807"},
      {{"--fast"}, "unknown option '--fast'"},
      {{"--ai-vs-ai"}, "--ai-vs-ai needs a whole number of matches, from 1 to 2147483647"},
      {{"--ai-vs-ai", "0"}, "--ai-vs-ai needs a whole number of matches, from 1 to 2147483647"},
      {{"--seed", "-5"}, "--seed needs a whole number, from 0 to 2147483647"},
      {{"--seed", "4294967296"}, "--seed needs a whole number, from 0 to 2147483647"},
      {{"--ai-vs-ai", "3", "--seed", "2147483646"},
       "--seed leaves too few seeds for the matches: with --ai-vs-ai 3 it may be at most 2147483645"},
  };
  const std::string kOnlineError =
      "--online needs a lobby server's address: ws://HOST:PORT, with a port from 1 to 65535";
  // Nearly every address breaks one rule: the scheme, a missing host or port, a port just outside
  // 1 to 65535, a trailing path, a space, or a letter o among the digits.
  for (const char* url : {"", "127.0.0.1:7000", "http://host:80", "ws://host", "ws://:80", "ws://host:0",
                          "ws://host:65536", "ws://host:80/path", "ws://ho st:80", "ws://host:8o", "wss://host:443"})
    EXPECT_EQ(ParseOptions({"--online", url}).error(), kOnlineError) << url;
  EXPECT_EQ(ParseOptions({"--online"}).error(), kOnlineError);
  // Both end values of the port are accepted. The bracketed host has colons of its own, so the
  // first colon after the scheme cannot be taken as the start of the port.
  for (const char* url : {"ws://localhost:1", "ws://lobby.example.org:65535", "ws://[::1]:7000"})
    EXPECT_EQ(ParseOptions({"--online", url})->online, url);
  for (const Case& c : refused) {
    auto parsed = ParseOptions(c.arguments);
    EXPECT_FALSE(parsed.ok()) << c.arguments.back();
    EXPECT_EQ(parsed.error(), c.error);
  }
}

TEST(Options, TheOtherStoresAreNamedAfterTheStoreOption) {
  struct Case {
    const char* argument;
    bool haoYou;
    const char* otherStore;
  };
  // haoyou sets the same `store` flag as a bare --store and leaves `otherStore` empty; the other
  // names do the reverse.
  for (const Case c : {Case{"--store=haoyou", true, ""}, Case{"--store=taptap", false, "taptap"},
                       Case{"--store=huawei-id", false, "huawei-id"}, Case{"--store=wegame", false, "wegame"}}) {
    auto parsed = ParseOptions({c.argument});
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    EXPECT_EQ(parsed->store, c.haoYou) << c.argument;
    EXPECT_EQ(parsed->otherStore, c.otherStore) << c.argument;
  }
  const std::string unknown =
      "--store= needs the name of a store or console: haoyou, taptap, huawei-game-service, huawei-id, xbox, "
      "playstation, switch, steam or wegame";
  // An empty name is refused, and so is one in the wrong case: names match exactly.
  for (const char* name : {"--store=", "--store=TapTap", "--store=epic"})
    EXPECT_EQ(ParseOptions({name}).error(), unknown);
  EXPECT_EQ(ParseOptions({"--store", "--store=steam"}).error(), "--store and --store=steam name two stores: give one");
}

TEST(Options, HelpListsEveryOption) {
  // This list is kept by hand, so a new option is checked for in the help only once it is added
  // here.
  for (const char* option : {"--help", "--version", "--headless", "--window", "--frames N", "--ai-vs-ai N", "--seed S",
                             "--online URL", "--store", "--store=NAME"})
    EXPECT_NE(std::string(kUsage).find(option), std::string::npos) << option;
}

TEST(Options, TheTerminalFrontEndNeedsATerminalOnBothSidesAndNoHeadlessRun) {
  Options plain;
  Options headless;
  headless.headless = true;
  Options counted;
  counted.frames = 600;
  Options matches;
  matches.aiVsAi = 20;
  Options window;
  window.window = true;
  // Copied from `window`, so the window flag is already set and just one more field differs.
  Options windowCounted = window;
  windowCounted.frames = 600;
  Options windowHeadless = window;
  windowHeadless.headless = true;
  struct Case {
    // A reference, so the Options objects above must outlive the table.
    const Options& options;
    bool input;
    bool output;
    FrontEndKind expected;
  };
  // A frame count or a number of matches makes the run headless even with a terminal on both
  // sides. With --window a frame count no longer does so, but --headless still does.
  const Case cases[] = {
      {plain, true, true, FrontEndKind::Terminal},
      {plain, false, true, FrontEndKind::Headless},
      {plain, true, false, FrontEndKind::Headless},
      {plain, false, false, FrontEndKind::Headless},
      {headless, true, true, FrontEndKind::Headless},
      {counted, true, true, FrontEndKind::Headless},
      {matches, true, true, FrontEndKind::Headless},
      // The window needs no terminal; a headless run asked for beside it stays headless.
      {window, false, false, FrontEndKind::Window},
      {windowCounted, true, true, FrontEndKind::Window},
      {windowHeadless, true, true, FrontEndKind::Headless},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseFrontEnd(c.options, c.input, c.output), c.expected)
        << "input " << c.input << ", output " << c.output;
}

}  // namespace options_test
}  // namespace wx
