/*
 * Checks that the reported folders derive from the HOME environment variable, and that an override
 * replaces one folder's answer until it is removed.
 */
#include "engine/special_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/testing/fixture.h"

namespace engine {
namespace {

class SpecialFolderTest : public testing::EngineTest {};

TEST_F(SpecialFolderTest, FoldersFollowTheHomeFolder) {
  const char* home = std::getenv("HOME");
  if (!home || !*home) GTEST_SKIP() << "no home folder";
  EXPECT_EQ(SpecialFolders::GetFolderPath(SpecialFolder::MyDocuments), std::filesystem::path(home));
  EXPECT_EQ(SpecialFolders::GetFolderPath(SpecialFolder::Desktop), std::filesystem::path(home) / "Desktop");
}

TEST_F(SpecialFolderTest, OverrideStandsForTheSystemUntilRemoved) {
  // An empty path is an override in its own right, unlike std::nullopt below, which removes it:
  // the lookup must answer the empty path and not fall back to the home folder.
  SpecialFolders::Override(SpecialFolder::MyDocuments, std::filesystem::path());
  EXPECT_TRUE(SpecialFolders::GetFolderPath(SpecialFolder::MyDocuments).empty());
  SpecialFolders::Override(SpecialFolder::MyDocuments, dataFolder() / "docs");
  EXPECT_EQ(SpecialFolders::GetFolderPath(SpecialFolder::MyDocuments), dataFolder() / "docs");
  SpecialFolders::Override(SpecialFolder::MyDocuments, std::nullopt);
  const char* home = std::getenv("HOME");
  // With HOME unset or empty the expected answer is an empty path, so this test needs no skip.
  EXPECT_EQ(SpecialFolders::GetFolderPath(SpecialFolder::MyDocuments),
            std::filesystem::path(home && *home ? home : ""));
}

}  // namespace
}  // namespace engine
