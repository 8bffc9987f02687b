/*
 * Checks that what is written through Log comes out as LogEntry records at the sinks of the
 * current world's hub. The fixture opens a world, makes it current and registers a capturing sink,
 * so a test logs first and then reads the stored entries. Further sinks join where order, removal,
 * nesting or a second world matter. The console test needs no world, as it formats entries
 * directly.
 */
#include "engine/log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "engine/world.h"

namespace log_test {

using engine::Log;
using engine::LogEntry;
using engine::LogType;

// Sits inside a namespace, yet the expected context "Fireball (Spell)" holds just the bare class
// name after the object's name.
class Spell : public engine::Object {
 public:
  using Object::Object;
};

class LogTest : public testing::Test {
 protected:
  // Members are initialised before this body runs, so scope has already made world current and
  // Hub() is that world's hub. Registering here also puts the capturing sink ahead of the sinks a
  // test adds.
  LogTest() {
    captureId = Log::Hub().AddSink([this](const LogEntry& entry) { entries.push_back(entry); });
  }

  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const LogEntry& e : entries) out.push_back(e.message);
    return out;
  }

  // Declared before scope: members are built in this order and destroyed in reverse, so the world
  // outlives the scope that refers to it.
  engine::World world;
  engine::WorldScope scope{world};
  std::vector<LogEntry> entries;
  int captureId = 0;
};

TEST_F(LogTest, SinksReceiveTheLevelTextAndContext) {
  Spell fireball("Fireball");
  struct Case {
    void (*write)(std::string_view, const engine::Object*);
    LogType type;
  };
  const Case cases[] = {{&Log::Info, LogType::Log},
                        {&Log::Warning, LogType::Warning},
                        {&Log::Error, LogType::Error},
                        {&Log::Exception, LogType::Exception}};
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::EnumName(c.type));
    entries.clear();
    c.write("<color=yellow>plain text</color>", nullptr);
    c.write("with context", &fireball);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].type, c.type);
    EXPECT_EQ(entries[0].message, "<color=yellow>plain text</color>");
    EXPECT_EQ(entries[0].contextId, 0);
    EXPECT_EQ(entries[0].context, "");
    EXPECT_EQ(entries[1].type, c.type);
    EXPECT_EQ(entries[1].message, "with context");
    EXPECT_EQ(entries[1].contextId, fireball.GetInstanceID());
    EXPECT_EQ(entries[1].context, "Fireball (Spell)");
  }
}

TEST_F(LogTest, FormattedFormsFillThePatternOrKeepItWhenMalformed) {
  Spell fireball("Fireball");
  Log::InfoFormat("{0} effects elapse time", 3);
  Log::WarningFormat(&fireball, "Cannot {0} in state {1}", "cast", LogType::Error);
  Log::ErrorFormat("Invalid value for {0}: {1}", "DefaultFixedDeltaTime", -0.5f);
  // A pattern that cannot be filled is still logged as raw text, with level and context intact.
  // Here the brace is unclosed; the next call asks for argument 1 when only argument 0 is given.
  Log::ExceptionFormat(&fireball, "unclosed {0", 1);
  Log::InfoFormat("missing {1}", 1);

  EXPECT_EQ(Messages(),
            (std::vector<std::string>{"3 effects elapse time", "Cannot cast in state Error",
                                      "Invalid value for DefaultFixedDeltaTime: -0.5", "unclosed {0", "missing {1}"}));
  EXPECT_EQ(entries[1].type, LogType::Warning);
  EXPECT_EQ(entries[1].context, "Fireball (Spell)");
  EXPECT_EQ(entries[3].type, LogType::Exception);
  EXPECT_EQ(entries[3].contextId, fireball.GetInstanceID());
}

TEST_F(LogTest, SinksRunInOrderAndRemovedOnesGetNothingMore) {
  std::vector<std::string> calls;
  const int first = Log::Hub().AddSink([&](const LogEntry& e) { calls.push_back("first " + e.message); });
  const int second = Log::Hub().AddSink([&](const LogEntry& e) { calls.push_back("second " + e.message); });
  Log::Info("a");
  EXPECT_TRUE(Log::Hub().RemoveSink(first));
  Log::Info("b");
  EXPECT_FALSE(Log::Hub().RemoveSink(first));
  EXPECT_FALSE(Log::Hub().RemoveSink(12345));
  EXPECT_TRUE(Log::Hub().RemoveSink(second));
  // The fixture's own sink goes too, so "c" reaches no sink and Messages() stops at "b".
  EXPECT_TRUE(Log::Hub().RemoveSink(captureId));
  Log::Info("c");
  EXPECT_EQ(calls, (std::vector<std::string>{"first a", "second a", "second b"}));
  EXPECT_EQ(Messages(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(LogTest, SinksMayLogAddAndRemoveSinksWhileTheyRun) {
  engine::LogHub& hub = Log::Hub();
  // Logs once more from inside the dispatch.
  hub.AddSink([](const LogEntry& e) {
    if (e.message == "outer") Log::Warning("inner");
  });
  // Removes itself at its first entry ("inner"), so the rest of the "outer" dispatch skips it.
  int selfRemoving = 0;
  int selfRemovingCalls = 0;
  // The id is known only once AddSink returns, so the lambda captures the variable by reference
  // and reads it when called.
  selfRemoving = hub.AddSink([&](const LogEntry&) {
    ++selfRemovingCalls;
    hub.RemoveSink(selfRemoving);
  });
  // Adds a sink while "inner" is being dispatched: the new sink sees only the entries after it.
  std::vector<std::string> late;
  bool added = false;
  hub.AddSink([&](const LogEntry&) {
    // Without this guard each entry would add another sink. "inner" sets the flag, because the
    // nested dispatch gets here before the "outer" one resumes.
    if (added) return;
    added = true;
    hub.AddSink([&](const LogEntry& e) { late.push_back(e.message); });
  });

  Log::Info("outer");
  Log::Info("after");

  std::vector<std::string> messages = Messages();
  std::sort(messages.begin(), messages.end());
  EXPECT_EQ(messages, (std::vector<std::string>{"after", "inner", "outer"}));
  EXPECT_EQ(selfRemovingCalls, 1);
  EXPECT_EQ(late, (std::vector<std::string>{"after"}));
}

TEST_F(LogTest, EveryEntryArrivesWhenManyThreadsLogAtOnce) {
  constexpr int kThreads = 8;
  constexpr int kEntries = 500;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([this, t] {
      // Opened on each thread so that its log calls go to the fixture's world.
      engine::WorldScope threadScope(world);
      for (int i = 0; i < kEntries; ++i) Log::InfoFormat("{0}:{1}", t, i);
    });
  }
  // Joining comes before reading entries. The capturing sink appends without a lock of its own, so
  // getting all 8 * 500 = 4000 entries relies on the hub not running it on two threads at once.
  for (std::thread& thread : threads) thread.join();

  ASSERT_EQ(entries.size(), static_cast<std::size_t>(kThreads * kEntries));
  std::vector<std::string> messages = Messages();
  std::sort(messages.begin(), messages.end());
  std::vector<std::string> expected;
  for (int t = 0; t < kThreads; ++t)
    for (int i = 0; i < kEntries; ++i) expected.push_back(std::to_string(t).append(":").append(std::to_string(i)));
  // Threads interleave freely, so both lists are compared in text order, where "0:10" comes before
  // "0:2".
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(messages, expected);
}

TEST_F(LogTest, EachWorldHasItsOwnSinks) {
  engine::World other;
  std::vector<std::string> otherMessages;
  {
    engine::WorldScope otherScope(other);
    Log::Hub().AddSink([&](const LogEntry& e) { otherMessages.push_back(e.message); });
    Log::Info("in the other world");
  }
  Log::Info("in this world");
  EXPECT_EQ(otherMessages, (std::vector<std::string>{"in the other world"}));
  EXPECT_EQ(Messages(), (std::vector<std::string>{"in this world"}));
}

TEST(LogConsole, WritesOneLinePerEntryWithItsLevel) {
  struct Case {
    LogType type;
    std::string_view line;
  };
  const Case cases[] = {{LogType::Log, "[Log] text"},
                        {LogType::Warning, "[Warning] text"},
                        {LogType::Error, "[Error] text"},
                        {LogType::Exception, "[Exception] text"}};
  for (const Case& c : cases) EXPECT_EQ(engine::ConsoleLine({c.type, "text", 0, {}}), c.line);

  testing::internal::CaptureStderr();
  // The id 3 and the context "Settings (Asset)" are set here but must not show up in the printed
  // line.
  engine::ConsoleSink({LogType::Warning, "Dynamic Settings asset is created.", 3, "Settings (Asset)"});
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[Warning] Dynamic Settings asset is created.\n");
}

}  // namespace log_test
