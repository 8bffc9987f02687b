/*
 * Tests the encounter history and the views drawn from it. Each result is stored with the
 * reputation held before the match, while the current reputation lives in a separate integer
 * asset; both end up in the same save document. The chart turns these records plus the current
 * reputation into points, with a rising slope in front when the history is short enough. Further
 * tests cover the ribbon mesh along a path, the background tiles behind the points and the size of
 * the scroll content. Most expected numbers follow from 50 units of width per point and 30 of
 * height per reputation.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "media/paths/bezier_path.h"
#include "motion/spawn/template_spawner.h"
#include "persistence/tests/values_test_support.h"
#include "progression/encounter_mountain.h"
#include "progression/encounter_save_data.h"

namespace wx {
namespace {

class EncounterTest : public values_test::ValuesTest {
 protected:
  // Keeping the reputation in the save data puts it in the same document as the records, so tests
  // can read and plant both through Current().
  EncounterTest() {
    reputation->saveLocation = SaveLocation::SaveData;
    records->reputation = reputation;
  }

  // Plain tuples let the matchers compare whole histories. The list is fetched through the records
  // on each call, so text planted in the document beforehand is what gets parsed.
  std::vector<std::tuple<bool, int>> Entries() {
    std::vector<std::tuple<bool, int>> entries;
    for (const EncounterSaveData& data : records->EncounterSaveDatas()->datas)
      entries.emplace_back(data.win, data.reputation);
    return entries;
  }

  SavableIntAsset* reputation = world().resources().Create<SavableIntAsset>("encounter_reputation");
  EncountersSaveData* records =
      world().resources().CreateAt<EncountersSaveData>(EncountersSaveData::kResourcePath, "encounter_save_data");
};

// Starting from 0, the loss stores 0 and leaves 0, the first win stores 0 and leads to 1, and the
// second win stores 1 and leads to 2.
TEST_F(EncounterTest, ResultsRecordTheReputationBeforeEachMatchAndAreSavedUnderTheAssetName) {
  records->AddResultLose();
  records->AddResultWin();
  records->AddResultWin();
  EXPECT_THAT(Entries(), ::testing::ElementsAre(std::tuple(false, 0), std::tuple(true, 0), std::tuple(true, 1)));
  EXPECT_EQ(records->Reputation(), 2);
  // Called for its side effect: building the document's text writes the record list into
  // JsonStrings, where the next check looks for it.
  Current().Json();
  EXPECT_EQ(*Current().JsonStrings().Find("encounter_save_data"),
            R"({"datas":[{"win":false,"reputation":0},{"win":true,"reputation":0},{"win":true,"reputation":1}]})");
  EXPECT_EQ(Current().GetInt("encounter_reputation"), 2);
}

TEST_F(EncounterTest, TheReputationNeverGoesBelowZeroAndClearStartsAgain) {
  records->SetReputation(1);
  // The record keeps the 1 held before the loss, and the loss then takes the reputation to 0.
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
  // There is no asset to hold the 4, so the reputation still reads 0 and the win is recorded with
  // 0.
  records->SetReputation(4);
  records->AddResultWin();
  EXPECT_EQ(records->Reputation(), 0);
  EXPECT_THAT(Entries(), ::testing::ElementsAre(std::tuple(true, 0)));
}

TEST_F(EncounterTest, ADamagedSavedListIsRefusedAndKeptAside) {
  // "maybe" is not a boolean, so the list fails to parse. The history starts empty and the
  // original text moves to the same key with "_damaged" added.
  Current().JsonStrings().Set("encounter_save_data", R"({"datas":[{"win":"maybe"}]})");
  EXPECT_THAT(Entries(), ::testing::IsEmpty());
  EXPECT_EQ(*Current().JsonStrings().Find("encounter_save_data_damaged"), R"({"datas":[{"win":"maybe"}]})");
}

TEST_F(EncounterTest, ASavedListAboveTheBoundKeepsItsNewestRecords) {
  std::string text = R"({"datas":[)";
  // The reputation doubles as the record's serial number, so the checks can tell which records
  // were dropped.
  for (int i = 0; i < 10002; ++i)
    text += (i ? "," : "") + std::string(R"({"win":true,"reputation":)") + std::to_string(i) + "}";
  Current().JsonStrings().Set("encounter_save_data", text + "]}");
  const auto& datas = records->EncounterSaveDatas()->datas;
  ASSERT_EQ(datas.size(), EncountersSaveData::kMaxRecords);
  // Records 0 and 1, the oldest two of the 10002, were cut, leaving 2 in front.
  EXPECT_EQ(datas.front().reputation, 2);
}

TEST_F(EncounterTest, ReputationsFromTheSaveAreReadWithinWhatTheGameReaches) {
  Current().SetInt("encounter_reputation", 50'000'000);
  // Values from the save are clamped on both sides: -7 reads as 0, and 2000000000 as the maximum.
  Current().JsonStrings().Set("encounter_save_data",
                              R"({"datas":[{"win":true,"reputation":-7},{"win":true,"reputation":2000000000}]})");
  EXPECT_EQ(records->Reputation(), EncountersSaveData::kMaxReputation);
  EXPECT_THAT(Entries(),
              ::testing::ElementsAre(std::tuple(true, 0), std::tuple(true, EncountersSaveData::kMaxReputation)));
  // A win at the maximum must not push the reputation past it.
  records->AddResultWin();
  EXPECT_EQ(records->Reputation(), EncountersSaveData::kMaxReputation);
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
  // Negative indexes count from the end of win, win, loss: -1 is the loss and -2 the second win. 5
  // and -4 lie outside the three records and show 0.
  for (const Case& c : {Case{-1, 0.f}, Case{-2, 1.f}, Case{0, 1.f}, Case{2, 0.f}, Case{5, 0.f}, Case{-4, 0.f}}) {
    sync->saveDataIndex = c.index;
    EXPECT_EQ(sync->ValueAsFloat(), c.shown) << c.index;
  }
  // Index 5 showed 0 above, so the 1 read below can come from nothing but the actor.
  sync->saveDataIndex = 5;
  sync->SetActor(EncounterSaveData{true, 0});
  EXPECT_EQ(sync->ValueAsFloat(), 1.f);
}

// A chart over records whose reputations are given, with point instances from a template.
class EncounterChartTest : public EncounterTest {
 protected:
  EncounterChartTest() {
    pointTemplate->SetActive(false);
    points->pointTemplate = pointTemplate;
  }

  // Writes the records directly, so a history can hold reputations that no run of wins and losses
  // would give. It appends, so a caller that wants a fresh history clears the old one first. Its
  // records are marked as wins, as the chart checks depend on the reputations.
  void Record(const std::vector<int>& reputations, int now) {
    for (int before : reputations) records->EncounterSaveDatas()->datas.push_back(EncounterSaveData{true, before});
    records->SetReputation(now);
  }
  std::vector<int> Heights() const {
    std::vector<int> heights;
    for (const PathPointData& data : points->pathPointDatas) heights.push_back(data.height);
    return heights;
  }

  engine::GameObject* pointTemplate = world().CreateGameObject<engine::RectTransform>("point");
  engine::GameObject* chart = world().CreateGameObject<engine::RectTransform>("chart");
  EncountersMountainPathPoints* points = chart->AddComponent<EncountersMountainPathPoints>();
};

TEST_F(EncounterChartTest, TheChartShowsTheReputationsBeforeEachMatchThenTheReputationNow) {
  struct Case {
    std::vector<int> reputations;
    int now;
    std::vector<int> heights;
  };
  // An empty history gives the single point for now. A first record at 0 needs no slope. A first
  // record at 3 gets the slope 0, 1, 2 in front, then the records 3 and 4, then the current 2.
  for (const Case& c : {Case{{}, 0, {0}}, Case{{0, 1, 2}, 3, {0, 1, 2, 3}}, Case{{3, 4}, 2, {0, 1, 2, 3, 4, 2}}}) {
    records->Clear();
    Record(c.reputations, c.now);
    points->UpdatePoints();
    EXPECT_EQ(Heights(), c.heights);
    EXPECT_TRUE(points->InitialMountainVisible());
    // The width counts the gaps between points, so the six points of the last case are 250 wide.
    EXPECT_EQ(points->VisiblePointsWidth, 50.f * static_cast<float>(c.heights.size() - 1));
    ASSERT_EQ(points->PointInstances().size(), c.heights.size());
    const engine::Vector2 last = points->PointInstances().back()->anchoredPosition();
    EXPECT_EQ(last.x, 50.f * static_cast<float>(c.heights.size() - 1));
    // The last point stands for the current reputation: in the last case 2 gives a height of 60.
    EXPECT_EQ(last.y, 30.f * static_cast<float>(c.now));
  }
}

TEST_F(EncounterChartTest, ALongHistoryHidesTheSlopeAndDrawsOnlyTheNewestRecords) {
  auto* visible = Make("visible")->AddComponent<BoolBehaviour>();
  points->initialMountainVisible = visible;
  // The first record at 2 calls for a slope of two points, so the chart has 2 + 14 + 1 = 17
  // points, the last being the current reputation.
  std::vector<int> fourteen(14, 0);
  fourteen[0] = 2;
  Record(fourteen, 1);
  points->UpdatePoints();
  EXPECT_TRUE(visible->Value());
  EXPECT_EQ(points->pathPointDatas.size(), 17u);  // the slope 0, 1 before the first record at 2
  EXPECT_EQ(points->InvisiblePointsWidth, 0.f);

  // The fifteenth record tips the chart into its short form.
  records->EncounterSaveDatas()->datas.push_back(EncounterSaveData{false, 5});
  points->UpdatePoints();
  EXPECT_FALSE(visible->Value());
  // The newest nine records and the current reputation are drawn. The pushed 5 is therefore at
  // place 8 and the current 1 at the end.
  EXPECT_EQ(points->pathPointDatas.size(), 10u);
  EXPECT_EQ(points->pathPointDatas.back().height, 1);
  EXPECT_EQ(points->pathPointDatas[8].height, 5);
  // Six of the fifteen records are left out, at 50 each.
  EXPECT_EQ(points->InvisiblePointsWidth, 300.f);
}

TEST_F(EncounterChartTest, AReputationTooHighForASlopeOfUnitStepsClimbsInBoundedSteps) {
  // Planted in the document, past the setter; reading it gives the maximum reputation. With no
  // records, the slope has to climb from 0 to that value.
  Current().SetInt("encounter_reputation", 50'000'000);
  points->UpdatePoints();
  const std::vector<int> heights = Heights();
  // The slope is capped at kMaxSlopePoints, and the extra point is the current reputation.
  ASSERT_EQ(heights.size(), EncountersMountainPathPoints::kMaxSlopePoints + 1u);
  EXPECT_EQ(points->PointInstances().size(), heights.size());
  EXPECT_EQ(heights.front(), 0);
  EXPECT_EQ(heights.back(), EncountersSaveData::kMaxReputation);
  EXPECT_TRUE(std::is_sorted(heights.begin(), heights.end()));
  // The first step is the whole climb divided by the number of slope points, in integers.
  EXPECT_EQ(heights[1], EncountersSaveData::kMaxReputation / EncountersMountainPathPoints::kMaxSlopePoints);
}

TEST_F(EncounterChartTest, TheChartRebuildsWhenTheNumberOfRecordsChanges) {
  int rebuilds = 0;
  points->PointsUpdated.Add([&rebuilds](EncountersMountainPathPoints*) { ++rebuilds; });
  Tick();
  // The number of records has not changed, so a tick alone must not rebuild the chart.
  EXPECT_EQ(rebuilds, 0);
  records->AddResultWin();
  Tick();
  // A second tick after the same win must leave the count at one rebuild.
  Tick();
  EXPECT_EQ(rebuilds, 1);
  EXPECT_EQ(Heights(), (std::vector<int>{0, 1}));
}

TEST_F(EncounterChartTest, TheRibbonHasTwoVerticesPerSampleAndTwoTrianglesPerSegment) {
  auto* path = Make("path")->AddComponent<BezierPathOfTransformPoints>();
  // Four waypoints 100 apart at height 20 make three path segments.
  for (int i = 0; i < 4; ++i)
    Make("waypoint", path->gameObject())->transform()->SetPosition({100.f * static_cast<float>(i), 20, 0});
  path->selfAsRootPoint = false;
  Tick();
  auto* graphic = world().CreateGameObject<engine::RectTransform>("ribbon")->AddComponent<EncountersMountainGraphic>();
  graphic->bezierPath = path;
  graphic->bonusHeight = 10;
  graphic->Redraw();
  const engine::MeshGraphic::Mesh& mesh = graphic->GetMesh();
  // Ten mesh segments for each of the three path segments. These need 31 samples, so 62 vertices,
  // and 30 x 2 triangles of three indices make 180.
  EXPECT_EQ(graphic->TotalMeshSegments(), 30);
  EXPECT_EQ(mesh.vertices.size(), 62u);
  ASSERT_EQ(mesh.indices.size(), 180u);
  // The second mesh segment: lower vertices have even numbers and upper ones odd, so its corners
  // are 2 and 4 below, 3 and 5 above. The triangles share the edge from 4 to 3.
  EXPECT_EQ(std::vector<int>(mesh.indices.begin() + 6, mesh.indices.begin() + 12),
            (std::vector<int>{2, 4, 3, 4, 5, 3}));
  // The lower vertex on the path, the upper one raised by its height: 20 x 1 + 10.
  EXPECT_EQ(mesh.vertices[0].position.y, 20.f);
  EXPECT_EQ(mesh.vertices[1].position.y, 50.f);
  EXPECT_EQ(mesh.vertices[1].uv0.y, 0.f);
  // Vertex 61 is the upper one of the last sample, where the horizontal texture coordinate reaches
  // 1.
  EXPECT_EQ(mesh.vertices[61].uv0.x, 1.f);
  // Both ends fade out.
  EXPECT_EQ(mesh.vertices[0].color.a, 0.f);
  EXPECT_EQ(mesh.vertices[61].color.a, 0.f);
  // Vertex 30 belongs to sample 15, the middle of the ribbon. The value equals 3t² - 2t³ at t =
  // 0.75, which is 1.5 segments of a fade two segments long.
  EXPECT_FLOAT_EQ(mesh.vertices[30].color.a, 0.84375f);  // 1.5 path segments from either end
}

TEST_F(EncounterChartTest, BackgroundTilesCoverTheDrawnPointsAndATemplateWithoutWidthMakesNone) {
  engine::GameObject* backgroundObject = Make("background");
  // Kept inactive while the spawner, its template and the points are wired, so that the component
  // is complete when it is switched on.
  backgroundObject->SetActive(false);
  auto* background = backgroundObject->AddComponent<EncountersMountainLoopBackground>();
  auto* spawner = backgroundObject->AddComponent<TemplateSpawner>();
  engine::GameObject* tile = world().CreateGameObject<engine::RectTransform>("tile");
  static_cast<engine::RectTransform*>(tile->transform())->SetSizeDelta({500, 100});
  spawner->SetTemplate(tile);
  background->mountainPathPoints = points;
  backgroundObject->SetActive(true);
  Record({0, 1, 2}, 3);
  points->UpdatePoints();  // from x 0 to the visible width 150 and 500 beyond: tiles at 0 and 500
  // The stretch to cover ends at 650, so a third tile at 1000 would lie beyond it.
  ASSERT_EQ(background->backgrounds.size(), 2u);
  EXPECT_EQ(background->backgrounds.back()->transform()->position().x, 500.f);

  // Without a width there is no step from one tile to the next. The two tiles made before must go,
  // and a warning tells why none replace them.
  static_cast<engine::RectTransform*>(tile->transform())->SetSizeDelta({0, 100});
  points->UpdatePoints();
  EXPECT_TRUE(background->backgrounds.empty());
  const std::vector<std::string> warnings = logs().Texts(engine::LogType::Warning);
  EXPECT_THAT(warnings, ::testing::Contains(::testing::HasSubstr("no background is made")));
}

TEST_F(EncounterChartTest, TheScrollContentFitsThePathWithItsBordersAndAtLeastTheCanvasBeyondItsOffset) {
  auto* path = Make("path")->AddComponent<BezierPathOfTransformPoints>();
  // The points are listed explicitly below instead of being taken from the path's children.
  path->pointsByChildren = false;
  for (engine::Vector3 at : {engine::Vector3{0, 0, 0}, engine::Vector3{400, 100, 0}}) {
    engine::GameObject* point = Make("point");
    point->transform()->SetPosition(at);
    path->transformPoints.emplace_back(point->transform());
  }
  engine::GameObject* content = world().CreateGameObject<engine::RectTransform>("content");
  content->SetActive(false);
  auto* mountains =
      static_cast<engine::RectTransform*>(world().CreateGameObject<engine::RectTransform>("mountains")->transform());
  auto* sizer = content->AddComponent<EncountersScrollContentSizeController>();
  sizer->bezierPath = path;
  sizer->mountainsRectTransform = mountains;
  // Without a canvas above, the canvas is 1080 x 1920; the screen is wider than high.
  sizer->landscapeSizeParams = {50, 50, 50, 50, {-1000, -1800}};
  int sized = 0;
  sizer->onSizeUpdated.AddListener([&sized] { ++sized; });
  content->SetActive(true);
  // Several frames run to show that the content is sized once and not again on each frame.
  for (int frame = 0; frame < 5; ++frame) Tick();
  EXPECT_EQ(sized, 1);
  const auto* rect = static_cast<engine::RectTransform*>(content->transform());
  EXPECT_EQ(rect->sizeDelta().x, 500.f);
  EXPECT_EQ(rect->sizeDelta().y, 200.f);
  EXPECT_EQ(mountains->anchoredPosition().x, 50.f);
  EXPECT_EQ(mountains->anchoredPosition().y, 50.f);

  // A path smaller than the canvas: the canvas's size, the path centred in it.
  sizer->landscapeSizeParams.minSizeByOffsetToCanvasSize = {0, 0};
  // Clears the 50 by 50 left by the first sizing, so the checks below see what this sizing sets.
  mountains->SetAnchoredPosition({0, 0});
  sizer->UpdateSize();
  EXPECT_EQ(rect->sizeDelta().x, 1080.f);
  EXPECT_EQ(rect->sizeDelta().y, 1920.f);
  // Half of what the path leaves free: (1080 - 400) / 2 = 340 across and (1920 - 100) / 2 = 910
  // upward.
  EXPECT_EQ(mountains->anchoredPosition().x, 340.f);
  EXPECT_EQ(mountains->anchoredPosition().y, 910.f);
}

}  // namespace
}  // namespace wx
