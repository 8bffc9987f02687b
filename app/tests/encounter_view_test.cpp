/*
 * Checks the text cells drawn for the encounter chart and for a page without one. The fixture
 * builds a page in a UI world, backed by a save engine created in that world; each test then
 * composes it into a grid of a chosen size and compares whole rows of text.
 */
#include "app/terminal/encounter_view.h"

#include <gtest/gtest.h>

#include <clocale>
#include <memory>
#include <string>
#include <vector>

#include "app/terminal/cell_grid.h"
#include "app/terminal/cell_mapping.h"
#include "app/terminal/menu_view.h"
#include "app/terminal/screen_composer.h"
#include "engine/testing/ui_fixture.h"
#include "engine/ui/text.h"
#include "persistence/document/temp_save_engine.h"
#include "persistence/tests/save_test_support.h"
#include "persistence/values/savable_int_asset.h"
#include "progression/encounter_mountain.h"
#include "progression/encounter_save_data.h"

namespace wx {
namespace {

// A page with a chart of three past encounters (reputations 0, 2, 1; 3 now) and a line of text.
class EncounterViewTest : public engine::testing::UiTest {
 protected:
  EncounterViewTest() {
    std::setlocale(LC_CTYPE, "C.UTF-8");
    // The member initializers below run before this body, so the save engine already exists here.
    save_test::StartSaveSystem(memory);
    composer.AddView(std::make_unique<EncounterView>());
    composer.AddView(std::make_unique<MenuView>());
    auto* reputation = world().resources().Create<SavableIntAsset>("reputation");
    auto* records = world().resources().CreateAt<EncountersSaveData>(EncountersSaveData::kResourcePath, "records");
    records->reputation = reputation;
    // All three records are wins although 2 to 1 is a fall; the heights expected below follow the
    // second value alone.
    for (int before : {0, 2, 1}) records->EncounterSaveDatas()->datas.push_back(EncounterSaveData{true, before});
    records->SetReputation(3);
    page = Place("page", {960, 540}, {1920, 1080});
    Place("Reputation", {960, 300}, {600, 60}, page)->AddComponent<engine::Text>()->SetText("Reputation: 3");
    Place("Chart", {960, 700}, {1200, 400}, page)->AddComponent<EncountersMountainPathPoints>();
    Tick();
  }

  std::vector<std::string> Compose(GridSize size) {
    grid.Reset(size);
    EXPECT_TRUE(composer.Compose(world(), grid, mapping));
    std::vector<std::string> rows;
    for (int row = 0; row < grid.rows(); ++row) {
      std::string text = grid.RowText(row);
      // On a blank row the search gives npos, and npos + 1 wraps to 0, so the whole row is erased
      // to "".
      text.erase(text.find_last_not_of(' ') + 1);
      rows.push_back(text);
    }
    return rows;
  }

  TempSaveEngine* memory = world().resources().Create<TempSaveEngine>("memory");
  SaveFile* file = save_test::MakeSaveFile();
  ScreenComposer composer;
  CellGrid grid;
  CellMapping mapping;
  engine::GameObject* page = nullptr;
};

TEST_F(EncounterViewTest, TheChartStandsAboveThePageOneColumnPerPointWithThePresentLast) {
  // One row a reputation point between the top and the page's first line: 0, 2, 1, then 3 now.
  const std::vector<std::string> rows = Compose({30, 14});
  // A point of reputation v fills v + 1 rows up from row 4: 0 is a lone tip there, while 3 reaches
  // row 1.
  const std::vector<std::string> chart(rows.begin(), rows.begin() + 7);
  EXPECT_EQ(chart, (std::vector<std::string>{"", "                 ◆", "             ▲   █", "             █ ▲ █",
                                             "           ▲ █ █ █", "", "        Reputation: 3"}));
}

TEST_F(EncounterViewTest, WithoutAShownChartTheMenuViewDrawsThePage) {
  // The chart and the reputation line are children of the page and go with it; "Other" has no such
  // parent and stays.
  page->SetActive(false);
  Place("Other", {960, 540}, {600, 60})->AddComponent<engine::Text>()->SetText("Home");
  const std::vector<std::string> rows = Compose({30, 10});
  // Four letters centred in 30 columns start at column (30 - 4) / 2 = 13.
  EXPECT_EQ(rows[4], "             Home");
}

}  // namespace
}  // namespace wx
