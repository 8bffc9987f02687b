/*
 * Runs the WeGame ladder downloader through engine frames: one request is started, another takes
 * its place, and the outcome arrives on a later tick. It also covers a downloader destroyed with a
 * request under way, and an entry that hides because its ladder is unavailable.
 */
#include "progression/ladder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/game_object.h"
#include "engine/testing/fixture.h"

namespace wx {
namespace {

using LadderTest = engine::testing::EngineTest;

TEST_F(LadderTest, TheStoreLadderIsUnavailableAndEndsEachRequestOnceWithFailureAndNoRows) {
  auto* downloader = Make("ladder")->AddComponent<WeGameLadderDownloader>();
  downloader->leaderboardName = "encounters";
  EXPECT_FALSE(downloader->IsAvailable());
  EXPECT_EQ(downloader->ladder.rankStart, -4);
  EXPECT_EQ(downloader->ladder.rankEnd, 5);
  // Each completion is kept as its success flag and row count, so a second or early one would show
  // in the list.
  std::vector<std::pair<bool, std::size_t>> completions;
  downloader->DownloadCompleted.Add([&completions](LadderDownloader*, bool success, std::vector<LadderEntry> entries) {
    completions.emplace_back(success, entries.size());
  });
  downloader->Download();
  // Held as Refs because the check after the ticks reads them once the requests are destroyed,
  // when a Ref turns false.
  engine::Ref<WeGameLeaderboardScoresDownloader> first(downloader->ActiveDownloader());
  int firstEnds = 0;
  first->Completed.Add([&firstEnds](WeGameLeaderboardScoresDownloader*, bool) { ++firstEnds; });
  downloader->Download();  // the first request runs on, unobserved
  engine::Ref<WeGameLeaderboardScoresDownloader> second(downloader->ActiveDownloader());
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(second->gameObject()->name(), "WeGame Leaderboard encounters download AroundUser scores rank from -4 to 5");
  EXPECT_TRUE(completions.empty()) << "never inside the call";
  Tick();
  Tick();
  EXPECT_EQ(firstEnds, 1) << "the first request was not cancelled";
  EXPECT_THAT(completions, ::testing::ElementsAre(std::pair<bool, std::size_t>(false, 0)));
  EXPECT_FALSE(first || second) << "each request went with its end";
  EXPECT_EQ(downloader->ActiveDownloader(), nullptr);

  // This request is still pending when its downloader goes; the count staying at 1 shows that no
  // completion follows.
  downloader->Download();
  world().DestroyImmediate(downloader->gameObject());
  Tick();
  EXPECT_EQ(completions.size(), 1u);
}

TEST_F(LadderTest, TheLadderEntryIsHiddenWhileTheLadderCannotBeUsed) {
  engine::GameObject* entry = Make("ladder_entry");
  Make("ladder", entry)->AddComponent<WeGameLadderDownloader>();
  entry->AddComponent<LadderEntryVisibility>();
  Tick();
  EXPECT_FALSE(entry->activeSelf());
}

}  // namespace
}  // namespace wx
