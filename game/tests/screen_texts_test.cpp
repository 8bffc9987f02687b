#include "game/screen_texts.h"

#include <gtest/gtest.h>

#include "engine/storage_notices.h"
#include "engine/testing/fixture.h"
#include "game/game_content.h"
#include "localization/localization.h"

namespace wx {
namespace {

using Kind = engine::StorageNotice::Kind;

class ScreenTextsTest : public engine::testing::EngineTest {};

TEST_F(ScreenTextsTest, TheFrontEndsTextsFollowTheLanguageAndReadAsEnglishWithoutTheContent) {
  const engine::StorageNotice keptAside{Kind::KeptAside, "save.dat", "save.dat.bad"};
  const engine::StorageNotice failed{Kind::SaveFailed, "save.dat", "disk full"};
  const engine::StorageNotice failedQuietly{Kind::SaveFailed, "save.dat", ""};
  EXPECT_EQ(NoticeText(keptAside), "save.dat was damaged: kept as save.dat.bad");
  EXPECT_EQ(TooSmallSizes(80, 24, 79, 24), "needs 80x24, is 79x24");

  RegisterGameContent(world());
  EXPECT_EQ(NoticeText(failed), "save.dat could not be saved (disk full)");
  EXPECT_EQ(NoticeText(failedQuietly), "save.dat could not be saved");
  Localization::SetCurrentLanguage(LocalizationLanguageTypes::Chinese);
  EXPECT_EQ(NoticeText(keptAside), "save.dat 已损坏：另存为 save.dat.bad");
  EXPECT_EQ(NoticeText(failed), "save.dat 无法保存（disk full）");
  EXPECT_EQ(TooSmallTitle(), "终端太小");
  EXPECT_EQ(TooSmallSizes(80, 24, 79, 24), "需要80x24，现为79x24");
}

}  // namespace
}  // namespace wx
