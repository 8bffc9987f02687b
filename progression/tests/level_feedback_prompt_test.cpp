/*
 * Tests feedback prompts and level infos, both of which keep their state in the save document. The
 * prompt tests move the calendar and the counters to find when a prompt becomes ready, then replay
 * application starts to find when a version change resets it. The level info tests build on the
 * same fixture and add a small kind of level with a storage that lists it from a resources path.
 * They check order and neighbours, completion, and the nested document each info writes to.
 */
#include "progression/level_feedback_prompt.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/testing/fixture.h"
#include "persistence/document/save_file.h"
#include "persistence/values/basic_data_type_storage.h"
#include "progression/game_level_info_storage.h"

namespace wx {
namespace {

using ::testing::ElementsAre;

class FeedbackPromptTest : public engine::testing::EngineTest {
 protected:
  FeedbackPromptTest() { world().resources().CreateAt<SaveFile>("Save/save", "save"); }
  std::shared_ptr<SaveData> Document() { return SaveFile::Instance()->Data(); }
  // The reset of the prompt in the game of that version.
  void StartVersion(const std::string& version) {
    // The version and the prompts must be in place before the first tick, in which the reset
    // compares versions. The second tick lets the destruction take effect, so the next start
    // begins without this object.
    world().platform().version = version;
    engine::GameObject* object = Make("feedback");
    auto* reset = object->AddComponent<FeedbackPromptResetByApplicationVersion>();
    reset->prompts = {prompt};
    Tick();
    engine::Destroy(object);
    Tick();
  }
  FeedbackPrompt* prompt = world().resources().Create<FeedbackPrompt>("rate");
};

TEST_F(FeedbackPromptTest, APromptIsReadyAfterItsDaysAndUsesUntilAccepted) {
  // A prompt that was never shown reads as zero days, and so is not ready.
  EXPECT_EQ(prompt->Days(), 0);
  EXPECT_EQ(prompt->Uses(), 0);
  EXPECT_FALSE(prompt->IsReadyToPrompt());
  prompt->SetLastPromptDateTime(calendar().Now());
  prompt->SetUses(5);
  EXPECT_FALSE(prompt->IsReadyToPrompt());  // the same day
  // One day later Days goes from 0 to 1, which together with the 5 uses is enough.
  calendar().AdvanceSeconds(24 * 3600);
  EXPECT_EQ(prompt->Days(), 1);
  EXPECT_TRUE(prompt->IsReadyToPrompt());
  prompt->SetHasAccepted(true);
  EXPECT_TRUE(
      logs().Has(engine::LogType::Log, "Feedback prompt rate accepted, won't promote in this version anymore."));
  EXPECT_FALSE(prompt->IsReadyToPrompt());
  prompt->Reset();
  // Reset removes the stored key instead of writing a zero to it.
  EXPECT_FALSE(Document()->HasInt("rate_acpt"));
  EXPECT_EQ(prompt->Uses(), 0);
}

TEST_F(FeedbackPromptTest, CountersAreNeverBelowZero) {
  prompt->SetUses(7);
  // The negative count becomes zero, and zero is kept by having no key at all, so the earlier 7
  // leaves nothing behind.
  prompt->SetUses(-3);
  EXPECT_EQ(prompt->Uses(), 0);
  EXPECT_FALSE(Document()->HasInt("rate_us"));
  // A save edited by hand.
  Document()->SetInt("rate_se", -9);
  // The limit is applied on reading too, so a stored -9 comes out as 0.
  EXPECT_EQ(prompt->SignificantEvents(), 0);
}

TEST_F(FeedbackPromptTest, ANewVersionResetsThePromptsAndTheSameVersionChangesNothing) {
  // The first start finds no version on record, which counts as a change.
  StartVersion("1.0");
  EXPECT_TRUE(
      logs().Has(engine::LogType::Log, "FeedbackPrompt reset because current version [1.0] != last version []"));
  prompt->SetUses(4);
  prompt->SetHasAccepted(true);
  // Cleared so that the empty list below speaks for the second start alone.
  logs().Clear();
  StartVersion("1.0");
  EXPECT_THAT(logs().Lines(), ElementsAre());
  EXPECT_EQ(prompt->Uses(), 4);

  StartVersion("1.1");
  EXPECT_TRUE(
      logs().Has(engine::LogType::Log, "FeedbackPrompt reset because current version [1.1] != last version [1.0]"));
  EXPECT_EQ(Document()->GetString("fdbk_last_version"), "1.1");
  EXPECT_EQ(prompt->Uses(), 0);
  EXPECT_FALSE(prompt->HasAccepted());
  EXPECT_EQ(BasicDataTypeStorage::GetDateTimeDaysToRef("rate_dt"), BasicDataTypeStorage::GetDateTimeDaysToRef("today"));
}

TEST_F(FeedbackPromptTest, AnOverlongSavedVersionIsNotWrittenOutWhole) {
  // The saved version may have any length, so the log shows its first kMaxShownVersionLength
  // characters and then dots.
  Document()->SetString("fdbk_last_version", std::string(5000, '9'));
  StartVersion("1.1");
  const std::string expected = "FeedbackPrompt reset because current version [1.1] != last version [" +
                               std::string(FeedbackPromptResetByVersionBase::kMaxShownVersionLength, '9') + "...]";
  EXPECT_TRUE(logs().Has(engine::LogType::Log, expected));
}

// A kind of level numbered by its name's last two digits, all in world 1.
class NumberedLevelInfo : public GameLevelInfoBase {
 public:
  using GameLevelInfoBase::GameLevelInfoBase;
  int WorldNumber() const override { return 1; }
  // The name must end in two digits: lv02 gives 2. With fewer than two characters the start
  // position wraps round and substr throws; stoi throws when no number can be read.
  int LevelNumber() const override { return std::stoi(name().substr(name().size() - 2)); }
  bool IsUnlocked() override { return true; }
  // The setter has to use the same child name, or a completion would be written where this never
  // looks.
  bool IsCompleted() override { return Saver().GetChildBool("completed", false)->Value(); }
  void SetIsCompleted(bool value) override { Saver().GetChildBool("completed", false)->SetValue(value); }
};

class NumberedLevels : public LinearGameLevelInfoStorage<NumberedLevelInfo> {
 public:
  std::string InfosResourcesPath() const override { return "LevelInfos"; }
};

class LevelInfoStorageTest : public FeedbackPromptTest {
 protected:
  NumberedLevelInfo* Info(const char* name) {
    return world().resources().CreateAt<NumberedLevelInfo>(std::string("LevelInfos/") + name, name);
  }
  // Created as 02, 01, 03, so that the listing cannot pass by keeping the order of creation.
  NumberedLevelInfo* second = Info("lv02");
  NumberedLevelInfo* first = Info("lv01");
  NumberedLevelInfo* hidden = Info("lv03");
  NumberedLevels levels;
};

TEST_F(LevelInfoStorageTest, ActiveInfosAreListedByNameWithTheirNeighbours) {
  hidden->active = false;
  EXPECT_EQ(levels.Infos().size(), 2u);
  EXPECT_EQ(levels.GetPrevLevelInfo(first), nullptr);
  EXPECT_EQ(levels.GetNextLevelInfo(first), second);
  EXPECT_EQ(levels.GetNextLevelInfo(second), nullptr);
  // An inactive info has no place in the list and therefore no neighbours, although lv02 comes
  // before it by name.
  EXPECT_EQ(levels.GetPrevLevelInfo(hidden), nullptr);
  EXPECT_EQ(levels.FinalLevelInfo(), second);
  EXPECT_EQ(levels.GetLevelInfo(1, 2), second);
  EXPECT_EQ(levels.FindLevelInfoBySceneName("lv01"), first);
  EXPECT_FALSE(levels.AllLevelsCompleted());
  levels.CompleteAllLevels();
  EXPECT_TRUE(levels.AllLevelsCompleted());
}

TEST_F(LevelInfoStorageTest, AnInfoKeepsItsValuesInADocumentOfItsOwnUntilDeleted) {
  first->SetIsCompleted(true);
  first->UpdateLastPlayDateTime();
  ASSERT_TRUE(Document()->HasJsonObject("lv_lv01"));
  // The nested document sits under "lv_" plus the info's name, and a true flag is stored in it as
  // the int 1.
  std::shared_ptr<SaveData> nested = Document()->GetJsonObject<SaveData>("lv_lv01");
  EXPECT_EQ(nested->GetInt("root_b_completed"), 1);
  EXPECT_EQ(first->LastPlayDateTime(), calendar().Now());
  // Flag and date go together, and both read as their defaults afterwards.
  first->DeleteSaveData();
  EXPECT_FALSE(first->IsCompleted());
  EXPECT_EQ(first->LastPlayDateTime(), SavableDateTime::EmptyTextDateTime());
}

}  // namespace
}  // namespace wx
