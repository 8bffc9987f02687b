#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "persistence/tests/values_test_support.h"
#include "progression/encounter_save_data.h"

namespace wx {
namespace {

class EncounterTest : public values_test::ValuesTest {
 protected:
  EncounterTest() {
    reputation->saveLocation = SaveLocation::SaveData;
    records->reputation = reputation;
  }

  std::vector<std::tuple<bool, int>> Entries() {
    std::vector<std::tuple<bool, int>> entries;
    for (const EncounterSaveData& data : records->EncounterSaveDatas()->datas) entries.emplace_back(data.win, data.reputation);
    return entries;
  }

  SavableIntAsset* reputation = world().resources().Create<SavableIntAsset>("encounter_reputation");
  EncountersSaveData* records =
      world().resources().CreateAt<EncountersSaveData>(EncountersSaveData::kResourcePath, "encounter_save_data");
};

TEST_F(EncounterTest, ResultsRecordTheReputationBeforeEachMatchAndAreSavedUnderTheAssetName) {
  records->AddResultLose();
  records->AddResultWin();
  records->AddResultWin();
  EXPECT_THAT(Entries(), ::testing::ElementsAre(std::tuple(false, 0), std::tuple(true, 0), std::tuple(true, 1)));
  EXPECT_EQ(records->Reputation(), 2);
  Current().Json();
  EXPECT_EQ(*Current().JsonStrings().Find("encounter_save_data"),
            R"({"datas":[{"win":false,"reputation":0},{"win":true,"reputation":0},{"win":true,"reputation":1}]})");
  EXPECT_EQ(Current().GetInt("encounter_reputation"), 2);
}

TEST_F(EncounterTest, TheReputationNeverGoesBelowZeroAndClearStartsAgain) {
  records->SetReputation(1);
  records->AddResultLose();
  EXPECT_THAT(Entries(), ::testing::ElementsAre(std::tuple(false, 1)));
  EXPECT_EQ(records->Reputation(), 0);
  records->SetReputation(-5);
  EXPECT_EQ(records->Reputation(), 0);

  records->AddResultWin();
  records->Clear();
  EXPECT_THAT(Entries(), ::testing::IsEmpty());
  EXPECT_EQ(records->Reputation(), 0);
}

TEST_F(EncounterTest, WithoutAReputationAssetResultsAreStillRecordedAtZero) {
  records->reputation = nullptr;
  records->SetReputation(4);
  records->AddResultWin();
  EXPECT_EQ(records->Reputation(), 0);
  EXPECT_THAT(Entries(), ::testing::ElementsAre(std::tuple(true, 0)));
}

TEST_F(EncounterTest, ADamagedSavedListIsRefusedAndKeptAside) {
  Current().JsonStrings().Set("encounter_save_data", R"({"datas":[{"win":"maybe"}]})");
  EXPECT_THAT(Entries(), ::testing::IsEmpty());
  EXPECT_EQ(*Current().JsonStrings().Find("encounter_save_data_damaged"), R"({"datas":[{"win":"maybe"}]})");
}

TEST_F(EncounterTest, ASavedListAboveTheBoundKeepsItsNewestRecords) {
  std::string text = R"({"datas":[)";
  for (int i = 0; i < 10002; ++i) text += (i ? "," : "") + std::string(R"({"win":true,"reputation":)") + std::to_string(i) + "}";
  Current().JsonStrings().Set("encounter_save_data", text + "]}");
  const auto& datas = records->EncounterSaveDatas()->datas;
  ASSERT_EQ(datas.size(), EncountersSaveData::kMaxRecords);
  EXPECT_EQ(datas.front().reputation, 2);
}

TEST_F(EncounterTest, TheWinSyncShowsTheRecordPickedByIndexOrItsActor) {
  auto* sync = Make("sync")->AddComponent<EncounterSaveDataNumberSync>();
  records->AddResultWin();
  records->AddResultWin();
  records->AddResultLose();
  struct Case {
    int index;
    float shown;
  };
  for (const Case& c : {Case{-1, 0.f}, Case{-2, 1.f}, Case{0, 1.f}, Case{2, 0.f}, Case{5, 0.f}, Case{-4, 0.f}}) {
    sync->saveDataIndex = c.index;
    EXPECT_EQ(sync->ValueAsFloat(), c.shown) << c.index;
  }
  sync->saveDataIndex = 5;
  sync->SetActor(EncounterSaveData{true, 0});
  EXPECT_EQ(sync->ValueAsFloat(), 1.f);
}

}  // namespace
}  // namespace wx
