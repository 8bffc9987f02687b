/*
 * Tests medals, whose points are limited by a maximum and decide both the progress and the
 * unlocked state. A change of points goes to the save document, is raised as events and is
 * reported to the store through the achievement manager; the tests read the document's keys, the
 * recorded events and the SDK's call list to follow it that far. Points can also come from unique
 * ids, which are kept in a JSON record beside the points. That record is limited in size, and a
 * damaged one is set aside before a new one is begun.
 */
#include "progression/medal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/haoyou_sdk.h"
#include "engine/testing/fixture.h"
#include "persistence/document/json_object_aside.h"
#include "persistence/document/save_file.h"
#include "platform/store/haoyou_achievement_manager.h"
#include "progression/medal_agents.h"

namespace wx {
namespace {

// The increments the store's SDK was asked for, in order.
std::vector<std::string> Increments() {
  // The SDK lists its calls as text, so the prefix picks out the increments and leaves other calls
  // uncounted.
  std::vector<std::string> increments;
  for (const std::string& call : engine::HaoYouSdk::Current().Calls())
    if (call.starts_with("IncrementAchievement(")) increments.push_back(call);
  return increments;
}

class MedalTest : public engine::testing::EngineTest {
 protected:
  MedalTest() { world().resources().CreateAt<SaveFile>("Save/save", "save"); }

  Medal* MakeMedal(const std::string& name, bool progressive, int max, bool incremental = false) {
    auto* medal = world().resources().Create<Medal>(name);
    medal->progressive = progressive;
    medal->maxProgressPoints = max;
    medal->isIncremental = incremental;
    // Each medal made here feeds the same two recorders, so their contents cover all the medals of
    // a test, not one.
    medal->ProgressChanged.Add([this](Medal*, float old) { oldProgresses.push_back(old); });
    medal->Unlocked.Add([this](Medal*) { ++unlocks; });
    return medal;
  }
  void MakeStore() { Make("Store")->AddComponent<HaoYouAchievementManager>(); }
  static std::shared_ptr<SaveData> Document() { return SaveFile::Instance()->Data(); }

  std::vector<float> oldProgresses;
  int unlocks = 0;
};

TEST_F(MedalTest, ANonProgressiveMedalStoresOnePointUnlocksOnceAndReportsIt) {
  MakeStore();
  Medal* medal = MakeMedal("m", false, 7);
  // A medal that is not progressive has a maximum of 1 whatever maxProgressPoints says: 3 points
  // are asked for, 7 is the field, 1 is stored.
  medal->ChangeProgressPointsBy(3);
  EXPECT_EQ(Document()->GetInt("medal_m_p"), 1);
  EXPECT_EQ(oldProgresses, std::vector<float>{0.f});
  EXPECT_EQ(unlocks, 1);
  EXPECT_EQ(Increments(), std::vector<std::string>{"IncrementAchievement(m, 1)"});
  EXPECT_TRUE(logs().Has(engine::LogType::Log, "Increment m by 1"));

  // The same points again: nothing is raised or reported.
  medal->SetProgressPoints(1);
  EXPECT_EQ(oldProgresses.size(), 1u);
  EXPECT_EQ(Increments().size(), 1u);
}

TEST_F(MedalTest, AnIncrementalMedalReportsItsStepsAndTheFullMaximumOnceReached) {
  MakeStore();
  Medal* medal = MakeMedal("m", true, 5, true);
  medal->SetProgressPoints(2);
  // The points go from 2 to 3, and the step of 1 is what gets reported, not the total.
  medal->ChangeProgressPointsBy(1);
  EXPECT_EQ(Increments().back(), "IncrementAchievement(m, 1)");
  medal->SetProgressPoints(4);
  // Adding 3 to 4 stops at 5, so the change amount is 1, yet the report carries the whole maximum
  // because the medal is now complete.
  medal->ChangeProgressPointsBy(3);
  EXPECT_EQ(medal->ProgressPoints(), 5);
  EXPECT_EQ(medal->LastProgressPointsChangeAmount(), 1);
  EXPECT_EQ(unlocks, 1);
  EXPECT_EQ(Increments().back(), "IncrementAchievement(m, 5)");

  // Lowering reports nothing; clearing raises the change with the old progress but no unlock.
  const std::size_t reported = Increments().size();
  medal->ChangeProgressPointsBy(-2);
  medal->Clear();
  EXPECT_EQ(Increments().size(), reported);
  // The points were 5 - 2 = 3 just before the clear, so the last old progress is 3 of 5.
  EXPECT_FLOAT_EQ(oldProgresses.back(), 3.f / 5.f);
  EXPECT_FALSE(Document()->HasInt("medal_m_p"));
  EXPECT_FALSE(medal->IsUnlocked());
  EXPECT_EQ(unlocks, 1);
}

TEST_F(MedalTest, WithoutAnAchievementManagerTheProgressIsKeptAndAWarningSaysSo) {
  Medal* medal = MakeMedal("m", true, 5);
  // The points are stored although the report cannot be made; a missing manager costs only the
  // report.
  medal->ChangeProgressPointsBy(2);
  EXPECT_EQ(medal->ProgressPoints(), 2);
  EXPECT_TRUE(logs().Has(engine::LogType::Warning, "Achievement manager has no instance. Cannot ReportProgress."));
}

TEST_F(MedalTest, DerivedValuesFollowTheMaximum) {
  struct Case {
    bool progressive;
    int max;
    int points;
    bool unlocked;
    float progress;
  };
  // Progress is points over maximum, 3 / 5 = 0.6. A maximum of 0 is already reached with no
  // points, so that medal is unlocked, but its progress is 0 instead of a division by zero. The
  // last case ignores the 9 and counts 1 of 1.
  for (const Case& c : {Case{true, 5, 3, false, 0.6f}, Case{true, 0, 0, true, 0.f}, Case{false, 9, 1, true, 1.f}}) {
    Medal* medal = MakeMedal("case", c.progressive, c.max);
    medal->SetProgressPoints(c.points);
    EXPECT_EQ(medal->IsUnlocked(), c.unlocked) << c.max;
    EXPECT_FLOAT_EQ(medal->Progress(), c.progress) << c.max;
    // The cases share one medal name and so one storage key; without this the points would carry
    // over to the next case.
    medal->Clear();
  }
  Medal* medal = MakeMedal("p", true, 5);
  // 0.59 of 5 is 2.95, which is cut down to 2 points, not rounded to 3.
  medal->SetProgress(0.59f);
  EXPECT_EQ(medal->ProgressPoints(), 2);
  // A value below the current one is ignored, so 2 stays.
  medal->SetProgressPointsKeepMax(1);
  EXPECT_EQ(medal->ProgressPoints(), 2);
  // The medal is not unlocked at 2 of 5, so this changes nothing, while unlocking below fills the
  // points to the maximum.
  medal->SetIsUnlocked(false);
  EXPECT_EQ(medal->ProgressPoints(), 2);
  medal->SetIsUnlocked(true);
  EXPECT_EQ(medal->ProgressPoints(), 5);
}

TEST_F(MedalTest, AUniqueIdCountsOnceAndClearingTakesItsPointsBack) {
  Medal* medal = MakeMedal("m", true, 10);
  medal->AddProgressPointByUniqueId("a");
  medal->AddProgressPointByUniqueId("a");
  medal->AddProgressPointByUniqueId("");
  EXPECT_EQ(medal->ProgressPoints(), 1);
  EXPECT_EQ(StoredJsonText(*Document(), "medal_m_p_uid"), std::optional<std::string>(R"({"uniqueIds":["a"]})"));
  medal->AddProgressPointByUniqueId("b");
  EXPECT_EQ(medal->PointsByUniqueIdsToString(), "MedalPointsByUniqueIds = 2:\na\nb");
  // The total is 5 while the record holds two ids, so clearing the record takes away 2 and leaves
  // the 3 points that did not come from ids.
  medal->SetProgressPoints(5);
  medal->ClearProgressPointsByUniqueIds();
  EXPECT_EQ(medal->ProgressPoints(), 3);
  EXPECT_FALSE(Document()->HasJsonObject("medal_m_p_uid"));
}

TEST_F(MedalTest, SavedStateFromOutsideIsBoundedAndADamagedRecordIsKeptAside) {
  Medal* medal = MakeMedal("m", true, 5);
  // The limits hold on reading as well as on setting: 9000 reads as the maximum 5, and a negative
  // value as 0.
  Document()->SetInt("medal_m_p", 9000);
  EXPECT_EQ(medal->ProgressPoints(), 5);
  Document()->SetInt("medal_m_p", -3);
  EXPECT_EQ(medal->ProgressPoints(), 0);

  std::string many = R"({"uniqueIds":[)";
  // The <= makes one id more than allowed, so this text is valid JSON that is refused for its
  // size, whereas the other damaged text breaks off in the middle.
  for (int i = 0; i <= MedalPointsByUniqueIds::kMaxUniqueIds; ++i)
    many += (i ? ",\"" : "\"") + std::to_string(i) + "\"";
  many += "]}";
  for (const std::string& damaged : {std::string(R"({"uniqueIds":[)"), many}) {
    Document()->JsonStrings().Set("medal_m_p_uid", damaged);
    // Removes the copy left by the previous pass, so the check below can only find one made in
    // this pass.
    Document()->JsonStrings().Remove("medal_m_p_uid.bad");
    logs().Clear();
    medal->AddProgressPointByUniqueId("a");
    EXPECT_EQ(logs().Count(engine::LogType::Warning), 2) << damaged.size();  // the refusal, and no store
    EXPECT_TRUE(logs().Texts(engine::LogType::Warning).front().starts_with("Medal record medal_m_p_uid is refused ("));
    EXPECT_EQ(*Document()->JsonStrings().Find("medal_m_p_uid.bad"), damaged);
    // The refused text has moved to the .bad key, and the new record starts with this id alone.
    EXPECT_EQ(StoredJsonText(*Document(), "medal_m_p_uid"), std::optional<std::string>(R"({"uniqueIds":["a"]})"));
    medal->Clear();
  }

  // A full record takes no more ids.
  MedalPointsByUniqueIds record;
  for (int i = 0; i < MedalPointsByUniqueIds::kMaxUniqueIds + 5; ++i) record.Add(std::to_string(i));
  EXPECT_EQ(record.Points(), MedalPointsByUniqueIds::kMaxUniqueIds);
}

TEST_F(MedalTest, TheNumberSyncShowsThePointsUpToTheMaximumAndTheAgentUnlocksItsMedals) {
  Medal* medal = MakeMedal("m", true, 5);
  medal->reportProgressEnabled = false;
  auto* number = Make("number")->AddComponent<MedalNumberSync>();
  // Before a medal is set the maximum is 1.
  EXPECT_FLOAT_EQ(number->MaxValueAsFloat(), 1.f);
  number->SetActor(medal);
  medal->SetProgressPoints(3);
  EXPECT_FLOAT_EQ(number->ValueAsFloat(), 3.f);
  EXPECT_FLOAT_EQ(number->MaxValueAsFloat(), 5.f);
  auto* agent = Make("agent")->AddComponent<MedalsAgent>();
  // The null entry checks that the agent passes over empty places in its list.
  agent->medals = {medal, nullptr};
  agent->Unlock();
  EXPECT_EQ(medal->ProgressPoints(), 5);
  agent->Clear();
  EXPECT_EQ(medal->ProgressPoints(), 0);
}

}  // namespace
}  // namespace wx
