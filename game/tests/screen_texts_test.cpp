/*
 * Checks the texts for storage notices and for a terminal that is too small, in three languages.
 * Before RegisterGameContent the functions must answer in English on their own; afterwards they
 * follow Localization's current language. The second test feeds in system error messages and
 * expects a short cause in their place.
 */
#include "game/screen_texts.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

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
  const engine::StorageNotice failedQuietly{Kind::SaveFailed, "save.dat", ""};
  EXPECT_EQ(NoticeText(keptAside), "save.dat was damaged: kept as save.dat.bad");
  EXPECT_EQ(TooSmallSizes(80, 24, 79, 24), "needs 80x24, is 79x24");

  // The checks above have to stay before this line, since they cover the English given without the
  // content.
  RegisterGameContent(world());
  EXPECT_EQ(NoticeText(failedQuietly), "save.dat could not be saved");
  Localization::SetCurrentLanguage(LocalizationLanguageTypes::Chinese);
  EXPECT_EQ(NoticeText(keptAside), "save.dat 已损坏：另存为 save.dat.bad");
  EXPECT_EQ(TooSmallTitle(), "终端太小");
  EXPECT_EQ(TooSmallSizes(80, 24, 79, 24), "需要80x24，现为79x24");
}

// The system's message names the whole path in English: the notice says the cause in the
// player's language, in a few words.
TEST_F(ScreenTextsTest, AFailedSaveTellsItsCauseInThePlayersLanguageWithoutTheSystemsWords) {
  RegisterGameContent(world());
  auto failure = [](int error) {
    // The notice carries no error number, only text, so the cause has to be recognised from the
    // system's words. They are made with strerror here rather than written out.
    return engine::StorageNotice{Kind::SaveFailed, "save.dat",
                                 "cannot write \"/home/player/.local/share/wuxing-duel/Saves/save.dat.tmp\": " +
                                     std::string(std::strerror(error))};
  };
  using L = LocalizationLanguageTypes;
  // Different errors share a cause: EACCES, EROFS and EPERM read as a folder that cannot be
  // written, ENOSPC and EDQUOT as a full disk. EIO has no wording of its own and gives the plain
  // sentence.
  const struct {
    int error;
    L language;
    const char* text;
  } cases[] = {
      {EACCES, L::English, "save.dat could not be saved: its folder cannot be written"},
      {EROFS, L::Chinese, "save.dat 无法保存：所在文件夹不可写入"},
      {EPERM, L::ChsTraditional, "save.dat 無法儲存：所在資料夾不可寫入"},
      {ENOSPC, L::English, "save.dat could not be saved: the disk is full"},
      {EDQUOT, L::Chinese, "save.dat 无法保存：磁盘已满"},
      {ENOSPC, L::ChsTraditional, "save.dat 無法儲存：磁碟已滿"},
      {EIO, L::English, "save.dat could not be saved"},
      {EIO, L::Chinese, "save.dat 无法保存"},
  };
  for (const auto& c : cases) {
    Localization::SetCurrentLanguage(c.language);
    EXPECT_EQ(NoticeText(failure(c.error)), c.text) << std::strerror(c.error);
  }
}

}  // namespace
}  // namespace wx
