// The log consoles: what they keep of the log, how they publish and copy it, and lines from
// other threads.
#include "debug/panels/log_consoles.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "debug/development_start.h"
#include "engine/clipboard.h"
#include "engine/game_object.h"
#include "engine/immediate_gui.h"
#include "engine/log.h"
#include "engine/testing/fixture.h"
#include "engine/world.h"

namespace wx {
namespace {

// Keeps in one vector what the UiLogConsoles made by MakeUiConsole publish, in order, so a test
// can check both the texts and how often they were published.
class LogConsolesTest : public engine::testing::EngineTest {
 protected:
  UiLogConsole* MakeUiConsole() {
    auto* console = Make("Console")->AddComponent<UiLogConsole>();
    // The listener adds to the fixture's vector and never clears it, so a test that checks a later
    // publication has to clear it first.
    console->onConsoleTextUpdated.AddListener([this](const std::string& text) { published.push_back(text); });
    return console;
  }
  // Both ends are included: LogLines(1, 24) writes 24 lines.
  static void LogLines(int from, int to) {
    for (int i = from; i <= to; ++i) engine::Log::Info("line " + std::to_string(i));
  }
  std::vector<std::string> published;
};

TEST_F(LogConsolesTest, GuiConsoleShowsTheLastTwentyLinesNewestFirst) {
  auto* console = Make("Console")->AddComponent<GuiLogConsole>();
  // With the warning below, 25 lines go in. The 20 kept are 6 to 25, and drawing the newest first
  // puts 25 at the front and 6 at the end.
  LogLines(1, 24);
  engine::Log::Warning("line 25");
  Tick();
  ASSERT_EQ(console->logStrings.size(), 20u);
  std::vector<std::string> labels;
  // The recorder also holds buttons such as Clear, so the labels are picked out before they are
  // counted.
  for (const engine::GuiControl& control : engine::ImmediateGui::Of(world()).recorder().controls())
    if (control.kind == engine::GuiControl::Kind::Label) labels.push_back(control.text);
  ASSERT_EQ(labels.size(), 20u);
  EXPECT_EQ(labels.front(), "<color=yellow>line 25</color>");
  EXPECT_EQ(labels[1], "<color=white>line 24</color>");
  EXPECT_EQ(labels.back(), "<color=white>line 6</color>");
  // A recorded click takes effect when the console is drawn again, hence the Tick before the list
  // is checked.
  ASSERT_TRUE(engine::ImmediateGui::Of(world()).recorder().ClickOn("Clear"));
  Tick();
  EXPECT_TRUE(console->logStrings.empty());
}

TEST_F(LogConsolesTest, GuiConsoleWidthSwitchesBetweenMaxAndDefault) {
  auto* console = Make("Console")->AddComponent<GuiLogConsole>();
  console->topLeft = {20, 0};
  auto& recorder = engine::ImmediateGui::Of(world()).recorder();
  Tick();
  ASSERT_TRUE(recorder.ClickOn("Max Width"));
  Tick();
  // The first frame takes the click; the second draws the console with its new width in place,
  // before the next button is looked up.
  Tick();
  EXPECT_EQ(console->labelWidth, 1900);
  ASSERT_TRUE(recorder.ClickOn("Default Width"));
  Tick();
  EXPECT_EQ(console->labelWidth, 100);
}

TEST_F(LogConsolesTest, UiConsoleKeepsItsHistoryAndReversesItOnce) {
  UiLogConsole* console = MakeUiConsole();
  LogLines(1, 51);
  Tick();
  ASSERT_EQ(console->logDatas.size(), 50u);
  EXPECT_EQ(console->logDatas.front().logString, "line 2");
  EXPECT_EQ(console->logDatas.back().logString, "line 51");
  ASSERT_EQ(published.size(), 1u) << "a burst of lines is published once";
  published.clear();
  // Reversing turns the stored history round and publishes it again. The second Tick shows that
  // this happens once and not on each frame.
  console->SetReversed(true);
  Tick();
  Tick();
  ASSERT_EQ(published.size(), 1u);
  EXPECT_TRUE(published[0].starts_with("line 51\nline 50\n"));
  engine::Log::Info("line 52");
  Tick();
  EXPECT_EQ(console->logDatas.front().logString, "line 52");
  EXPECT_EQ(console->logDatas.back().logString, "line 3");
}

TEST_F(LogConsolesTest, TintedLinesArePublishedInColourAndCopiedWithTheirType) {
  // Without this CopyToClipboard would refuse, and the copied texts below could not be compared.
  SetDevelopmentStart(world(), true);
  struct Case {
    bool tint;
    engine::LogType type;
    std::string published, copied;
  };
  // Tinting changes the two outputs differently: the published text gets a colour tag, the copied
  // one a type in brackets. A line of type Log gets neither even when tinted, and an untinted
  // warning stays bare in both.
  const Case cases[] = {
      {false, engine::LogType::Warning, "careful", "careful"},
      {true, engine::LogType::Warning, "<color=#FFEB04FF>careful</color>", "[Warning] careful"},
      {true, engine::LogType::Error, "<color=#FF0000FF>careful</color>", "[Error] careful"},
      {true, engine::LogType::Exception, "<color=#FF0000FF>careful</color>", "[Exception] careful"},
      {true, engine::LogType::Log, "careful", "careful"},
  };
  for (const Case& c : cases) {
    UiLogConsole* console = MakeUiConsole();
    console->tintText = c.tint;
    published.clear();
    engine::Log::Write(c.type, "careful");
    Tick();
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(published[0], c.published);
    console->CopyToClipboard();
    EXPECT_EQ(engine::Clipboard::GetText(), c.copied);
    // A console left alive would hear the next case's line as well and publish it into the same
    // vector, so the count of one would fail.
    engine::DestroyImmediate(console->gameObject());
  }
}

TEST_F(LogConsolesTest, OnlyADevelopmentStartCopiesTheLog) {
  UiLogConsole* console = MakeUiConsole();
  // A known text in the clipboard makes the refused copy visible: it has to be still there
  // afterwards.
  engine::Clipboard::SetText("kept");
  engine::Log::Info("secret");
  Tick();
  console->CopyToClipboard();
  EXPECT_EQ(engine::Clipboard::GetText(), "kept");
  SetDevelopmentStart(world(), true);
  engine::Log::Info("more");
  Tick();
  console->CopyToClipboard();
  // The refusal is itself logged, so the console records it between the two lines, and the later
  // copy contains it.
  EXPECT_EQ(engine::Clipboard::GetText(),
            "secret\nThe log is copied to the clipboard only in a development start\nmore");
}

TEST_F(LogConsolesTest, PausedConsoleRecordsAndPublishesOnceItGoesOn) {
  UiLogConsole* console = MakeUiConsole();
  console->historyCount = 3;
  // The pause is set with a number: 1 stops publishing and 0 lets it go on.
  console->SetPaused(1.f);
  LogLines(1, 5);
  Tick();
  Tick();
  EXPECT_TRUE(published.empty());
  console->SetPaused(0.f);
  Tick();
  ASSERT_EQ(published.size(), 1u);
  EXPECT_EQ(published[0], "line 3\nline 4\nline 5");
  published.clear();
  console->RemoveAllLogs();
  Tick();
  console->RemoveOldestLog();
  Tick();
  // The single empty text comes from RemoveAllLogs; RemoveOldestLog then finds nothing to remove
  // and adds no second one.
  EXPECT_EQ(published, std::vector<std::string>{""}) << "removing from an empty console publishes nothing";
}

TEST_F(LogConsolesTest, LinesFromAnotherThreadKeepTheirOrder) {
  UiLogConsole* console = MakeUiConsole();
  engine::Log::Info("before");
  // The scope names the test's world on the new thread before anything is logged there. The world
  // is captured by reference, which holds because the thread is joined inside the test.
  std::thread other([&world = world()] {
    engine::WorldScope scope(world);
    for (int i = 0; i < 3; ++i) engine::Log::Warning("from the store's thread " + std::to_string(i));
  });
  // Joining before "after" is logged fixes the expected order; otherwise the two threads could
  // interleave.
  other.join();
  engine::Log::Info("after");
  Tick();
  std::vector<std::string> lines;
  for (const auto& data : console->logDatas) lines.push_back(data.logString);
  EXPECT_EQ(lines, (std::vector<std::string>{"before", "from the store's thread 0", "from the store's thread 1",
                                             "from the store's thread 2", "after"}));
}

TEST_F(LogConsolesTest, ConsolesHearTheLogOnlyWhileEnabled) {
  UiLogConsole* console = MakeUiConsole();
  // A line logged while the console is disabled is lost to it: enabling it again does not fetch
  // "unheard" later.
  console->SetEnabled(false);
  engine::Log::Info("unheard");
  console->SetEnabled(true);
  engine::Log::Info("heard");
  Tick();
  ASSERT_EQ(console->logDatas.size(), 1u);
  EXPECT_EQ(console->logDatas[0].logString, "heard");
}

TEST_F(LogConsolesTest, SpeakerSaysItsNameAndContentWithoutBlanks) {
  auto* speaker = Make("Tester")->AddComponent<DebugLogSpeaker>();
  speaker->Speak();
  EXPECT_TRUE(logs().Has(engine::LogType::Log, "TesterSays:测试专用"));
}

}  // namespace
}  // namespace wx
